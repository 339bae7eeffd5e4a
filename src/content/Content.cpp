#include "content/Content.h"

#include "content/BootScene.h"
#include "content/LevelScenes.h"
#include "content/ServiceLinks.h"
#include "content/ui/HudTemplates.h"
#include "content/ui/UpgradeTemplates.h"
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
    LinkServices();
    world.scenes().Register("Boot", [settings](World& w) { BuildBootScene(w, settings); });
    RegisterLevelScenes(world, settings.assetsFolder.empty() ? std::filesystem::path() : settings.assetsFolder / "levels");
    RegisterUpgradeTemplates(world);
    RegisterHudTemplates(world);
}

}  // namespace wl
