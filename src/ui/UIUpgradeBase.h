#pragma once
// UIUpgradeBase: what every upgrade panel shares: the four tabs of the upgrades canvas, the big
// forklift's panel (UIUpgradePanel) and the smasher's and destroyer's canvases (UIMachinePanel).
// A panel shows up to three rows, one per value its subject sells: a description of the next
// step, a bar of level pips, a buy button with its price and a free button that grants the step
// for a rewarded video.
//
// Refresh (UpdatePrice): a price of -1 (a complete row) hides its buttons and parks its cooldown
// at 9999; other prices read "BUY\n$<price>"; descriptions and pips follow the subject; then the
// buttons (UpdateBuyButtons, also on every cash change).
// Every frame (RefreshStatus): the status label, and each free button shows while its cooldown is
// over, looking active while a rewarded video is ready and inactive (a tap does nothing) while not.
// A free step is asked for with a tap on a free button and granted when the video ends rewarded;
// the request is used up by the end of that video, so a later, unrelated video never grants it.
//
// Rows are numbered from 0; a row's free item is its number plus one (freeItemPicked), and the
// members name their buy items as the scene's buttons do. The subject comes from GameServices;
// the cooldowns live in GameServices::panels.

#include "core/PanelMemory.h"
#include "core/SoundPlayer.h"
#include "core/UpgradeSubject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace wl {

class GameObject;
class Image;
class Label;
class UpgradeSubject;

class UIUpgradeBase : public Component {
public:
    std::string barActive, barInactive;
    Ref<Label> textStatus;
    /// The free item asked for and not yet answered (0: none).
    int freeItemPicked = 0;

    /// Prices, descriptions, pips and buttons from the subject.
    void UpdatePrice();
    /// The buttons' looks and presses from the cash and the advert's readiness.
    void UpdateBuyButtons();

    // Bus handlers.
    void OnCashChanged() { UpdateBuyButtons(); }
    void OnRewardedEnded(bool isRewarded);

protected:
    /// What a row sells and how its free step is offered.
    struct RowDef {
        UpgradeStat stat;
        PanelTimer timer;
        std::string_view placement;
    };
    /// A row's pieces as the scene gives them (any may be missing).
    struct RowParts {
        GameObject* item = nullptr;
        Label* text = nullptr;
        Label* price = nullptr;
        Image* buy = nullptr;
        Image* free = nullptr;
        GameObject* bar = nullptr;
    };

    virtual int RowCount() const = 0;
    virtual RowDef Def(int row) const = 0;
    virtual RowParts Parts(int row) const = 0;
    /// The subject's slot in GameServices (empty: not in the scene).
    virtual UpgradeSubject* Subject() const = 0;
    /// The panel shows and refreshes its rows.
    virtual bool Live() const = 0;
    /// Buying is possible (the rows are live and the subject is unlocked).
    virtual bool CanBuy() const { return Live(); }
    /// A button sprite of the member's own naming.
    virtual const std::string& ButtonSprite(bool active) const = 0;
    /// A row's buttons after its buy button took its look from the cash: the family's rule is
    /// that while a video is ready the free button looks active and the buy button takes presses
    /// exactly when affordable, and a complete row hides both buttons.
    virtual void RowButtons(int row, const RowParts& parts, bool affordable, bool ready, bool complete);
    /// Whether a free step starts the row's cooldown (the big forklift's does not).
    virtual bool CooldownAfterFree() const { return true; }
    /// Whether a cooldown value lets the free button show (the smasher's: below 0).
    virtual bool CooldownOver(float timer) const { return timer <= 0; }
    /// The status label's text, or empty for a panel without one.
    virtual std::string StatusText() const { return {}; }

    /// "<size=N>Pays per vehicle</size>..." with the subject's pay and bonus.
    std::string PayAndBonusText(int size) const;
    float& Timer(int row);
    /// The controller's cash, or nothing without a controller.
    static bool Cash(int& cash);
    bool IsRewardedReady() const;
    void PlaySound(SoundEffect effect) const;
    void Subscribe(bool on);
    void DrawBars();
    void RefreshStatus();
    /// Hides a complete row's buy button (and free button) and parks its cooldown.
    void HideComplete(int row, bool hideFree);
    void TapBuyRow(int row);
    void TapFreeRow(int row);

    static void Show(Image* image, bool on);
    static void Show(GameObject* object, bool on);

private:
    bool subscribed_ = false;
};

}  // namespace wl
