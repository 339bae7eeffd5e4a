/*
 * Forwards two on/off switches to the walking model's Animator; a setter call made while there is
 * no Animator does nothing.
 */
#include "vehicles/Character.h"

#include "platform/anim/Animator.h"

namespace wl {

void Character::Awake() {
    if (!animator) animator = GetComponent<Animator>();
}

void Character::IsRunning(bool isRunning) {
    if (Animator* model = animator.Get()) model->SetBool("isRunning", isRunning);
}

void Character::IsVehicle(bool isVehicle) {
    if (Animator* model = animator.Get()) model->SetBool("isVehicle", isVehicle);
}

}  // namespace wl
