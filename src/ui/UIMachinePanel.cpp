#include "ui/UIMachinePanel.h"

#include "core/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "ui/PanelSlide.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/UpgradeServices.h"

#include <fmt/format.h>

namespace wl {
namespace {

constexpr float kCompleteTimer = 9999.0f;
constexpr float kOpenHeight = 0.0f;
constexpr float kClosedHeight = -700.0f;
constexpr float kSlideSeconds = 0.4f;

void Show(Image* image, bool on) {
    if (image && image->gameObject().activeSelf() != on) image->gameObject().SetActive(on);
}

void Show(GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

int BuyItemOf(int freeItem) { return freeItem + 1; }

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------

void UIMachinePanel::Start() {
    RegisterTimers();
    UpgradeServices::PlayShowPopup();
    Subscribe(true);
    if (RectTransform* frame = container.Get()) {
        TweenAnchoredPosition(world().tweens(), *frame, {frame->anchoredPosition().x, kOpenHeight}, kSlideSeconds).SetEase(Ease::OutBack);
    }
    present_ = SubjectPresent();
    unlocked_ = present_ && SubjectUnlocked();
    if (present_) DrawBars();
    Show(containerUpgrades.Get(), unlocked_);
    Show(containerMessage.Get(), !unlocked_);
    if (Image* buy = btBuyItem2.Get()) buy->sprite = buttonInactive;
    if (Image* buy = btBuyItem3.Get()) buy->sprite = buttonInactive;
    UpdatePrice();
}

void UIMachinePanel::Update() {
    if (RectTransform* frame = container.Get(); frame && !frame->gameObject().activeSelf()) frame->gameObject().SetActive(true);
    if (!Live()) return;
    if (Label* status = textStatus.Get()) {
        status->SetText(fmt::format("<size=18>Pays per vehicle</size>\n<color=#55FF28>${0}</color>\n", GetEarnings()) +
                        fmt::format("<size=18>Bonus per crushed vehicle</size>\n<color=#55FF28>${0}</color>", GetBonusEarnings()));
    }
    const bool ready = UpgradeServices::IsRewardedReady();
    Show(btFreeItem1.Get(), ready && CooldownOver(Timer(1)));
    Show(btFreeItem2.Get(), ready && CooldownOver(Timer(2)));
}

void UIMachinePanel::OnDestroy() { Subscribe(false); }

void UIMachinePanel::Subscribe(bool on) {
    EventsManager* hub = EventsManager::Instance.Get();
    if (!hub || subscribed_ == on) return;
    if (on) {
        hub->ActionCashChanged.Subscribe<&UIMachinePanel::OnCashChanged>(this);
        hub->ActionTriggerMachinesUpgradesExit.Subscribe<&UIMachinePanel::OnTriggerMachinesUpgradesExit>(this);
        hub->ActionRewardedEnded.Subscribe<&UIMachinePanel::OnRewardedEnded>(this);
    } else {
        hub->ActionCashChanged.Unsubscribe<&UIMachinePanel::OnCashChanged>(this);
        hub->ActionTriggerMachinesUpgradesExit.Unsubscribe<&UIMachinePanel::OnTriggerMachinesUpgradesExit>(this);
        hub->ActionRewardedEnded.Unsubscribe<&UIMachinePanel::OnRewardedEnded>(this);
    }
    subscribed_ = on;
}

// ---- refresh --------------------------------------------------------------------------------

void UIMachinePanel::UpdatePrice() {
    if (!Live()) return;
    for (int buyItem : {2, 3}) {
        const int price = GetPrice(buyItem);
        Label* priceText = buyItem == 2 ? btPriceItem2.Get() : btPriceItem3.Get();
        if (price == -1) {
            Show(buyItem == 2 ? btBuyItem2.Get() : btBuyItem3.Get(), false);
            Show(buyItem == 2 ? btFreeItem1.Get() : btFreeItem2.Get(), false);
            Timer(buyItem - 1) = kCompleteTimer;
        } else if (priceText) {
            priceText->SetText(fmt::format("BUY\n${0}", price));
        }
        if (Label* text = buyItem == 2 ? textItem2.Get() : textItem3.Get()) text->SetText(GetText(buyItem));
    }
    DrawBars();
    UpdateBuyButtons();
}

void UIMachinePanel::UpdateBuyButtons() {
    GameController* controller = GameController::Instance.Get();
    if (!Live() || !controller) return;
    const bool ready = UpgradeServices::IsRewardedReady();
    for (int buyItem : {2, 3}) {
        Image* buy = buyItem == 2 ? btBuyItem2.Get() : btBuyItem3.Get();
        Image* free = buyItem == 2 ? btFreeItem1.Get() : btFreeItem2.Get();
        const int price = GetPrice(buyItem);
        if (buy) buy->sprite = controller->cash >= price ? buttonActive : buttonInactive;
        if (!ready) Show(buy, true);
        if (free) free->sprite = ready ? buttonActive : buttonInactive;
        if (price == -1) {
            Show(buy, false);
            Show(free, false);
            if (ParksCooldownInButtons()) Timer(buyItem - 1) = kCompleteTimer;
        }
    }
}

void UIMachinePanel::DrawBars() {
    for (int buyItem : {2, 3}) {
        GameObject* bar = buyItem == 2 ? barItem2.Get() : barItem3.Get();
        if (!bar) continue;
        const int level = GetLevel(buyItem);
        Transform& pips = bar->transform();
        for (int i = 0; i < pips.childCount(); ++i) {
            if (Image* pip = pips.GetChild(i)->gameObject().GetComponent<Image>()) pip->sprite = i < level ? barActive : barInactive;
        }
    }
}

// ---- buying ---------------------------------------------------------------------------------

void UIMachinePanel::TapBuy(int buyItem) {
    GameController* controller = GameController::Instance.Get();
    if (!unlocked_ || !Live() || !controller) return;
    const int price = GetPrice(buyItem);
    if (price == -1 || controller->cash < price) return;
    Upgrade(buyItem, false);
    UpdatePrice();
}

void UIMachinePanel::TapFree(int freeItem) {
    if (!unlocked_ || !Live() || !UpgradeServices::IsRewardedReady()) return;
    freeItemPicked = freeItem;
    UpgradeServices::ShowRewarded(Placement(freeItem));
}

void UIMachinePanel::OnRewardedEnded(bool isRewarded) {
    // The video answered the request either way; a later one must not grant it again.
    const int freeItem = freeItemPicked;
    freeItemPicked = 0;
    if (!isRewarded || !unlocked_ || !Live()) return;
    if (freeItem == 1 || freeItem == 2) {
        Timer(freeItem) = UpgradeServices::RewardedCooldown();
        Upgrade(BuyItemOf(freeItem), true);
    }
    UpdatePrice();
}

// ---- closing --------------------------------------------------------------------------------

void UIMachinePanel::OnTriggerMachinesUpgradesExit(EventsManager::TriggerMachineType /*type*/) { Close(); }

void UIMachinePanel::TapClose() {
    if (closing_) return;
    UpgradeServices::PlayTap();
    Close();
}

void UIMachinePanel::Close() {
    if (closing_) return;
    closing_ = true;
    auto finish = [this] {
        UpgradeServices::PlayHidePopup();
        world().Destroy(gameObject());
    };
    SlideOut(world().tweens(), container.Get(), kClosedHeight, kSlideSeconds, finish);
}

}  // namespace wl
