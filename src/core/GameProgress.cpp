/*
 * Start reads the controller's level, looks up the five-level block that holds it in a fixed
 * table, then sets the prize icons, opens a due cash popup through Res and lights the bars. The
 * preferences keep one flag per milestone, so a reload of the level does not repeat its popup.
 * Without a controller the strip is left untouched, and without a block its object is deactivated.
 */
#include "core/GameProgress.h"

#include "core/GameController.h"
#include "core/Res.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <vector>

namespace wl {
namespace {

struct Milestone {
    int level;
    const char* key;
    bool big;
};

struct Block {
    int first;  // S, the block's first level
    std::vector<Milestone> milestones;
};

// The range is half open: level 9 fails 9 < 6 for the first block and passes 9 < 11 for the
// second. Levels below 1 or above 20 give null. The table is static, so the pointer stays valid
// after the return.
const Block* BlockOf(int level) {
    static const std::array<Block, 4> blocks{{
        {1, {{4, "smallCash01", false}}},
        {6, {{7, "smallCash02", false}, {9, "smallCash03", false}}},
        {11, {{12, "smallCash04", false}, {14, "smallCash05", false}, {15, "bigCash01", true}}},
        {16, {{17, "smallCash06", false}, {19, "smallCash07", false}, {20, "bigCash02", true}}},
    }};
    for (const Block& block : blocks) {
        if (level >= block.first && level < block.first + 5) return &block;
    }
    return nullptr;
}

}  // namespace

void GameProgress::Awake() { _canvasGroup = GetComponent<CanvasGroup>(); }

void GameProgress::Show(const Ref<Image>& image, const std::string& sprite) const {
    if (Image* target = image.Get()) target->sprite = sprite;
}

void GameProgress::Start() {
    GameController* controller = GameController::Instance.Get();
    if (!controller) {
        Log::Warning("GameProgress: no GameController in the scene; the progress strip stays as it is");
        return;
    }
    const int level = controller->level;
    Show(barImg[0], barSmallOn);

    const Block* block = BlockOf(level);
    if (!block) {
        gameObject().SetActive(false);
        return;
    }
    const int s = block->first;
    switch (s) {
        case 1:
            Show(miniPrize1, iconIman);
            Show(miniPrize2, iconCash);
            Show(endPrize, iconCrusherTruck);
            break;
        case 6:
            Show(miniPrize1, iconCash);
            Show(miniPrize2, iconCash);
            Show(endPrize, iconShredererMachine);
            break;
        default:
            Show(miniPrize1, iconCash);
            Show(miniPrize2, iconCash);
            Show(endPrize, iconLotOfCash);
            break;
    }

    Preferences& prefs = world().preferences();
    for (const Milestone& milestone : block->milestones) {
        // The level must match exactly: level 8 opens nothing, even if the flag for level 7 is
        // still 0.
        if (level != milestone.level || prefs.GetInt(milestone.key, 0) != 0) continue;
        Res* res = Res::Instance.Get();
        if (!res) {
            // Without the registry the popup cannot open; the offer is kept for a later start.
            Log::Warning("GameProgress: no Res; the {} popup waits for a later start", milestone.key);
            continue;
        }
        if (milestone.big) {
            res->ShowUIPopupBigCash();
        } else {
            res->ShowUIPopupSmallCash();
        }
        prefs.SetInt(milestone.key, 1);
    }

    // Bar n lights from level s + n. At level 8 with s = 6, 8 > 6 and 8 > 7 hold but 8 > 8 does
    // not, so bars 0 to 2 are lit.
    if (level > s) Show(barImg[1], barBigOn);
    if (level > s + 1) Show(barImg[2], barSmallOn);
    if (level > s + 2) Show(barImg[3], barBigOn);
    if (level >= s + 4) Show(barImg[4], barSmallOn);
}

}  // namespace wl
