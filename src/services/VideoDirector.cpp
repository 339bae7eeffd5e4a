/*
 * Polls the space bar once a frame and sets the listed objects active or inactive from one flag,
 * flipped after each press.
 */
#include "services/VideoDirector.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace wl {

void VideoDirector::Update() {
    const Input* input = Input::Of(world());
    if (!input || !input->GetKeyDown(Key::Space)) return;
    for (const Ref<GameObject>& object : objects) {
        if (GameObject* shown = object.Get()) shown->SetActive(!_isPushed);
    }
    _isPushed = !_isPushed;
}

}  // namespace wl
