#pragma once
// The eight level scenes, registered under their names in rotation order. Until a level has its
// own layout it is a bare scene holding its game controller, so the rotation, the cash and the
// save record already work.

namespace wl {

class World;

void RegisterLevelScenes(World& world);
/// A level scene with nothing but its game controller (and a main camera).
void BuildPlaceholderLevel(World& world);

}  // namespace wl
