#pragma once
// BonusAForkliftChooser: the forklift station of the forklift run. Walking in while it is ready
// puts the player on the bonus forklift at the present stage's capacity and speed steps. As the
// lot empties (progress above 0.02, 0.1, 0.35) it offers the next stage ("UPGRADE"), whether or
// not the last offer was taken; taking it applies the stage reached. A power-up that ends spawns
// a new speed pickup; the first ride ends one to place the first pickup.
//
// Scene-given: textRide, levels and levelsSpeed (one entry per stage), poof, bonusAStatus,
// powerUp (the pickup template; a scene may leave it out). The previews are its children named
// "Preview...", one per capacity step.

#include "core/EventsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace wl {

class BonusAStatus;
class Label;

class BonusAForkliftChooser : public Component {
public:
    std::vector<Ref<GameObject>> listForklift;
    Ref<Label> textRide;
    std::vector<int> levels{0, 5, 11, 16};
    std::vector<int> levelsSpeed{0, 3, 6, 10};
    std::string poof;
    Ref<BonusAStatus> bonusAStatus;
    std::string powerUp;
    int currentLevel = 0;
    bool isReady = true;
    bool firstTime = true;

    /// Handler of ActionPowerUpEnded.
    void OnPowerUpEnded(EventsManager::PowerUpType type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void ShowPreview();
    void SetText(const char* text);
    bool subscribed_ = false;
};

}  // namespace wl
