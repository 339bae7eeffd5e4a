#include "ui/UIUpgradePanel.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/UpgradeServices.h"

#include <fmt/format.h>

namespace wl {
namespace {

// A complete item's cooldown: far beyond any session, so its free button never comes back.
constexpr float kCompleteTimer = 9999.0f;

void Show(Image* image, bool on) {
    if (image && image->gameObject().activeSelf() != on) image->gameObject().SetActive(on);
}

void Show(GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

void SetSprite(Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

void SetPresses(Image* image, bool on) {
    if (!image) return;
    if (Button* button = image->gameObject().GetComponent<Button>()) button->interactable = on;
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------

void UIUpgradePanel::Start() {
    RegisterTimers();
    Subscribe(true);
    unlocked_ = SubjectUnlocked();
    Show(notUnlocked.Get(), !unlocked_);
    for (int item = 1; item <= ItemCount(); ++item) Show(Item(item), unlocked_);
    if (!unlocked_) return;
    DrawBars();
    for (int item = 1; item <= ItemCount(); ++item) SetSprite(BuyButton(item), buyButtonInactive);
    UpdatePrice();
}

void UIUpgradePanel::Update() {
    if (!Live()) return;
    if (Label* status = textStatus.Get()) {
        std::string text = StatusText();
        if (!text.empty()) status->SetText(std::move(text));
    }
    const bool ready = UpgradeServices::IsRewardedReady();
    for (int item = 1; item <= ItemCount(); ++item) Show(FreeButton(item), ready && Timer(item) <= 0);
}

void UIUpgradePanel::OnDestroy() { Subscribe(false); }

void UIUpgradePanel::Subscribe(bool on) {
    EventsManager* hub = EventsManager::Instance.Get();
    if (!hub || subscribed_ == on) return;
    if (on) {
        hub->ActionCashChanged.Subscribe<&UIUpgradePanel::OnCashChanged>(this);
        hub->ActionRewardedEnded.Subscribe<&UIUpgradePanel::OnRewardedEnded>(this);
    } else {
        hub->ActionCashChanged.Unsubscribe<&UIUpgradePanel::OnCashChanged>(this);
        hub->ActionRewardedEnded.Unsubscribe<&UIUpgradePanel::OnRewardedEnded>(this);
    }
    subscribed_ = on;
}

// ---- refresh --------------------------------------------------------------------------------

void UIUpgradePanel::UpdatePrice() {
    if (!Live()) return;
    for (int item = 1; item <= ItemCount(); ++item) {
        const int price = GetPrice(item);
        if (price == -1) {
            HideComplete(item, true);
        } else if (Label* label = PriceText(item)) {
            label->SetText(fmt::format("BUY\n${0}", price));
        }
        if (Label* text = ItemText(item)) text->SetText(GetText(item));
    }
    DrawBars();
    UpdateBuyButtons();
}

void UIUpgradePanel::UpdateBuyButtons() {
    int cash = 0;
    if (!Live() || !Cash(cash)) return;
    const bool ready = UpgradeServices::IsRewardedReady();
    for (int item = 1; item <= ItemCount(); ++item) {
        const int price = GetPrice(item);
        SetSprite(BuyButton(item), cash >= price ? buyButtonActive : buyButtonInactive);
        if (ready) {
            SetSprite(FreeButton(item), buyButtonActive);
            SetPresses(BuyButton(item), cash >= price);
        }
        if (price == -1) HideComplete(item, true);
    }
}

void UIUpgradePanel::DrawBars() {
    for (int item = 1; item <= ItemCount(); ++item) {
        GameObject* bar = Bar(item);
        if (!bar) continue;
        const int level = GetLevel(item);
        Transform& pips = bar->transform();
        for (int i = 0; i < pips.childCount(); ++i) {
            if (Image* pip = pips.GetChild(i)->gameObject().GetComponent<Image>()) pip->sprite = i < level ? barActive : barInactive;
        }
    }
}

void UIUpgradePanel::HideComplete(int item, bool hideFree) {
    Show(BuyButton(item), false);
    if (hideFree) Show(FreeButton(item), false);
    Timer(item) = kCompleteTimer;
}

// ---- buying ---------------------------------------------------------------------------------

void UIUpgradePanel::TapBuyItem(int item) {
    int cash = 0;
    if (!Live() || item > ItemCount() || !Cash(cash)) return;
    const int price = GetPrice(item);
    if (price == -1 || cash < price) return;
    Upgrade(item, false);
    UpdatePrice();
}

void UIUpgradePanel::TapFreeItem(int item) {
    if (!Live() || item > ItemCount() || !UpgradeServices::IsRewardedReady()) return;
    freeItemPicked = item;
    UpgradeServices::ShowRewarded(Placement(item));
}

void UIUpgradePanel::OnRewardedEnded(bool isRewarded) {
    // Whatever the outcome, this video answered the request: a later video (started from another
    // tab or another offer) must not grant the step a second time.
    const int item = freeItemPicked;
    freeItemPicked = 0;
    if (!isRewarded || !Live()) return;
    if (item >= 1 && item <= ItemCount()) {
        if (CooldownAfterFree()) Timer(item) = UpgradeServices::RewardedCooldown();
        Upgrade(item, true);
    }
    UpdatePrice();
}

void UIUpgradePanel::OnCashChanged() { UpdateBuyButtons(); }

bool UIUpgradePanel::Live() const { return unlocked_ && SubjectUnlocked(); }

// ---- fields by item number ------------------------------------------------------------------

bool UIUpgradePanel::Cash(int& cash) {
    GameController* controller = GameController::Instance.Get();
    if (!controller) return false;
    cash = controller->cash;
    return true;
}

Image* UIUpgradePanel::BuyButton(int item) const {
    return item == 1 ? btBuyItem1.Get() : item == 2 ? btBuyItem2.Get() : item == 3 ? btBuyItem3.Get() : nullptr;
}
Image* UIUpgradePanel::FreeButton(int item) const {
    return item == 1 ? btFreeItem1.Get() : item == 2 ? btFreeItem2.Get() : item == 3 ? btFreeItem3.Get() : nullptr;
}
GameObject* UIUpgradePanel::Item(int item) const {
    return item == 1 ? item1.Get() : item == 2 ? item2.Get() : item == 3 ? item3.Get() : nullptr;
}
Label* UIUpgradePanel::ItemText(int item) const {
    return item == 1 ? textItem1.Get() : item == 2 ? textItem2.Get() : item == 3 ? textItem3.Get() : nullptr;
}
Label* UIUpgradePanel::PriceText(int item) const {
    return item == 1 ? btPriceItem1.Get() : item == 2 ? btPriceItem2.Get() : item == 3 ? btPriceItem3.Get() : nullptr;
}
GameObject* UIUpgradePanel::Bar(int item) const {
    return item == 1 ? barItem1.Get() : item == 2 ? barItem2.Get() : item == 3 ? barItem3.Get() : nullptr;
}

}  // namespace wl
