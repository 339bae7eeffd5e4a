#pragma once
// BonusFixture: a bonus scene's frame for tests: the bus, a resource registry whose popup and
// completion templates count their spawns, the game controller in bonus mode and the lot counter.

#include "support/ServiceFakes.h"
#include "support/WorldFixture.h"

#include "bonus/BonusGameController.h"
#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/Res.h"
#include "platform/core/World.h"

namespace wl::test {

/// Counts the bonus cash taken (ActionBonusCashTaken).
class CashTakenLog : public Component {
public:
    int taken = 0;
    void Start() override { EventsManager::Instance->ActionBonusCashTaken.Subscribe(this, &CashTakenLog::OnTaken); }
    void OnDestroy() override {
        if (EventsManager::Instance)
            EventsManager::Instance->ActionBonusCashTaken.Unsubscribe(this, &CashTakenLog::OnTaken);
    }
    void OnTaken() { ++taken; }
};

class BonusFixture : public WorldFixture {
protected:
    BonusFixture() {
        world().templates().Register("UI/UIPopupBonusCash", [this](GameObject&) { ++popups; });
        world().templates().Register("UI/CanvasBonusCompleted", [this](GameObject&) { ++completions; });
        Spawn<EventsManager>("EventsManager");
        Spawn<Res>("Res");
        controller = &Spawn<GameController>("GameController", [](GameController& c) { c.isBonusGame = true; });
        lot = &Spawn<BonusGameController>("BonusGameController");
        WatchPulses(world(),
                    [this](HapticPulse pulse) { ++(pulse == HapticPulse::Light ? lightPulses : mediumPulses); });
    }

    GameController* controller = nullptr;
    BonusGameController* lot = nullptr;
    int popups = 0;
    int completions = 0;
    int lightPulses = 0;
    int mediumPulses = 0;
};

}  // namespace wl::test
