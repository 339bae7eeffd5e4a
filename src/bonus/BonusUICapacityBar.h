#pragma once
// BonusUICapacityBar: the bonus levels' load bar: the forklift's stack ("12/20") or the
// bulldozer's fuel ("63/80"), with a fill scaled on x. It waits off screen until the first
// vehicle choice slides it in; a later choice slides it out and back with the new vehicle.
//
// Scene-given: iconForkLift (a sprite name), container (the sliding rectangle), icon, statusText,
// bar. Its own CanvasGroup is held at full opacity.

#include "core/EventsManager.h"
#include "core/LabelText.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace wl {

class CanvasGroup;
class Image;
class Label;
class RectTransform;

class BonusUICapacityBar : public Component {
public:
    using VehicleType = EventsManager::VehicleType;
    static constexpr float kShownX = 40.0f;
    static constexpr float kHiddenX = -100.0f;

    std::string iconForkLift;
    Ref<RectTransform> container;
    Ref<Image> icon;
    Ref<Label> statusText;
    Ref<GameObject> bar;
    VehicleType _vehicleType = VehicleType::Walk;
    float currentVal = 0.0f;
    float maxVal = 0.0f;
    float percentage = 0.0f;
    Ref<CanvasGroup> _canvasGroup;

    /// Handler of ActionVehicleChooser.
    void OnVehicleChooser(VehicleType vehicle);
    void SwapVehicle();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
    LabelText<float, float> loadText_;
};

}  // namespace wl
