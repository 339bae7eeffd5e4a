/*
 * Follows the three machines' counters frame by frame and turns them, with the game's state, into
 * one JSON line for each whole second passed. The running totals live here because the machines'
 * own counts end with their scene.
 */
#include "app/Timeline.h"

#include "app/PlayTally.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "junk/MachineDestroyer.h"
#include "junk/MachineIman.h"
#include "junk/MachineSmasher.h"
#include "platform/core/World.h"
#include "platform/services/SimulatedAdService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace wl {

std::unique_ptr<Timeline> Timeline::Open(const std::string& path) {
    // The constructor is private, so std::make_unique could not call it. Opening the stream
    // empties a file that already exists.
    std::unique_ptr<Timeline> timeline(new Timeline(path));
    if (!timeline->out_) {
        std::cerr << "wrecklot: --timeline: cannot write '" << path << "'\n";
        return nullptr;
    }
    return timeline;
}

void Timeline::MachineCount::Update(Component* now, int received) {
    if (machine.Get() != now) {
        // A new scene's machine starts from nothing.
        machine = now;
        seen = 0;
    }
    if (!now) return;
    // Adds just the growth since the last look. If one machine ends at 12 and the next scene's
    // reaches 3, the total is 15.
    total += received - seen;
    seen = received;
}

void Timeline::OnEndOfFrame(World& world) {
    MachineIman* iman = MachineIman::Instance.Get();
    MachineSmasher* smasher = MachineSmasher::Instance.Get();
    MachineDestroyer* destroyer = MachineDestroyer::Instance.Get();
    // Counted every frame, not once a second, so deliveries made shortly before a scene change are
    // not lost.
    iman_.Update(iman, iman ? iman->vehiclesReceived : 0);
    smasher_.Update(smasher, smasher ? smasher->vehiclesReceived : 0);
    destroyer_.Update(destroyer, destroyer ? destroyer->vehiclesReceived : 0);
    // The small margin lets a time such as 11.9999999, short through rounding, count as 12. A
    // frame that spans several seconds writes a line for each, all with the same state, and its
    // purchases go into the first.
    const long seconds = static_cast<long>(std::floor(world.time().time() + 1e-6));
    while (written_ < seconds) WriteSecond(world, ++written_);
}

void Timeline::WriteSecond(World& world, long second) {
    nlohmann::ordered_json line;
    line["t"] = second;
    line["scene"] = world.sceneName();
    const GameController* controller = GameController::Instance.Get();
    // Without a controller in the scene, level and cash come from the saved preferences and the
    // lot reads as empty.
    line["level"] = controller ? controller->level : world.preferences().GetInt("level", 1);
    line["cash"] = controller ? controller->cash : world.preferences().GetInt("cash", 0);
    line["lotTotal"] = controller ? controller->totalVehicles : 0;
    line["lotLeft"] = controller ? controller->cantVehicles : 0;
    const PlayTally* tally = world.GetModule<PlayTally>();
    const int workers = tally ? tally->deliveredByWorkers() : 0;
    const int total = iman_.total + smasher_.total + destroyer_.total;
    // The player's share is what the workers did not deliver: 12 in total with 5 by workers gives
    // 7. The two counts come from different sources, so the result is held at zero or above.
    line["delivered"] = {{"total", total},         {"player", std::max(0, total - workers)},
                         {"workers", workers},     {"Iman", iman_.total},
                         {"Smasher", smasher_.total}, {"Destroyer", destroyer_.total}};
    line["bonusPlayed"] = tally ? tally->bonusPlayed() : 0;
    nlohmann::ordered_json upgrades = nlohmann::ordered_json::array();
    const UpgradeLedger& ledger = GameServices::Of(world).purchases;
    for (const UpgradePurchase& purchase : ledger.recent()) {
        // Serials up to the count at the last line were already written: after 3, purchases 4 and
        // 5 are listed and the mark moves to 5.
        if (purchase.serial <= purchasesSeen_) continue;
        upgrades.push_back({{"key", purchase.key}, {"level", purchase.level}, {"price", purchase.price}, {"free", purchase.free}});
    }
    purchasesSeen_ = ledger.count();
    line["upgrades"] = std::move(upgrades);
    // With another ad service, or none, the cast gives null and the line has no "adverts" key.
    if (const auto* ads = dynamic_cast<const SimulatedAdService*>(world.GetModule<AdService>())) {
        line["adverts"] = {{"rewarded", ads->showCount(AdKind::Rewarded)}, {"interstitial", ads->showCount(AdKind::Interstitial)}};
    }
    out_ << line.dump() << '\n';
}

}  // namespace wl
