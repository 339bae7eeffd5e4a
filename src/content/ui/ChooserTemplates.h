#pragma once
// ChooserTemplates: the vehicle pads' popups and the refuel popup, for the 1080 x 1920 portrait
// canvas. Each chooser popup is a sheet that slides up from the bottom with the vehicle's name,
// its description, a USE IT button and a close button.
//   "UI/UIChooserForkLift", "UI/UIChooserBigForkLift", "UI/UIChooserShrederer",
//   "UI/UIChooserSuperForklift"   the four chooser popups
//   "UI/UIPopupOutOfFuel"          the dry shredder truck's refill-for-a-video popup

namespace wl {

class World;

inline constexpr const char* kChooserForkLiftTemplate = "UI/UIChooserForkLift";
inline constexpr const char* kChooserBigForkLiftTemplate = "UI/UIChooserBigForkLift";
inline constexpr const char* kChooserShredererTemplate = "UI/UIChooserShrederer";
inline constexpr const char* kChooserSuperForkliftTemplate = "UI/UIChooserSuperForklift";
inline constexpr const char* kOutOfFuelTemplate = "UI/UIPopupOutOfFuel";

void RegisterChooserTemplates(World& world);

}  // namespace wl
