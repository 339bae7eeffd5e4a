#pragma once
// WorldChecksum: a 64-bit digest of what a run's world is at the end of a frame: the scene, every
// live object's name, activity and placement (bit for bit), and the game's money, level and lot.
// Two runs with equal inputs give equal digests frame for frame; the first frame where they differ
// is where a replay left its recording.

#include <cstdint>

namespace wl {

class World;

uint64_t WorldChecksum(const World& world);

}  // namespace wl
