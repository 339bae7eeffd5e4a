#pragma once
// LevelTemplates: the templates a level scene spawns, under the registry's paths and the level's
// own:
//   "Scenario/Player"       the player: walking character, the four vehicle bodies as hidden
//                           children (the forklift's 21 bodies, forks and three stack containers)
//   "Scenario/ChooserArea"  the vehicle pad area with one pad per vehicle (VehicleTemplates.h)
//   "Vehicles/Car_Blue"...  the junk vehicle models of the six lists
//   "Junk/CarSmash"         the display car the magnet machine processes
//   "FX/fxSmokePoof", "FX/fxExplosion", "FX/fxExplosionLow", "FX/fxExplosionMid",
//   "FX/fxExplosionHeavy", "FX/fxCrushDebris", "FX/fxCashGroup", "FX/fxUpgrade", "UI/CashFast"   the effects
//
// The player's start and the vehicle pad area are the same in every level (the game controller
// spawns both where their templates stand), so they come from the level registered first.
//
// DressCar gives a CarPicker object its built-in standard model and the level's effects; the
// lot cars, the stack slots and the display cars all share it.

#include <glm/glm.hpp>

namespace wl {

class CarPicker;
class GameObject;
class World;
struct LevelFile;

void RegisterLevelTemplates(World& world, const LevelFile& level);
/// A stack container on `truck` for a forklift class (`level`): `slots` inactive slots carrying
/// CarPickers for their look, in columns of `perColumn`.
GameObject& StackContainer(GameObject& truck, const char* name, int level, int slots, int perColumn);
/// The standard model as a child (carStatus[0]) at `modelScale`, its paints and the effects.
void DressCar(CarPicker& picker, float modelScale = 1.0f);

/// The size of a lot car's body, for its colliders.
inline constexpr glm::vec3 kCarSize{2.0f, 1.5f, 4.0f};
/// How much of a lot car's size a vehicle shows on its stack.
inline constexpr float kStackCarScale = 0.6f;

}  // namespace wl
