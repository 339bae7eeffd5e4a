#pragma once
// CharacterPose: the walking worker's procedural animation, read from its Animator: "isVehicle"
// sits the model down on the driver's seat (the seats of PlayerCtrl's three forklift classes are
// laid out for this one offset), "isRunning" bobs and swings it while it walks.
//
// Scene-given: animator (the character's), model (the child that carries the mesh).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class Animator;
class GameObject;

class CharacterPose : public Component {
public:
    Ref<Animator> animator;
    Ref<GameObject> model;

    void Update() override;

private:
    float phase_ = 0;
    Ref<Animator> slotsOf_;  // the animator the places below belong to
    const int* isVehicle_ = nullptr;
    const int* isRunning_ = nullptr;
};

}  // namespace wl
