/*
 * Draws and sells a panel's upgrade rows, while derived classes supply the row definitions,
 * widgets, subject and conditions. UpdatePrice refreshes prices, texts and bars and goes on to
 * UpdateBuyButtons; RefreshStatus handles the status label and free buttons. A cash purchase
 * checks and buys in one call. A free one spans two: TapFreeRow notes the row in freeItemPicked,
 * and OnRewardedEnded grants it when the advert reports. A price of -1 marks a row with nothing
 * left to buy, and cooldowns live in the scene's services, not in the panel.
 */
#include "ui/UIUpgradeBase.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/PrefsCtrl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

namespace wl {
namespace {

// A complete row's cooldown: far beyond any session, so its free button never comes back.
constexpr float kCompleteTimer = 9999.0f;

void SetPresses(Image* image, bool on) {
    if (!image) return;
    if (Button* button = image->gameObject().GetComponent<Button>()) button->interactable = on;
}

}  // namespace

// Compares first, so repeated calls don't switch an object that is already right; a null image is
// ignored.
void UIUpgradeBase::Show(Image* image, bool on) {
    if (image && image->gameObject().activeSelf() != on) image->gameObject().SetActive(on);
}

void UIUpgradeBase::Show(GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

// ---- services -------------------------------------------------------------------------------

float& UIUpgradeBase::Timer(int row) { return GameServices::Of(world()).panels.timer(Def(row).timer); }

// Returns false and leaves the argument alone when there is no controller, so callers can tell
// that from having 0 cash.
bool UIUpgradeBase::Cash(int& cash) {
    GameController* controller = GameController::Instance.Get();
    if (!controller) return false;
    cash = controller->cash;
    return true;
}

bool UIUpgradeBase::IsRewardedReady() const {
    // Without an advert manager there is never a video to offer.
    const AdvertPlayer* ads = GameServices::Of(world()).adverts.Get();
    return ads && ads->IsRewardedReady();
}

void UIUpgradeBase::PlaySound(SoundEffect effect) const { GameServices::Of(world()).PlaySound(effect); }

void UIUpgradeBase::Subscribe(bool on) {
    EventsManager* hub = EventsManager::Instance.Get();
    // Repeated calls with the same value do nothing, so a handler isn't registered twice. Without
    // a hub subscribed_ stays as it was, and a later call can still succeed.
    if (!hub || subscribed_ == on) return;
    if (on) {
        hub->ActionCashChanged.Subscribe<&UIUpgradeBase::OnCashChanged>(this);
        hub->ActionRewardedEnded.Subscribe<&UIUpgradeBase::OnRewardedEnded>(this);
    } else {
        hub->ActionCashChanged.Unsubscribe<&UIUpgradeBase::OnCashChanged>(this);
        hub->ActionRewardedEnded.Unsubscribe<&UIUpgradeBase::OnRewardedEnded>(this);
    }
    subscribed_ = on;
}

// ---- refresh --------------------------------------------------------------------------------

void UIUpgradeBase::UpdatePrice() {
    if (!Live()) return;
    const UpgradeSubject& subject = *Subject();
    for (int row = 0; row < RowCount(); ++row) {
        const UpgradeStat stat = Def(row).stat;
        const RowParts parts = Parts(row);
        const int price = subject.Price(stat);
        if (price == -1) {
            HideComplete(row, true);
        } else if (parts.price) {
            parts.price->SetText(fmt::format("BUY\n${0}", price));
        }
        if (parts.text) parts.text->SetText(subject.Text(stat));
    }
    DrawBars();
    UpdateBuyButtons();
}

void UIUpgradeBase::UpdateBuyButtons() {
    int cash = 0;
    if (!Live() || !Cash(cash)) return;
    const UpgradeSubject& subject = *Subject();
    const bool ready = IsRewardedReady();
    for (int row = 0; row < RowCount(); ++row) {
        const RowParts parts = Parts(row);
        const int price = subject.Price(Def(row).stat);
        if (parts.buy) parts.buy->sprite = ButtonSprite(cash >= price);
        // The price -1 of a complete row also counts as covered by the cash; the last argument
        // lets RowButtons treat that row apart.
        RowButtons(row, parts, cash >= price, ready, price == -1);
    }
}

void UIUpgradeBase::RowButtons(int row, const RowParts& parts, bool affordable, bool ready, bool complete) {
    // Without a ready video the free button's sprite and the buy button's press state stay as they
    // were.
    if (ready) {
        if (parts.free) parts.free->sprite = ButtonSprite(true);
        SetPresses(parts.buy, affordable);
    }
    if (complete) HideComplete(row, true);
}

void UIUpgradeBase::DrawBars() {
    const UpgradeSubject* subject = Subject();
    if (!subject) return;
    for (int row = 0; row < RowCount(); ++row) {
        GameObject* bar = Parts(row).bar;
        if (!bar) continue;
        const int level = subject->Level(Def(row).stat);
        Transform& pips = bar->transform();
        for (int i = 0; i < pips.childCount(); ++i) {
            // Level 3 over five pips lights indices 0, 1 and 2; a level above the pip count just
            // lights them all.
            if (Image* pip = pips.GetChild(i)->gameObject().GetComponent<Image>()) pip->sprite = i < level ? barActive : barInactive;
        }
    }
}

void UIUpgradeBase::RefreshStatus() {
    if (!Live()) return;
    if (Label* status = textStatus.Get()) {
        std::string text = StatusText();
        if (!text.empty()) status->SetText(std::move(text));
    }
    // A free button shows whenever its cooldown is over; while no video is ready it looks
    // inactive, and a tap on it does nothing.
    const bool ready = IsRewardedReady();
    for (int row = 0; row < RowCount(); ++row) {
        Image* free = Parts(row).free;
        Show(free, CooldownOver(Timer(row)));
        if (free) free->sprite = ButtonSprite(ready);
    }
}

void UIUpgradeBase::HideComplete(int row, bool hideFree) {
    const RowParts parts = Parts(row);
    Show(parts.buy, false);
    if (hideFree) Show(parts.free, false);
    // Hiding alone wouldn't last, since RefreshStatus shows the free button again as soon as
    // CooldownOver accepts the timer.
    Timer(row) = kCompleteTimer;
}

std::string UIUpgradeBase::PayAndBonusText(int size) const {
    const UpgradeSubject* subject = Subject();
    const int earnings = subject ? subject->GetEarnings() : 0;
    const int bonus = subject ? subject->GetBonusEarnings() : 0;
    return fmt::format("<size={0}>Pays per vehicle</size>\n<color=#55FF28>${1}</color>\n", size, earnings) +
           fmt::format("<size={0}>Bonus per crushed vehicle</size>\n<color=#55FF28>${1}</color>", size, bonus);
}

// ---- buying ---------------------------------------------------------------------------------

void UIUpgradeBase::TapBuyRow(int row) {
    int cash = 0;
    if (row < 0 || row >= RowCount() || !CanBuy() || !Cash(cash)) return;
    const UpgradeStat stat = Def(row).stat;
    const int price = Subject()->Price(stat);
    // Checked against the current price and cash, so the decision doesn't rest on how the button
    // looks. At a price of 100, 99 cash is refused and 100 buys.
    if (price == -1 || cash < price) return;
    Subject()->Buy(stat, false);
    UpdatePrice();
}

void UIUpgradeBase::TapFreeRow(int row) {
    if (row < 0 || row >= RowCount() || !CanBuy() || !IsRewardedReady()) return;
    // Stored as row + 1 so that 0 means no request, and set before the advert starts because its
    // result is matched through this field.
    freeItemPicked = row + 1;
    if (AdvertPlayer* ads = GameServices::Of(world()).adverts.Get()) ads->ShowRewarded(Def(row).placement);
}

void UIUpgradeBase::OnRewardedEnded(bool isRewarded) {
    // Whatever the outcome, this video answered the request: a later video (started from another
    // tab or another offer) must not grant the step a second time.
    const int row = freeItemPicked - 1;
    freeItemPicked = 0;
    if (!isRewarded || !CanBuy()) return;
    // With no request pending freeItemPicked was 0, giving row -1, which grants nothing and only
    // refreshes.
    if (row >= 0 && row < RowCount()) {
        // Set before UpdatePrice: if this free step completes the row, HideComplete then replaces
        // the default cooldown with 9999.
        if (CooldownAfterFree()) Timer(row) = static_cast<float>(PrefsCtrl::GetDefaultRVCooldown());
        Subject()->Buy(Def(row).stat, true);
    }
    UpdatePrice();
}

}  // namespace wl
