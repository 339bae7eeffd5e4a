#pragma once
// MagnetArm: the magnet machine's animation, driven by its Animator's integer "state":
//   0  a vehicle arrives on the bed: the magnet waits at home, over the bed;
//   1  the magnet comes down onto the vehicle;
//   2  it lifts the vehicle and carries it over the rollers;
//   3  the vehicle is through: the magnet goes home.
// Only the magnet's holder moves; the machine decides where the vehicle goes.
//
// Scene-given: animator, magnet (the holder), and its home, down and over-the-rollers points in
// the machine's space.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace wl {

class Animator;
class GameObject;

class MagnetArm : public Component {
public:
    Ref<Animator> animator;
    Ref<GameObject> magnet;
    glm::vec3 home{0};
    glm::vec3 down{0};
    glm::vec3 overRollers{0};

    void Start() override;

private:
    void OnState(int state);
};

}  // namespace wl
