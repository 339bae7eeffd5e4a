#pragma once
// HiredFleet: the level's hired workers as the rest of the game sees them (GameServices::workers):
// which worker truck a "StackerWorker" fork belongs to, and the ids of new worker trucks. The
// level puts one in every scene that has hiring spots, so its presence means workers can be hired.

#include "core/WorkerFleet.h"
#include "platform/core/Component.h"

namespace wl {

class HiredFleet : public Component, public WorkerFleet {
public:
    /// The fork's truck id (its WorkerStackerID), unless it has none or its stack is full.
    std::optional<int> FreeTruckOf(GameObject& fork) override;
    int NextTruckID() override { return ++lastTruckID_; }

    void Awake() override;
    void OnDestroy() override;

private:
    // Ids only grow, so each worker's picks reach its own stack only.
    int lastTruckID_ = 0;
};

}  // namespace wl
