#pragma once
// BonusSetMapCars: the parent of a bonus lot's vehicles. At creation it lists every direct child
// that carries a BonusCarPicker; the workers pick their next target from the list.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace wl {

class BonusCarPicker;

class BonusSetMapCars : public Component {
public:
    static inline Ref<BonusSetMapCars> Instance;

    std::vector<Ref<BonusCarPicker>> listCarPickers;

    /// The position of a random vehicle still lying in the lot, or the zero vector when none is left.
    glm::vec3 GetRandomDestination() const;

    void Awake() override;
};

}  // namespace wl
