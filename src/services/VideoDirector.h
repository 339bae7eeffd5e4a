#pragma once
// VideoDirector: a staging key for recording play: each press of the space bar shows a set of
// objects, the next hides them again (the first press shows).
//
// Scene-given: objects.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace wl {

class GameObject;

class VideoDirector : public Component {
public:
    std::vector<Ref<GameObject>> objects;
    bool _isPushed = false;

    void Update() override;
};

}  // namespace wl
