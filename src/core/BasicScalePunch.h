#pragma once
// BasicScalePunch: a scale pulse that repeats for as long as its object lives. After `iniDelay`
// the object shrinks to 0.8 of its scale over 0.4 s (ease-in-back), springs back over 0.8 s
// (ease-out-elastic), waits `endDelay` and pulses again.

#include "platform/core/Component.h"

namespace wl {

class BasicScalePunch : public Component {
public:
    float iniDelay = 0.0f;
    float endDelay = 0.0f;

    void Start() override;

private:
    void Pulse();
    void PulseAfter(float seconds);
};

}  // namespace wl
