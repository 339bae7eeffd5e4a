#pragma once
// HudTemplates: the level's HUD, laid out for the 1080 x 1920 portrait canvas.
//   "UI/GameUI"   cash (top left), level and lot bar (top centre), settings and tasks buttons
//                 (top right), the load / fuel bar that slides in from the left edge while a
//                 vehicle is driven, and the first-time controls hint over everything
//   "FX/fxCashIcons"       a ring of coin icons bursting out of the effect's centre and flying up
//   "FX/fxCashIconsFast"   out of sight (CashAnim); the fast one bursts at once (0.1 to 0.3 s)
//                          instead of after 1 to 1.5 s
//
// Decorations catch no pointers, so the joystick under the HUD takes every touch that misses a
// button.

namespace wl {

class World;

inline constexpr const char* kGameUITemplate = "UI/GameUI";
inline constexpr const char* kCashIconsTemplate = "FX/fxCashIcons";
inline constexpr const char* kCashIconsFastTemplate = "FX/fxCashIconsFast";

void RegisterHudTemplates(World& world);

}  // namespace wl
