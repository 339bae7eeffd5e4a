/*
 * Drives GameController through its life in a simulated world: it reads stored progress, pays cash
 * over time, watches the lot for the end of the level, saves, and takes back its subscriptions and
 * debug commands when destroyed. The fixture supplies what the controller looks up: the event hub,
 * empty scenes under the level names, and a FakeScene behind GameServices. Tests write
 * preferences, templates and the lot before they make the controller, because stored values are
 * read then. After that they move time with RunFor and compare fields, preferences, log and
 * spawned objects.
 */
#include "core/GameController.h"

#include "core/GameServices.h"
#include "support/ServiceFakes.h"
#include "core/EventsManager.h"
#include "core/Res.h"
#include "platform/camera/Camera.h"
#include "platform/services/SimulatedHaptics.h"
#include "support/WorldFixture.h"

#include <gmock/gmock.h>

#include <limits>

namespace wl {
namespace {

using ::testing::ElementsAre;
using test::WorldFixture;

class CashWatcher : public Component {
public:
    // One per raise, so a test can tell a payment that raises once from one that raises for each
    // unit.
    int raises = 0;
    void Start() override { EventsManager::Instance->ActionCashChanged.Subscribe(this, &CashWatcher::OnCashChanged); }
    void OnDestroy() override { EventsManager::Instance->ActionCashChanged.Unsubscribe(this, &CashWatcher::OnCashChanged); }
    void OnCashChanged() { ++raises; }
};

/// The map zone, the lot and the forklift as the controller reads them through the services.
class FakeScene : public Component, public LevelEnd, public SavedLot, public UpgradeSubject {
public:
    // Must be set before ShowMapZone is called, since calling an empty std::function throws; the
    // fixture's constructor does so.
    std::function<void()> onShowMapZone;
    std::vector<SaveData::JunkCars> cars;
    // The same number answers for whichever stat is asked, so a test sets one value for the
    // forklift.
    int forkLiftLevel = 0;

    void ShowMapZone() override { onShowMapZone(); }
    std::vector<SaveData::JunkCars> GetSavedCars() const override { return cars; }
    const UpgradeTrack* Track(UpgradeStat) const override { return nullptr; }
    int Level(UpgradeStat) const override { return forkLiftLevel; }
    void Buy(UpgradeStat, bool) override {}
};

class GameControllerTest : public WorldFixture {
protected:
    GameControllerTest() {
        // The hub comes first: the watcher reaches it through EventsManager::Instance in Start and
        // would find no hub otherwise. No controller is made here, so that each test can still
        // prepare what the controller reads.
        Spawn<EventsManager>("EventsManager");
        watcher = &Spawn<CashWatcher>("CashWatcher");
        // Empty builders under every level name let a scene load succeed by name without the
        // scene's contents.
        for (const std::string& name : GameController::levelNames) world().scenes().Register(name, [](World&) {});
        scene = &Spawn<FakeScene>("Scene");
        scene->onShowMapZone = [this] { ++mapZoneShown; };
        GameServices::Of(world()).mapZone.Set(*scene, *scene);
    }
    /// The scene's lot, as its save record lists it.
    void Lot(std::vector<SaveData::JunkCars> cars) {
        scene->cars = std::move(cars);
        GameServices::Of(world()).lot.Set(*scene, *scene);
    }

    /// A controller as a level scene makes it, started.
    GameController& Controller(bool isBonusGame = false) {
        // The flag is set in the callback, ahead of the frame in which the controller starts.
        // Preferences have to be written before this call, or the controller works with defaults.
        GameController& controller = Spawn<GameController>("GameController", [&](GameController& c) { c.isBonusGame = isBonusGame; });
        RunFrames(1);
        return controller;
    }
    Preferences& prefs() { return world().preferences(); }
    Haptics& AddHaptics() { return world().AddModule<Haptics>(std::make_unique<SimulatedHaptics>()); }
    void Template(const std::string& path) {
        // An empty builder gives a bare object, which is enough to count. The object is named
        // after the last part of the path: UI/UIMachineShatter becomes UIMachineShatter.
        world().templates().Register(path, [](GameObject&) {});
    }
    int Spawned(const std::string& name) const {
        int count = 0;
        // Adds 1 for a match. Objects already marked for destruction are left out, though they may
        // still be in the list until a frame runs.
        for (const auto& object : World::Current().objects()) count += object->name == name && !object->isBeingDestroyed();
        return count;
    }

    CashWatcher* watcher = nullptr;
    FakeScene* scene = nullptr;
    int mapZoneShown = 0;
};

// ---- level rotation -------------------------------------------------------------------------

struct RotationCase {
    int storedScene;
    int storedLevel;
    const char* nextScene;
    int nextIndex;
};

class GameControllerRotation : public GameControllerTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(GameControllerRotation, NextLevelLoadsTheNextSceneOfTheRotationAndCountsTheLevelOn) {
    const RotationCase& c = GetParam();
    prefs().SetInt("lastScene", c.storedScene);
    prefs().SetInt("level", c.storedLevel);
    prefs().SetInt("contBonusLevel", 2);
    GameController& controller = Controller();
    controller.NextLevel();
    // The counter moves at once, while the new scene is looked for only after a frame.
    EXPECT_EQ(controller.level, c.storedLevel + 1);
    RunFrames(1);
    EXPECT_EQ(world().sceneName(), c.nextScene);
    EXPECT_EQ(prefs().GetInt("lastScene", -1), c.nextIndex);
    EXPECT_EQ(prefs().GetInt("level", -1), c.storedLevel + 1);
    EXPECT_EQ(prefs().GetInt("contBonusLevel", -1), 3);
}

// The next index is (held index + 1) modulo 8. Stored 6 gives 7; stored 7 gives 0; -3 is held at 0
// and gives 1; 99 is held at 7 and gives 0. The level does not wrap with it, so levels 8 and 15
// both load Level01 and become 9 and 16.
INSTANTIATE_TEST_SUITE_P(Table, GameControllerRotation,
                         ::testing::Values(RotationCase{0, 1, "Level02b", 1},   // the first NextLevel of a new game
                                           RotationCase{3, 4, "Level03", 4},
                                           RotationCase{6, 7, "Level03a", 7},
                                           RotationCase{7, 8, "Level01", 0},    // wraps; the level keeps counting
                                           RotationCase{7, 15, "Level01", 0},
                                           RotationCase{-3, 2, "Level02b", 1},  // a stored index below the list is held at 0
                                           RotationCase{99, 2, "Level01", 0}),  // above it, at the last scene
                         [](const auto& test) {
                             // Test names allow no minus sign, so -3 becomes SceneMinus3.
                             const int stored = test.param.storedScene;
                             return "Scene" + (stored < 0 ? "Minus" + std::to_string(-stored) : std::to_string(stored)) +
                                    "Level" + std::to_string(test.param.storedLevel);
                         });

TEST_F(GameControllerTest, ALevelBelowOneReadFromTheStoreIsHeldAtOne) {
    prefs().SetInt("level", -40);
    EXPECT_EQ(Controller().level, 1);
}

// ---- cash -----------------------------------------------------------------------------------

TEST_F(GameControllerTest, AddCashPaysOneUnitEveryTenthOfASecondRaisingTheEventEachTime) {
    GameController& controller = Controller();
    controller.AddCash(25);
    EXPECT_EQ(controller.cash, 1) << "the first unit comes at once";
    // The first unit came at 0 s, so 23 more by 2.3 s make 24; the last is due at 2.4 s, between
    // the two checks.
    RunFor(2.35);
    EXPECT_EQ(controller.cash, 24);
    RunFor(0.1);
    EXPECT_EQ(controller.cash, 25);
    EXPECT_EQ(watcher->raises, 25);
    RunFor(1.0);
    EXPECT_EQ(controller.cash, 25);
}

TEST_F(GameControllerTest, AddCashFastPaysAtOnceRaisingTheEventOnce) {
    GameController& controller = Controller();
    controller.AddCashFast(25);
    EXPECT_EQ(controller.cash, 25);
    EXPECT_EQ(watcher->raises, 1);
}

TEST_F(GameControllerTest, PaymentsSideBySideInterleaveAndNothingIsPaidForZeroOrLess) {
    GameController& controller = Controller();
    controller.AddCash(3);
    controller.AddCash(2);
    controller.AddCash(0);
    controller.AddCash(-4);
    // Each positive payment hands over its first unit at once, giving 2. The remaining 2 and 1
    // units follow within 0.2 s, and the total of 5 raises shows that 0 and -4 raised nothing.
    EXPECT_EQ(controller.cash, 2);
    RunFor(0.5);
    EXPECT_EQ(controller.cash, 5);
    EXPECT_EQ(watcher->raises, 5);
}

TEST_F(GameControllerTest, RemoveCashTakesTheValueWithALightPulse) {
    Haptics& haptics = AddHaptics();
    prefs().SetInt("cash", 1000);
    GameController& controller = Controller();
    controller.RemoveCash(400);
    EXPECT_EQ(controller.cash, 600);
    EXPECT_EQ(haptics.pulseCount(HapticPulse::Light), 1);
    EXPECT_EQ(watcher->raises, 1);
}

TEST_F(GameControllerTest, CashSaturatesAtTheEndsOfItsRangeInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    prefs().SetInt("cash", kMax - 1);
    GameController& controller = Controller();
    // 2147483646 + 10 does not fit a 32-bit int, so the result stays at 2147483647 instead of
    // turning negative.
    controller.AddCashFast(10);
    EXPECT_EQ(controller.cash, kMax);
    controller.AddCash(3);
    RunFor(0.5);
    EXPECT_EQ(controller.cash, kMax);
    // Five above the minimum, so taking 100 would pass the lower end.
    controller.cash = std::numeric_limits<int>::min() + 5;
    controller.RemoveCash(100);
    EXPECT_EQ(controller.cash, std::numeric_limits<int>::min());
}

// ---- the end-of-level watch -----------------------------------------------------------------

TEST_F(GameControllerTest, AClearLotEndsTheLevelAfterTheGraceAndOneSecondThenShowsTheMapZone) {
    GameController& controller = Controller();  // cantVehicles 0: the lot is clear from the start
    RunFor(2.9);
    EXPECT_FALSE(controller.isGameOver) << "2 s of grace, then 1 s of countdown";
    RunFor(0.2);
    EXPECT_TRUE(controller.isGameOver);
    // Brings the time to 4.4 s, and the next step to 4.7 s: the map zone appears about 1.5 s after
    // the game over at 3 s.
    RunFor(1.3);
    EXPECT_EQ(mapZoneShown, 0);
    RunFor(0.3);
    EXPECT_EQ(mapZoneShown, 1);
}

TEST_F(GameControllerTest, TheClearLotCountdownStartsOverWhenAVehicleIsCountedAgain) {
    GameController& controller = Controller();
    controller.cantVehicles = 1;
    // Uses up the 2 s of grace with a vehicle on the lot, so that from here only the one-second
    // countdown matters.
    RunFor(2.5);
    controller.cantVehicles = 0;
    RunFor(0.8);
    controller.cantVehicles = 1;  // a vehicle comes back into the count for a moment
    RunFrames(1);
    controller.cantVehicles = 0;
    RunFor(0.9);
    EXPECT_FALSE(controller.isGameOver);
    // After 0.8 s the countdown stood near 0.2. The single frame with a vehicle put it back to 1,
    // and 0.9 s later 0.1 is left. Without the reset it would have run out during the last 0.9 s.
    EXPECT_NEAR(controller.countGameOver, 0.1f, 1e-3f);
    RunFor(0.2);
    EXPECT_TRUE(controller.isGameOver);
}

TEST_F(GameControllerTest, GameOverStopsCashStillTickingIn) {
    GameController& controller = Controller();
    // The payment starts 0.5 s before the level ends at about 3 s, so only some of its 25 units,
    // one each 0.1 s, can arrive.
    RunFor(2.5);
    controller.AddCash(25);
    RunFor(1.0);
    ASSERT_TRUE(controller.isGameOver);
    const int paid = controller.cash;
    EXPECT_GT(paid, 0);
    EXPECT_LT(paid, 25);
    RunFor(3.0);
    EXPECT_EQ(controller.cash, paid) << "the rest of that payment is not added";
}

TEST_F(GameControllerTest, TheAutosaveStoresCashEveryThreeSecondsUntilGameOver) {
    GameController& controller = Controller();
    // Keeps the level open; a clear lot would end it at about 3 s and stop the autosaves.
    controller.cantVehicles = 1;
    controller.AddCashFast(40);
    RunFor(2.9);
    EXPECT_FALSE(prefs().HasKey("cash"));
    RunFor(0.2);
    EXPECT_EQ(prefs().GetInt("cash", -1), 40);
    controller.AddCashFast(5);
    RunFor(3.0);
    EXPECT_EQ(prefs().GetInt("cash", -1), 45);
}

TEST_F(GameControllerTest, ABonusSceneKeepsTheMoneyButNeitherWatchesTheLotNorReadsTheLevel) {
    // Registered so that a count of zero means the bonus scene made no player, not that the
    // template was absent.
    Template("Scenario/Player");
    prefs().SetInt("level", 6);
    GameController& controller = Controller(true);
    EXPECT_EQ(controller.level, 1);
    EXPECT_EQ(Spawned("Player"), 0);
    // Longer than the 3 s after which a clear lot ends a normal level.
    RunFor(5.0);
    EXPECT_FALSE(controller.isGameOver);
    controller.AddCashFast(7);
    controller.OnApplicationFocus(false);
    EXPECT_FALSE(prefs().HasKey("Wrecklot.dat")) << "no save on focus loss in a bonus scene";
    world().Destroy(controller.gameObject());
    RunFrames(1);
    EXPECT_EQ(prefs().GetInt("cash", -1), 7) << "the destruction save keeps the cash";
}

// ---- the save record ------------------------------------------------------------------------

TEST_F(GameControllerTest, SaveDataWritesCashAndTheRecordOfTheLot) {
    prefs().SetInt("level", 3);
    Lot({{0, true}, {1, false}});
    GameController& controller = Controller();
    controller.AddCashFast(120);
    controller.AddPickedColor(2);
    controller.AddDestroyedColor(7);
    controller.SaveData();
    EXPECT_EQ(prefs().GetInt("cash", -1), 120);
    // The record is compared as exact text, so field order and spacing count as well. A colour id
    // is the index into its array: id 2 raises the third entry, id 7 the last of eight.
    EXPECT_EQ(prefs().GetString("Wrecklot.dat"),
              R"({"lastLevel":3,"junkCars":[{"id":0,"isPlaced":true},{"id":1,"isPlaced":false}],)"
              R"("pickedColors":[0,0,1,0,0,0,0,0],"destroyedColors":[0,0,0,0,0,0,0,1]})");
    EXPECT_TRUE(Logged("Data saved"));
    EXPECT_TRUE(Logged("[FILE] WriteToFile "));
}

struct RoundTripCase {
    int savedAt;
    int loadedAt;
    bool keepsCars;
    const char* line;
};

class GameControllerRoundTrip : public GameControllerTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(GameControllerRoundTrip, TheLotComesBackOnlyAtTheLevelItWasSavedAt) {
    const RoundTripCase& c = GetParam();
    prefs().SetInt("level", c.savedAt);
    Lot({{4, false}, {5, true}});
    GameController& first = Controller();
    first.AddPickedColor(1);
    first.AddPickedColor(1);
    first.OnApplicationFocus(false);  // the app is sent away: the lot is saved
    world().Destroy(first.gameObject());
    RunFrames(1);

    // Written after the first controller is gone, so it acts only on the second one: a stored 4
    // against a saved 3 drops the cars.
    prefs().SetInt("level", c.loadedAt);
    GameController& second = Controller();
    EXPECT_EQ(second.saveData.lastLevel, c.savedAt);
    EXPECT_EQ(second.saveData.junkCars.empty(), !c.keepsCars);
    EXPECT_EQ(second.GetPickedColor(1), 2) << "the colour counters stay as read";
    EXPECT_TRUE(Logged(c.line));
}

INSTANTIATE_TEST_SUITE_P(Levels, GameControllerRoundTrip,
                         ::testing::Values(RoundTripCase{3, 3, true, "[****] 3,3"},
                                           RoundTripCase{3, 4, false, "Not the same so clear it"}),
                         [](const auto& test) {
                             return "SavedAt" + std::to_string(test.param.savedAt) + "LoadedAt" +
                                    std::to_string(test.param.loadedAt);
                         });

TEST_F(GameControllerTest, AFirstLaunchStartsWithAFreshRecord) {
    GameController& controller = Controller();
    // A level read from the store is held at 1 or more, so -1 matches none and the fresh record
    // takes the not-the-same path seen in the log.
    EXPECT_EQ(controller.saveData.lastLevel, -1);
    EXPECT_TRUE(controller.saveData.junkCars.empty());
    EXPECT_EQ(controller.GetDestroyedColor(0), 0);
    EXPECT_TRUE(Logged("Not the same so clear it"));
}

TEST_F(GameControllerTest, ColourIdsOutsideZeroToSevenAreIgnoredByTheCounters) {
    GameController& controller = Controller();
    // Just below, just above and far beyond the valid ids; the getter answers 0 for them instead
    // of indexing the array.
    for (int id : {-1, 8, 1000}) {
        controller.AddPickedColor(id);
        controller.AddDestroyedColor(id);
        EXPECT_EQ(controller.GetPickedColor(id), 0);
    }
    EXPECT_EQ(controller.saveData.pickedColors, (std::array<int, 8>{}));
    EXPECT_EQ(controller.saveData.destroyedColors, (std::array<int, 8>{}));
    EXPECT_TRUE(Logged("colour id 8 is outside 0 to 7", LogLevel::Warning));
}

// ---- workers --------------------------------------------------------------------------------

struct WorkerCase {
    int level;
    int capacity;
    int capacityPrice;
    const char* capacityText;
};

class GameControllerWorkers : public GameControllerTest, public ::testing::WithParamInterface<WorkerCase> {};

TEST_P(GameControllerWorkers, CapacityTableGivesValuePriceAndText) {
    const WorkerCase& c = GetParam();
    prefs().SetInt("levelWorkersCapacity", c.level);
    GameController& controller = Controller();
    EXPECT_EQ(controller.GetWorkersCapacity(), c.capacity);
    EXPECT_EQ(controller.GetWorkersPriceCapacity(), c.capacityPrice);
    EXPECT_EQ(controller.GetWorkersTextCapacityUpgrade(), c.capacityText);
}

// Capacity is 5 plus the stored level held within 0 to 20, and the text names the next step: level
// 11 gives 16 and offers 17. From level 20 on there is no next step, shown by a price of -1; 57 is
// read as 20 and -9 as 0.
INSTANTIATE_TEST_SUITE_P(Table, GameControllerWorkers,
                         ::testing::Values(WorkerCase{0, 5, 500, "Increase capacity to 6 vehicles"},
                                           WorkerCase{11, 16, 12000, "Increase capacity to 17 vehicles"},
                                           WorkerCase{19, 24, 400000, "Increase capacity to 25 vehicles"},
                                           WorkerCase{20, 25, -1, "Full capacity"},
                                           WorkerCase{57, 25, -1, "Full capacity"},  // a stored level above the table
                                           WorkerCase{-9, 5, 500, "Increase capacity to 6 vehicles"}),
                         [](const auto& test) {
                             const int level = test.param.level;
                             return "Level" + (level < 0 ? "Minus" + std::to_string(-level) : std::to_string(level));
                         });

TEST_F(GameControllerTest, WorkerSpeedTableEndsAtLevelTenWithFullSpeed) {
    prefs().SetInt("levelWorkersSpeed", 9);
    GameController& controller = Controller();
    EXPECT_FLOAT_EQ(controller.GetWorkersSpeed(), 8.5f);
    EXPECT_EQ(controller.GetWorkersPriceSpeed(), 30000);
    EXPECT_EQ(controller.GetWorkersTextSpeedUpgrade(), "Increase vehicle speed by 10%");
    controller.cash = 30000;
    // Costs exactly the cash at hand, so the balance may be spent down to 0. It moves the level
    // from 9 to 10 and the speed from 8.5 to 9.
    controller.UpgradeWorkersSpeed(false);
    EXPECT_EQ(controller.cash, 0);
    EXPECT_FLOAT_EQ(controller.GetWorkersSpeed(), 9.0f);
    EXPECT_EQ(controller.GetWorkersPriceSpeed(), -1);
    EXPECT_EQ(controller.GetWorkersTextSpeedUpgrade(), "Full speed");
    EXPECT_EQ(prefs().GetInt("levelWorkersSpeed", -1), 10);
}

TEST_F(GameControllerTest, BuyingTheLastCapacityLevelCostsFourHundredThousand) {
    int upgradeSounds = 0;
    // Set up ahead of the controller to count Upgrade sounds. The final 2 includes the second
    // call, which plays the sound though it changes neither cash nor level.
    Spawn<test::SoundLog>("SoundLog").onPlay = [&](SoundEffect effect) { upgradeSounds += effect == SoundEffect::Upgrade; };
    prefs().SetInt("levelWorkersCapacity", 19);
    GameController& controller = Controller();
    controller.cash = 400500;
    controller.UpgradeWorkersCapacity(false);
    EXPECT_EQ(controller.cash, 500);
    EXPECT_EQ(controller.levelWorkersCapacity, 20);
    EXPECT_EQ(prefs().GetInt("levelWorkersCapacity", -1), 20);

    controller.UpgradeWorkersCapacity(false);  // at the top: no price to take (-1 would pay the player)
    EXPECT_EQ(controller.cash, 500);
    EXPECT_EQ(controller.levelWorkersCapacity, 20);
    EXPECT_EQ(upgradeSounds, 2);
}

TEST_F(GameControllerTest, AFreeUpgradeTakesNoCash) {
    GameController& controller = Controller();
    // Below the price of 500 for the first step, and any charge would show as a changed amount.
    controller.cash = 10;
    controller.UpgradeWorkersCapacity(true);
    EXPECT_EQ(controller.cash, 10);
    EXPECT_EQ(controller.GetWorkersCapacity(), 6);
}

// ---- unlocks, settings, handlers, debug ---------------------------------------------------

TEST_F(GameControllerTest, UnlockRulesFollowTheLevel) {
    GameController& controller = Controller();
    struct Case {
        int level;
        bool machine, crusher, shatter;
    };
    // Unlocks start at levels 2, 5 and 10. The level is assigned directly, so the rules have to
    // read the current value on each call; 9 sits just below the last limit.
    for (const Case& c : {Case{1, false, false, false}, Case{2, true, false, false}, Case{5, true, true, false},
                          Case{9, true, true, false}, Case{10, true, true, true}}) {
        controller.level = c.level;
        EXPECT_EQ(controller.IsMachineUnlocked(), c.machine) << c.level;
        EXPECT_EQ(controller.IsCrusherUnlocked(), c.crusher) << c.level;
        EXPECT_EQ(controller.IsShatterUnlocked(), c.shatter) << c.level;
    }
}

TEST_F(GameControllerTest, TheBigForkLiftUnlocksAtForkLiftCapacityTenOrOnceAnnounced) {
    GameController& controller = Controller();
    EXPECT_FALSE(controller.IsBigForkLiftUnlocked()) << "no forklift in the scene";
    // A reference into the fake, so later assignments are what the controller reads through the
    // service without registering again.
    int& forkLiftLevel = scene->forkLiftLevel;
    forkLiftLevel = 9;
    GameServices::Of(world()).Subject(EventsManager::VehicleType::ForkLift).Set(*scene, *scene);
    EXPECT_FALSE(controller.IsBigForkLiftUnlocked());
    forkLiftLevel = 10;
    EXPECT_TRUE(controller.IsBigForkLiftUnlocked());
    // Takes the capacity reason away; the true below can then come only from the popup having been
    // shown.
    forkLiftLevel = 0;
    Template("UI/UIPopupBigForkLift");
    controller.UIPopupBigForkLift = "UI/UIPopupBigForkLift";
    controller.PopupBigForkLift();
    EXPECT_TRUE(controller.IsBigForkLiftUnlocked());
    EXPECT_EQ(prefs().GetInt("isTruckBigForkLiftOn", 0), 1);
    EXPECT_EQ(Spawned("UIPopupBigForkLift"), 1);
}

TEST_F(GameControllerTest, StoredSwitchesReachTheRendererAndTheHaptics) {
    Haptics& haptics = AddHaptics();
    // Switched off beforehand, so that finding it on proves the controller applied its default.
    haptics.SetEnabled(false);
    prefs().SetInt("configShadows", 1);
    prefs().SetInt("configAntiAliasing", 1);
    GameController& controller = Controller();
    EXPECT_TRUE(world().quality().shadows);
    // On means 2 and off means 0 here, not the stored 1 and 0.
    EXPECT_EQ(world().quality().antiAliasing, 2);
    EXPECT_TRUE(haptics.enabled()) << "haptics default to on";

    controller.ChangeShadows();
    EXPECT_TRUE(world().quality().shadows) << "the flip alone does not apply";
    controller.SetShadows();
    EXPECT_FALSE(world().quality().shadows);
    controller.ChangeAntialiasing();
    controller.SetAntiAliasing();
    EXPECT_EQ(world().quality().antiAliasing, 0);
    // Unlike the two switches above, this one reaches its device in the same call; no separate Set
    // step follows.
    controller.ChangeVibration();
    EXPECT_FALSE(haptics.enabled());
    controller.RemoveCash(1);
    EXPECT_EQ(haptics.pulseCount(HapticPulse::Light), 0) << "no pulse while switched off";
    EXPECT_EQ(prefs().GetInt("configShadows", -1), 0);
    EXPECT_EQ(prefs().GetInt("configAntiAliasing", -1), 0);
    EXPECT_EQ(prefs().GetInt("configHaptics", -1), 0);
}

TEST_F(GameControllerTest, TriggerZonesOpenTheirPanelsThroughTheBus) {
    for (const char* path : {"UI/UIChooserForkLift", "UI/UIChooserShrederer", "UI/UICanvasUpgrades", "UI/UIMachineShatter"}) {
        Template(path);
    }
    GameController& controller = Spawn<GameController>("GameController", [](GameController& c) {
        c.UIChooserForkLift = "UI/UIChooserForkLift";
        c.UIChooserShrederer = "UI/UIChooserShrederer";
        c.UICanvasUpgrades = "UI/UICanvasUpgrades";
        c.UIMachineShatter = "UI/UIMachineShatter";
    });
    RunFrames(1);
    EventsManager& hub = *EventsManager::Instance;
    using VT = EventsManager::VehicleType;
    using TT = EventsManager::TriggerMachineType;
    // Six zone events open four panels, one of each, so two of the events open none of those
    // counted below.
    hub.OnTriggerVehicleEnters(VT::ForkLift);
    hub.OnTriggerVehicleEnters(VT::ShredererTruck);
    hub.OnTriggerVehicleEnters(VT::Walk);
    hub.OnTriggerMachinesUpgradesEnters(TT::Upgrades);
    hub.OnTriggerMachinesUpgradesEnters(TT::Destroyer);
    hub.OnTriggerMachinesUpgradesEnters(TT::Iman);
    hub.OnGetMachine(EventsManager::MachineType::ImanShreder);
    for (const char* name : {"UIChooserForkLift", "UIChooserShrederer", "UICanvasUpgrades", "UIMachineShatter"}) {
        EXPECT_EQ(Spawned(name), 1) << name;
    }
    EXPECT_EQ(controller.GetShreddingMachine(), 1);

    hub.OnTriggerVehicleEnters(VT::BigForkLift);  // no template given by the scene: logged and skipped
    EXPECT_TRUE(Logged("UIChooserBigForkLift has no template", LogLevel::Warning));

    world().Destroy(controller.gameObject());
    RunFrames(1);
    // The controller was the only subscriber to these events here, so zero shows that it took back
    // all three subscriptions.
    EXPECT_EQ(hub.ActionTriggerVehicleEnters.count(), 0);
    EXPECT_EQ(hub.ActionTriggerMachinesUpgradesEnters.count(), 0);
    EXPECT_EQ(hub.ActionGetMachine.count(), 0);
}

TEST_F(GameControllerTest, CreationPlacesThePlayerAtTheLotEntranceAndFindsTheMainCamera) {
    Template("Scenario/Player");
    GameObject& cameraObject = world().CreateObject("Main Camera");
    // Name, tag and component are in place before the controller exists, because it looks for the
    // main camera when it starts up.
    cameraObject.tag = "MainCamera";
    Camera& camera = cameraObject.AddComponent<Camera>();
    Template("UI/CashFast");
    Controller();
    GameObject* player = nullptr;
    for (const auto& object : world().objects()) {
        if (object->name == "Player") player = object.get();
    }
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().position(), glm::vec3(-5.0f, 0.0f, -66.99f));
    EXPECT_EQ(GameController::Instance->CashFast, "UI/CashFast");
    EXPECT_EQ(GameController::Instance->mainCamera.Get(), &camera);
}

struct AnnouncementCase {
    int level;
    const char* spawned;
};

class GameControllerAnnouncements : public GameControllerTest, public ::testing::WithParamInterface<AnnouncementCase> {};

TEST_P(GameControllerAnnouncements, ShowEveryTimeASceneOfThatLevelStarts) {
    for (const char* path : {"UI/UIPopupIman", "UI/UIPopupCrusherTruck", "UI/UIPopupShatter"}) Template(path);
    Spawn<Res>("Res");
    prefs().SetInt("level", GetParam().level);
    // Two starts in a row. The popups outlive the controller that made them, so an announcement
    // shown each time adds up to 2, and one remembered as shown would stop at 1.
    for (int start = 0; start < 2; ++start) {
        // A path is given for UIPopupIman alone; the other two popups appear without one set here.
        GameController& controller = Spawn<GameController>("GameController", [](GameController& c) { c.UIPopupIman = "UI/UIPopupIman"; });
        RunFrames(1);
        world().Destroy(controller.gameObject());
        RunFrames(1);
    }
    for (const char* name : {"UIPopupIman", "UIPopupCrusherTruck", "UIPopupShatter"}) {
        EXPECT_EQ(Spawned(name), std::string(name) == GetParam().spawned ? 2 : 0) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GameControllerAnnouncements,
                         ::testing::Values(AnnouncementCase{2, "UIPopupIman"}, AnnouncementCase{5, "UIPopupCrusherTruck"},
                                           AnnouncementCase{10, "UIPopupShatter"}, AnnouncementCase{3, ""}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

TEST_F(GameControllerTest, DebugOperationsAreOfferedToTheDebugPanelWhileTheControllerLives) {
    GameController& controller = Controller();
    // Finds a command by its label and returns false when there is none, which stops the test at
    // the ASSERT. Returning straight after the call also means that the list is not walked any
    // further once the command has run.
    auto run = [&](const std::string& label, int argument) {
        for (const DebugCommands::Command& command : world().debugCommands().commands()) {
            if (command.label == label) {
                command.run(argument);
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(run("DebugChangeCash", 5000));
    EXPECT_EQ(controller.cash, 5000);
    EXPECT_EQ(watcher->raises, 1);
    ASSERT_TRUE(run("DebugUnlockAll", 0));
    EXPECT_EQ(controller.level, 11);
    EXPECT_FALSE(prefs().HasKey("level")) << "the unlocked level is for this scene only";
    EXPECT_EQ(prefs().GetInt("isTruckBigForkLiftOn", 0), 1);
    ASSERT_TRUE(run("DebugLoadLevel", 2));
    // The load happens in this frame and takes the controller with it, so the controller reference
    // must not be used from here on.
    RunFrames(1);
    EXPECT_EQ(world().sceneName(), GameController::levelNames[2]);
    EXPECT_TRUE(world().debugCommands().commands().empty()) << "gone with the controller";
}

}  // namespace
}  // namespace wl
