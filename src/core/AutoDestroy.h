#pragma once
// AutoDestroy: removes its own object `delay` seconds after it starts.

#include "platform/core/Component.h"

namespace wl {

class AutoDestroy : public Component {
public:
    float delay = 1.0f;

    void Start() override;
};

}  // namespace wl
