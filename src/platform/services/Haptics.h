#pragma once
// Haptics: short vibration pulses behind an on/off switch. While off, a pulse does nothing at all
// (not counted, no listener called). Listeners hear every pulse that is sent; the window front end
// turns them into a small screen shake. Register an implementation under this interface:
// world.AddModule<Haptics>(std::make_unique<SimulatedHaptics>()).

#include "platform/core/WorldModule.h"

#include <cstdint>
#include <functional>

namespace wl {

enum class HapticPulse { Light, Medium };

class Haptics : public WorldModule {
public:
    using ListenerId = uint32_t;
    using Listener = std::function<void(HapticPulse)>;

    static Haptics* Current();

    virtual void Pulse(HapticPulse pulse) = 0;
    void LightImpact() { Pulse(HapticPulse::Light); }
    void MediumImpact() { Pulse(HapticPulse::Medium); }

    virtual void SetEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    /// Pulses sent (while on) since the start.
    virtual int pulseCount(HapticPulse pulse) const = 0;

    virtual ListenerId AddListener(Listener listener) = 0;
    virtual void RemoveListener(ListenerId id) = 0;
};

}  // namespace wl
