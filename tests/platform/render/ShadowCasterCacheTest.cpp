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
        TexelRect texels{0, 0, 10, 10};
        bool inRegion = true;
        bool reported = true;
        ShadowCasterCache::Pose pose{};
    };

    /// Runs one frame; true when the whole map had to be drawn (and it was).
    bool Frame() {
        cache.BeginFrame(++frame);
        if (truckDriving) truck.model = glm::translate(glm::mat4(1), glm::vec3(0.1f * static_cast<float>(frame), 0, 0));
        for (Caster& caster : casters) {
            if (caster.reported) {
                caster.pose = cache.Report(&caster, caster.mesh, caster.model, caster.texels, caster.inRegion);
            }
        }
        cache.EndFrame();
        damage = cache.damage();
        const bool whole = cache.NeedsFullDraw();
        cache.Drawn();
        return whole;
    }
    /// Runs long enough for every still caster to settle and be taken into the map.
    void SettleAll() {
        for (long i = 0; i < ShadowCasterCache::kSettleFrames + 2; ++i) Frame();
    }
    void Reset() {
        cache = {};
        frame = 0;
        for (int i = 0; i < 4; ++i) casters[i] = {};
        for (int i = 0; i < 4; ++i) casters[i].texels = {i * 20, 0, i * 20 + 10, 10};
    }

    ShadowCasterCache cache;
    std::vector<TexelRect> damage;
    long frame = 0;
    bool truckDriving = false;
    Caster casters[4];
    Caster& truck = casters[3];
};

TEST_F(ShadowCasterCacheTest, StillCastersAreKeptAndTheMapIsNotDrawnAgainWhileOnlyTheTruckMoves) {
    Reset();
    truckDriving = true;
    EXPECT_TRUE(Frame()) << "nothing is kept before the first drawing";
    EXPECT_FALSE(casters[0].pose.settled) << "a caster first seen may still be moving";
    SettleAll();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(casters[i].pose.kept) << i;
    }
    int wholeDraws = 0;
    size_t damaged = 0;
    for (int i = 0; i < 120; ++i) {
        wholeDraws += Frame() ? 1 : 0;
        damaged += damage.size();
        EXPECT_FALSE(truck.pose.settled);
        EXPECT_FALSE(truck.pose.kept);
    }
    EXPECT_EQ(wholeDraws, 0);
    EXPECT_EQ(damaged, 0u) << "a caster never kept leaves nothing to mend";
}

TEST_F(ShadowCasterCacheTest, AKeptCasterThatMovesChangesMeshOrIsGoneIsMendedWhereItStood) {
    struct Change {
        const char* what;
        void (*apply)(Caster&);
    };
    const Change changes[] = {
        {"moved", [](Caster& c) {
             c.model = glm::translate(glm::mat4(1), glm::vec3(0, 0.01f, 0));
             c.texels = {100, 100, 110, 110};
         }},
        {"new mesh", [](Caster& c) { c.mesh = 2; }},
        {"no longer reported (destroyed, hidden, no longer casting)", [](Caster& c) { c.reported = false; }},
    };
    for (const Change& change : changes) {
        Reset();  // a fresh lot for each change
        SettleAll();
        ASSERT_TRUE(casters[1].pose.kept);
        const TexelRect stood = casters[1].texels;
        change.apply(casters[1]);
        EXPECT_FALSE(Frame()) << change.what << ": mended, not drawn whole";
        ASSERT_EQ(damage.size(), 1u) << change.what;
        EXPECT_EQ(damage[0], stood) << change.what << ": the texels it covered while kept";
        EXPECT_FALSE(Frame()) << change.what;
        EXPECT_TRUE(damage.empty()) << change.what << ": once mended the map holds";
        if (casters[1].reported) {
            EXPECT_FALSE(casters[1].pose.settled) << change.what << ": drawn with the moving ones until it settles";
        }
    }
    EXPECT_EQ(cache.tracked(), 3u) << "a caster gone is forgotten";
}

TEST_F(ShadowCasterCacheTest, ACasterThatSettlesIsTakenInOnceAndOutsideTheRegionNothingCounts) {
    Reset();
    truck.inRegion = false;  // parked away from the view's region
    SettleAll();
    EXPECT_FALSE(truck.pose.settled);
    EXPECT_FALSE(truck.pose.kept);
    truck.model = glm::translate(glm::mat4(1), glm::vec3(5, 0, 0));
    Frame();
    EXPECT_TRUE(damage.empty()) << "a caster outside the region is never in the map";

    // Now a wreck inside the region is pushed once, then lies still.
    casters[2].model = glm::translate(glm::mat4(1), glm::vec3(0, 0, 3));
    Frame();
    long waited = 0;
    while (!casters[2].pose.settled && waited < 10 * ShadowCasterCache::kSettleFrames) {
        Frame();
        ++waited;
        EXPECT_FALSE(casters[2].pose.kept);
    }
    EXPECT_EQ(waited, ShadowCasterCache::kSettleFrames) << "taken in once it is still";
    EXPECT_FALSE(casters[2].pose.kept) << "the frame it settles it is drawn into the map";
    Frame();
    EXPECT_TRUE(casters[2].pose.kept);
}

TEST_F(ShadowCasterCacheTest, ASleepingBodysTrembleStaysStillButACreepAddsUp) {
    Reset();
    // The last bits of a parked wreck's matrix change every frame (the physics writes sleeping
    // bodies back): it still settles and is never mended.
    for (long i = 0; i < ShadowCasterCache::kSettleFrames + 40; ++i) {
        casters[0].model[3][0] = (frame % 2) ? 1e-6f : 0.0f;
        casters[0].model[0][0] = 1.0f - ((frame % 3) ? 5e-7f : 0.0f);
        Frame();
        EXPECT_TRUE(damage.empty());
    }
    EXPECT_TRUE(casters[0].pose.kept);

    // A caster creeping a fifth of the tolerance a frame is mended once it has moved past it.
    int mended = 0;
    for (int i = 1; i <= 20; ++i) {
        casters[1].model[3][2] = static_cast<float>(i) * ShadowCasterCache::kStillTolerance * 0.2f;
        Frame();
        mended += static_cast<int>(damage.size());
        if (i < 5) EXPECT_TRUE(damage.empty()) << i;
    }
    EXPECT_EQ(mended, 1) << "once: it then counts as moving until it is still again";
}

TEST_F(ShadowCasterCacheTest, ACasterTheRegionLeavesBehindIsDroppedWithoutDamage) {
    Reset();
    SettleAll();
    ASSERT_TRUE(casters[0].pose.kept);
    casters[0].inRegion = false;
    Frame();
    EXPECT_TRUE(damage.empty()) << "its texels are outside the region: nothing of the map to mend";
    EXPECT_FALSE(casters[0].pose.settled);
    casters[0].inRegion = true;  // the region comes back over it: drawn as the region takes it in
    Frame();
    EXPECT_TRUE(casters[0].pose.settled);
    EXPECT_FALSE(casters[0].pose.kept);
}

TEST_F(ShadowCasterCacheTest, InvalidatingDrawsTheMapWholeAndManyDamagesAreMendedAsTheirBounds) {
    Reset();
    SettleAll();
    cache.Invalidate();
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(casters[i].pose.kept) << "kept again after the whole drawing";

    // More kept casters gone at once than are worth mending one by one.
    ShadowCasterCache many;
    std::vector<int> names(ShadowCasterCache::kMaxDamage + 4);
    for (long f = 1; f <= ShadowCasterCache::kSettleFrames + 2; ++f) {
        many.BeginFrame(f);
        for (size_t i = 0; i < names.size(); ++i) {
            const int x = static_cast<int>(i) * 10;
            many.Report(&names[i], 1, glm::mat4(1), {x, 0, x + 5, 5}, true);
        }
        many.EndFrame();
        many.Drawn();
    }
    many.BeginFrame(ShadowCasterCache::kSettleFrames + 3);
    many.EndFrame();
    ASSERT_EQ(many.damage().size(), 1u);
    const int last = static_cast<int>(names.size() - 1) * 10;
    EXPECT_EQ(many.damage()[0], (TexelRect{0, 0, last + 5, 5}));
    EXPECT_EQ(many.tracked(), 0u);
}

}  // namespace
}  // namespace wl
