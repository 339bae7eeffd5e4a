/*
 * Polls the load of the chosen vehicle each frame and turns it into a label and a fill width,
 * while vehicle choices from the event hub move the bar. OnVehicleChooser stores the choice in
 * _vehicleType, which Update reads, so the figures switch at once. The icon changes in
 * SwapVehicle, which a later choice runs only after the bar has slid out. The value Walk doubles
 * as the mark that the bar is still hidden.
 */
#include "bonus/BonusUICapacityBar.h"

#include "bonus/BonusBulldozer.h"
#include "bonus/BonusTruckForkLift.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

constexpr float kSlide = 0.4f;

}  // namespace

void BonusUICapacityBar::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
}

void BonusUICapacityBar::Start() {
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionVehicleChooser.Subscribe<&BonusUICapacityBar::OnVehicleChooser>(this);
        subscribed_ = true;
    }
}

void BonusUICapacityBar::OnDestroy() {
    // Unsubscribes only if Start found the hub and subscribed.
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionVehicleChooser.Unsubscribe<&BonusUICapacityBar::OnVehicleChooser>(this);
    }
    subscribed_ = false;
}

void BonusUICapacityBar::Update() {
    if (CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1.0f;
    if (_vehicleType == VehicleType::ForkLift) {
        if (const BonusTruckForkLift* forkLift = BonusTruckForkLift::Instance.Get()) {
            currentVal = static_cast<float>(forkLift->cantVehicles);
            maxVal = static_cast<float>(forkLift->maxVehicles);
        }
    } else if (_vehicleType == VehicleType::Bulldozer) {
        if (const BonusBulldozer* bulldozer = BonusBulldozer::Instance.Get()) {
            currentVal = bulldozer->fuelCurrent;
            maxVal = bulldozer->fuelMax;
        }
    }
    // A maximum of zero would divide by zero, so the last percentage stays. 12 of 20 gives 0.6.
    if ((_vehicleType == VehicleType::ForkLift || _vehicleType == VehicleType::Bulldozer) && maxVal > 0) {
        percentage = currentVal * 100.0f / maxVal / 100.0f;
    }
    if (Label* label = statusText.Get())
        loadText_.Show(
            *label, [&] { return fmt::format("{0}/{1}", std::floor(currentVal), maxVal); },  // "12/20", "63/80"
            std::floor(currentVal), maxVal);  // the bulldozer's draining fuel changes it once per unit
    // The clamp keeps a load above the maximum from stretching the fill past its full width.
    if (GameObject* fill = bar.Get()) fill->transform().SetLocalScale({std::clamp(percentage, 0.0f, 1.0f), 1.0f, 1.0f});
}

void BonusUICapacityBar::OnVehicleChooser(VehicleType vehicle) {
    RectTransform* slider = container.Get();
    // From Walk there is nothing to slide out, so the icon is set at once and the bar only slides
    // in.
    if (_vehicleType == VehicleType::Walk) {
        if (slider)
            TweenAnchoredPosition(world().tweens(), *slider, {kShownX, slider->anchoredPosition().y}, kSlide)
                .SetEase(Ease::OutBack);
        _vehicleType = vehicle;
        SwapVehicle();
        return;
    }
    _vehicleType = vehicle;
    if (!slider) {
        SwapVehicle();
        return;
    }
    TweenAnchoredPosition(world().tweens(), *slider, {kHiddenX, slider->anchoredPosition().y}, kSlide)
        .SetEase(Ease::InBack)
        .OnComplete([self = Ref<BonusUICapacityBar>(this)] {
            // The bar may be gone when the slide ends, hence the Ref. A choice of Walk leaves it
            // hidden, and the next vehicle takes the branch above.
            if (!self || self->_vehicleType == VehicleType::Walk) return;
            self->SwapVehicle();
            if (RectTransform* back = self->container.Get()) {
                TweenAnchoredPosition(self->world().tweens(), *back, {kShownX, back->anchoredPosition().y}, kSlide)
                    .SetEase(Ease::OutBack);
            }
        });
}

void BonusUICapacityBar::SwapVehicle() {
    // Other vehicles keep the icon already shown.
    if (_vehicleType != VehicleType::ForkLift) return;
    if (Image* shown = icon.Get()) shown->sprite = iconForkLift;
}

}  // namespace wl
