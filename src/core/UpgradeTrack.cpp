#include "core/UpgradeTrack.h"

#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"

#include <fmt/format.h>

#include <algorithm>

namespace wl {

int UpgradeTrack::Hold(int level) const { return std::clamp(level, 0, def_.top); }

int UpgradeTrack::Price(int level) const {
    // Compared before adding one, so no stored level can overflow the step.
    if (level >= def_.top) return -1;
    // Any negative level counts as -1, so its next step is level 0: with top 3, level -5 reads
    // prices[0] and level 1 reads prices[2].
    const int next = std::max(level, -1) + 1;
    return next < static_cast<int>(def_.prices.size()) ? def_.prices[static_cast<size_t>(next)] : -1;
}

std::string UpgradeTrack::Text(int level) const {
    if (IsComplete(level)) return std::string(def_.fullText);
    const size_t next = static_cast<size_t>(std::max(level, -1) + 1);
    // A track without shown values has nothing to put into its text, so nextText is returned
    // unformatted.
    if (next >= def_.shownValues.size()) return std::string(def_.nextText);
    return fmt::format(fmt::runtime(def_.nextText), def_.shownValues[next]);
}

int UpgradeTrack::Load(Preferences& preferences) const {
    const int stored = preferences.GetInt(def_.key, 0);
    const int level = Hold(stored);
    if (level != stored) preferences.SetInt(def_.key, level);
    return level;
}

int UpgradeTrack::Buy(World& world, int level, bool isFree, bool withSound) const {
    GameServices& services = GameServices::Of(world);
    if (withSound) services.PlaySound(SoundEffect::Upgrade);
    // At the top the price is -1: there is nothing to pay, and -1 must not turn into a gift.
    int paid = 0;
    if (const int price = Price(level); !isFree && price >= 0) {
        if (GameController* controller = GameController::Instance.Get()) {
            controller->RemoveCash(price);
            paid = price;
        }
    }
    const int bought = Hold(level >= def_.top ? level : level + 1);
    world.preferences().SetInt(def_.key, bought);
    if (bought != level) {
        services.purchases.Add({std::string(def_.key), bought, paid, isFree, world.time().time()});
        // A line per step, so a log tells a paid step from a granted one (the kill test reads it).
        Log::Info("Upgrade: {} to {} ({} {})", def_.key, bought, isFree ? "free" : "paid", paid);
    }
    return bought;
}

}  // namespace wl
