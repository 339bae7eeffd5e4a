#pragma once
// VehicleTemplates: the work vehicles beyond the forklift and the pads that hand them out.
//   AddWorkVehicles   the shredder truck (grinder bodies, the "Grind" contact, sparks), the big
//                     forklift (50 slots) and the super forklift (75 slots) on the player, with
//                     their components; the bodies stay hidden until chosen
//   BuildChooserArea  the "Scenario/ChooserArea" template: one pad per vehicle (forklift, big
//                     forklift, shredder truck, super forklift), each with its parked and locked
//                     looks, and an upgrades pad beside the big forklift's

namespace wl {

class GameObject;
class PlayerCtrl;
struct LevelFile;

void AddWorkVehicles(GameObject& root, PlayerCtrl& player);
void BuildChooserArea(GameObject& root, const LevelFile& level);

}  // namespace wl
