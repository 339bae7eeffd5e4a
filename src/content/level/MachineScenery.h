#pragma once
// MachineScenery: the smasher and the destroyer as a level places them (LevelFile's "smasher" and
// "destroyer"): the machine with its moving parts, its pile of waiting wrecks, its status label,
// its unloading zone, and a painted path from the machine to its fixed upgrade pad.

namespace wl {

class World;
struct LevelPlacement;

void BuildSmasher(World& world, const LevelPlacement& placed);
void BuildDestroyer(World& world, const LevelPlacement& placed);

}  // namespace wl
