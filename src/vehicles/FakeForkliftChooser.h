#pragma once
// FakeForkliftChooser: the pad that sets up a bonus run's forklift. It shows the forklift look of
// the current preset with "RIDE!"; the Space key steps to the next preset ("UPGRADE", for staging
// recorded play). The player ("MainCharacter") stepping on it while it is ready: the first time a
// speed power-up ends (ActionPowerUpEnded), a poof above the pad, the bonus forklift gets the
// preset's capacity and speed levels (GameServices::bonusForkLift), the forklift is chosen,
// "LET'S GO!", and the pad empties until the next step. Whenever a speed power-up ends, `powerUp`
// is spawned at (-6, 0, -5).
//
// Scene-given (set before Awake): its children (the forklift looks, indexed by capacity level),
// a trigger Collider, textRide, levels and levelsSpeed (one entry per preset), poof and powerUp
// (templates).

#include "core/EventsManager.h"
#include "core/PlayerZone.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace wl {

class GameObject;
class Label;

class FakeForkliftChooser : public PlayerZone {
public:
    std::vector<Ref<GameObject>> listForklift;
    Ref<Label> textRide;
    std::vector<int> levels;
    std::vector<int> levelsSpeed;
    std::string poof;
    std::string powerUp;
    int currentLevel = 0;
    bool isReady = true;
    bool firstTime = true;

    void OnPowerUpEnded(EventsManager::PowerUpType type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnPlayerEnter() override;

private:
    void ShowPreset();
    void HideAll();
    void Spawn(const std::string& path, glm::vec3 position);
    bool subscribed_ = false;
};

}  // namespace wl
