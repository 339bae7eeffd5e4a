#include "core/BasicScalePunch.h"

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace wl {

void BasicScalePunch::Start() { PulseAfter(iniDelay); }

void BasicScalePunch::PulseAfter(float seconds) {
    // With no delay the next pulse follows at once, so a cycle lasts exactly its 1.2 s.
    if (seconds > 0) {
        Invoke(seconds, [this] { Pulse(); }, "Pulse");
    } else {
        Pulse();
    }
}

void BasicScalePunch::Pulse() {
    const glm::vec3 scale = transform().localScale();
    Tweens& tweens = world().tweens();
    tweens.Scale(gameObject(), scale * 0.8f, 0.4f).SetEase(Ease::InBack).OnComplete([this, scale] {
        world().tweens().Scale(gameObject(), scale, 0.8f).SetEase(Ease::OutElastic).OnComplete([this] { PulseAfter(endDelay); });
    });
}

}  // namespace wl
