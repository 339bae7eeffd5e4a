/*
 * Keeps the list of junk vehicles that entered the area and hands out random targets from it.
 * Trigger entries add to listCars; DropGone removes entries, run by a delayed sequence after a
 * destroy event and directly before each pick.
 */
#include "junk/WorkerVehicleArea.h"

#include "core/EventsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace wl {

void WorkerVehicleArea::Start() {
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionCarJunkDestroyed.Subscribe<&WorkerVehicleArea::OnCarJunkDestroyed>(this);
        subscribed_ = true;
    }
}

void WorkerVehicleArea::OnDestroy() {
    // A waiting UpdateList would otherwise resume and touch the list of a destroyed component.
    StopAllSequences();
    EventsManager* hub = EventsManager::Instance.Get();
    if (subscribed_ && hub) hub->ActionCarJunkDestroyed.Unsubscribe<&WorkerVehicleArea::OnCarJunkDestroyed>(this);
}

void WorkerVehicleArea::OnTriggerEnter(Collider& other) {
    GameObject& car = other.gameObject();
    if (!car.CompareTag("Car")) return;
    // A vehicle has a solid and a trigger collider: it is listed once.
    const bool listed = std::any_of(listCars.begin(), listCars.end(),
                                    [&](const Ref<GameObject>& entry) { return entry.Get() == &car; });
    if (!listed) listCars.emplace_back(car);
}

void WorkerVehicleArea::OnCarJunkDestroyed() {
    // Destroy events close together start overlapping sequences; that does no harm, as a second
    // DropGone pass simply finds less to remove.
    StartSequence(UpdateList());
}

Sequence WorkerVehicleArea::UpdateList() {
    co_await Wait(0.25f);
    DropGone();
}

void WorkerVehicleArea::DropGone() {
    // An emptied reference is a vehicle already gone; the second test catches one still present
    // but marked for destruction.
    std::erase_if(listCars, [](const Ref<GameObject>& entry) { return !entry || entry->isBeingDestroyed(); });
}

glm::vec3 WorkerVehicleArea::GetRandomDestination() {
    DropGone();
    if (listCars.empty()) return glm::vec3(0);
    const int index = world().random().Int(0, static_cast<int>(listCars.size()));
    return listCars[static_cast<size_t>(index)]->transform().position();
}

}  // namespace wl
