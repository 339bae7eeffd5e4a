#include "ui/UICapacityBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/TruckBigForkLift.h"
#include "vehicles/TruckForkLift.h"
#include "vehicles/TruckShredererCtrl.h"
#include "vehicles/TruckSuperForklift.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace wl {

void UICapacityBar::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
}

void UICapacityBar::Start() {
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionVehicleChooser.Subscribe<&UICapacityBar::OnVehicleChooser>(this);
        subscribed_ = true;
    }
}

void UICapacityBar::OnDestroy() {
    EventsManager* hub = EventsManager::Instance.Get();
    if (subscribed_ && hub) hub->ActionVehicleChooser.Unsubscribe<&UICapacityBar::OnVehicleChooser>(this);
}

void UICapacityBar::OnVehicleChooser(VehicleType vehicle) {
    // On foot already: a repeated Walk must not bring an empty bar on screen.
    if (_vehicleType == VehicleType::Walk && vehicle == VehicleType::Walk) return;
    // A new choice overrides a slide still under way, so a quick switch back to walking never
    // brings the bar back in when an older slide-out ends.
    slide_.Cancel();
    if (_vehicleType == VehicleType::Walk) {
        Slide(kShownX, Ease::OutBack);
        _vehicleType = vehicle;
        SwapIcon();
        return;
    }
    _vehicleType = vehicle;
    Slide(kHiddenX, Ease::InBack);
    if (vehicle == VehicleType::Walk) return;
    slide_.OnComplete([this] {
        SwapIcon();
        Slide(kShownX, Ease::OutBack);
    });
}

void UICapacityBar::Slide(float x, Ease ease) {
    RectTransform* rect = container.Get();
    if (!rect) {
        slide_ = {};
        return;
    }
    slide_ =
        TweenAnchoredPosition(world().tweens(), *rect, {x, rect->anchoredPosition().y}, kSlideSeconds).SetEase(ease);
}

void UICapacityBar::SwapIcon() {
    Image* image = icon.Get();
    if (!image) return;  // the bonus levels' bar has no vehicle icon
    switch (_vehicleType) {
        case VehicleType::ForkLift:
            image->sprite = iconForkLift;
            break;
        case VehicleType::ShredererTruck:
            image->sprite = iconFuel;
            break;
        case VehicleType::BigForkLift:
            image->sprite = iconBigForkLift;
            break;
        default:
            break;
    }
}

bool UICapacityBar::ReadVehicle() {
    const StackTruck* stack = nullptr;
    switch (_vehicleType) {
        case VehicleType::ForkLift: {
            const TruckForkLift* forkLift = TruckForkLift::Instance.Get();
            if (!forkLift) return false;
            return ReadForkLift(forkLift->cantVehicles, forkLift->maxVehicles);
        }
        case VehicleType::BigForkLift:
            stack = TruckBigForkLift::Instance.Get();
            break;
        case VehicleType::SuperForkLift:
            stack = TruckSuperForklift::Instance.Get();
            break;
        case VehicleType::ShredererTruck: {
            // The shredder's bar is its fuel gauge.
            const TruckShredererCtrl* shredder = TruckShredererCtrl::Instance.Get();
            if (!shredder) return false;
            currentVal = std::max(0.0f, shredder->fuelCurrent);
            maxVal = shredder->fuelMax;
            return true;
        }
        // On foot the bar keeps what it last showed while it slides away.
        default:
            return false;
    }
    if (!stack) return false;
    // Only the main forklift's full stack is announced.
    currentVal = static_cast<float>(stack->cantVehicles);
    maxVal = static_cast<float>(stack->maxVehicles);
    return true;
}

bool UICapacityBar::ReadForkLift(int count, int capacity) {
    currentVal = static_cast<float>(count);
    maxVal = static_cast<float>(capacity);
    if (isMaxed && currentVal < maxVal) isMaxed = false;
    if (!isMaxed && currentVal >= maxVal) {
        isMaxed = true;
        if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnCapacityFull();
    }
    return true;
}

void UICapacityBar::Update() {
    if (CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1.0f;
    ReadVehicle();
    // A vehicle without capacity (none read yet) shows an empty bar rather than a division by 0.
    percentage = maxVal > 0.0f ? currentVal * 100.0f / maxVal / 100.0f : 0.0f;
    if (Label* label = statusText.Get())
        // The text shows the load rounded down: a draining fuel tank changes it once per unit.
        loadText_.Show(*label, [&] { return LoadText(currentVal, maxVal); }, std::floor(currentVal), maxVal);
    if (GameObject* barObject = bar.Get())
        barObject->transform().SetLocalScale({std::clamp(percentage, 0.0f, 1.0f), 1.0f, 1.0f});
}

std::string UICapacityBar::LoadText(float current, float max) {
    return fmt::format("{0}/{1}", std::floor(current), max);
}

}  // namespace wl
