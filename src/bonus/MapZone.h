#pragma once
// MapZone: where a cleared level is left. Hidden until the game controller calls ShowMapZone
// (1.5 s after the lot stayed clear); from then on the player ("MainCharacter") walking in opens
// the level map, once per entry while no map of this zone is open. When vehicles still wait in
// the machines and a rewarded video is ready, the completion panel opens instead (its Next goes
// on to the next level), so the payout for them is offered before the level is left.
// The zone is the scene's GameServices::mapZone.
//
// Scene-given (set before Awake): a trigger Collider on the same object, `container` (the visible
// zone) and `completedPanel` (the completion panel's template; empty: never offered).

#include "core/LevelEnd.h"
#include "core/PlayerZone.h"
#include "platform/core/Ref.h"

#include <string>

namespace wl {

class GameObject;

class MapZone : public PlayerZone, public LevelEnd {
public:
    static inline Ref<MapZone> Instance;

    Ref<GameObject> container;
    std::string completedPanel;
    bool isLevelCompleted = false;
    bool isShowingGameMap = false;

    /// Shows the zone with the power-up sound; from now on walking in opens the map.
    void ShowMapZone() override;
    /// Vehicles received by the scene's machines and not yet processed.
    int WaitingVehicles() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnPlayerEnter() override;
};

}  // namespace wl
