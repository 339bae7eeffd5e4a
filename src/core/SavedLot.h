#pragma once
// SavedLot: the lot's vehicles as the save record keeps them (GameServices::lot; SetMapCars
// provides it). A scene without a lot leaves the slot empty and the record keeps what it read.

#include "core/SaveData.h"

#include <vector>

namespace wl {

class SavedLot {
public:
    virtual std::vector<SaveData::JunkCars> GetSavedCars() const = 0;

protected:
    ~SavedLot() = default;
};

}  // namespace wl
