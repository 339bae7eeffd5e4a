#pragma once
// BonusMachineSmasher: the forklift run's press. Delivered vehicles queue (colour and type); the
// press takes the most recently delivered one, closes its plates on it through the vehicle's three
// damage stages, drops it from the queue and opens again: idle (-1) -> pressing (0) -> opening (1)
// -> idle, the next vehicle on the frame after. It pays no cash; receiving a vehicle takes it off
// the bonus lot counter. A pile beside it shows the vehicles waiting.
//
// Scene-given: carSmash (template of the pressed vehicle, a BonusCarPicker), the plates, pistons
// and their rest and closed positions and scales, the sparks, pileOfCars, bgRectangleUI, textUI,
// colorAvailable.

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

class BonusMachineSmasher : public Component {
public:
    static inline Ref<BonusMachineSmasher> Instance;
    static constexpr std::array<float, 11> speedValues{1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f,
                                                       2.2f, 2.4f, 2.6f, 2.8f, 3.0f};

    int cantVehicles = 0;
    std::vector<int> vehicleColors;
    std::vector<CarType> vehicleTypes;
    std::string carSmash;
    Ref<GameObject> smashLeft, smashRight;
    glm::vec3 posIniSmashLeft{0}, posIniSmashRight{0}, posEndSmashLeft{0}, posEndSmashRight{0};
    Ref<ParticleEffect> fxSparksLeft, fxSparksRight;
    Ref<GameObject> canhoLeft, canhoRight;
    glm::vec3 posIniCanhoLeft{0}, posIniCanhoRight{0}, posEndCanhoLeft{0}, posEndCanhoRight{0};
    glm::vec3 scaleIniCanho{1}, scaleEndCanho{1};
    Ref<GameObject> pileOfCars;
    std::vector<Ref<GameObject>> pileCarsList;
    Ref<BonusCarPicker> currentCar;
    int smashStatus = -1;
    Ref<Image> bgRectangleUI;
    Ref<Label> textUI;
    glm::vec4 colorAvailable{0.2f, 0.6f, 0.9f, 1.0f};
    int levelSpeed = 0;

    /// One vehicle delivered: counted here, taken off the lot, light pulse, pile refreshed. The
    /// caller then appends its colour and type.
    void IncCantVehicles();
    float GetSpeed() const { return speedValues[static_cast<size_t>(levelSpeed)]; }
    int GetCantVehicles() const { return cantVehicles; }
    void SpawnVehicle();
    void UpdatePileCars();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MoveParts(float f, bool closing);
};

}  // namespace wl
