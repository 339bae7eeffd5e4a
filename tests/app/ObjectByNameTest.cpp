/*
 * Follows one ObjectByName through a single scene in which two objects share a name. The first one
 * made is expected while it is active, and the second takes over when the first is inactive or
 * destroyed. The finder is kept throughout, so each check also tests that an earlier answer, found
 * or not, is dropped in time.
 */
#include "app/ObjectByName.h"

#include "platform/core/GameObject.h"
#include "support/WorldFixture.h"

namespace wl {
namespace {

using test::WorldFixture;

class ObjectByNameTest : public WorldFixture {
protected:
    ObjectByName byName;
};

TEST_F(ObjectByNameTest, FollowsTheSceneAsObjectsComeGoAndChangeActivity) {
    EXPECT_EQ(byName.Find(world(), "Pad"), nullptr);
    GameObject& first = world().CreateObject("Pad");
    GameObject& second = world().CreateObject("Pad");
    world().CreateObject("Zone");
    EXPECT_EQ(byName.Find(world(), "Pad"), &first) << "made after a look that found none";
    EXPECT_EQ(byName.Find(world(), "Pad"), &first) << "asked again";
    first.SetActive(false);
    EXPECT_EQ(byName.Find(world(), "Pad"), &second) << "the first went inactive";
    first.SetActive(true);
    EXPECT_EQ(byName.Find(world(), "Pad"), &first) << "the first came back";
    // No frame runs before the next check, so the object must be passed over as soon as Destroy is
    // called.
    world().Destroy(first);
    EXPECT_EQ(byName.Find(world(), "Pad"), &second) << "the first is queued for destruction";
    RunFrames(1);
    EXPECT_EQ(byName.Find(world(), "Pad"), &second) << "the first is gone";
    EXPECT_EQ(byName.Find(world(), "Zone")->name, "Zone") << "names are answered apart";
    world().Destroy(second);
    RunFrames(1);
    EXPECT_EQ(byName.Find(world(), "Pad"), nullptr);
}

}  // namespace
}  // namespace wl
