#pragma once
// Timeline: --timeline FILE, one JSON line per second of game time, for charting a run's economy:
//   {"t":12,"scene":"Level01","level":1,"cash":230,"lotTotal":30,"lotLeft":18,
//    "delivered":{"total":12,"player":12,"workers":0,"Iman":12,"Smasher":0,"Destroyer":0},
//    "upgrades":[{"key":"forkLiftSpeed","level":2,
//    "price":50,"free":false}],"adverts":{"rewarded":1,"interstitial":0},"bonusPlayed":0}
// "upgrades" lists what was bought in that second. Counters are totals since the run began.
// A world module: it writes at the end of the frame that completes a second.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldModule.h"

#include <fstream>
#include <memory>
#include <string>

namespace wl {

class Timeline : public WorldModule {
public:
    /// Starts writing `path`; nothing (the reason on stderr) when it cannot be written.
    static std::unique_ptr<Timeline> Open(const std::string& path);

    void OnEndOfFrame(World& world) override;

private:
    explicit Timeline(const std::string& path) : out_(path) {}
    void WriteSecond(World& world, long second);

    /// One machine's deliveries over the run: what its machines received, scene after scene.
    struct MachineCount {
        Ref<Component> machine;  // the machine of the current scene
        int seen = 0;            // what it had received when last looked at
        int total = 0;
        void Update(Component* now, int received);
    };

    std::ofstream out_;
    long written_ = 0;  // whole seconds written
    long purchasesSeen_ = 0;
    MachineCount iman_, smasher_, destroyer_;
};

}  // namespace wl
