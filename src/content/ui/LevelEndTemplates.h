#pragma once
// LevelEndTemplates: the panels of a level's end and of the bonus offer, laid out for the
// 1080 x 1920 portrait canvas.
//   "UI/GameMap"         the level map: one node per level scene from the bottom up, and one
//                        more for the first scene again (the rotation wraps); a close button
//   "UI/CanvasCompleted" the completion panel with the payout offer for vehicles still waiting
//   "UI/CanvasBonus"     the bonus offer sliding up from below: the next bonus's picture, the
//                        free or the video button, a close button

namespace wl {

class World;

inline constexpr const char* kGameMapTemplate = "UI/GameMap";
inline constexpr const char* kCompletedTemplate = "UI/CanvasCompleted";
inline constexpr const char* kCanvasBonusTemplate = "UI/CanvasBonus";

void RegisterLevelEndTemplates(World& world);

}  // namespace wl
