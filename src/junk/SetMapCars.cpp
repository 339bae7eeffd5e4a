#include "junk/SetMapCars.h"

#include "core/GameServices.h"
#include "junk/CarPicker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace wl {

void SetMapCars::Awake() {
    Instance = this;
    const Transform& parent = transform();
    for (int i = 0; i < parent.childCount(); ++i) {
        CarPicker* car = parent.GetChild(i)->gameObject().GetComponent<CarPicker>();
        if (!car) continue;
        listCarPickers.emplace_back(car);
        ids_.push_back(i);
        car->junkCarsData.id = i;
        car->junkCarsData.isPlaced = true;
    }
    GameServices::Of(world()).lot.Set(*this, *this);
}

void SetMapCars::OnDestroy() { GameServices::Of(world()).lot.Clear(*this); }

std::vector<SaveData::JunkCars> SetMapCars::GetSavedCars() const {
    std::vector<SaveData::JunkCars> cars;
    cars.reserve(listCarPickers.size());
    for (size_t i = 0; i < listCarPickers.size(); ++i) {
        // Only picking, falling, grinding or the save record remove a lot car, so one that is
        // gone is no longer in the lot.
        if (const CarPicker* car = listCarPickers[i].Get()) {
            cars.push_back(car->junkCarsData);
        } else {
            cars.push_back({ids_[i], false});
        }
    }
    return cars;
}

}  // namespace wl
