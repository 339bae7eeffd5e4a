#include "content/Content.h"

#include "content/BootScene.h"
#include "content/LevelScenes.h"
#include "content/ui/HudTemplates.h"
#include "content/ui/UpgradeTemplates.h"
#include "platform/core/World.h"

namespace wl {

void RegisterContent(World& world, const ContentSettings& settings) {
    world.scenes().Register("Boot", [settings](World& w) { BuildBootScene(w, settings); });
    RegisterLevelScenes(world, settings.assetsFolder.empty() ? std::filesystem::path() : settings.assetsFolder / "levels");
    RegisterUpgradeTemplates(world);
    RegisterHudTemplates(world);
}

}  // namespace wl
