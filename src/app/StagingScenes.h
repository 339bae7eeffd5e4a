#pragma once
// StagingScenes: small scenes for looking at the front end on its own. "Staging" shows a few
// coloured boxes on the ground with a label (the window smoke test checks its pixels);
// "StagingBench" is 2 000 boxes for measuring the renderer (--bench).

#include <string_view>

namespace wl {

class SceneRegistry;

void RegisterStagingScenes(SceneRegistry& scenes);
/// True for the names RegisterStagingScenes adds.
bool IsStagingScene(std::string_view name);

}  // namespace wl
