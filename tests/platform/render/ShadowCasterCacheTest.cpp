#include "platform/render/ShadowCasterCache.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace wl {
namespace {

// Three parked wrecks and the player's truck, reported frame by frame as the renderer does.
class ShadowCasterCacheTest : public ::testing::Test {
protected:
    struct Caster {
        glm::mat4 model{1};
        uint64_t mesh = 1;
        bool inRegion = true;
        bool reported = true;
        ShadowCasterCache::Pose pose{};
    };

    /// Runs one frame; true when the kept map had to be drawn again (and it was).
    bool Frame() {
        cache.BeginFrame(++frame);
        if (truckDriving) truck.model = glm::translate(glm::mat4(1), glm::vec3(0.1f * static_cast<float>(frame), 0, 0));
        for (Caster& caster : casters) {
            if (caster.reported) caster.pose = cache.Report(&caster, caster.mesh, caster.model, caster.inRegion);
        }
        const bool redraw = cache.NeedsRedraw();
        if (redraw) cache.Redrawn();
        return redraw;
    }
    /// Runs long enough for every still caster to settle and be taken into the map.
    void SettleAll() {
        for (long i = 0; i < ShadowCasterCache::kSettleFrames + ShadowCasterCache::kAdmitFrames + 2; ++i) Frame();
    }
    int RedrawsOver(long frames) {
        int redraws = 0;
        for (long i = 0; i < frames; ++i) redraws += Frame() ? 1 : 0;
        return redraws;
    }

    ShadowCasterCache cache;
    long frame = 0;
    bool truckDriving = false;
    Caster casters[4];
    Caster& truck = casters[3];
};

TEST_F(ShadowCasterCacheTest, StillCastersAreKeptAndTheMapIsNotDrawnAgainWhileOnlyTheTruckMoves) {
    truckDriving = true;
    EXPECT_TRUE(Frame()) << "nothing is kept before the first drawing";
    EXPECT_FALSE(casters[0].pose.settled) << "a caster first seen may still be moving";
    SettleAll();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(casters[i].pose.kept) << i;
    }
    int redraws = 0;
    EXPECT_FALSE(truck.pose.kept);
    for (int i = 0; i < 120; ++i) {
        redraws += Frame() ? 1 : 0;
        EXPECT_FALSE(truck.pose.kept);
    }
    EXPECT_EQ(redraws, 0);
}

TEST_F(ShadowCasterCacheTest, AKeptCasterThatMovesChangesMeshOrIsGoneForcesARedrawAtOnce) {
    struct Change {
        const char* what;
        void (*apply)(Caster&);
    };
    const Change changes[] = {
        {"moved", [](Caster& c) { c.model = glm::translate(glm::mat4(1), glm::vec3(0, 0.01f, 0)); }},
        {"new mesh", [](Caster& c) { c.mesh = 2; }},
        {"no longer reported (destroyed, hidden, no longer casting)", [](Caster& c) { c.reported = false; }},
    };
    for (const Change& change : changes) {
        cache = {};  // a fresh lot for each change
        frame = 0;
        for (Caster& caster : casters) caster = {};
        SettleAll();
        ASSERT_TRUE(casters[1].pose.kept);
        change.apply(casters[1]);
        EXPECT_TRUE(Frame()) << change.what;
        EXPECT_FALSE(Frame()) << change.what << ": once drawn again the map holds";
        if (casters[1].reported) {
            EXPECT_FALSE(casters[1].pose.kept) << change.what << ": drawn with the moving ones until it settles";
        }
    }
}

TEST_F(ShadowCasterCacheTest, ACasterThatSettlesIsTakenInLaterAndOutsideTheRegionNothingCounts) {
    truck.inRegion = false;  // parked away from the view's region
    SettleAll();
    EXPECT_FALSE(truck.pose.kept);
    truck.model = glm::translate(glm::mat4(1), glm::vec3(5, 0, 0));
    EXPECT_EQ(RedrawsOver(ShadowCasterCache::kAdmitFrames * 2), 0) << "a caster outside the region never redraws";

    // Now a wreck inside the region is pushed once, then lies still.
    casters[2].model = glm::translate(glm::mat4(1), glm::vec3(0, 0, 3));
    EXPECT_TRUE(Frame());
    long waited = 0;
    while (!Frame() && waited < 10 * ShadowCasterCache::kAdmitFrames) ++waited;
    EXPECT_GE(waited + 1, ShadowCasterCache::kSettleFrames) << "taken in only once it is still";
    EXPECT_LE(waited + 1, ShadowCasterCache::kSettleFrames + ShadowCasterCache::kAdmitFrames);
    Frame();
    EXPECT_TRUE(casters[2].pose.kept);
}

TEST_F(ShadowCasterCacheTest, InvalidatingDrawsTheMapAgainAndTrackingForgetsTheGone) {
    SettleAll();
    cache.Invalidate();
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    casters[0].reported = false;
    Frame();
    EXPECT_EQ(cache.tracked(), 3u) << "a caster gone is forgotten when the map is drawn again";
}

}  // namespace
}  // namespace wl
