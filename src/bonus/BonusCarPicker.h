#pragma once
// BonusCarPicker: the junk vehicle of the bonus levels, in one of three roles the scene chooses:
//   a lot vehicle (isWrecklot)  counts in the bonus lot counter, is stacked by the player's
//                               forklift ("Stacker" collision) or a worker's ("StackerWorker"
//                               trigger), and is pushed about by the bulldozer;
//   a stack slot                a model holder dressed by SetVehicle;
//   a machine's vehicle         pressed (Smashing) or cut (Destroying) through three damage stages.
// Nothing is saved and no cash is paid per vehicle. A stacked lot vehicle keeps counting until a
// bonus machine receives it; one that falls below -20 leaves the count, so the lot can still end.
//
// Creation: the random flags draw colour (0 or 1), heading and type; iniScale is taken.
// Start: a lot vehicle counts itself in; SetVehicle(colorID, carType).
//
// Scene-given (set before Awake): carType, colorID, isWrecklot, the random flags and the effect
// templates; a lot vehicle also carries a RigidBody, a solid collider and a trigger collider.

#include "core/CarType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace wl {

class BonusCarPicker : public Component {
public:
    static constexpr float kLostHeight = -20.0f;

    CarType carType = CarType::Standard;
    std::string fxSmokePoof;
    std::string fxExplosionLow;
    std::string fxExplosionMid;
    std::string fxExplosionHeavy;
    /// The burst of bits and dust as a machine finishes the vehicle (with the crush sound).
    std::string fxCrushDebris;
    int colorID = 0;
    bool isWrecklot = false;
    bool randomColor = false;
    bool randomRotation = false;
    bool randomCarType = false;
    int carStatusNumber = 0;
    glm::vec3 iniScale{1.0f};
    bool isDestroying = false;
    glm::vec3 extraCashPos{0.0f, 2.0f, 0.0f};
    Ref<GameObject> carInstantiated;
    bool isStacked = false;

    /// Replaces the model by the registry's model of `type` and `color`.
    void SetVehicle(int color, CarType type);
    /// Hand-off to the player's forklift: sound, smoke, pulse, jolt, ActionAddVehicleToTruck(.., 0), shrink.
    void StackVehicle();
    /// Hand-off to worker truck `truckID`: smoke, ActionAddVehicleToTruck(.., truckID), shrink.
    void StackWorkerVehicle(int truckID);
    /// Takes a lot vehicle off the counter and removes the object 0.1 s later; runs once.
    void DestroyVehicle();
    /// Scale 0, then out-back to iniScale over 0.3 s.
    void AnimFromScale0();
    /// One step of the press or the blades (`time` clamped to 0..1); true once the vehicle is finished.
    bool Smashing(float time);
    bool Destroying(float time);
    int GetColorID() const { return colorID; }
    CarType GetCarType() const { return carType; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    struct Stages {
        float low;
        float mid;
        float heavy;
    };
    bool DamageStep(float measure, const Stages& stages, bool cashBurst);
    void ShrinkAway();
    void SpawnEffect(const std::string& path, glm::vec3 position, bool shakeCamera = true);
    void CountIn(int amount);
};

}  // namespace wl
