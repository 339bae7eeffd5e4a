#pragma once
// LevelParts: the small pieces every level builder uses: a placed object, a point on the ground,
// a camera-facing world label and the painted unloading zone.

#include <glm/glm.hpp>

#include <string>

namespace wl {

class GameObject;
class Image;
class Label;
class Transform;
class World;

/// A new object at local `position` under `parent` (top level without one).
GameObject& Part(World& world, std::string name, glm::vec3 position, Transform* parent = nullptr);
/// A plan position (x, z) lifted to `height`.
inline glm::vec3 Ground(glm::vec2 plan, float height = 0) {
    return {plan.x, height, plan.y};
}
/// A label on a rounded plate that always faces the camera; `background` receives the plate.
Label& WorldLabel(World& world, GameObject& parent, const char* name, glm::vec3 position, glm::vec2 size,
                  Image** background);
/// Dresses `zone` as an unloading zone of `size` (plan): the painted patch, its trigger and the
/// "UNLOAD" sign; returns the sign.
Label& UnloadZoneLook(World& world, GameObject& zone, glm::vec2 size);

}  // namespace wl
