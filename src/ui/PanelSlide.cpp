/*
 * Tweens a container's height while keeping its x, and hands the callback to the tween's
 * completion.
 */
#include "ui/PanelSlide.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace wl {

void SlideOut(Tweens& tweens, RectTransform* container, float height, float seconds, std::function<void()> done) {
    if (!container) {
        done();
        return;
    }
    // This has to come before the new tween is made, or it would cancel that one and its callback
    // too.
    tweens.Cancel(container->gameObject());
    TweenAnchoredPosition(tweens, *container, {container->anchoredPosition().x, height}, seconds)
        .SetEase(Ease::InBack)
        .OnComplete(std::move(done));
}

}  // namespace wl
