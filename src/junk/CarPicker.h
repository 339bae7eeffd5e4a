#pragma once
// CarPicker: every junk vehicle model of the game, in one of two roles (isWrecklot):
//   a lot car     lies in the lot, counts among the cars left, is saved, and is taken by the
//                 player's forks ("Stacker" collision), a worker's forks ("StackerWorker" trigger)
//                 or ground by the shredder ("Grind" collision);
//   a display car rides on a stack or in a machine, and has the machines' three destruction steps.
//
// Creation: the random flags draw colour, heading and type; iniScale is taken.
// Start: SetVehicle(colorID, carType); a lot car counts itself into the game controller's
// totalVehicles and cantVehicles and removes itself at once if the save record of this level says
// it was picked earlier.
// Every frame: a car below height -6 is destroyed (counted as picked); the grinder drains life.
// Life of a lot car: lying -> taken (0.2 s shrink) -> destroying (0.1 s) -> gone; a lot car that
// is gone raises ActionCarJunkDestroyed.
//
// Scene-given (set before Awake): carType, colorID, isWrecklot, the three random flags,
// carStatus (element 0: the built-in standard model), vehicleColors and carMeshRender (the paint
// of the standard model), the five effect templates, and on a lot car a RigidBody, a solid
// collider (forks, grinder) and a trigger collider (workers).
//
// What it asks of others goes through GameServices: the player and its stacking vehicles, the
// workers, the shredder truck's earnings and the machines' bonus; a slot that is empty means that
// part is not in the scene: that vehicle takes nothing, that machine pays no bonus.

#include "core/CarType.h"
#include "core/EventsManager.h"
#include "core/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/Material.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace wl {

class GameObject;
class MeshRenderer;

class CarPicker : public Component {
public:
    using CarType = wl::CarType;

    CarType carType = CarType::Standard;
    std::vector<Ref<GameObject>> carStatus;
    std::string fxExplosion;
    std::string fxSmokePoof;
    std::string fxExplosionLow;
    std::string fxExplosionMid;
    std::string fxExplosionHeavy;
    /// The burst of bits and dust as a machine finishes the car (with the crush sound).
    std::string fxCrushDebris;
    std::vector<Material> vehicleColors;
    std::vector<Ref<MeshRenderer>> carMeshRender;
    int colorID = 0;
    /// Grinder life drained per second of contact.
    float killSpeed = 2.5f;
    bool isWrecklot = false;
    bool randomColor = false;
    bool randomRotation = false;
    bool randomCarType = false;
    float life = 1.5f;
    bool isCutting = false;
    int carStatusNumber = 0;
    bool isDead = false;
    glm::vec3 iniScale{1.0f};
    bool isDestroying = false;
    glm::vec3 extraCashPos{0.0f, 2.0f, 0.0f};
    Ref<GameObject> carInstantiated;
    SaveData::JunkCars junkCarsData;
    bool isStacked = false;

    /// Dresses the car: the painted standard model, or a model of the type's list as a child.
    void SetVehicle(int color, CarType type);
    /// Counts and removes the car (picked for a lot car, destroyed for a display car); runs once.
    void DestroyVehicle();
    /// One frame of a machine's animation; true once the car is finished (bonus paid, the debris
    /// thrown up, the crush sound while the camera sees it, destroyed).
    bool Smashing(float time);
    bool Destroying(float time);
    bool Crushing(float time);
    /// Hand-off to the player's vehicle: sound, smoke, pulse, jolt, ActionAddVehicleToTruck(.., 0), shrink.
    void StackVehicle();
    /// Hand-off to worker truck `truckID`: smoke, the grab sound while the camera sees it,
    /// ActionAddVehicleToTruck(.., truckID), shrink.
    void StackWorkerVehicle(int truckID);
    /// Scale 0, then out-back to iniScale over 0.3 s (a vehicle's new stack slot).
    void AnimFromScale0();
    /// Hides every carStatus object (for the scene's own animations).
    void DeactivateCars();
    int GetColorID() const { return colorID; }
    CarType GetCarType() const { return carType; }

    /// The type's name as the log lines write it ("Sport").
    static const char* TypeName(CarType type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(Collision& collision) override;
    void OnCollisionExit(Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    struct MachineStages {
        float low;
        float mid;
        float heavy;
        glm::vec3 cashOffset;
    };
    bool CanPlayerVehicleTake() const;
    void ShrinkAway();
    void Grind(float dt);
    void ShrinkWidth();
    /// One destruction step; the last pays the bonus of `machine` (none while it is not in the scene).
    bool MachineStep(float progress, const MachineStages& stages, EventsManager::TriggerMachineType machine);

    // The world placement version at which the car was last seen above the fall height: a car
    // lying still (most of the lot, most frames) is there still, and its placement (kept apart
    // from its transform) need not be read.
    uint32_t seenAboveAt_ = 0;
    bool seenAbove_ = false;
    GameObject* SpawnEffect(const std::string& path, glm::vec3 position, bool shakeCamera = true);
};

}  // namespace wl
