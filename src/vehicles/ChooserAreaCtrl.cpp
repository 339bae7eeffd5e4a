/*
 * Hides the message and the pad in Awake, then the first Update shows both and sets isVisible, so
 * later frames return at once.
 */
#include "vehicles/ChooserAreaCtrl.h"

#include "platform/core/GameObject.h"

namespace wl {

void ChooserAreaCtrl::Awake() {
    if (GameObject* message = txMsg.Get()) message->SetActive(false);
    if (GameObject* pad = superForklift.Get()) pad->SetActive(false);
}

void ChooserAreaCtrl::Update() {
    if (isVisible) return;
    isVisible = true;
    if (GameObject* message = txMsg.Get()) message->SetActive(true);
    if (GameObject* pad = superForklift.Get()) pad->SetActive(true);
}

}  // namespace wl
