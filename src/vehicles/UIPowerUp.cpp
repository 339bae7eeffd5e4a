/*
 * Ties one advert offer to one grant. Start registers the popup as a modal and listens for
 * ActionRewardedEnded; TapGetPowerUp only asks for the video, and the result comes back later
 * through OnRewardedEnded, which raises OnPowerUpRewarded and destroys the popup. TapDismiss
 * destroys it without a grant. OnDestroy takes back both registrations on either path.
 */
#include "vehicles/UIPowerUp.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

namespace wl {

std::string UIPowerUp::Placement() const {
    switch (powerUpType) {
        case EventsManager::PowerUpType::Speed: return "PowerUpSpeed";
    }
    // Reached only by a value with no case above. TapGetPowerUp cuts 7 characters off the result,
    // so this must stay at least that long.
    return "PowerUp";
}

void UIPowerUp::Awake() {
    if (GameObject* dismiss = btDismiss.Get()) dismiss->SetActive(false);
}

void UIPowerUp::Start() {
    GameServices& services = GameServices::Of(world());
    services.ShowModal(*this);
    services.PlaySound(SoundEffect::Popup);
    if (GameObject* panel = container.Get()) world().tweens().Scale(*panel, glm::vec3(1), 0.3f).SetEase(Ease::OutBack);
    const GameController* controller = GameController::Instance.Get();
    // With no controller or main camera yet, the canvas keeps the render mode it came with.
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && controller && controller->mainCamera) {
        canvas->renderMode = Canvas::RenderMode::Camera;
        canvas->worldCamera = controller->mainCamera;
    }
    Invoke(kDismissAfter, [this] {
        if (GameObject* dismiss = btDismiss.Get()) dismiss->SetActive(true);
    });
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionRewardedEnded.Subscribe<&UIPowerUp::OnRewardedEnded>(this);
        subscribed_ = true;
    }
}

void UIPowerUp::OnDestroy() {
    GameServices::Of(world()).HideModal(*this);
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_)
        hub->ActionRewardedEnded.Unsubscribe<&UIPowerUp::OnRewardedEnded>(this);
    subscribed_ = false;
}

void UIPowerUp::Update() {
    if (GameObject* spinning = item.Get()) {
        Transform& spin = spinning->transform();
        // Multiplying on the right turns the icon about its own Y axis; scaling by the frame time
        // keeps the speed the same at any frame rate.
        spin.SetLocalRotation(spin.localRotation() * AngleAxis(90.0f * world().time().deltaTime(), {0, 1, 0}));
    }
}

void UIPowerUp::TapGetPowerUp() {
    GameServices& services = GameServices::Of(world());
    services.PlaySound(SoundEffect::Tap);
    if (AdvertPlayer* ads = services.adverts.Get()) ads->ShowRewarded(Placement());
    // Drops the 7 letters of "PowerUp": "PowerUpSpeed" logs as "Speed".
    Log::Info("PowerUp {}", Placement().substr(7));
}

void UIPowerUp::TapDismiss() {
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    world().Destroy(gameObject());
}

void UIPowerUp::OnRewardedEnded(bool isRewarded) {
    if (!isRewarded || granted_) return;
    // Set before the hub is called, so a second reward event cannot grant again.
    granted_ = true;
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnPowerUpRewarded(powerUpType);
    world().Destroy(gameObject());
}

}  // namespace wl
