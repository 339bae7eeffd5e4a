#pragma once
// BonusMachineDestroyer: the forklift run's blade machine. Like the press it takes the most
// recently delivered vehicle from its queue: placed (0) -> lifting (1: the elevator raises it
// between the blades, about 3 s of tweens) -> cutting (2: the carriers close in through the
// vehicle's damage stages) -> opening (3) -> idle (-1). The blades spin at 30 degrees per second
// while empty and 270 while cutting. It pays no cash; receiving a vehicle takes it off the lot.
//
// Scene-given: carSmash, the blade carriers and blades, elevador, the carriers' rest and closed
// positions, the sparks, pileOfCars, bgRectangleUI, textUI, colorAvailable.

#include "core/CarType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace wl {

class BonusCarPicker;
class Image;
class Label;
class ParticleEffect;

class BonusMachineDestroyer : public Component {
public:
    static constexpr std::array<float, 11> speedValues{1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f,
                                                       2.2f, 2.4f, 2.6f, 2.8f, 3.0f};

    std::string carSmash;
    Ref<GameObject> bladesBaseLeft, bladesBaseRight;
    Ref<GameObject> bladesLeft, bladesRight;
    Ref<GameObject> elevador;
    glm::vec3 posBladesLeftIni{0}, posBladesLeftEnd{0}, posBladesRightIni{0}, posBladesRightEnd{0};
    Ref<ParticleEffect> fxSparksLeft, fxSparksRight;
    Ref<GameObject> pileOfCars;
    std::vector<Ref<GameObject>> pileCarsList;
    int cantVehicles = 0;
    std::vector<int> vehicleColors;
    std::vector<CarType> vehicleTypes;
    Ref<BonusCarPicker> currentCar;
    int smashStatus = -1;
    float speedTurn = 3.0f;
    float angleX = 0.0f;
    bool _isAnimBlade = false;
    Ref<Image> bgRectangleUI;
    Ref<Label> textUI;
    glm::vec4 colorAvailable{0.9f, 0.3f, 0.2f, 1.0f};
    int levelSpeed = 0;

    void IncCantVehicles();
    float GetSpeed() const { return speedValues[static_cast<size_t>(levelSpeed)]; }
    int GetCantVehicles() const { return cantVehicles; }
    void SpawnVehicle();
    void UpdatePileCars();

    void Start() override;
    void Update() override;

private:
    void Lift();
};

}  // namespace wl
