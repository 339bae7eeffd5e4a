#pragma once
// UpgradeFixture: a level's frame for the upgrade pads and panels: the bus, the preferences
// facade that ticks the cooldowns, the advert manager over a simulated network, the game
// controller with the real panel templates, the player, the forklift and (on request) the
// magnet machine. The panels' memory (cooldowns, last tab) lives in each test's world.

#include "junk/JunkFixture.h"

#include "content/ui/UpgradeTemplates.h"
#include "core/GameServices.h"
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
        RegisterUpgradeTemplates(world());
        Spawn<PrefsCtrl>("PrefsCtrl");
    }

    /// A new world with the hub and the preferences facade, for each row of a table of cases.
    void FreshWorld() {
        ResetWorld({});
        RegisterUpgradeTemplates(world());
        Spawn<EventsManager>("EventsManager");
        Spawn<PrefsCtrl>("PrefsCtrl");
    }

    /// A panel cooldown of this test's world.
    float& Cooldown(PanelTimer timer) { return GameServices::Of(world()).panels.timer(timer); }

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

    /// A subject over plain values, for the panels whose subjects live elsewhere. Prices and
    /// levels are by the panel's item number (`items` says which value each number sells).
    class FakeSubject : public Component, public UpgradeSubject {
    public:
        std::vector<int> prices{0, 0, 0, 0};   // by item (index 0 unused)
        std::vector<int> levels{0, 0, 0, 0};
        std::vector<std::pair<int, bool>> upgrades;  // (item, isFree) in call order
        bool unlocked = true;
        std::vector<UpgradeStat> items;

        const UpgradeTrack* Track(UpgradeStat) const override { return nullptr; }
        int Level(UpgradeStat stat) const override { return levels[Item(stat)]; }
        int Price(UpgradeStat stat) const override { return prices[Item(stat)]; }
        std::string Text(UpgradeStat stat) const override {
            return fmt::format("item {} step {}", Item(stat), levels[Item(stat)] + 1);
        }
        void Buy(UpgradeStat stat, bool isFree) override {
            upgrades.emplace_back(Item(stat), isFree);
            ++levels[Item(stat)];
        }
        int GetEarnings() const override { return 30; }
        int GetBonusEarnings() const override { return 4; }
        bool IsSubjectUnlocked() const override { return unlocked; }

    private:
        int Item(UpgradeStat stat) const {
            for (size_t i = 1; i < items.size(); ++i) {
                if (items[i] == stat) return static_cast<int>(i);
            }
            return 0;
        }
    };
    /// A fake subject in `slot`; `items` lists the value of each item number (index 0 unused).
    FakeSubject& Provide(ServiceSlot<UpgradeSubject>& slot, std::vector<UpgradeStat> items) {
        FakeSubject& fake = Spawn<FakeSubject>("FakeSubject");
        fake.items = std::move(items);
        slot.Set(fake, fake);
        return fake;
    }
    GameServices& services() { return GameServices::Of(world()); }

    /// Workers can be hired in this scene (a fleet with no trucks yet).
    class FakeFleet : public Component, public WorkerFleet {
    public:
        std::optional<int> FreeTruckOf(GameObject&) override { return std::nullopt; }
        int NextTruckID() override { return 1; }
    };
    void WorkersHirable() {
        FakeFleet& fleet = Spawn<FakeFleet>("Workers");
        services().workers.Set(fleet, fleet);
    }

    SimulatedAdService* network = nullptr;
    AdsManager* ads = nullptr;
};

}  // namespace wl::test
