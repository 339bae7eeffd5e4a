#pragma once
// TruckShake: a parked vehicle's idle pulse: its scale swells by 1 % over 0.25 s and back, for
// ever, around the rest scale it has when it starts.

#include "platform/core/Component.h"

namespace wl {

class TruckShake : public Component {
public:
    void Start() override;
};

}  // namespace wl
