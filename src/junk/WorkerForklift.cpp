#include "junk/WorkerForklift.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "junk/CarPicker.h"
#include "junk/MachineSmasher.h"
#include "junk/StackSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace wl {
namespace {

constexpr float kUnloadInterval = 0.3f;
constexpr float kShrinkSeconds = 0.3f;

}  // namespace

void WorkerForklift::Start() {
    if (GameObject* container = stackContainer.Get()) {
        container->SetActive(true);
        const Transform& slots = container->transform();
        listVehicles.clear();
        for (int i = 0; i < slots.childCount(); ++i) listVehicles.emplace_back(&slots.GetChild(i)->gameObject());
    }
    for (size_t i = 0; i < listVehicles.size(); ++i) {
        if (GameObject* slot = listVehicles[i].Get()) slot->SetActive(static_cast<int>(i) < cantVehicles);
    }
}

void WorkerForklift::Awake() {
    // Listening from the moment the worker is hired: its fork can touch a wreck in the physics
    // step before Start, and a wreck taken then would be lost with the lot's count never cleared.
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionAddVehicleToTruck.Subscribe<&WorkerForklift::AddToStack>(this);
        subscribed_ = true;
    }
}

void WorkerForklift::OnDestroy() {
    EventsManager* hub = EventsManager::Instance.Get();
    if (subscribed_ && hub) hub->ActionAddVehicleToTruck.Unsubscribe<&WorkerForklift::AddToStack>(this);
}

void WorkerForklift::Update() {
    if (const GameController* controller = GameController::Instance.Get())
        maxVehicles = controller->GetWorkersCapacity();
}

void WorkerForklift::AddToStack(int color, CarType type, int truckID) {
    if (truckID != _truckID) return;
    if (cantVehicles < maxVehicles) ++cantVehicles;
    const int index = cantVehicles - 1;
    if (index < 0 || index >= static_cast<int>(listVehicles.size())) return;
    GameObject* slot = listVehicles[static_cast<size_t>(index)].Get();
    if (slot) StackSlot::Fill(*slot, color, type);
}

void WorkerForklift::UnloadVehicles() {
    _isLoading = true;
    StopSequence("StartLoading");
    StartSequence(StartLoading(), "StartLoading");
}

Sequence WorkerForklift::StartLoading() {
    co_await Wait(kUnloadInterval);
    while (cantVehicles > 0) {
        MachineSmasher* smasher = MachineSmasher::Instance.Get();
        // Without a smasher in the scene the stack stays on the forks.
        if (!smasher) break;
        smasher->IncCantVehicles();
        // Each delivery pays the player, with the unloading's coins where the player sees it.
        GameServices::Of(world()).PlaySoundAt(SoundEffect::UnloadVehicle, transform().position());
        --cantVehicles;
        ++vehiclesUnloaded;
        GameObject* slot = cantVehicles < static_cast<int>(listVehicles.size())
                               ? listVehicles[static_cast<size_t>(cantVehicles)].Get()
                               : nullptr;
        const CarPicker* look = slot ? slot->GetComponent<CarPicker>() : nullptr;
        // The queue lists stay in step with the smasher's count even if the slot has no look.
        smasher->vehicleColors.push_back(look ? look->GetColorID() : 0);
        smasher->vehicleTypes.push_back(look ? look->GetCarType() : CarType::Standard);
        if (slot) {
            world()
                .tweens()
                .Scale(*slot, glm::vec3(0.0f), kShrinkSeconds)
                .SetEase(Ease::InBack)
                .OnComplete([shrunk = Ref<GameObject>(slot)] {
                    if (GameObject* object = shrunk.Get()) object->SetActive(false);
                });
        }
        if (cantVehicles == 0) break;
        co_await Wait(kUnloadInterval);
    }
    _isLoading = false;
}

}  // namespace wl
