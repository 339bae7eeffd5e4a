#pragma once
// WorkerVehicleArea: a trigger volume over a part of the lot that lists the junk vehicles inside
// it ("Car" colliders entering, those lying there at the start included); the workers pick their
// targets from it. Vehicles that are gone are dropped 0.25 s after each ActionCarJunkDestroyed
// and before every pick, so a worker never heads for a vanished vehicle.
//
// Scene-given: a trigger Collider on the same object (its size and place make the area).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sequence/Sequence.h"

#include <glm/glm.hpp>

#include <vector>

namespace wl {

class GameObject;

class WorkerVehicleArea : public Component {
public:
    std::vector<Ref<GameObject>> listCars;

    /// A listed vehicle's position, chosen uniformly at random; the zero vector when none is left.
    glm::vec3 GetRandomDestination();

    /// Bus handler.
    void OnCarJunkDestroyed();

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Sequence UpdateList();
    void DropGone();
    bool subscribed_ = false;
};

}  // namespace wl
