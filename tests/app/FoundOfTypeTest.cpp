/*
 * Checks FoundOfType against the world's own search while one scene goes through additions,
 * activity changes, reparenting and destruction. The steps share the scene and the two finders, so
 * each starts from what the earlier ones left, and an answer kept too long shows up as a mismatch
 * at the next step.
 */
#include "app/FoundOfType.h"

#include "platform/core/GameObject.h"
#include "support/WorldFixture.h"

#include <functional>

namespace wl {
namespace {

using test::WorldFixture;

class Popup : public Component {};
// Derived from Popup, so a search for the base type has to consider it too.
class CashPopup : public Popup {};

class FoundOfTypeTest : public WorldFixture {
protected:
    FoundOfType<Popup> popup;
    FoundOfType<CashPopup> cash;

    // The kept answers must be the very ones a fresh search gives.
    void ExpectFresh(const char* step) {
        // Compares pointers, so finding another component of the right type still fails.
        EXPECT_EQ(popup.Find(world()), world().FindObjectOfType<Popup>()) << step;
        EXPECT_EQ(cash.Find(world()), world().FindObjectOfType<CashPopup>()) << step;
    }
};

TEST_F(FoundOfTypeTest, AnswersAsAFreshSearchWhateverTheSceneDoes) {
    // Created before the "Plain" object, as is Parent, so a component added to Parent later sits
    // on an older object than one already found.
    GameObject& holder = world().CreateObject("Holder");
    GameObject& parent = world().CreateObject("Parent");
    // Filled by the second step and dereferenced by the destroying one, so those two must keep
    // their order.
    Component* added = nullptr;
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"an empty scene", [] {}},
        {"a derived one added", [&] { added = &holder.AddComponent<CashPopup>(); }},
        {"a base one on another object", [&] { world().CreateObject("Plain").AddComponent<Popup>(); }},
        {"an older base one added late", [&] { parent.AddComponent<Popup>(); }},
        {"nothing changed", [] {}},
        {"its object switched off", [&] { holder.SetActive(false); }},
        {"switched on again", [&] { holder.SetActive(true); }},
        {"put under an inactive parent", [&] {
             // Holder goes inactive only through its new parent; SetActive is not called on it.
             parent.SetActive(false);
             holder.transform().SetParent(&parent.transform());
         }},
        {"the parent switched on", [&] { parent.SetActive(true); }},
        {"the component destroyed", [&] { world().Destroy(*added); }},
        {"a frame later", [&] { RunFrames(1); }},
        {"its object destroyed", [&] {
             world().Destroy(holder);
             RunFrames(1);
         }},
    };
    for (const auto& [step, change] : steps) {
        change();
        ExpectFresh(step);
        ExpectFresh(step);  // asked twice in one frame
    }
}

}  // namespace
}  // namespace wl
