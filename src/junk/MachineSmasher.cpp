/*
 * Presses queued vehicles flat, one at a time, between two plates with a ram on each side. Update
 * spawns a display car when the machine is idle and vehicles wait, then calls Press every frame
 * until the car reports that it is done, and Open until the plates are back. Only then is the
 * machine idle again and free for the next car. Queue, speed and pay come from ProcessingMachine,
 * set up with the tables passed by the constructor.
 */
#include "junk/MachineSmasher.h"

#include "junk/CarPicker.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>

namespace wl {
namespace {

// The top level is the last index of the value table, so adding a speed there also adds a level,
// which then needs a price.
constexpr UpgradeTrack kSpeedTrack{{.key = "machineSmasherSpeed",
                                    .top = static_cast<int>(MachineSmasher::speedValues.size()) - 1,
                                    .prices = MachineSmasher::speedPrices,
                                    .nextText = "Increase speed process by 10%",
                                    .fullText = "Full speed"}};
constexpr UpgradeTrack kEarningsTrack{{.key = "machineSmasherEarnings",
                                       .top = static_cast<int>(MachineSmasher::earningsValues.size()) - 1,
                                       .prices = MachineSmasher::earningsPrices,
                                       .nextText = "Increase pay to ${0} per vehicle",
                                       .shownValues = MachineSmasher::earningsValues,
                                       .fullText = "Full earnings"}};

// The press counts as open again once the left plate is back past this share of its open z.
constexpr float kOpenShare = 95.0f;

}  // namespace

MachineSmasher::MachineSmasher()
    : ProcessingMachine({EventsManager::TriggerMachineType::Smasher, kSpeedTrack, kEarningsTrack, speedValues,
                         earningsValues, bonusValues[0]}) {}

void MachineSmasher::Awake() {
    Instance = this;
    ProcessingMachine::Awake();
}

void MachineSmasher::Start() {
    StartQueue();
}

void MachineSmasher::Update() {
    if (Label* label = textUI.Get())
        labelText_.Show(*label, [&] { return fmt::format("VEHICLES\n{0}", cantVehicles); }, cantVehicles);
    if (Image* background = bgRectangleUI.Get()) background->color = colorAvailable;

    const float dt = world().time().deltaTime();
    if (smashStatus == -1 && cantVehicles > 0) {
        SpawnCar(kCarPosition, kCarScale, kCarEuler);
        // The car is pressed from this same frame on, as the state tests follow below.
        smashStatus = 0;
    }
    if (smashStatus == 0) Press(dt);
    if (smashStatus == 1) Open(dt);
}

// The car decides when pressing ends, not the position of the plates.
void MachineSmasher::Press(float dt) {
    // Half the rate of Open: at a speed of 2 and a frame of 0.02 s the step is 0.02 here and 0.04
    // there. The clamp stops a long frame from overshooting.
    const float t = std::clamp(dt * 0.5f * GetSpeed(), 0.0f, 1.0f);
    PlaySparks(fxSparksLeft.Get(), fxSparksRight.Get(), true);
    MoveLocalToward(smashLeft.Get(), posEndSmashLeft, t);
    MoveLocalToward(smashRight.Get(), posEndSmashRight, t);
    MoveLocalToward(canhoLeft.Get(), posEndCanhoLeft, t);
    MoveLocalToward(canhoRight.Get(), posEndCanhoRight, t);
    ScaleToward(canhoLeft.Get(), scaleEndCanho, t);
    ScaleToward(canhoRight.Get(), scaleEndCanho, t);
    // A display car that could not be shown (or vanished) counts as finished at once.
    CarPicker* car = currentCar.Get();
    if (car && !car->Smashing(t)) return;
    PlaySparks(fxSparksLeft.Get(), fxSparksRight.Get(), false);
    FinishCar();
    // Set after FinishCar, so that state 1 holds whatever that call leaves behind, and Open begins
    // in this frame.
    smashStatus = 1;
}

void MachineSmasher::Open(float dt) {
    const float t = std::clamp(dt * GetSpeed(), 0.0f, 1.0f);
    MoveLocalToward(smashLeft.Get(), posIniSmashLeft, t);
    MoveLocalToward(smashRight.Get(), posIniSmashRight, t);
    MoveLocalToward(canhoLeft.Get(), posIniCanhoLeft, t);
    MoveLocalToward(canhoRight.Get(), posIniCanhoRight, t);
    ScaleToward(canhoLeft.Get(), scaleIniCanho, t);
    ScaleToward(canhoRight.Get(), scaleIniCanho, t);
    // Without a left plate (or one whose open z is 0) there is nothing to wait for.
    const GameObject* left = smashLeft.Get();
    // With an open z of 2, a plate at 1.8 gives 90 and keeps opening, while one at 1.95 gives 97.5
    // and ends the wait. Only the left plate is measured; the others move by the same t.
    if (left && posIniSmashLeft.z != 0.0f &&
        left->transform().localPosition().z * 100.0f / posIniSmashLeft.z <= kOpenShare)
        return;
    // Sets each part exactly on its open position, so that the remaining gap does not add up from
    // car to car.
    for (auto [part, open] :
         {std::pair{smashLeft.Get(), posIniSmashLeft}, std::pair{smashRight.Get(), posIniSmashRight},
          std::pair{canhoLeft.Get(), posIniCanhoLeft}, std::pair{canhoRight.Get(), posIniCanhoRight}}) {
        if (part) part->transform().SetLocalPosition(open);
    }
    // The rams were also scaled by Press, so their scale needs the same exact reset.
    for (GameObject* ram : {canhoLeft.Get(), canhoRight.Get()}) {
        if (ram) ram->transform().SetLocalScale(scaleIniCanho);
    }
    smashStatus = -1;
}

}  // namespace wl
