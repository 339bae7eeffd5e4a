/*
 * Runs the upgrades canvas from its opening slide to its destruction. Start slides the container
 * in, registers the canvas as modal and shows the remembered tab; later taps go through the same
 * ShowTab. The close button and the pad's exit event both end in Close, where the Closing state
 * lets the first request win and blocks the tabs during the slide. The last tab is kept in the
 * shared panel services, not in this object, so the next canvas can open on it.
 */
#include "ui/UICanvasUpgrade.h"

#include "core/EventsManager.h"
#include "core/GameServices.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "ui/PanelSlide.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace wl {

// Returns a reference, so callers both read and store the tab through it.
int& UICanvasUpgrade::lastOption() const { return GameServices::Of(world()).panels.lastOption; }
namespace {

constexpr float kOpenHeight = -30.0f;
constexpr float kClosedHeight = -700.0f;
constexpr float kOpenSeconds = 0.4f;
constexpr float kExitSeconds = 0.3f;
constexpr float kCloseSeconds = 0.4f;

// Titles by tab: at opening, and after a tap on the tab.
constexpr std::array<const char*, 4> kOpeningTitles{"UPGRADE FORKLIFT TRUCK", "UPGRADE CRUSHER TRUCK", "UPGRADE CRUSHER MACHINE",
                                                    "UPGRADE WORKER FORKLIFT"};
constexpr std::array<const char*, 4> kTapTitles{"UPGRADE FORKLIFT", "UPGRADE CRUSHER TRUCK", "UPGRADE CRUSHER MACHINE",
                                                "UPGRADE WORKER FORKLIFT"};

}  // namespace

void UICanvasUpgrade::Start() {
    WL_ASSERT(container, "UICanvasUpgrade: the template gives no container to slide");
    WL_ASSERT(UpgradeForkLift && UpgradeCrusher && UpgradeCrusherMachine && UpgradeWorkers,
              "UICanvasUpgrade: the template gives fewer than four tab panels");
    if (RectTransform* frame = container.Get()) {
        TweenAnchoredPosition(world().tweens(), *frame, {frame->anchoredPosition().x, kOpenHeight}, kOpenSeconds).SetEase(Ease::OutBack);
    }
    GameServices::Of(world()).PlaySound(SoundEffect::ShowPopup);
    GameServices::Of(world()).ShowModal(*this);
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionTriggerMachinesUpgradesExit.Subscribe<&UICanvasUpgrade::OnTriggerMachinesUpgradesExit>(this);
        subscribed_ = true;
    }
    // lastOption is only written by the tabs, but keep a stray value from opening on no tab.
    lastOption() = std::clamp(lastOption(), 0, 3);
    // ShowTab indexes its arrays with this value, hence the clamp before it: a stored 7 opens tab
    // 3 and a stored -2 opens tab 0.
    ShowTab(lastOption(), true);
}

void UICanvasUpgrade::Update() {
    // Nothing in this class hides the container; if something else does, it is shown again on the
    // next Update.
    if (RectTransform* frame = container.Get(); frame && !frame->gameObject().activeSelf()) frame->gameObject().SetActive(true);
}

void UICanvasUpgrade::OnDestroy() {
    GameServices::Of(world()).HideModal(*this);
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionTriggerMachinesUpgradesExit.Unsubscribe<&UICanvasUpgrade::OnTriggerMachinesUpgradesExit>(this);
    }
    subscribed_ = false;
}

// The option must be 0 to 3, as it is stored and used as an index just as it comes.
void UICanvasUpgrade::TapTab(int option) {
    if (isClosing()) return;
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    lastOption() = option;
    ShowTab(option, false);
}

void UICanvasUpgrade::ShowTab(int option, bool opening) {
    // The position in each array is the tab number, so panels, buttons and both title lists must
    // keep one order: forklift, crusher, crusher machine, workers.
    const std::array<GameObject*, 4> panels{UpgradeForkLift.Get(), UpgradeCrusher.Get(), UpgradeCrusherMachine.Get(), UpgradeWorkers.Get()};
    const std::array<Image*, 4> buttons{btForkLift.Get(), btCrusher.Get(), btCrusherMachine.Get(), btWorkers.Get()};
    // Switching everything off first means the previous tab need not be known.
    for (GameObject* panel : panels) {
        if (panel) panel->SetActive(false);
    }
    for (Image* button : buttons) {
        if (button) button->sprite = buttonInactive;
    }
    if (panels[option]) panels[option]->SetActive(true);
    if (buttons[option]) buttons[option]->sprite = buttonActive;
    if (Label* title = textTitle.Get()) title->SetText(opening ? kOpeningTitles[option] : kTapTitles[option]);
}

void UICanvasUpgrade::OnTriggerMachinesUpgradesExit(EventsManager::TriggerMachineType type) {
    // The pads of single machines raise the same event with their own type, and leaving one of
    // those must not close this canvas.
    if (type != EventsManager::TriggerMachineType::Upgrades) return;
    // This call already answers an exit event, so none is raised again.
    Close(kExitSeconds, false);
}

void UICanvasUpgrade::TapClose() {
    // Close makes the same test, but without this one a second tap would still play the sound.
    if (isClosing()) return;
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    Close(kCloseSeconds, true);
}

void UICanvasUpgrade::Close(float seconds, bool raiseExit) {
    if (isClosing()) return;
    // Set before SlideOut, which runs the callback at once when there is no container.
    state_ = State::Closing;
    auto finish = [this, raiseExit] {
        GameServices::Of(world()).PlaySound(SoundEffect::HidePopup);
        if (raiseExit) {
            // The canvas is still subscribed, so this event can come back to its own handler; the
            // Closing state makes that second Close return at once.
            if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnTriggerMachinesUpgradesExit(EventsManager::TriggerMachineType::Upgrades);
        }
        if (AdvertPlayer* ads = GameServices::Of(world()).adverts.Get()) ads->ShowInterstitial();
        // Destruction is requested last, after the steps that still use this object.
        world().Destroy(gameObject());
    };
    SlideOut(world().tweens(), container.Get(), kClosedHeight, seconds, finish);
}

}  // namespace wl
