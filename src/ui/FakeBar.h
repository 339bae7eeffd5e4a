#pragma once
// FakeBar: the lot bar of a bonus-level scene: the share of the bonus lot cleared since the
// scene started (the count taken again 0.5 s in, once every vehicle has counted itself).
//
// The count comes from the scene's GameServices::bonusLot; while there is none (no bonus
// controller) the bar stands still.
//
// Scene-given: bar (scaled on x). Its own CanvasGroup, if any, is held at full opacity.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>

namespace wl {

class CanvasGroup;
class GameObject;

class FakeBar : public Component {
public:
    static constexpr float kRecountDelay = 0.5f;

    Ref<GameObject> bar;
    int totalVehicles = 1;
    float p = 0.0f;
    Ref<CanvasGroup> _canvasGroup;

    float GetPercent() const { return p; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::optional<int> VehiclesLeft() const;
};

}  // namespace wl
