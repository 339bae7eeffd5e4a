/*
 * Runs a sliding panel with two upgrade rows for one machine, on top of the row logic in
 * UIUpgradeBase. Start subscribes, slides the frame in and reads whether the machine exists and is
 * unlocked; those two flags then decide whether rows refresh and purchases go through. Parts maps
 * row numbers to widgets, so the base can draw and sell without knowing them. Close slides the
 * frame out and leaves destroying the object to the end of the slide.
 */
#include "ui/UIMachinePanel.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelSlide.h"

namespace wl {
namespace {

constexpr float kOpenHeight = 0.0f;
constexpr float kClosedHeight = -700.0f;
constexpr float kSlideSeconds = 0.4f;
constexpr float kCompleteTimer = 9999.0f;

}  // namespace

void UIMachinePanel::Start() {
    WL_ASSERT(container && containerUpgrades && containerMessage, "UIMachinePanel: the template misses its frame or containers");
    PlaySound(SoundEffect::ShowPopup);
    GameServices::Of(world()).ShowModal(*this);
    Subscribe(true);
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionTriggerMachinesUpgradesExit.Subscribe<&UIMachinePanel::OnTriggerMachinesUpgradesExit>(this);
    }
    if (RectTransform* frame = container.Get()) {
        TweenAnchoredPosition(world().tweens(), *frame, {frame->anchoredPosition().x, kOpenHeight}, kSlideSeconds).SetEase(Ease::OutBack);
    }
    const UpgradeSubject* subject = Subject();
    present_ = subject != nullptr;
    // Read once: a machine unlocked while the panel is open still shows the message until the
    // panel is opened again.
    unlocked_ = present_ && subject->IsSubjectUnlocked();
    if (present_) DrawBars();
    Show(containerUpgrades.Get(), unlocked_);
    Show(containerMessage.Get(), !unlocked_);
    // UpdatePrice does nothing while the machine is missing, so the inactive look set here is what
    // remains then.
    if (Image* buy = btBuyItem2.Get()) buy->sprite = buttonInactive;
    if (Image* buy = btBuyItem3.Get()) buy->sprite = buttonInactive;
    UpdatePrice();
}

void UIMachinePanel::Update() {
    if (RectTransform* frame = container.Get(); frame && !frame->gameObject().activeSelf()) frame->gameObject().SetActive(true);
    RefreshStatus();
}

void UIMachinePanel::OnDestroy() {
    GameServices::Of(world()).HideModal(*this);
    Subscribe(false);
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionTriggerMachinesUpgradesExit.Unsubscribe<&UIMachinePanel::OnTriggerMachinesUpgradesExit>(this);
    }
}

UpgradeSubject* UIMachinePanel::Subject() const { return GameServices::Of(world()).Subject(machine_).Get(); }

UIUpgradeBase::RowParts UIMachinePanel::Parts(int row) const {
    // Row 0 is buy item 2 with free item 1, row 1 is buy item 3 with free item 2; other rows get
    // empty parts, which the null checks skip.
    if (row == 0) return {nullptr, textItem2.Get(), btPriceItem2.Get(), btBuyItem2.Get(), btFreeItem1.Get(), barItem2.Get()};
    if (row == 1) return {nullptr, textItem3.Get(), btPriceItem3.Get(), btBuyItem3.Get(), btFreeItem2.Get(), barItem3.Get()};
    return {};
}

void UIMachinePanel::RowButtons(int row, const RowParts& parts, bool /*affordable*/, bool ready, bool complete) {
    // Without a video the buy button is shown first and hidden again below if the row is complete,
    // so the order matters. Unlike the base, this override leaves the press state alone; TapBuyRow
    // turns down what the cash doesn't cover.
    if (!ready) Show(parts.buy, true);
    if (parts.free) parts.free->sprite = ButtonSprite(ready);
    if (complete) {
        Show(parts.buy, false);
        Show(parts.free, false);
        if (ParksCooldownInButtons()) Timer(row) = kCompleteTimer;
    }
}

// ---- closing --------------------------------------------------------------------------------

void UIMachinePanel::OnTriggerMachinesUpgradesExit(TriggerMachineType /*type*/) { Close(); }

void UIMachinePanel::TapClose() {
    // Tested here as well as in Close, so that repeated taps during the slide stay silent.
    if (closing_) return;
    PlaySound(SoundEffect::Tap);
    Close();
}

void UIMachinePanel::Close() {
    if (closing_) return;
    closing_ = true;
    auto finish = [this] {
        PlaySound(SoundEffect::HidePopup);
        world().Destroy(gameObject());
    };
    SlideOut(world().tweens(), container.Get(), kClosedHeight, kSlideSeconds, finish);
}

}  // namespace wl
