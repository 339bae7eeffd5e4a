/*
 * Gathers the pickers once at creation and filters them at each request, so stacked, crushed or
 * vanished vehicles drop out of the draw without the list being edited.
 */
#include "bonus/BonusSetMapCars.h"

#include "bonus/BonusCarPicker.h"
#include "platform/core/World.h"

namespace wl {

void BonusSetMapCars::Awake() {
    Instance = this;
    for (int i = 0; i < transform().childCount(); ++i) {
        if (BonusCarPicker* picker = transform().GetChild(i)->gameObject().GetComponent<BonusCarPicker>()) {
            listCarPickers.emplace_back(picker);
        }
    }
}

glm::vec3 BonusSetMapCars::GetRandomDestination() const {
    std::vector<const BonusCarPicker*> lying;
    for (const Ref<BonusCarPicker>& ref : listCarPickers) {
        const BonusCarPicker* picker = ref.Get();
        if (picker && !picker->isStacked && !picker->isDestroying) lying.push_back(picker);
    }
    // Also keeps an empty range from reaching the random draw and the indexing after it.
    if (lying.empty()) return glm::vec3(0.0f);
    const int index = world().random().Int(0, static_cast<int>(lying.size()));
    return lying[static_cast<size_t>(index)]->transform().position();
}

}  // namespace wl
