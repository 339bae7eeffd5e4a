#pragma once
// StagingTools: scenes for recording play and for looking at the level's panels, built on the
// Level01 layout (so the boot services, the player, the HUD and the lot are all there):
//   "StagingTools"     the level with the recording tools beside the player's start: a pile of
//                      cash models (VideoCashController), an unlock zone (VideoUnlocker), two
//                      seats with an upgraded forklift (VideoFakeTakeVehicle, capacity 15 and 20)
//                      and a set of banners the space bar shows and hides (VideoDirector)
//   "StagingTasks"     the level with its tasks panel open
//   "StagingSettings"  the level with its settings panel open
//   "StagingConsent"   the level under the consent screen (no scene of the game places it yet)
// The debug panel's "StagingTools" command loads the first.

#include <filesystem>
#include <string_view>

namespace wl {

class LevelShelf;
class World;

/// The layout file the staging scenes are built on.
std::filesystem::path StagingLevelPath();
/// Reads that file from `shelf` when one is given (a start reads it ahead with the levels').
void RegisterStagingTools(World& world, LevelShelf* shelf = nullptr);

}  // namespace wl
