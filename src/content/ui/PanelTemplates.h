#pragma once
// PanelTemplates: the HUD's panels, laid out for the 1080 x 1920 portrait canvas.
//   "UI/TasksUI"    the tasks panel: a sheet of task rows over a veil that closes it
//   "UI/TaskItem"   one task row: text, reward, progress bar, claim button or claimed mark
//   "UI/UIConfig"   the settings panel: sound, haptics, shadows and anti-aliasing switches
//   "UI/Tutorial"   the first level's four hints, one at a time under the level name; they
//                   catch no pointers, so play goes on under them

namespace wl {

class World;

inline constexpr const char* kTasksUITemplate = "UI/TasksUI";
inline constexpr const char* kTaskItemTemplate = "UI/TaskItem";
inline constexpr const char* kConfigTemplate = "UI/UIConfig";
inline constexpr const char* kTutorialTemplate = "UI/Tutorial";

void RegisterPanelTemplates(World& world);

}  // namespace wl
