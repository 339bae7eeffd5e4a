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

#include <optional>
#include <string>
#include <vector>

namespace wl {
namespace {

// The level scenes' lots for the level map, in rotation order. The files were checked already (a
// broken one stopped the start); from a scene without a file on, the map shows plain pictures.
std::vector<LotPlan> LevelPlans(const std::filesystem::path& folder) {
    std::vector<LotPlan> plans;
    for (const std::string& name : GameController::levelNames) {
        std::string error;
        const std::optional<LevelFile> level = LevelFile::Read(folder / (name + ".json"), error);
        if (!level) break;
        plans.emplace_back(*level);
    }
    return plans;
}

}  // namespace

void RegisterContent(World& world, const ContentSettings& settings) {
    world.scenes().Register("Boot", [settings](World& w) { BuildBootScene(w, settings); });
    RegisterLevelScenes(world, settings.assetsFolder.empty() ? std::filesystem::path() : settings.assetsFolder / "levels");
    RegisterBonusScenes(world, settings.assetsFolder.empty() ? LevelFolder() : settings.assetsFolder / "levels");
    RegisterStagingTools(world);
    RegisterUpgradeTemplates(world);
    RegisterHudTemplates(world);
    RegisterLevelEndTemplates(world, LevelPlans(settings.assetsFolder.empty() ? LevelFolder() : settings.assetsFolder / "levels"));
    RegisterChooserTemplates(world);
    RegisterPanelTemplates(world);
    RegisterPopupTemplates(world);
    RegisterServiceTemplates(world);
    RegisterWorkerTemplates(world);
}

}  // namespace wl
