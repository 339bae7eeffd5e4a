/*
 * Checks how a price-and-text table turns a current level into the cost and label of the next
 * step, and how buying that step moves cash, stored level, sound and purchase ledger together. The
 * first test asks a compile-time track directly. The fixture then adds a bus, a controller holding
 * the cash and a sound counter, so loading and buying run against real preferences. Levels are
 * passed in and returned by the caller, so each purchase in the sequence starts from the result of
 * the one before it.
 */
#include "core/UpgradeTrack.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "support/ServiceFakes.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <tuple>

namespace wl {
namespace {

// The index is the level being bought, not the level held: at level 2 the next step reads entry 3,
// so it costs 40 and shows 12. Entry 0 is reached only from a level below zero.
constexpr std::array<int, 4> kPrices{0, 10, 20, 40};
constexpr std::array<int, 4> kShown{5, 6, 8, 12};
constexpr UpgradeTrack kTrack{{.key = "testCapacity",
                               .top = 3,
                               .prices = kPrices,
                               .nextText = "Increase capacity to {0} vehicles",
                               .shownValues = kShown,
                               .fullText = "Full capacity"}};

TEST(UpgradeTrack, PricesAndTextsFollowTheNextLevelAndEndAtTheTop) {
    struct Case {
        int level;
        int price;
        const char* text;
    };
    // The extremes pin the clamping. INT_MAX must be recognised as past the top before one is
    // added to it, since that sum would overflow, and INT_MIN must give the same entry 0 as -1.
    for (const Case& c : {Case{0, 10, "Increase capacity to 6 vehicles"}, Case{2, 40, "Increase capacity to 12 vehicles"},
                          Case{3, -1, "Full capacity"}, Case{99, -1, "Full capacity"}, Case{INT_MAX, -1, "Full capacity"},
                          Case{-1, 0, "Increase capacity to 5 vehicles"}, Case{INT_MIN, 0, "Increase capacity to 5 vehicles"}}) {
        EXPECT_EQ(kTrack.Price(c.level), c.price) << c.level;
        EXPECT_EQ(kTrack.Text(c.level), c.text) << c.level;
    }
    // With no price table the answer is -1 even though level 0 is far below the top of 20, and the
    // text falls back to the full one.
    constexpr UpgradeTrack unpriced{{.key = "always", .top = 20, .fullText = "Full capacity"}};
    EXPECT_EQ(unpriced.Price(0), -1) << "a step without a price cannot be bought";
    EXPECT_EQ(unpriced.Text(0), "Full capacity");
}

class UpgradeTrackWorld : public test::WorldFixture {
protected:
    UpgradeTrackWorld() {
        Spawn<EventsManager>("EventsManager");
        controller = &Spawn<GameController>("GameController", [](GameController& c) { c.isBonusGame = true; });
        // The comparison adds 1 for an upgrade sound and 0 for another effect.
        Spawn<test::SoundLog>("SoundLog").onPlay = [this](SoundEffect effect) { sounds += effect == SoundEffect::Upgrade; };
        RunFrames(1);
    }
    GameController* controller = nullptr;
    int sounds = 0;
};

TEST_F(UpgradeTrackWorld, StoredLevelsOutsideTheTableAreHeldAndWrittenBack) {
    Preferences& prefs = world().preferences();
    // A stored 7 is held at the top, 3, and both negatives at 0. Reading the key again shows that
    // Load also repaired the stored value.
    for (const auto& [stored, held] : {std::pair{2, 2}, std::pair{7, 3}, std::pair{-4, 0}, std::pair{INT_MIN, 0}}) {
        prefs.SetInt("testCapacity", stored);
        EXPECT_EQ(kTrack.Load(prefs), held) << stored;
        EXPECT_EQ(prefs.GetInt("testCapacity", -99), held) << stored;
    }
}

TEST_F(UpgradeTrackWorld, BuyingTakesThePriceUnlessFreeAndStoresCashAndLevelTogether) {
    // Cash runs 100, 90 after the step to level 1, 90 after the free step to 2, then 50 after
    // paying 40 for level 3.
    controller->cash = 100;
    int level = kTrack.Buy(world(), 0, false);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(controller->cash, 90);
    EXPECT_EQ(world().preferences().GetInt("testCapacity", -1), 1);
    EXPECT_EQ(world().preferences().GetInt("cash", -1), 90) << "the price is stored with the level, in the same write";

    level = kTrack.Buy(world(), level, true);
    EXPECT_EQ(controller->cash, 90) << "a free step";
    level = kTrack.Buy(world(), level, false);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(controller->cash, 50);

    level = kTrack.Buy(world(), level, false);
    EXPECT_EQ(level, 3) << "held at the top";
    EXPECT_EQ(controller->cash, 50) << "no price at the top (-1 must not pay the player)";
    // Four calls give four sounds, so the call at the top is heard too although it changes nothing
    // else.
    EXPECT_EQ(sounds, 4);

    const UpgradeLedger& ledger = GameServices::Of(world()).purchases;
    ASSERT_EQ(ledger.count(), 3) << "a step at the top buys nothing and is not written down";
    // Entries run from oldest to newest. The free step is recorded with price 0, not the 20 of its
    // table entry.
    const auto& bought = ledger.recent();
    EXPECT_EQ(bought[0].key, "testCapacity");
    EXPECT_EQ(std::make_tuple(bought[0].level, bought[0].price, bought[0].free), std::make_tuple(1, 10, false));
    EXPECT_EQ(std::make_tuple(bought[1].level, bought[1].price, bought[1].free), std::make_tuple(2, 0, true));
    EXPECT_EQ(std::make_tuple(bought[2].level, bought[2].price, bought[2].free), std::make_tuple(3, 40, false));
}

}  // namespace
}  // namespace wl
