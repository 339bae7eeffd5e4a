#pragma once
// The links from the game's lower layers (CoreLinks) to the boot scene's advert manager and sound
// player, filled in one place. Each link goes through the service's Instance at the time of the
// call, so it does nothing while that service does not exist (the sound switch then reads on).

namespace wl {

void LinkServices();

}  // namespace wl
