/*
 * Drives a vehicle popup from slide-in to destruction, with the derived class supplying the
 * vehicle and the offer through virtual calls. Start shows the offer once; TapUseIt asks for it
 * again before it announces the vehicle. The use button and the pad exit both end in TapClose,
 * where closing_ lets only the first call start the slide-out.
 */
#include "vehicles/UIChooserBase.h"

#include "core/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelSlide.h"
#include "vehicles/TruckBigForkLift.h"
#include "vehicles/TruckForkLift.h"
#include "vehicles/TruckSuperForklift.h"

namespace wl {
namespace {

constexpr float kSlideSeconds = 0.4f;
constexpr float kOutHeight = -700.0f;

}  // namespace

// The three counts read 0 when their truck is not in the scene, so a missing truck never looks
// loaded.
int UIChooserBase::OnForkLift() {
    return TruckForkLift::Instance ? TruckForkLift::Instance->cantVehicles : 0;
}
int UIChooserBase::OnBigForkLift() {
    return TruckBigForkLift::Instance ? TruckBigForkLift::Instance->cantVehicles : 0;
}
int UIChooserBase::OnSuperForkLift() {
    return TruckSuperForklift::Instance ? TruckSuperForklift::Instance->cantVehicles : 0;
}

UIChooserBase::VehicleType UIChooserBase::Driven(World& world) {
    const Driver* player = GameServices::Of(world).player.Get();
    return player ? player->CurrentVehicle() : VehicleType::Walk;
}

void UIChooserBase::Start() {
    if (PlaysSounds()) GameServices::Of(world()).PlaySound(SoundEffect::ShowPopup);
    if (RectTransform* slide = container.Get()) {
        // Only the height is animated; the container keeps its own x.
        TweenAnchoredPosition(world().tweens(), *slide, {slide->anchoredPosition().x, 0.0f}, kSlideSeconds)
            .SetEase(Ease::OutBack);
    }
    const Offer offer = Describe();
    if (Label* text = description.Get()) text->SetText(offer.text);
    if (GameObject* use = btUseIt.Get()) use->SetActive(offer.usable);
    // Without a hub, or when ClosesOnExit is false, subscribed_ stays false and OnDestroy has
    // nothing to undo.
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && ClosesOnExit()) {
        hub->ActionTriggerVehicleExit.Subscribe<&UIChooserBase::TapClose>(this);
        subscribed_ = true;
    }
}

void UIChooserBase::OnDestroy() {
    if (subscribed_ && EventsManager::Instance)
        EventsManager::Instance->ActionTriggerVehicleExit.Unsubscribe<&UIChooserBase::TapClose>(this);
    subscribed_ = false;
}

void UIChooserBase::TapUseIt() {
    if (closing_) return;
    // The offer is looked at again: a stack may have filled since the popup opened.
    if (!Describe().usable) return;
    if (PlaysSounds()) GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnVehicleChooser(Vehicle());
    if (PlaysSounds()) GameServices::Of(world()).SwitchCamera(&CameraSwitch::CamPlayerOn);
    // If the event above already closed the popup, this call returns at once.
    TapClose();
}

void UIChooserBase::TapClose() {
    if (closing_) return;
    closing_ = true;
    if (PlaysSounds()) GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    // The popup can be destroyed by other means during the 0.4 s slide, so the callback holds a
    // Ref and looks it up again instead of using this.
    SlideOut(world().tweens(), container.Get(), kOutHeight, kSlideSeconds, [self = Ref<UIChooserBase>(this)] {
        UIChooserBase* popup = self.Get();
        if (!popup) return;
        if (popup->PlaysSounds()) GameServices::Of(popup->world()).PlaySound(SoundEffect::HidePopup);
        popup->world().Destroy(popup->gameObject());
    });
}

}  // namespace wl
