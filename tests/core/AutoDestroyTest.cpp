/*
 * Checks by simulated time that AutoDestroy removes its object once its delay has passed, reading
 * the object through a Ref that turns false when the object is gone.
 */
#include "core/AutoDestroy.h"

#include "support/WorldFixture.h"

namespace wl {
namespace {

using test::WorldFixture;

class AutoDestroyTest : public WorldFixture {};

TEST_F(AutoDestroyTest, RemovesItsObjectItsDelayAfterStarting) {
    for (float delay : {1.0f, 0.25f}) {
        AutoDestroy& component = Spawn<AutoDestroy>("Effect", [delay](AutoDestroy& a) { a.delay = delay; });
        Ref<GameObject> object = &component.gameObject();
        // For a delay of 1.0 this stops at 0.95 s, and the next step ends at 1.05 s.
        RunFor(delay - 0.05);
        EXPECT_TRUE(object) << delay;
        RunFor(0.1);
        EXPECT_FALSE(object) << delay;
    }
}

TEST_F(AutoDestroyTest, DefaultsToOneSecond) { EXPECT_FLOAT_EQ(Spawn<AutoDestroy>().delay, 1.0f); }

}  // namespace
}  // namespace wl
