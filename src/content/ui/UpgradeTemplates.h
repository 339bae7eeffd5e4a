#pragma once
// UpgradeTemplates: the upgrade pads and panels, laid out for the 1080 x 1920 portrait canvas.
//   "UI/CanvasUpgrades"             the upgrades pad's canvas: four tabs (the forklift tab also
//                                   holds the big forklift's items) sliding up from the bottom
//   "UI/MachineCrusher"             the smasher's canvas
//   "UI/MachineShatter"             the destroyer's canvas
//   "Scenario/UpgradesPad"          the level's upgrades pad (the level places it)
//   "Scenario/UpgradeZoneSmasher"   the smasher's and the destroyer's upgrade pads (they move to
//   "Scenario/UpgradeZoneShatter"   their fixed places themselves)
//
// Buttons and pips switch looks by sprite name; each look name has its own colour (SpriteTint).

namespace wl {

class World;

inline constexpr const char* kCanvasUpgradesTemplate = "UI/CanvasUpgrades";
inline constexpr const char* kMachineCrusherTemplate = "UI/MachineCrusher";
inline constexpr const char* kMachineShatterTemplate = "UI/MachineShatter";
inline constexpr const char* kUpgradesPadTemplate = "Scenario/UpgradesPad";

void RegisterUpgradeTemplates(World& world);

}  // namespace wl
