#pragma once
// MachineSmasher: two plates close in from the sides, pushed by two rams, and press each delivered
// vehicle flat. No capacity and no lock: the vehicles (and the workers) deliver without asking.
// Queue, pay on arrival, pile and upgrades: ProcessingMachine.h.
//
// Every frame: the label ("VEHICLES\n{0}" on colorAvailable) and one state machine (smashStatus):
//   -1 idle -> 0 pressing -> 1 opening -> -1
// Idle with vehicles queued: the display car appears in the press and pressing starts that frame.
// Pressing, t = dt x 0.5 x speed: plates, rams and the rams' scales move the fraction t towards
// closed while the car is squeezed (CarPicker::Smashing); the finished car leaves the queue and
// opening starts that frame. Opening, t = dt x speed (twice as fast): back towards open until the
// left plate's z is past 95 % of its open z, then everything snaps open.
//
// Scene-given (set before Awake), besides ProcessingMachine's: smashLeft, smashRight (plates) with
// their open and closed local positions, canhoLeft, canhoRight (rams) with theirs and their
// retracted and extended scales, fxSparksLeft, fxSparksRight.

#include "core/LabelText.h"
#include "junk/ProcessingMachine.h"

#include <array>

namespace wl {

class ParticleEffect;

class MachineSmasher : public ProcessingMachine {
public:
    static inline Ref<MachineSmasher> Instance;

    Ref<GameObject> smashLeft;
    Ref<GameObject> smashRight;
    glm::vec3 posIniSmashLeft{0};
    glm::vec3 posIniSmashRight{0};
    glm::vec3 posEndSmashLeft{0};
    glm::vec3 posEndSmashRight{0};
    Ref<ParticleEffect> fxSparksLeft;
    Ref<ParticleEffect> fxSparksRight;
    Ref<GameObject> canhoLeft;
    Ref<GameObject> canhoRight;
    glm::vec3 posIniCanhoLeft{0};
    glm::vec3 posIniCanhoRight{0};
    glm::vec3 posEndCanhoLeft{0};
    glm::vec3 posEndCanhoRight{0};
    glm::vec3 scaleIniCanho{1};
    glm::vec3 scaleEndCanho{1};

    static constexpr std::array<float, 11> speedValues{1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f,
                                                       2.2f, 2.4f, 2.6f, 2.8f, 3.0f};
    static constexpr std::array<int, 21> earningsValues{2,  3,  4,  5,  6,  8,  10, 12, 14, 16, 18,
                                                        20, 22, 24, 26, 28, 30, 32, 34, 36, 40};
    static constexpr std::array<int, 11> bonusValues{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    /// The price of level i is element i.
    static constexpr std::array<int, 11> speedPrices{0, 20, 50, 100, 250, 500, 1000, 1500, 2000, 2500, 3000};
    static constexpr std::array<int, 21> earningsPrices{
        0, 15, 30, 50, 100, 200, 400, 600, 800, 1000, 1200, 1600, 2000, 2400, 2800, 3200, 3600, 4000, 4500, 5000, 6000};
    /// Where the display car lies in the press, in the machine's space.
    static constexpr glm::vec3 kCarPosition{0.131f, 1.385f, -0.547f};
    static constexpr glm::vec3 kCarScale{0.4875f};
    static constexpr glm::vec3 kCarEuler{-1.776f, -83.675f, 0.837f};

    MachineSmasher();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Press(float dt);
    void Open(float dt);

    LabelText<int> labelText_;
};

}  // namespace wl
