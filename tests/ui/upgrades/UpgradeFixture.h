#pragma once
// UpgradeFixture: a level's frame for the upgrade pads and panels: the bus, the preferences
// facade that ticks the cooldowns, the advert manager over a simulated network, the game
// controller with the real panel templates, the player, the forklift and (on request) the
// magnet machine. The panels' statics (cooldowns, last tab, subject links) start fresh per test.

#include "junk/JunkFixture.h"

#include "content/ui/UpgradeTemplates.h"
#include "core/PrefsCtrl.h"
#include "junk/MachineIman.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/services/SimulatedAdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "ui/UICanvasUpgrade.h"
#include "ui/UIMachineCrusher.h"
#include "ui/UIMachineShatter.h"
#include "ui/UIUpgradeBigForkLift.h"
#include "ui/UIUpgradeCrusher.h"
#include "ui/UIUpgradeForkLift.h"
#include "ui/UIUpgradeMachine.h"
#include "ui/UIUpgradeWorkers.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace wl::test {

class UpgradeFixture : public JunkFixture {
protected:
    UpgradeFixture() {
        ResetStatics();
        RegisterUpgradeTemplates(world());
        Spawn<PrefsCtrl>("PrefsCtrl");
    }
    ~UpgradeFixture() override { ResetStatics(); }

    /// A new world with the hub and the preferences facade, for each row of a table of cases.
    void FreshWorld() {
        ResetWorld({});
        ResetStatics();
        RegisterUpgradeTemplates(world());
        Spawn<EventsManager>("EventsManager");
        Spawn<PrefsCtrl>("PrefsCtrl");
    }

    static void ResetStatics() {
        UICanvasUpgrade::lastOption = 0;
        UIUpgradeForkLift::timerDelayCapacity = UIUpgradeForkLift::timerDelaySpeed = 0;
        UIUpgradeBigForkLift::timerDelayFreeItem1 = UIUpgradeBigForkLift::timerDelayFreeItem2 = 0;
        UIUpgradeCrusher::timerDelayFreeItem1 = UIUpgradeCrusher::timerDelayFreeItem2 = UIUpgradeCrusher::timerDelayFreeItem3 = 0;
        UIUpgradeMachine::timerDelayCapacity = UIUpgradeMachine::timerDelaySpeed = UIUpgradeMachine::timerDelayEarnings = 0;
        UIUpgradeWorkers::timerDelayCapacity = UIUpgradeWorkers::timerDelaySpeed = 0;
        UIMachineCrusher::cooldownItem1 = UIMachineCrusher::cooldownItem2 = -1;
        UIMachineShatter::timerDelayFreeItem1 = UIMachineShatter::timerDelayFreeItem2 = 0;
        UIUpgradeBigForkLift::subject = {};
        UIUpgradeCrusher::subject = {};
        UIMachineCrusher::subject = {};
        UIMachineShatter::subject = {};
        UIUpgradeWorkers::workersPresent = {};
    }

    /// The advert manager over a simulated network of `fill`, started, with its first video loaded
    /// (when the fill gives one) and no interstitial wait.
    void Ads(AdFill fill) {
        network = static_cast<SimulatedAdService*>(
            &world().AddModule<AdService>(std::make_unique<SimulatedAdService>(SimulatedAdSettings{.fill = fill})));
        world().preferences().SetInt(AdsManager::kFirstTimeDelayKey, 1);
        ads = &Spawn<AdsManager>("AdsManager");
        RunFor(2.0);
        ads->ISTimer = 0;
    }

    /// The level at `levelNumber` with the controller's panel templates set.
    void UpgradeLevel(int levelNumber = 1, int cash = 0) {
        Level();
        controller->level = levelNumber;
        controller->cash = cash;
        controller->UICanvasUpgrades = kCanvasUpgradesTemplate;
        controller->UIMachineCrusher = kMachineCrusherTemplate;
        controller->UIMachineShatter = kMachineShatterTemplate;
    }

    /// The player steps on a pad of `type`: the controller spawns its canvas, which starts.
    template <typename Canvas>
    Canvas& Enter(EventsManager::TriggerMachineType type) {
        EventsManager::Instance->OnTriggerMachinesUpgradesEnters(type);
        RunFrames(1);
        Canvas* canvas = world().FindObjectOfType<Canvas>();
        EXPECT_NE(canvas, nullptr);
        return *canvas;
    }
    UICanvasUpgrade& OpenUpgrades() { return Enter<UICanvasUpgrade>(EventsManager::TriggerMachineType::Upgrades); }
    void Exit(EventsManager::TriggerMachineType type) { EventsManager::Instance->OnTriggerMachinesUpgradesExit(type); }

    /// A tap on a picture with a button: what a finger lifting over it does.
    static bool Tap(const Ref<Image>& button) {
        if (!button) return false;
        Button* press = button->gameObject().GetComponent<Button>();
        return press && press->Click();
    }
    static bool Shown(const Ref<Image>& image) { return image && image->gameObject().activeInHierarchy(); }
    static bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

    template <typename Panel>
    Panel& TabPanel() {
        Panel* panel = world().FindObjectOfType<Panel>();
        if (!panel) {
            for (const auto& object : world().objects()) {
                if (Panel* found = object->GetComponent<Panel>()) panel = found;
            }
        }
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    /// The magnet machine with its scene-given pieces, started.
    MachineIman& Machine() {
        world().templates().Register("Vehicles/CarSmash", [](GameObject& root) { root.AddComponent<CarPicker>(); });
        MachineIman& machine = Spawn<MachineIman>("MachineIman", [](MachineIman& m) {
            World& w = m.world();
            Transform& root = m.transform();
            m.carSmash = "Vehicles/CarSmash";
            GameObject& holder = w.CreateObject("ContainerIman", &root);
            m.containerIman = holder;
            GameObject& spawn = w.CreateObject("Spawn", &root);
            GameObject& hold = w.CreateObject("Hold", &holder.transform());
            GameObject& rollers = w.CreateObject("Rollers", &root);
            m.vehiclePositions = {Ref<GameObject>(spawn), Ref<GameObject>(hold), Ref<GameObject>(rollers)};
            m.animator = m.gameObject().AddComponent<Animator>();
            m.bladesLeft = w.CreateObject("BladesLeft", &root);
            m.bladesRight = w.CreateObject("BladesRight", &root);
            m.fxSparksA = w.CreateObject("Sparks", &root).AddComponent<ParticleEffect>(ParticleEffectDef{.playOnAwake = false});
            m.fxSparksB = w.CreateObject("Sparks", &root).AddComponent<ParticleEffect>(ParticleEffectDef{.playOnAwake = false});
            m.pileOfCars = w.CreateObject("Pile", &root);
            m.UnlockedObject = w.CreateObject("Unlocked", &root);
            m.LockedObject = w.CreateObject("Locked", &root);
            m.textUI = w.CreateObject("Text", &root).AddComponent<Label>();
            m.bgRectangleUI = w.CreateObject("Background", &root).AddComponent<Image>();
        });
        RunFrames(1);
        return machine;
    }

    /// A subject link over plain values, for the panels whose subjects live elsewhere.
    struct FakeSubject {
        std::vector<int> prices{0, 0, 0, 0};   // by item (index 0 unused)
        std::vector<int> levels{0, 0, 0, 0};
        std::vector<std::pair<int, bool>> upgrades;  // (item, isFree) in call order
        bool unlocked = true;
    };
    UpgradeSubjectLink LinkTo(FakeSubject& fake) {
        return UpgradeSubjectLink{
            .present = [] { return true; },
            .price = [&fake](int item) { return fake.prices[item]; },
            .text = [&fake](int item) { return fmt::format("item {} step {}", item, fake.levels[item] + 1); },
            .level = [&fake](int item) { return fake.levels[item]; },
            .upgrade = [&fake](int item, bool isFree) { fake.upgrades.emplace_back(item, isFree), ++fake.levels[item]; },
            .earnings = [] { return 30; },
            .bonusEarnings = [] { return 4; },
            .unlocked = [&fake] { return fake.unlocked; },
        };
    }

    SimulatedAdService* network = nullptr;
    AdsManager* ads = nullptr;
};

}  // namespace wl::test
