#pragma once
// MachineLooks: the magnet machine. A gantry over a steel bed holds the magnet on a trolley; the
// two rollers turn in front of the bed; the pile of waiting wrecks grows beside it. The machine
// faces +Z (its unloading zone lies in front); the car comes in on the bed at the front, the magnet
// lifts it over the rollers and drops it between them.

#include "platform/anim/ParticleEffect.h"
#include "platform/scene/Mesh.h"

namespace wl {

class MachineLooks {
public:
    static Mesh Frame();
    static Mesh Magnet();
    /// A roller lying along Z (it turns about its local Z axis).
    static Mesh Roller();
    /// One flattened wreck of the pile; `shade` varies the grey from wreck to wreck.
    static Mesh PileCar(int shade);
    /// The green light of the unlocked machine and the padlock of the locked one.
    static Mesh UnlockedLamp();
    static Mesh Padlock();
    static ParticleEffectDef Sparks();

    // Placement points, in the machine's space.
    static constexpr glm::vec3 kSpawnPoint{0, 0.35f, 3.2f};
    static constexpr glm::vec3 kMagnetHome{0, 5.2f, 3.2f};
    static constexpr glm::vec3 kMagnetOverRollers{0, 5.2f, -0.2f};
    /// The hold point under the magnet, in the magnet's space.
    static constexpr glm::vec3 kHoldPoint{0, -1.4f, 0};
    /// Between the rollers: 2.28 up, where the crushing progress starts at 100.
    static constexpr glm::vec3 kRollerPoint{0, 2.28f, -0.2f};
    static constexpr float kRollerHeight = 1.65f;
    static constexpr float kRollerHalfGap = 1.0f;
};

}  // namespace wl
