#include "content/Content.h"

#include "content/BootScene.h"
#include "content/LevelScenes.h"
#include "content/StagingTools.h"
#include "content/bonus/BonusScene.h"
#include "content/level/LevelScene.h"
#include "content/level/WorkerScenery.h"
#include "content/ui/ChooserTemplates.h"
#include "content/ui/HudTemplates.h"
#include "content/ui/LevelEndTemplates.h"
#include "content/ui/PanelTemplates.h"
#include "content/ui/PopupTemplates.h"
#include "content/ui/ServiceTemplates.h"
#include "content/ui/UpgradeTemplates.h"
#include "core/GameController.h"
#include "platform/core/World.h"

#include <vector>

namespace wl {

void RegisterContent(World& world, const ContentSettings& settings) {
    world.scenes().Register("Boot", [settings](World& w) { BuildBootScene(w, settings); });
    const std::filesystem::path levelFolder = settings.assetsFolder.empty() ? std::filesystem::path() : settings.assetsFolder / "levels";
    const std::filesystem::path bonusFolder = settings.assetsFolder.empty() ? LevelFolder() : settings.assetsFolder / "levels";
    // Every level and bonus file is read and checked here, so a broken one stops the start.
    std::vector<std::filesystem::path> files = LevelScenePaths(levelFolder);
    for (const char* name : kBonusSceneNames) files.push_back(bonusFolder / (std::string(name) + ".json"));
    // The staging scenes are built on Level01's file: listed again, the shelf reads it once for both
    // when it is the same file as the level's.
    files.push_back(StagingLevelPath());
    LevelShelf shelf = LevelShelf::ReadAhead(std::move(files));
    std::vector<LotPlan> plans = RegisterLevelScenes(world, levelFolder, &shelf);
    RegisterBonusScenes(world, bonusFolder, &shelf);
    RegisterStagingTools(world, &shelf);
    RegisterUpgradeTemplates(world);
    RegisterHudTemplates(world);
    RegisterLevelEndTemplates(world, std::move(plans));
    RegisterChooserTemplates(world);
    RegisterPanelTemplates(world);
    RegisterPopupTemplates(world);
    RegisterServiceTemplates(world);
    RegisterWorkerTemplates(world);
}

}  // namespace wl
