/*
 * Turns a slot into the visible look of a picked vehicle, whatever state its last unload left it
 * in.
 */
#include "junk/StackSlot.h"

#include "junk/CarPicker.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace wl {

void StackSlot::Fill(GameObject& slot, int color, CarType type) {
    slot.world().tweens().Cancel(slot);
    // An unload shrinks the slot to 0, so its scale is restored before it is activated.
    slot.transform().SetLocalScale(glm::vec3(kRestScale));
    slot.SetActive(true);
    if (CarPicker* look = slot.GetComponent<CarPicker>()) {
        look->SetVehicle(color, type);
        look->AnimFromScale0();
    }
}

}  // namespace wl
