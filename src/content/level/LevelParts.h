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
/// How a world label stands: facing the camera, also held whole on screen (a machine's status),
/// or painted flat on the ground under whatever stands on it (an unloading zone's name).
enum class LabelStance { FacesCamera, FacesCameraOnScreen, PaintedOnGround };
/// A label on a rounded plate; `background` receives the plate.
Label& WorldLabel(World& world, GameObject& parent, const char* name, glm::vec3 position, glm::vec2 size,
                  Image** background, LabelStance stance = LabelStance::FacesCamera);
/// Dresses `zone` as an unloading zone of `size` (plan): the painted patch, its trigger and the
/// "UNLOAD" sign; returns the sign.
Label& UnloadZoneLook(World& world, GameObject& zone, glm::vec2 size);

}  // namespace wl
