/*
 * Plays a visit to the upgrade canvas as a series of steps, moved on by one Shop call per frame.
 * It taps through the four tabs collecting offers, picks one, returns to its tab and taps it, then
 * surveys again until nothing more is worth taking. What the last survey saw outlives the visit,
 * and WorthAVisit uses it to decide on the next one. Begin has to come before the Shop calls of a
 * visit, and Shop returns true when the visit is over.
 */
#include "app/UpgradeShopper.h"

#include "core/GameController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/AdService.h"
#include "platform/services/SimulatedAdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/UICanvasUpgrade.h"
#include "ui/UIUpgradePanel.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace wl {
namespace {

constexpr int kTapFinger = 8;
constexpr float kSlideIn = 0.6f;     // the sheet's slide, with a margin
constexpr float kTabSettle = 0.1f;   // a tab shown for the first time starts in the next frame
constexpr float kVideoLimit = 15.0f; // a video that never ends does not hold the autopilot for ever
// Seconds of game time, added to the clock when a free offer is tapped; WorthAVisit then expects
// the offer back.
constexpr double kFreeCooldown = 300.0;
// Counts paid upgrades; the free one has its own limit of one per visit.
constexpr int kMostPerVisit = 4;     // then back to work: the lot pays for the next ones

bool Visible(const Image* image) { return image && image->gameObject().activeInHierarchy(); }

/// The price a buy button's label reads ("BUY\n$50"), if it reads one.
std::optional<int> PriceOf(const Label* label) {
    if (!label) return std::nullopt;
    const std::string& text = label->text();
    const size_t dollar = text.find('$');
    if (dollar == std::string::npos) return std::nullopt;
    int price = 0;
    const char* begin = text.data() + dollar + 1;
    // The digits must follow the dollar sign directly, as from_chars skips no spaces. A number too
    // large for an int gives an error and so no price.
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), price);
    if (error != std::errc() || end == begin) return std::nullopt;
    return price;
}

const Image* TabButton(const UICanvasUpgrade& canvas, int tab) {
    // The order here defines the tab numbers that the survey counts through and the offers store.
    const Ref<Image>* buttons[] = {&canvas.btForkLift, &canvas.btCrusher, &canvas.btCrusherMachine, &canvas.btWorkers};
    return buttons[std::clamp(tab, 0, 3)]->Get();
}

bool VideoShowing() {
    // With any other ad service this reads as no video, and the short wait in WatchVideo is then
    // all that holds the step.
    const auto* network = dynamic_cast<const SimulatedAdService*>(AdService::Current());
    return network && network->showing();
}

}  // namespace

bool UpgradeShopper::WorthAVisit(int cash, double now) const {
    // Before the first survey nothing is known, so a visit is needed to find the prices.
    if (!surveyed_ || freeSeen_) return true;
    if (cheapestSeen_ && cash >= *cheapestSeen_) return true;
    // Zero means no free offer has been taken yet. `now` has to be on the world's game clock,
    // which Shop used to set this time.
    return freeBackAt_ > 0 && now >= freeBackAt_;
}

// Clears the state of one visit and leaves the survey's memory, the cooldown and the run's totals,
// which must carry over.
void UpgradeShopper::Begin() {
    step_ = Step::WaitForCanvas;
    waitFor_ = kSlideIn;
    surveyTab_ = 0;
    freeTaken_ = false;
    boughtThisVisit_ = 0;
    offers_.clear();
    chosen_.reset();
}

bool UpgradeShopper::Tap(World& world, ScriptedInput& script, const Image* button, int finger) {
    if (!Visible(button)) return false;
    // The layout is brought up to date first, so the tap lands where the button is now.
    Canvas::ForceUpdateCanvases(world);
    script.Tap(finger, button->rectTransform().screenRect().center());
    return true;
}

void UpgradeShopper::Read(World& world) {
    for (const auto& object : world.objects()) {
        // Panels that are not showing are passed over, which is why the survey has to open each
        // tab before reading it.
        if (!object->activeInHierarchy()) continue;
        for (const UIUpgradePanel* panel : object->GetComponents<UIUpgradePanel>()) {
            if (!panel->isActiveAndEnabled() || !panel->isUnlocked()) continue;
            const Image* buys[] = {panel->btBuyItem1.Get(), panel->btBuyItem2.Get(), panel->btBuyItem3.Get()};
            const Label* prices[] = {panel->btPriceItem1.Get(), panel->btPriceItem2.Get(), panel->btPriceItem3.Get()};
            const Image* frees[] = {panel->btFreeItem1.Get(), panel->btFreeItem2.Get(), panel->btFreeItem3.Get()};
            for (int i = 0; i < 3; ++i) {
                // A free button shows whenever its cooldown is over; it offers a video only while it looks active.
                if (Visible(frees[i]) && frees[i]->sprite == panel->buyButtonActive) offers_.push_back({surveyTab_, 0, frees[i]});
                if (!Visible(buys[i])) continue;
                if (const std::optional<int> price = PriceOf(prices[i])) offers_.push_back({surveyTab_, *price, buys[i]});
            }
        }
    }
}

bool UpgradeShopper::Shop(World& world, ScriptedInput& script, float dt) {
    clock_ = world.time().time();
    UICanvasUpgrade* canvas = world.FindObjectOfType<UICanvasUpgrade>();
    // A video may outlast the canvas, so WatchVideo is exempt. While waiting for the canvas the
    // timer starts at 0.6 and may fall to -2, about 2.6 seconds in all. Survey and Act rely on
    // this check when they use the canvas pointer.
    if (step_ != Step::Done && step_ != Step::WatchVideo && (!canvas || canvas->isClosing())) {
        // The canvas went (or never came): nothing to buy on this visit.
        if (step_ != Step::WaitForCanvas || waitFor_ < -2.0f) step_ = Step::Done;
    }
    waitFor_ -= dt;
    switch (step_) {
        case Step::WaitForCanvas:
            if (canvas && waitFor_ <= 0) {
                step_ = Step::Survey;
                surveyTab_ = -1;
                waitFor_ = 0;
            }
            return false;
        case Step::Survey:
            if (waitFor_ > 0 || !script.idle()) return false;
            // Each pass reads the tab tapped on the pass before and then taps the next. At -1
            // there is nothing to read and tab 0 is tapped; at 3 the last tab is read and the
            // count reaches 4, which leads on to the decision.
            if (surveyTab_ >= 0) Read(world);
            if (++surveyTab_ < 4) {
                Tap(world, script, TabButton(*canvas, surveyTab_), kTapFinger);
                waitFor_ = kTabSettle;
                return false;
            }
            step_ = Step::Decide;
            [[fallthrough]];
        case Step::Decide: {
            surveyed_ = true;
            const int cash = GameController::Instance ? GameController::Instance->cash : 0;
            std::optional<Offer> free;
            std::optional<Offer> cheapest;
            for (const Offer& offer : offers_) {
                // Price 0 marks a free offer. The first free one found is kept, and of equal
                // prices the first as well.
                if (offer.price == 0) {
                    if (!free) free = offer;
                } else if (!cheapest || offer.price < cheapest->price) {
                    cheapest = offer;
                }
            }
            freeSeen_ = free.has_value();
            cheapestSeen_ = cheapest ? std::optional<int>(cheapest->price) : std::nullopt;
            // A free offer goes before any purchase. Otherwise, offers of 80, 50 and 120 with 60
            // in cash lead to the 50; with 40 the visit ends.
            if (free && !freeTaken_) {
                chosen_ = free;
            } else if (cheapest && cash >= cheapest->price && boughtThisVisit_ < kMostPerVisit) {
                chosen_ = cheapest;
            } else {
                step_ = Step::Done;
                return true;
            }
            step_ = Step::Act;
            // The survey ended on the last tab, so the chosen offer's own tab has to be opened
            // again before its button can be tapped.
            chosenTabShown_ = false;
            waitFor_ = 0;
            return false;
        }
        case Step::Act:
            if (waitFor_ > 0 || !script.idle()) return false;
            if (!chosenTabShown_) {
                Tap(world, script, TabButton(*canvas, chosen_->tab), kTapFinger);
                chosenTabShown_ = true;
                waitFor_ = kTabSettle;
                return false;
            }
            // The button may have gone since the survey; the visit then ends and nothing is
            // counted.
            if (!Tap(world, script, chosen_->button, kTapFinger)) {
                step_ = Step::Done;
                return true;
            }
            if (chosen_->price == 0) {
                freeTaken_ = true;
                // The cooldown runs from the tap, not from the video's end: tapped at 120 seconds,
                // it is expected back at 420.
                freeBackAt_ = clock_ + kFreeCooldown;
                step_ = Step::WatchVideo;
                // Gives the video time to appear; without this wait, a frame with none showing yet
                // would pass for its end.
                waitFor_ = 0.5f;
                videoTimeout_ = kVideoLimit;
                Log::Info("Autopilot: watching a video for a free upgrade");
            } else {
                ++bought_;
                ++boughtThisVisit_;
                Log::Info("Autopilot: bought an upgrade for ${}", chosen_->price);
                // Look again: the next step costs more, and more may be affordable.
                offers_.clear();
                step_ = Step::Survey;
                surveyTab_ = -1;
                waitFor_ = 0.2f;
            }
            return false;
        case Step::WatchVideo:
            videoTimeout_ -= dt;
            // Waits while the video is due or showing, but no longer than the time limit.
            if ((waitFor_ > 0 || VideoShowing()) && videoTimeout_ > 0) return false;
            ++granted_;
            // Prices may have moved: look again before buying.
            offers_.clear();
            step_ = canvas && !canvas->isClosing() ? Step::Survey : Step::Done;
            surveyTab_ = -1;
            waitFor_ = 0.2f;
            return false;
        case Step::Done:
            // Holds the visit open until the last scripted tap has finished, so the caller does
            // not take over in the middle of it.
            return script.idle();
    }
    return true;
}

}  // namespace wl
