#pragma once
// CashAnim: one flying cash icon of a cash effect. The effect's template places its icons around
// the effect's centre; each icon starts at the centre at scale 0, bursts out to its placed spot
// (0.5 s, out-back; scale to 2, out-elastic), waits, then flies 10 units above the centre while
// shrinking to 1.6 (0.4 s, in-back) and is gone. An icon with shouldDelay bursts out after 0.1 to
// 0.3 s instead of 1 to 1.5 s.
//
// It leaves its parent at creation (keeping its world place), so the effect object may go at once.

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace wl {

class CashAnim : public Component {
public:
    glm::vec3 targetIniPos{0.0f};
    glm::vec3 targetCenterPos{0.0f};
    bool shouldDelay = false;

    void Awake() override;
    void Start() override;

private:
    void FlyHome();
    float delay_ = 0.0f;
};

}  // namespace wl
