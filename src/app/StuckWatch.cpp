#include "app/StuckWatch.h"

#include "app/PlayTally.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace wl {

void StuckWatch::OnEndOfFrame(World& world) {
    if (stuck_) return;
    const double now = world.time().time();
    // A bonus level played is progress too: waiting out a run of unfilled adverts to open one and
    // then playing it can take most of the limit, and the run goes on after it.
    const int progress =
        tally_.vehiclesDelivered() + tally_.upgradesBought() + tally_.levelsCompleted() + tally_.bonusPlayed();
    if (progress != progressSeen_) {
        progressSeen_ = progress;
        progressTime_ = now;
        return;
    }
    if (now - progressTime_ < limitSeconds_) return;
    stuck_ = true;
    Log::Error("autoplay: nothing delivered, bought or completed for {:.0f} s of game time (since {:.1f} s in scene '{}'); "
               "the run cannot go on",
               limitSeconds_, progressTime_, world.sceneName());
}

}  // namespace wl
