/*
 * Pins down the contract of Event: call order, payload, duplicates, removal, and what happens when
 * handlers change the list, raise again, throw or die. Tests with receivers subscribe Listener
 * methods, raise, and compare a shared journal, in which a handled call leaves one line, with the
 * expected order. A raise behaves as if it walks a copy of the list taken at its start, so changes
 * made inside a handler show only in raises that start later.
 */
#include "core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wl {
namespace {

using ::testing::ElementsAre;

// A receiver that notes every call into a shared journal.
struct Listener : Object {
    explicit Listener(std::string listenerName, std::vector<std::string>& journalLines)
        : name(std::move(listenerName)), journal(journalLines) {}
    std::string name;
    // Held by reference, so the vector must outlive the listener; the tests declare it first.
    std::vector<std::string>& journal;
    // Optional hook run inside Handle, used to change the list, raise again or throw in the middle
    // of a raise.
    std::function<void()> during;

    void Handle() {
        // Noted before the hook runs, so the call is in the journal even when the hook throws.
        journal.push_back(name);
        if (during) during();
    }
    void Other() { journal.push_back(name + ".other"); }
    void Take(int value) { journal.push_back(name + ":" + std::to_string(value)); }
};

TEST(Event, RaiseWithoutHandlersDoesNothing) {
    Event<int> event;
    event.Raise(3);
    EXPECT_EQ(event.count(), 0);
}

TEST(Event, HandlersRunInSubscriptionOrderWithThePayload) {
    std::vector<std::string> journal;
    Listener a("a", journal), b("b", journal), c("c", journal);
    Event<int> event;
    event.Subscribe(&b, &Listener::Take);
    event.Subscribe(&a, &Listener::Take);
    event.Subscribe(&c, &Listener::Take);
    event.Raise(7);
    EXPECT_THAT(journal, ElementsAre("b:7", "a:7", "c:7"));
}

TEST(Event, DoubleSubscriptionCallsTwiceAndUnsubscribeRemovesTheLastOccurrence) {
    std::vector<std::string> journal;
    Listener a("a", journal), b("b", journal);
    Event<> event;
    event.Subscribe(&a, &Listener::Handle);
    event.Subscribe(&b, &Listener::Handle);
    event.Subscribe(&a, &Listener::Handle);
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("a", "b", "a"));

    journal.clear();
    // The list is a, b, a. Removing the last a leaves a, b; removing the first would leave b, a.
    event.Unsubscribe(&a, &Listener::Handle);
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("a", "b")) << "the later of the two copies went";
}

TEST(Event, TheCompileTimeFormAndTheMemberPointerFormAreTheSameHandler) {
    std::vector<std::string> journal;
    Listener a("a", journal), b("b", journal);
    Event<int> event;
    event.Subscribe<&Listener::Take>(&a);
    event.Subscribe(&b, &Listener::Take);
    event.Subscribe<&Listener::Take>(&a);
    event.Raise(1);
    // Each handler is removed through the form it was not subscribed with. The second a goes, then
    // b, so the raise with 2 reaches one a.
    event.Unsubscribe(&a, &Listener::Take);
    event.Unsubscribe<&Listener::Take>(&b);
    event.Raise(2);
    EXPECT_THAT(journal, ElementsAre("a:1", "b:1", "a:1", "a:2"));
}

TEST(Event, UnsubscribingAnAbsentHandlerChangesNothing) {
    std::vector<std::string> journal;
    Listener a("a", journal), b("b", journal);
    Event<> event;
    event.Subscribe(&a, &Listener::Handle);
    event.Unsubscribe(&b, &Listener::Handle);   // another receiver
    event.Unsubscribe(&a, &Listener::Other);    // another method of the same receiver
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("a"));
    EXPECT_EQ(event.count(), 1);
}

TEST(Event, ChangesDuringARaiseCountFromTheNextRaise) {
    std::vector<std::string> journal;
    Listener a("a", journal), b("b", journal), c("c", journal), late("late", journal);
    Event<> event;
    a.during = [&] {
        event.Unsubscribe(&b, &Listener::Handle);   // still called in this raise
        event.Subscribe(&late, &Listener::Handle);  // not called in this raise
    };
    event.Subscribe(&a, &Listener::Handle);
    event.Subscribe(&b, &Listener::Handle);
    event.Subscribe(&c, &Listener::Handle);
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("a", "b", "c"));

    journal.clear();
    // Without this the hook would subscribe late a second time.
    a.during = nullptr;
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("a", "c", "late"));
}

TEST(Event, NestedRaisesRunInsideTheOuterOne) {
    std::vector<std::string> journal;
    Listener a("a", journal), b("b", journal);
    Event<> outer;
    Event<int> inner;
    a.during = [&] { inner.Raise(1); };
    outer.Subscribe(&a, &Listener::Handle);
    outer.Subscribe(&b, &Listener::Handle);
    inner.Subscribe(&b, &Listener::Take);
    outer.Raise();
    EXPECT_THAT(journal, ElementsAre("a", "b:1", "b"));
}

TEST(Event, ARaiseOfTheSameEventInsideAHandlerSeesTheListOfItsOwnStart) {
    std::vector<std::string> journal;
    Listener a("a", journal), b("b", journal);
    Event<> event;
    int depth = 0;
    a.during = [&] {
        // The inner raise calls a again, so without the depth guard this would recurse without
        // end.
        if (depth++ == 0) {
            event.Unsubscribe(&b, &Listener::Handle);
            event.Raise();
        }
    };
    event.Subscribe(&a, &Listener::Handle);
    event.Subscribe(&b, &Listener::Handle);
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("a", "a", "b")) << "inner raise without b, the outer one still with it";
}

TEST(Event, AReceiverThatDiedWithoutUnsubscribingIsSkipped) {
    std::vector<std::string> journal;
    Listener a("a", journal);
    auto gone = std::make_unique<Listener>("gone", journal);
    Event<> event;
    event.Subscribe(gone.get(), &Listener::Handle);
    event.Subscribe(&a, &Listener::Handle);
    // Nothing unsubscribes this receiver, so the raise itself has to notice that it is gone and go
    // on to a.
    gone.reset();
    event.Raise();
    EXPECT_THAT(journal, ElementsAre("a"));
}

TEST(Event, AHandlerThatThrowsStopsTheRestOfThatRaiseOnly) {
    std::vector<std::string> journal;
    Listener a("a", journal), b("b", journal);
    Event<> event;
    a.during = [] { throw std::runtime_error("boom"); };
    event.Subscribe(&a, &Listener::Handle);
    event.Subscribe(&b, &Listener::Handle);
    EXPECT_THROW(event.Raise(), std::runtime_error);
    a.during = nullptr;
    event.Subscribe(&b, &Listener::Other);  // the list is still usable after the throw
    event.Raise();
    // The first a comes from the raise that threw, the other three lines from the second raise.
    EXPECT_THAT(journal, ElementsAre("a", "a", "b", "b.other"));
}

}  // namespace
}  // namespace wl
