/*
 * Checks that the hint waits for a tap, then records that it was seen and goes. The record passes
 * from one hint to the next through the world's preferences, which start fresh for each test.
 */
#include "ui/UIControllers.h"

#include "support/WorldFixture.h"

#include "platform/input/Input.h"

namespace wl::test {
namespace {

class UIControllersTest : public WorldFixture {
protected:
    // Through a handle: once the frame that destroys the hint is over, the hint is freed.
    static bool Alive(const Ref<UIControllers>& hint) { return hint && !hint->gameObject().isBeingDestroyed(); }
};

TEST_F(UIControllersTest, TheHintStaysUntilTappedAndThenNeverComesBack) {
    Ref<UIControllers> hint(&Spawn<UIControllers>("Hint"));
    RunFor(5.0);
    EXPECT_TRUE(Alive(hint));
    hint->TapPlay();
    EXPECT_EQ(world().preferences().GetInt(UIControllers::kSeenKey, 0), 1);
    // No frame has run since the tap, so being marked for destruction already counts as gone.
    EXPECT_FALSE(Alive(hint));
    RunFrames(1);

    Ref<UIControllers> next(&Spawn<UIControllers>("Hint"));
    EXPECT_FALSE(Alive(next));
}

TEST_F(UIControllersTest, TheFirstTouchAnywhereTapsTheHint) {
    Input& input = world().EmplaceModule<Input>();
    Ref<UIControllers> hint(&Spawn<UIControllers>("Hint"));
    // Frames without a touch come first, to show that having an Input module does not tap the hint
    // by itself.
    RunFrames(3);
    EXPECT_TRUE(Alive(hint));
    input.PointerDown(0, {300, 400});
    RunFrames(1);
    EXPECT_FALSE(Alive(hint));
    EXPECT_EQ(world().preferences().GetInt(UIControllers::kSeenKey, 0), 1);
}

}  // namespace
}  // namespace wl::test
