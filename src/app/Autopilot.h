#pragma once
// Autopilot: plays a level by itself through the joystick's own touch path, as a finger would
// (ScriptedInput: touch down, drag, up), for --autoplay. It runs as a world module, just before
// the input step of each frame.
//
// Its round: walk onto the forklift pad; drive to the nearest junk vehicle until the stack is full
// or the lot is empty; drive into the magnet machine's unloading zone and stand there until the
// stack is empty (stepping out and back in when a full machine stopped the unloading); then, while
// wrecks are left and a visit looks worth it, drive onto the upgrades pad and shop there
// (UpgradeShopper: free steps for videos, the cheapest steps the cash covers); again.
// In a bonus scene it plays the bonus run instead (BonusAutopilot).
// While an upgrade canvas covers the bottom of the screen its thumb lands above it.
// It plans its way on the level's navmesh (Navigation::FindPath), so it goes around machines and
// fences, and it gets itself unstuck when a wreck or a wall holds it.
//
// It knows only what a player sees: where things are (the player, the wrecks, the pad, the zone),
// which vehicle the player drives and how full its stack is (the stack on the forks).

#include "app/BonusAutopilot.h"
#include "app/UpgradeShopper.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldModule.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace wl {

class ScriptedInput;
class TriggerUpgrades;

class Autopilot : public WorldModule {
public:
    enum class Phase { WaitForLevel, WalkToPad, Collect, Unload, Upgrade, Done };

    Autopilot();
    ~Autopilot() override;

    Phase phase() const { return phase_; }
    /// The point it steers towards this frame (for the debug panel and tests), if any.
    std::optional<glm::vec3> waypoint() const { return waypoint_; }
    const UpgradeShopper& shopper() const { return shopper_; }

    void OnInput(World& world) override;
    void OnSceneLoaded(World& world, const std::string& sceneName) override;

private:
    void Steer(World& world, glm::vec3 from, glm::vec3 to, float dt);
    void Press(glm::vec2 direction);
    void Release();
    std::optional<glm::vec3> NearestCar(World& world, glm::vec3 from) const;
    glm::vec3 NextCorner(World& world, glm::vec3 from, glm::vec3 to, float dt);
    /// One frame of the visit to the upgrades pad; false once it is over.
    bool Upgrading(World& world, glm::vec3 at, float dt);
    /// An upgrade canvas is open (checked a few times a second).
    bool PanelOpen(World& world, float dt);
    /// One frame in a bonus scene (BonusAutopilot decides, this steers and taps).
    void PlayBonus(World& world, float dt);

    std::unique_ptr<ScriptedInput> script_;
    Phase phase_ = Phase::WaitForLevel;
    Phase loggedPhase_ = Phase::WaitForLevel;
    float settleFor_ = 0;
    std::optional<glm::vec3> waypoint_;
    bool fingerDown_ = false;
    glm::vec2 fingerAt_{0};
    glm::vec2 pressAt_{0};
    glm::vec2 downAt_{0};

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

    // The upgrades pad.
    UpgradeShopper shopper_;
    Ref<TriggerUpgrades> upgradesPad_;
    bool shopping_ = false;
    float upgradeFor_ = 0;  // time left to reach the pad
    bool panelOpen_ = false;
    float panelCheckIn_ = 0;

    BonusAutopilot bonus_;
};

}  // namespace wl
