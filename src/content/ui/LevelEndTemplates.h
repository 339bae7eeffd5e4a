#pragma once
// LevelEndTemplates: the panels of a level's end and of the bonus offer, laid out for the
// 1080 x 1920 portrait canvas.
//   "UI/GameMap"         the level map: one node per level scene from the bottom up, each
//                        with its lot's plan, and one more for the first scene again (the
//                        rotation wraps); the player's place marked; a close button
//   "UI/CanvasCompleted" the completion panel with the payout offer for vehicles still waiting
//   "UI/CanvasBonus"     the bonus offer sliding up from below: the next bonus's picture, the
//                        free or the video button, a close button

#include "content/ui/LotPlan.h"

#include <vector>

namespace wl {

class World;

inline constexpr const char* kGameMapTemplate = "UI/GameMap";
inline constexpr const char* kCompletedTemplate = "UI/CanvasCompleted";
inline constexpr const char* kCanvasBonusTemplate = "UI/CanvasBonus";

/// `plans`: the level scenes' lots in rotation order, drawn on the map's nodes (a scene without
/// one shows a plain picture).
void RegisterLevelEndTemplates(World& world, std::vector<LotPlan> plans = {});

}  // namespace wl
