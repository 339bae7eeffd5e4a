#pragma once
// LevelEndLayout: the parts of a level scene that lead out of it: the map zone (hidden until the
// lot is clear, then a glowing pad with its sign) and the bonus entrance (a gate shown while a
// bonus is offered), where the level file places them.

namespace wl {

class World;
struct LevelFile;

void BuildLevelEnd(World& world, const LevelFile& level);

}  // namespace wl
