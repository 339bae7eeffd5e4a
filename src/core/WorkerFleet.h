#pragma once
// WorkerFleet: the hired worker trucks of a level (GameServices::workers; the level's HiredFleet
// provides it). Its presence also says that workers can be hired in this scene.

#include <optional>

namespace wl {

class GameObject;

class WorkerFleet {
public:
    /// The truck id of the worker fork `fork` belongs to, or nothing when it is no worker's fork
    /// or that worker is full.
    virtual std::optional<int> FreeTruckOf(GameObject& fork) = 0;
    /// The id of a new worker truck: 1, 2, 3 ... in order of creation (0 is the player's).
    virtual int NextTruckID() = 0;

protected:
    ~WorkerFleet() = default;
};

}  // namespace wl
