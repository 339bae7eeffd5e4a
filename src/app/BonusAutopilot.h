#pragma once
// BonusAutopilot: what the autopilot does in a bonus scene; Autopilot steers where it says and
// taps what it says, through the same touch path as a finger.
//
// Forklift run: walk onto the station; collect the nearest wreck until the forks are full or the
// yard is empty; unload in the nearer machine zone and stand there until the forks are empty;
// take the station again whenever it offers a bigger forklift and the forks are empty. If the
// yard stops emptying for a long while (a wreck out of reach), the finish button ends the run.
// Bulldozer run: walk onto the station, then push wrecks into the pit until the fuel runs out:
// go round behind the wreck nearest the pit, then drive through it towards the pit.
// Both: collect every bonus-cash popup, and tap Next on the completion screen. Wrecks the navmesh
// cannot reach (knocked over a fence) are left alone.
//
// It knows what a player sees: positions, the stack on the forks, the station's sign, the buttons.

#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace wl {

class BonusAForkliftChooser;
class BonusBBulldozerChooser;
class BonusCarPicker;
class GameObject;
class World;

class BonusAutopilot {
public:
    struct Move {
        std::optional<glm::vec3> target;  ///< where to drive this frame; none: let go of the stick
        std::optional<glm::vec2> tap;     ///< a button to tap (screen pixels)
    };

    /// A bonus scene is loaded.
    static bool InBonus();
    /// This frame's move, for a player at `at`.
    Move Next(World& world, glm::vec3 at, float dt);
    /// A new scene: forget the plan.
    void Reset();

private:
    Move ForkLift(World& world, glm::vec3 at, float dt);
    Move Bulldozer(World& world, glm::vec3 at, float dt);
    std::optional<glm::vec2> ButtonToTap(World& world, float dt);
    template <typename Cost>
    std::optional<glm::vec3> BestCar(World& world, Cost cost);
    bool Reachable(World& world, glm::vec3 to) const;
    /// Finds the scene's stations and machine zones, once.
    void LookAround(World& world);

    bool lookedAround_ = false;
    Ref<BonusAForkliftChooser> forkLiftStation_;
    Ref<BonusBBulldozerChooser> bulldozerStation_;
    std::vector<Ref<GameObject>> zones_;
    std::vector<Ref<BonusCarPicker>> unreachable_;
    Ref<BonusCarPicker> checked_;  // the last wreck found reachable

    enum class Push { Approach, Drive };
    Push push_ = Push::Approach;
    std::optional<glm::vec3> pushed_;  // the wreck being pushed (where it was last seen)
    float pushFor_ = 0;
    bool unloading_ = false;
    int lastOnForks_ = -1;
    float standingFor_ = 0;
    float stepOutFor_ = 0;
    int lastLot_ = -1;
    float stalledFor_ = 0;
    float tapCheckIn_ = 0;
    std::optional<glm::vec2> pendingTap_;
    bool covered_ = false;  // a popup or the completion screen is open
};

}  // namespace wl
