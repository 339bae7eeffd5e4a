#pragma once
// The boot scene: the long-lived services under the "GameRes" container (they mark themselves to
// survive scene loads; Splash moves them to the top level after 1 s), a spinner, and Splash.
// The sound player's object carries its two channels: two audio sources, in channel order.

namespace wl {

class World;
struct ContentSettings;

void BuildBootScene(World& world, const ContentSettings& settings);

}  // namespace wl
