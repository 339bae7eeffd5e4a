#pragma once
// FakeBar: the lot bar of a bonus-level scene: the share of the bonus lot cleared since the
// scene started (the count taken again 0.5 s in, once every vehicle has counted itself).
//
// Scene-given: bar (scaled on x). Its own CanvasGroup, if any, is held at full opacity.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <optional>

namespace wl {

class CanvasGroup;
class GameObject;

class FakeBar : public Component {
public:
    static constexpr float kRecountDelay = 0.5f;

    /// The bonus controller's count of vehicles left; nothing while no bonus controller exists
    /// (the bar then stands still). The bonus level fills it.
    static inline std::function<std::optional<int>()> bonusVehiclesLeft;

    Ref<GameObject> bar;
    int totalVehicles = 1;
    float p = 0.0f;
    Ref<CanvasGroup> _canvasGroup;

    float GetPercent() const { return p; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static std::optional<int> VehiclesLeft();
};

}  // namespace wl
