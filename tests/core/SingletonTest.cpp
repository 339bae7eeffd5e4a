/*
 * Checks the base class that gives a component type one shared instance. Asking for the instance
 * returns the one the scene made, or creates an object for it when there is none. A second copy
 * removes itself, a destroyed instance is replaced on the next request, and after the application
 * quits the answer is null.
 */
#include "core/Singleton.h"

#include "support/WorldFixture.h"

namespace wl {
namespace {

using test::WorldFixture;

// Each type is its own instantiation of the template, so static state in the base is not shared
// between them. Rating serves two tests.
class Rating : public Singleton<Rating> {};
class Placed : public Singleton<Placed> {};
class Doubled : public Singleton<Doubled> {};
class ShutDown : public Singleton<ShutDown> {};

class SingletonTest : public WorldFixture {};

TEST_F(SingletonTest, InstanceMakesAnObjectOfItsOwnWhenTheSceneHasNone) {
    Rating* rating = Rating::Instance();
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->gameObject().name, "Rating (Singleton)");
    EXPECT_TRUE(rating->gameObject().survivesSceneLoads());
    EXPECT_EQ(Rating::Instance(), rating);
}

TEST_F(SingletonTest, InstanceIsTheOneTheSceneMade) {
    world().CreateObject("Scene copy").AddComponent<Placed>();
    Placed* placed = Placed::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject().name, "Scene copy");
    EXPECT_EQ(world().FindObjectsOfType<Placed>().size(), 1u);
}

TEST_F(SingletonTest, ALaterCopyWarnsAndDestroysItsObject) {
    Doubled& first = world().CreateObject("first").AddComponent<Doubled>();
    Doubled& second = world().CreateObject("second").AddComponent<Doubled>();
    EXPECT_TRUE(second.gameObject().isBeingDestroyed());
    EXPECT_TRUE(Logged("[Singleton] Duplicate instance of 'Doubled' found. Destroying.", LogLevel::Warning));
    RunFrames(1);
    EXPECT_EQ(Doubled::Instance(), &first);
}

TEST_F(SingletonTest, NoInstanceIsMadeOnceTheAppQuits) {
    ShutDown* made = ShutDown::Instance();
    ASSERT_NE(made, nullptr);
    // The instance made above does not help: after quitting, even a type that had one gets null.
    world().Quit();
    EXPECT_EQ(ShutDown::Instance(), nullptr);
    EXPECT_TRUE(Logged("[Singleton] Instance 'ShutDown' already destroyed. Returning null.", LogLevel::Warning));
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedOnTheNextAsk) {
    Rating* first = Rating::Instance();
    world().Destroy(first->gameObject());
    RunFrames(1);
    Rating* second = Rating::Instance();
    ASSERT_NE(second, nullptr);
    // Counting shows that exactly one is left. Comparing addresses would prove little, since freed
    // memory can be reused.
    EXPECT_EQ(world().FindObjectsOfType<Rating>().size(), 1u);
}

}  // namespace
}  // namespace wl
