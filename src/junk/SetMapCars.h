#pragma once
// SetMapCars: the parent of a level's lot cars. At creation it numbers its children (the id is the
// child index, so children without a CarPicker leave gaps) and marks every car as lying in the lot;
// the cars compare these ids with the save record at their start. GetSavedCars() is what the game
// controller stores as the record's junkCars; the set is the scene's GameServices::lot.
//
// A car's entry outlives its object: a car that is gone is listed with isPlaced false.

#include "core/SaveData.h"
#include "core/SavedLot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace wl {

class CarPicker;

class SetMapCars : public Component, public SavedLot {
public:
    static inline Ref<SetMapCars> Instance;

    /// The lot cars in child order.
    std::vector<Ref<CarPicker>> listCarPickers;

    /// One entry per element of listCarPickers, in order.
    std::vector<SaveData::JunkCars> GetSavedCars() const override;

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<int> ids_;  // parallel to listCarPickers, for the cars that are gone
};

}  // namespace wl
