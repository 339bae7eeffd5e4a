/*
 * Turns trigger contacts into the player hooks by the tag of the collider's object; other tags
 * reach neither hook.
 */
#include "core/PlayerZone.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace wl {

void PlayerZone::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("MainCharacter")) OnPlayerEnter();
}

void PlayerZone::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("MainCharacter")) OnPlayerExit();
}

}  // namespace wl
