/*
 * Opens as a modal announcement that scales to full size and destroys itself when its button is
 * tapped.
 */
#include "ui/UIPopup.h"

#include "core/GameServices.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace wl {

void UIPopup::Start() {
    GameServices& services = GameServices::Of(world());
    services.ShowModal(*this);
    services.PlaySound(SoundEffect::Popup);
    if (GameObject* panel = container.Get()) world().tweens().Scale(*panel, glm::vec3(1), 0.4f).SetEase(Ease::OutBack);
}

// Undoes Start's ShowModal here rather than in TapAwesome, so destruction by another route does it
// too.
void UIPopup::OnDestroy() { GameServices::Of(world()).HideModal(*this); }

void UIPopup::TapAwesome() {
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    world().Destroy(gameObject());
}

}  // namespace wl
