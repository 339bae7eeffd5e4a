#include "content/Content.h"

#include "content/BootScene.h"
#include "content/LevelScenes.h"
#include "core/CoreLinks.h"
#include "platform/core/World.h"
#include "platform/services/Haptics.h"

namespace wl {

namespace {

// Haptic pulses are a platform service: the links only pass them on to the world's motor.
void LinkHaptics() {
    CoreLinks::hapticLight = [] {
        if (Haptics* haptics = Haptics::Current()) haptics->LightImpact();
    };
    CoreLinks::hapticMedium = [] {
        if (Haptics* haptics = Haptics::Current()) haptics->MediumImpact();
    };
    CoreLinks::setHapticsOn = [](bool on) {
        if (Haptics* haptics = Haptics::Current()) haptics->SetEnabled(on);
    };
}

}  // namespace

void RegisterContent(World& world, const ContentSettings& settings) {
    LinkHaptics();
    world.scenes().Register("Boot", [startScene = settings.startScene](World& w) { BuildBootScene(w, startScene); });
    RegisterLevelScenes(world);
}

}  // namespace wl
