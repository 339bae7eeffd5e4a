#pragma once
// FallWatch: "has this vehicle fallen below the height where it counts as lost?" (one height per
// watch), asked by every vehicle every frame. A vehicle lying still (most of a lot, most frames)
// is where it was: while its world placement has not been worked out anew since it was last seen
// above, it is above still, and its placement (kept apart from its transform for children) need
// not be read. One found below is looked at afresh each time, so whatever the caller does about
// it is done as often as before.

#include "platform/core/Transform.h"

#include <cstdint>

namespace wl {

class FallWatch {
public:
    explicit FallWatch(float height) : height_(height) {}

    bool Below(const Transform& transform) {
        const uint32_t placed = transform.worldVersion();
        if (seenAbove_ && placed == seenAboveAt_) return false;
        if (transform.position().y < height_) return true;
        seenAbove_ = true;
        seenAboveAt_ = placed;
        return false;
    }

private:
    float height_;
    bool seenAbove_ = false;
    uint32_t seenAboveAt_ = 0;  // the placement version it was last seen above at
};

}  // namespace wl
