#pragma once
// UICapacityBar: the HUD's bar of the driven vehicle: the load of a stacking vehicle, the fuel of
// the shredder truck ("{0}/{1}" and a bar scaled on x). It sits off screen while the player walks
// and slides in when a vehicle is taken; a change of vehicle slides it out and back in with the
// new vehicle's icon. It raises ActionCapacityFull each time the main forklift's stack fills.
//
// Scene-given: iconForkLift, iconBigForkLift, iconFuel (sprite names), container (the sliding
// panel), icon, statusText, bar. Its own CanvasGroup, if any, is held at full opacity.

#include "core/EventsManager.h"
#include "core/LabelText.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tweens.h"

#include <string>

namespace wl {

class CanvasGroup;
class GameObject;
class Image;
class Label;
class RectTransform;

class UICapacityBar : public Component {
public:
    using VehicleType = EventsManager::VehicleType;

    /// The container's horizontal positions on and off screen, and the length of a slide.
    static constexpr float kShownX = 40.0f;
    static constexpr float kHiddenX = -100.0f;
    static constexpr float kSlideSeconds = 0.4f;

    std::string iconForkLift;
    std::string iconBigForkLift;
    std::string iconFuel;
    Ref<RectTransform> container;
    Ref<Image> icon;
    Ref<Label> statusText;
    Ref<GameObject> bar;
    VehicleType _vehicleType = VehicleType::Walk;
    float currentVal = 0.0f;
    float maxVal = 0.0f;
    float percentage = 0.0f;
    Ref<CanvasGroup> _canvasGroup;
    bool isMaxed = false;

    /// Handler of ActionVehicleChooser.
    void OnVehicleChooser(VehicleType vehicle);
    /// "{0}/{1}": the load rounded down and the capacity, without decimals when whole.
    static std::string LoadText(float current, float max);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SwapIcon();
    void Slide(float x, Ease ease);
    /// Reads the load of the driven vehicle into currentVal and maxVal; false keeps them.
    bool ReadVehicle();
    /// The main forklift's load; the first frame at capacity raises ActionCapacityFull.
    bool ReadForkLift(int count, int capacity);
    Tween slide_;
    LabelText<float, float> loadText_;
    bool subscribed_ = false;
};

}  // namespace wl
