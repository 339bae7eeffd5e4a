#pragma once
// PopupTemplates: the cash reward popups, the announcements and the level-progress strip, laid
// out for the 1080 x 1920 portrait canvas.
//   "UI/UIPopupSmallCash", "UI/UIPopupBigCash"   a milestone gift: watch for double, or collect
//   "UI/UIDoubleMoney"                            machine earnings x3 for a video, or x2 free
//   "UI/UIPopupIman", "UI/UIPopupCrusherTruck", "UI/UIPopupShatter"
//                                                 what opens at levels 2, 5 and 10
//   "UI/GameProgress"                             five bars and three prizes under the level name
//   "UI/UIPowerUpSpeed"                           a speed power-up for a video, dismissable after 2 s
//   "PowerUp/Speed"                               the spinning speed pick-up in the world

namespace wl {

class World;

inline constexpr const char* kPopupImanTemplate = "UI/UIPopupIman";
inline constexpr const char* kGameProgressTemplate = "UI/GameProgress";

void RegisterPopupTemplates(World& world);

}  // namespace wl
