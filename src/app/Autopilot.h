#pragma once
// Autopilot: plays a level by itself through the joystick's own touch path, as a finger would
// (ScriptedInput: touch down, drag, up), for --autoplay. It runs as a world module, just before
// the input step of each frame.
//
// Its round: walk onto the pad of the vehicle it wants and take it in the pad's popup
// (AutopilotVehicles.cpp); drive to a junk vehicle (one of the few nearest, kept until it is
// taken) until the stack is full, the lot is empty, or few enough are left for the shredder
// (with the shredder truck, stand still while a wreck is in the grinder); drive into the
// magnet machine's unloading zone and stand there until the stack is empty (stepping out and back
// in when a full machine stopped the unloading); then, while
// wrecks are left and a visit looks worth it, drive onto the upgrades pad and shop there
// (UpgradeShopper: free steps for videos, the cheapest steps the cash covers); again.
// Whenever its stack is empty and a hiring spot offers a worker it can take (the level's first,
// which is free, or a later one while a rewarded video is ready), it walks or drives onto the
// spot, taps the popup's button and waits for the video, then goes back to work.
// While an upgrade canvas covers the bottom of the screen its thumb lands above it. Whenever the
// HUD marks a claimable task it stops to claim it (TaskClaimer), and it takes the plain button
// of any popup over the level (PopupCloser).
// In a bonus scene it plays the bonus run instead (BonusAutopilot).
// It plans its way on the level's navmesh (Navigation::FindPath), so it goes around machines and
// fences, and it gets itself unstuck when a wreck or a wall holds it.
//
// Once the lot is clear and the map zone shows, it walks into the zone and taps the next level's
// play button on the map (or Next on the completion panel); see AutopilotLevelEnd.cpp.
//
// Its way of playing (Style: how many of the nearest wrecks it picks among, from how few wrecks
// the shredder takes over, how often it hires for a video) and every pick among them come from
// its own generator seeded with the run's seed, apart from the world's random: the same seed
// plays the same run (and replays it exactly), another seed plays another.
// A tap on something covered (a popup over a panel) is not made again and again: it walks on, or
// closes what is in the way; a held finger the joystick did not get is lifted and pressed again.
//
// It knows only what a player sees: where things are (the player, the wrecks, the pad, the zone),
// which vehicle the player drives and how full its stack is (the stack on the forks).

#include "app/FoundOfType.h"
#include "app/ObjectByName.h"
#include "app/PopupCloser.h"
#include "app/TaskClaimer.h"
#include "app/BonusAutopilot.h"
#include "app/UpgradeShopper.h"
#include "core/EventsManager.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldModule.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace wl {

class GameObject;
class PlayerCtrl;
class ScriptedInput;
class TriggerUpgrades;
class UIBonus;
class UIChooserBase;
class UIGetWorker;
class UIRefuelRV;
class WorkerTrigger;

class Autopilot : public WorldModule {
public:
    enum class Phase { WaitForLevel, WalkToPad, Collect, Unload, Upgrade, Hire, Done, LeaveLevel };

    /// `seed` is the run's: it draws this run's way of playing (Style) and its choices, so
    /// different seeds play differently and the same seed plays the same run again.
    explicit Autopilot(uint64_t seed = 1);
    ~Autopilot() override;

    Phase phase() const { return phase_; }
    /// The point it steers towards this frame (for the debug panel and tests), if any.
    std::optional<glm::vec3> waypoint() const { return waypoint_; }
    const UpgradeShopper& shopper() const { return shopper_; }
    const TaskClaimer& claimer() const { return claimer_; }

    void OnInput(World& world) override;
    void OnSceneLoaded(World& world, const std::string& sceneName) override;

private:
    void Steer(World& world, glm::vec3 from, glm::vec3 to, float dt);
    void Press(glm::vec2 direction);
    void Release();
    /// The wreck to go for: the one chosen before while it is there, else one of the nearest.
    std::optional<glm::vec3> NextCar(World& world, glm::vec3 from);
    glm::vec3 NextCorner(World& world, glm::vec3 from, glm::vec3 to, float dt);
    /// One frame of the visit to the upgrades pad; false once it is over.
    bool Upgrading(World& world, glm::vec3 at, float dt);
    /// An upgrade canvas is open (checked a few times a second).
    bool PanelOpen(World& world, float dt);
    /// The lot is clear and the map zone shows: time to move on to the next level.
    bool LevelCleared() const;
    /// One frame of leaving the level through the map zone and the map.
    void LeaveLevel(World& world, glm::vec3 at, float dt);
    /// On the way out, a bonus level on offer is taken: into its entrance and its panel's play
    /// button. True while that is what this frame does.
    bool EnterBonus(World& world, glm::vec3 at, float dt);
    /// Taps `button` if it shows and the finger is free; false otherwise.
    bool TapShown(World& world, const GameObject* button);

    // Vehicles (AutopilotVehicles.cpp).
    struct Load {
        int count = 0;
        bool full = false;
    };
    /// What the vehicle carries, as its stack shows it (nothing for walking and the shredder).
    static Load LoadOf(EventsManager::VehicleType vehicle);
    /// The vehicle to work with now: the shredder for the last few wrecks while it is unlocked and
    /// has fuel, else the big forklift once unlocked, else the forklift.
    static EventsManager::VehicleType WantedVehicle(World& world, int carsLeft, int shredderFrom);
    /// The consent screen of a first launch: agree, then play; true while it shows.
    bool AcceptConsent(World& world, float dt);
    /// Few enough wrecks are left for the shredder: the stack goes to the machine now.
    bool LeaveTheRestToTheShredder(World& world, EventsManager::VehicleType current, int onStack) const;
    /// One frame of walking onto the wanted vehicle's pad and taking it in its popup.
    void TakeVehicle(World& world, glm::vec3 at, float dt);
    /// Driving the shredder truck with a wreck in its grinder.
    static bool Grinding(const PlayerCtrl& player);
    /// Closes a bonus offer or a vehicle popup the walk led into; true while one is in the way.
    bool PopupInTheWay(World& world, float dt);
    /// Answers a dry shredder's refuel offer; true while it shows and no panel covers it.
    bool RefuelOffered(World& world, float dt);
    /// Its video while one is ready and none was asked for on this offer, else its dismissal.
    void TapRefuelOffer(World& world, UIRefuelRV& offer);

    /// A hiring spot offering a worker the autopilot can take now, if any.
    WorkerTrigger* HireOnOffer(World& world) const;
    /// Whether this offer is taken: the free first worker always, later ones as the style says.
    bool TakesTheHire(World& world);
    /// One frame of a hire; false once it is over.
    bool Hiring(World& world, glm::vec3 at, float dt);

    /// One frame in a bonus scene (BonusAutopilot decides, this steers and taps).
    void PlayBonus(World& world, float dt);

    /// How this run plays, drawn once from its seed.
    struct Style {
        int carSpread = 0;            // goes for one of the carSpread + 1 nearest wrecks
        int shredderFrom = 6;         // the shredder takes the last this many wrecks
        float videoHireChance = 1.0f; // share of the video hires it takes
        static Style Draw(Random& random);
    };

    Random choices_;
    Style style_;
    Ref<GameObject> carTarget_;
    float chaseFor_ = 0;            // time spent collecting towards carTarget_
    Ref<GameObject> passedOver_;    // a wreck chased too long, left out of the next choice
    std::vector<std::pair<float, GameObject*>> nearCars_;  // NextCar's candidates, kept for their room
    std::unique_ptr<ScriptedInput> script_;
    Phase phase_ = Phase::WaitForLevel;
    Phase loggedPhase_ = Phase::WaitForLevel;
    float settleFor_ = 0;
    std::optional<glm::vec3> waypoint_;
    bool fingerDown_ = false;
    glm::vec2 fingerAt_{0};
    glm::vec2 pressAt_{0};
    glm::vec2 downAt_{0};
    float unheardFor_ = 0;
    float consentWait_ = 0;  // how long the held finger has not been the joystick's

    // The planned way to the current target, re-planned when the target moves or time passes.
    std::vector<glm::vec3> path_;
    glm::vec3 pathTarget_{0};
    float replanIn_ = 0;

    // Getting unstuck: progress is checked every second; a stuck player backs off sideways.
    glm::vec3 lastCheckPosition_{0};
    float checkIn_ = 1.0f;
    float unstickFor_ = 0;
    glm::vec2 unstickDirection_{0};
    int unstickSide_ = 1;

    // Standing in the unloading zone: how long the stack has kept its count.
    int lastStack_ = -1;
    float standingFor_ = 0;
    float stepOutFor_ = 0;
    glm::vec3 stepOutOffset_{0};

    TaskClaimer claimer_;
    PopupCloser popups_;

    // The upgrades pad.
    UpgradeShopper shopper_;
    ObjectByName named_;  // the pads and the unloading zone
    // The popups looked for every frame.
    FoundOfType<UIBonus> bonusPanel_;
    FoundOfType<UIChooserBase> vehiclePopup_;
    FoundOfType<UIGetWorker> workerPopup_;
    FoundOfType<UIRefuelRV> refuelOffer_;
    Ref<TriggerUpgrades> upgradesPad_;
    bool shopping_ = false;
    float upgradeFor_ = 0;  // time left to reach the pad
    bool panelOpen_ = false;
    float panelCheckIn_ = 0;

    // Leaving the level: how long the map or panel has been open, and the taps already made.
    float leaveWait_ = 0;
    float bonusWait_ = 0;  // how long the bonus panel has been open
    bool leaveTapped_ = false;
    float reenterFor_ = 0;

    // Vehicles: the one wanted, and how long its popup has been open.
    EventsManager::VehicleType wanted_ = EventsManager::VehicleType::ForkLift;
    float popupFor_ = 0;
    float popupCloseIn_ = 0;
    Ref<UIRefuelRV> refuelTried_;  // the refuel offer whose video was asked for
    bool refuelCovered_ = false;   // another panel lay over it at the last look

    // Hiring a worker.
    Ref<WorkerTrigger> hireSpot_;
    float hireFor_ = 0;       // time left for the whole hire
    float hireStepOut_ = 0;   // walking out of the spot, to come back in for a fresh popup
    float hireVideoFor_ = 0;  // waiting for the video after a tap
    bool hireTapped_ = false;
    double hireAgainAt_ = 0;  // game time before which no hire is tried (one was given up)

    BonusAutopilot bonus_;
};

}  // namespace wl
