#pragma once
// TutoCtrl: the first level's four hints, one at a time. Only while the stored level is 1:
// hint 1 until the forklift is taken, hint 2 until five vehicles are stacked (any truck's picks
// count), hint 3 until the cash is above 4, hint 4 for kLastHintSeconds after that; then done.
// Its steps are not stored, so it runs again whenever a level-1 scene loads.
//
// status: 0 off, 1 to 4 the hint shown, 5 done. Scene-given: Tuto01 to Tuto04.

#include "core/CarType.h"
#include "core/EventsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class GameObject;

class TutoCtrl : public Component {
public:
    static constexpr int kStackedToPass = 5;
    static constexpr int kCashToPass = 4;  // more than this
    static constexpr float kLastHintSeconds = 10.0f;

    Ref<GameObject> Tuto01;
    Ref<GameObject> Tuto02;
    Ref<GameObject> Tuto03;
    Ref<GameObject> Tuto04;
    int status = 0;
    int contCar = 0;

    void OnVehicleChooser(EventsManager::VehicleType vehicle);
    void OnAddVehicleToTruck(int val, CarType type, int truckID);
    void HideLastTuto();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Step(int next, const Ref<GameObject>& hide, const Ref<GameObject>& show);
    bool subscribed_ = false;
};

}  // namespace wl
