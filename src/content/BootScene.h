#pragma once
// The boot scene: the long-lived services under the "GameRes" container (they mark themselves to
// survive scene loads; Splash moves them to the top level after 1 s), a spinner, and Splash.

#include <string>

namespace wl {

class World;

void BuildBootScene(World& world, const std::string& startScene);

}  // namespace wl
