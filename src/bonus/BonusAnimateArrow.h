#pragma once
// BonusAnimateArrow: a pointer that bobs: at start its `icon` swings to local z -35 over 2 s with
// an out-back curve, back and forth for ever.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class BonusAnimateArrow : public Component {
public:
    static constexpr float kSwingZ = -35.0f;

    Ref<GameObject> icon;

    void Start() override;
};

}  // namespace wl
