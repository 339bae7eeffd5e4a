#pragma once
// Event<Args...>: one named event of the bus, a list of (receiver, method) handlers.
//
//   hub.ActionCashChanged.Subscribe<&UIGameUI::OnCashChanged>(this);   // method fixed: fastest raise
//   hub.ActionCashChanged.Subscribe(this, &UIGameUI::OnCashChanged);   // the same handler, as a member pointer
//   hub.ActionCashChanged.Unsubscribe<&UIGameUI::OnCashChanged>(this);
//   hub.ActionCashChanged.Raise();
//
// Subscribe appends (the same handler twice is called twice). Unsubscribe removes the last equal
// handler (same receiver, same method); an absent one changes nothing. Raise calls the list as it
// was when the raise began: handlers added or removed during it count from the next raise on.
// Nested raises run synchronously inside the outer one.
//
// The list is copy-on-write with a plain (single-threaded) hold count: a raise holds the list it
// walks, and a change made while a raise holds it builds a fresh list. A raise never allocates.
// A receiver that died without unsubscribing is skipped rather than called.

#include "platform/core/Object.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace wl {

template <typename... Args>
class Event {
public:
    Event() = default;
    ~Event() { Release(list_); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds `receiver->method` at the end of the list.
    template <typename R, typename T>
    void Subscribe(R* receiver, void (T::*method)(Args...)) {
        Add(Make(receiver, method, &Call<T>));
    }

    /// Removes the last occurrence of `receiver->method`; nothing if it is not subscribed.
    template <typename R, typename T>
    void Unsubscribe(R* receiver, void (T::*method)(Args...)) {
        Remove(Make(receiver, method, &Call<T>));
    }

    /// The same two with the method fixed at compile time (Subscribe<&Hud::OnCashChanged>(this)):
    /// the raise then calls the method directly. Either form removes what the other added.
    template <auto Method, typename R>
    void Subscribe(R* receiver) {
        using T = typename MethodOf<decltype(Method)>::Class;
        Add(Make(receiver, Method, &CallFixed<T, Method>));
    }
    template <auto Method, typename R>
    void Unsubscribe(R* receiver) {
        using T = typename MethodOf<decltype(Method)>::Class;
        Remove(Make(receiver, Method, &CallFixed<T, Method>));
    }

    /// Calls every handler of the list as it stands now, in subscription order.
    void Raise(Args... args) const {
        List* list = list_;
        if (!list || list->handlers.empty()) return;
        Hold hold(list);
        for (const Handler& handler : list->handlers) {
            if (!handler.life.expired()) handler.call(&handler, args...);
        }
    }

    /// Handlers in the list (dead receivers included until the next change prunes them).
    int count() const { return list_ ? static_cast<int>(list_->handlers.size()) : 0; }

private:
    // Room for a pointer to a member function (two words in the Itanium ABI).
    static constexpr size_t kMethodSize = 2 * sizeof(void*);

    using Thunk = void (*)(const void* handler, Args...);

    struct Handler {
        void* receiver = nullptr;
        Thunk call = nullptr;
        const void* type = nullptr;  // the receiver class, so equal bytes of two classes never match
        alignas(void*) unsigned char method[kMethodSize] = {};
        std::weak_ptr<const void> life;

        bool Same(const Handler& other) const {
            return receiver == other.receiver && type == other.type && std::memcmp(method, other.method, kMethodSize) == 0;
        }
    };

    template <typename M>
    struct MethodOf;
    template <typename T>
    struct MethodOf<void (T::*)(Args...)> {
        using Class = T;
    };

    template <typename T>
    static const void* TypeTag() {
        static const char tag = 0;
        return &tag;
    }

    struct List {
        int holds = 1;  // the event's own hold plus one per raise walking it
        std::vector<Handler> handlers;
    };

    class Hold {
    public:
        explicit Hold(List* list) : list_(list) { ++list_->holds; }
        ~Hold() { Release(list_); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        List* list_;
    };

    template <typename R, typename T>
    static Handler Make(R* receiver, void (T::*method)(Args...), Thunk call) {
        static_assert(std::is_convertible_v<R*, T*>, "the receiver must be of the method's class");
        static_assert(std::is_base_of_v<Object, T>, "receivers are game objects or components");
        static_assert(sizeof(method) <= kMethodSize, "member function pointer too large");
        T* target = static_cast<T*>(receiver);
        Handler handler;
        handler.receiver = target;
        handler.call = call;
        handler.type = TypeTag<T>();
        std::memcpy(handler.method, &method, sizeof(method));
        handler.life = static_cast<const Object*>(target)->LifeToken();
        return handler;
    }

    template <typename T>
    static void Call(const void* raw, Args... args) {
        const Handler& handler = *static_cast<const Handler*>(raw);
        void (T::*method)(Args...);
        std::memcpy(&method, handler.method, sizeof(method));
        (static_cast<T*>(handler.receiver)->*method)(args...);
    }

    template <typename T, auto Method>
    static void CallFixed(const void* raw, Args... args) {
        (static_cast<T*>(static_cast<const Handler*>(raw)->receiver)->*Method)(args...);
    }

    void Add(Handler handler) { Writable().handlers.push_back(std::move(handler)); }

    void Remove(const Handler& probe) {
        if (!list_) return;
        auto same = [&probe](const Handler& handler) { return handler.Same(probe); };
        if (std::none_of(list_->handlers.begin(), list_->handlers.end(), same)) return;
        std::vector<Handler>& handlers = Writable().handlers;
        auto last = std::find_if(handlers.rbegin(), handlers.rend(), same);
        if (last != handlers.rend()) handlers.erase(std::next(last).base());
    }

    /// The list to change: the current one when no raise holds it, else a fresh copy.
    /// Handlers of receivers that are gone are dropped on the way.
    List& Writable() {
        if (!list_) {
            list_ = new List();
        } else if (list_->holds > 1) {
            List* copy = new List();
            copy->handlers.reserve(list_->handlers.size() + 1);
            for (const Handler& handler : list_->handlers) {
                if (!handler.life.expired()) copy->handlers.push_back(handler);
            }
            Release(list_);
            list_ = copy;
            return *list_;
        }
        std::erase_if(list_->handlers, [](const Handler& handler) { return handler.life.expired(); });
        return *list_;
    }

    static void Release(List* list) {
        if (list && --list->holds == 0) delete list;
    }

    List* list_ = nullptr;
};

}  // namespace wl
