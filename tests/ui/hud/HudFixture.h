#pragma once
// HudFixture: a level's frame for the HUD's parts: the bus, a started game controller whose
// end-of-level watch never fires, a log of the HUD's bus events, and small UI objects to hand
// to the parts as their scene-given labels, images and bars.

#include "support/ServiceFakes.h"
#include "support/WorldFixture.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace wl::test {

class HudBusLog : public Component {
public:
    int capacityFull = 0;
    void Start() override { EventsManager::Instance->ActionCapacityFull.Subscribe(this, &HudBusLog::OnCapacityFull); }
    void OnDestroy() override {
        if (EventsManager::Instance)
            EventsManager::Instance->ActionCapacityFull.Unsubscribe(this, &HudBusLog::OnCapacityFull);
    }
    void OnCapacityFull() { ++capacityFull; }
};

class HudFixture : public WorldFixture {
protected:
    HudFixture() {
        Spawn<EventsManager>("EventsManager");
        bus = &Spawn<HudBusLog>("BusLog");
        WatchPulses(world(), [this](HapticPulse pulse) {
            if (pulse == HapticPulse::Medium) ++mediumPulses;
        });
    }

    /// The level's controller with `cash` and `left` vehicles in the lot, started.
    GameController& Controller(int cash = 0, int left = 0, int level = 1) {
        world().preferences().SetInt("cash", cash);
        world().preferences().SetInt("level", level);
        controller = &Spawn<GameController>("GameController", [&](GameController& c) { c.waitForLoading = 1e9f; });
        controller->cantVehicles = left;
        controller->totalVehicles = left;
        RunFrames(1);
        return *controller;
    }

    Label& NewLabel(const std::string& name = "Label") {
        return RectTransform::Create(world(), name).gameObject().AddComponent<Label>();
    }
    Image& NewImage(const std::string& name = "Image") {
        return RectTransform::Create(world(), name).gameObject().AddComponent<Image>();
    }
    GameObject& NewBar() { return RectTransform::Create(world(), "Bar").gameObject(); }

    GameController* controller = nullptr;
    HudBusLog* bus = nullptr;
    int mediumPulses = 0;
};

}  // namespace wl::test
