/*
 * Awake removes the hint if the stored flag is 1; otherwise Update waits for a touch, and tapped_
 * keeps TapPlay from running twice should an update follow Destroy.
 */
#include "ui/UIControllers.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace wl {

void UIControllers::Awake() {
    if (world().preferences().GetInt(kSeenKey, 0) == 1) {
        tapped_ = true;
        world().Destroy(gameObject());
    }
}

void UIControllers::Update() {
    if (tapped_) return;
    const Input* input = Input::Of(world());
    if (input && input->touchCount() > 0) TapPlay();
}

void UIControllers::TapPlay() {
    tapped_ = true;
    world().preferences().SetInt(kSeenKey, 1);
    world().Destroy(gameObject());
}

}  // namespace wl
