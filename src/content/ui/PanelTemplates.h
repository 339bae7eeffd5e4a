#pragma once
// PanelTemplates: the HUD's panels, laid out for the 1080 x 1920 portrait canvas.
//   "UI/TasksUI"    the tasks panel: a sheet of task rows over a veil that closes it
//   "UI/TaskItem"   one task row: text, reward, progress bar, claim button or claimed mark
//   "UI/UIConfig"   the settings panel: sound, haptics, shadows and anti-aliasing switches

namespace wl {

class World;

inline constexpr const char* kTasksUITemplate = "UI/TasksUI";
inline constexpr const char* kTaskItemTemplate = "UI/TaskItem";
inline constexpr const char* kConfigTemplate = "UI/UIConfig";

void RegisterPanelTemplates(World& world);

}  // namespace wl
