#pragma once
// The pieces a bonus scene is built from (BonusScene.cpp puts them together).

#include "content/level/LevelFile.h"
#include "platform/scene/Mesh.h"

#include <glm/glm.hpp>

#include <string>

namespace wl {

class BonusAStatus;
class BonusBStatus;
class GameObject;
class Image;
class Label;
class Transform;
class World;

namespace bonusbuild {

GameObject& Object(World& world, std::string name, glm::vec3 position, Transform* parent = nullptr);
inline glm::vec3 OnGround(glm::vec2 plan, float height = 0) {
    return {plan.x, height, plan.y};
}
/// A camera-facing label on a plate; `background` receives the plate when asked for.
Label& WorldLabel(World& world, GameObject& parent, const char* name, glm::vec3 position, glm::vec2 size,
                  Image** background = nullptr);
/// A flat marked zone with a trigger volume over it.
GameObject& Zone(World& world, const char* name, const LevelRect& rect, int color, const char* text);
/// A stack container of `slots` model holders (BonusCarPicker), in columns of `perColumn`.
GameObject& StackSlots(World& world, Transform& parent, const char* name, glm::vec3 base, int slots, int perColumn,
                       float carScale);

/// The bulldozer, blade in front (+Z).
Mesh BulldozerLook();

// The forklift run.
void BuildForkLiftRun(World& world, const LevelFile& level, BonusAStatus& status);
// The bulldozer run.
void BuildBulldozerRun(World& world, const LevelFile& level);

// The bonus levels' own interface: the progress bars, the load bar.
BonusAStatus& BuildForkLiftStatus(World& world);
BonusBStatus& BuildBulldozerStatus(World& world);
void BuildLoadBar(World& world);
void RegisterBonusUiTemplates(World& world);

}  // namespace bonusbuild
}  // namespace wl
