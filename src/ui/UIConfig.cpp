/*
 * Start paints the four switches from the current settings. Each tap handler changes its setting
 * first and then reads it back, so the image follows the real value and not the tap. Sound belongs
 * to the game services and works without a level; the other three belong to the level's
 * controller. The panel enters as a modal in Start and leaves in OnDestroy, while the gameplay
 * stop in Start is matched by the start in TapClose.
 */
#include "ui/UIConfig.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/PrefsCtrl.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace wl {

void UIConfig::Start() {
    GameServices::Of(world()).ShowModal(*this);
    if (const GameController* controller = GameController::Instance.Get()) {
        Show(switchAntialiasing, controller->configAntiAliasing);
        Show(switchShadows, controller->configShadows);
        Show(switchVibration, controller->configHaptics);
    }
    Show(switchSounds, SoundOn());
    if (PrefsCtrl* prefs = PrefsCtrl::Instance.Get()) prefs->GameplayStop();
}

// Done here and not in TapClose, so that the modal is also released when something else destroys
// the panel.
void UIConfig::OnDestroy() { GameServices::Of(world()).HideModal(*this); }

void UIConfig::Show(const Ref<Image>& image, int current) const {
    if (Image* target = image.Get()) target->sprite = SwitchSprite(current);
}

void UIConfig::PlayTap() { GameServices::Of(world()).PlaySound(SoundEffect::Tap); }

// Gives the sound state as the 1 or 0 that SwitchSprite compares with.
int UIConfig::SoundOn() { return GameServices::Of(world()).IsSoundOn() ? 1 : 0; }

void UIConfig::TapSound() {
    if (SoundPlayer* sound = GameServices::Of(world()).sound.Get()) sound->ChangeSound();
    PlayTap();
    Show(switchSounds, SoundOn());
}

void UIConfig::TapVibration() {
    PlayTap();
    GameController* controller = GameController::Instance.Get();
    if (!controller) return;  // a panel opened outside a level has nothing to switch
    controller->ChangeVibration();
    Show(switchVibration, controller->configHaptics);
}

void UIConfig::TapShadows() {
    PlayTap();
    GameController* controller = GameController::Instance.Get();
    if (!controller) return;
    controller->ChangeShadows();
    Show(switchShadows, controller->configShadows);
    // Called after ChangeShadows, so that it works from the new setting.
    controller->SetShadows();
}

void UIConfig::TapAntiAliasing() {
    PlayTap();
    GameController* controller = GameController::Instance.Get();
    if (!controller) return;
    controller->ChangeAntialiasing();
    Show(switchAntialiasing, controller->configAntiAliasing);
    controller->SetAntiAliasing();
}

void UIConfig::TapClose() {
    if (PrefsCtrl* prefs = PrefsCtrl::Instance.Get()) prefs->GameplayStart();
    PlayTap();
    world().Destroy(gameObject());
}

}  // namespace wl
