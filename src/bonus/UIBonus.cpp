/*
 * Runs the bonus offer from opening to scene change. ManualStart picks the scene and the button,
 * and both ways to play end in Play: the free button directly, the video button through the hub's
 * rewarded event. Play and TapCloseSilently share closing_, so whichever slides the panel out
 * first wins and later taps or events are ignored. The stored rotation index moves in OnDestroy,
 * and only when Play got as far as loading the scene.
 */
#include "bonus/UIBonus.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelSlide.h"

#include <algorithm>

namespace wl {
namespace {

constexpr float kSlideSeconds = 0.4f;
constexpr float kOutHeight = -1200.0f;

}  // namespace

void UIBonus::ManualStart(BonusLevel::BonusGame bonusGame) {
    const int count = static_cast<int>(listBonus.size());
    // A stored index outside the rotation (an edited file) starts it over.
    currentBonus = world().preferences().GetInt("currentBonus", 0);
    if (currentBonus < 0 || currentBonus >= count) currentBonus = 0;
    // With fewer sprites than scenes, the icon keeps the picture it already has.
    if (Image* icon = iconImage.Get(); icon && currentBonus < static_cast<int>(iconSprites.size())) {
        icon->sprite = iconSprites[static_cast<size_t>(currentBonus)];
    }
    _bonusGame = bonusGame;
    const GameController* controller = GameController::Instance.Get();
    // Without a controller the free bonus counts as unused, so the free button is the one shown.
    const bool freeUsed = controller && controller->GetBonusFreeUsed() != 0;
    if (GameObject* free = btPlayFree.Get()) free->SetActive(!freeUsed);
    if (GameObject* video = btPlayVideo.Get()) video->SetActive(freeUsed);
    GameServices::Of(world()).PlaySound(SoundEffect::ShowPopup);
    if (RectTransform* slide = container.Get()) {
        // Only the height is animated; x keeps its current value.
        TweenAnchoredPosition(world().tweens(), *slide, {slide->anchoredPosition().x, 0.0f}, kSlideSeconds)
            .SetEase(Ease::OutBack);
    }
    // The flag keeps a second ManualStart from subscribing twice and tells OnDestroy whether there
    // is anything to undo.
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && !subscribed_) {
        hub->ActionRewardedEnded.Subscribe<&UIBonus::OnRewardedEnded>(this);
        hub->ActionTriggerBonusLevelExit.Subscribe<&UIBonus::OnTriggerBonusLevelExit>(this);
        subscribed_ = true;
    }
}

const std::string* UIBonus::PlayableScene() const {
    // The field is public and can change after ManualStart checked it, so the index is clamped to
    // the array's three entries again.
    const std::string& name = listBonus[static_cast<size_t>(std::clamp(currentBonus, 0, 2))];
    if (world().scenes().Has(name)) return &name;
    Log::Warning("UIBonus: the bonus scene '{}' is not in this build; the bonus is not started", name);
    return nullptr;
}

void UIBonus::TapGetFree() {
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    if (!PlayableScene()) {
        TapCloseSilently();
        return;
    }
    Play(true);
}

void UIBonus::TapGet() {
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    AdvertPlayer* ads = GameServices::Of(world()).adverts.Get();
    // With no video ready the tap only makes its sound, and the panel stays open for another try.
    if (!ads || !ads->IsRewardedReady()) return;
    // No video is asked for a bonus this build cannot start.
    if (!PlayableScene()) {
        TapCloseSilently();
        return;
    }
    // Nothing starts here; the bonus begins when OnRewardedEnded reports a reward.
    ads->ShowRewarded(BonusLevel::NameOf(_bonusGame));
}

void UIBonus::OnRewardedEnded(bool isRewarded) {
    // A reward that arrives while the panel is already sliding out starts nothing.
    if (isRewarded && !closing_ && PlayableScene()) Play(false);
}

void UIBonus::Play(bool usesFree) {
    if (closing_) return;
    closing_ = true;
    // The callback runs after the slide, when the panel may be gone, so it holds a Ref and checks
    // it instead of capturing this.
    SlideOut(world().tweens(), container.Get(), kOutHeight, kSlideSeconds, [self = Ref<UIBonus>(this), usesFree] {
        UIBonus* panel = self.Get();
        if (!panel) return;
        const std::string* scene = panel->PlayableScene();
        if (!scene) return;
        World& world = panel->world();
        if (GameController* controller = GameController::Instance.Get()) {
            // The free bonus and the counter are changed before SaveData, so the save comes after
            // both changes.
            if (usesFree) controller->UseBonusFree();
            controller->ResetContBonusLevel();
            controller->SaveData();
            world.preferences().SetInt("latestBonusLevelPlayer", controller->GetLevel());
        }
        // Raised before the load because OnDestroy reads it to decide whether the rotation
        // advances.
        panel->isGoingToPlay = true;
        world.LoadScene(*scene);
    });
}

void UIBonus::TapClose() {
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    TapCloseSilently();
}

void UIBonus::TapCloseSilently() {
    if (closing_) return;
    closing_ = true;
    SlideOut(world().tweens(), container.Get(), kOutHeight, kSlideSeconds, [self = Ref<UIBonus>(this)] {
        if (UIBonus* panel = self.Get()) panel->world().Destroy(panel->gameObject());
    });
}

void UIBonus::OnDestroy() {
    if (isGoingToPlay) {
        // From index 2 the step gives 3, which equals the list size, so 0 is stored.
        currentBonus += 1;
        if (currentBonus >= static_cast<int>(listBonus.size())) currentBonus = 0;
        world().preferences().SetInt("currentBonus", currentBonus);
    }
    GameServices::Of(world()).PlaySound(SoundEffect::HidePopup);
    // The hub may be destroyed before this panel, so it is tested before unsubscribing.
    if (subscribed_ && EventsManager::Instance) {
        EventsManager::Instance->ActionRewardedEnded.Unsubscribe<&UIBonus::OnRewardedEnded>(this);
        EventsManager::Instance->ActionTriggerBonusLevelExit.Unsubscribe<&UIBonus::OnTriggerBonusLevelExit>(this);
    }
    subscribed_ = false;
}

}  // namespace wl
