/*
 * Turns the lot's remaining count into a bar scale: Start takes the total, and Update compares the
 * present count with it every frame.
 */
#include "ui/FakeBar.h"

#include "core/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UIDayStatus.h"

namespace wl {

// An empty result means there is no lot, which callers must keep apart from a count of 0.
std::optional<int> FakeBar::VehiclesLeft() const {
    if (const BonusLot* lot = GameServices::Of(world()).bonusLot.Get()) return lot->VehiclesLeft();
    return std::nullopt;
}

void FakeBar::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
}

void FakeBar::Start() {
    if (const std::optional<int> left = VehiclesLeft()) totalVehicles = *left;
    Invoke(kRecountDelay, [this] {
        if (const std::optional<int> left = VehiclesLeft()) totalVehicles = *left;
    });
}

void FakeBar::Update() {
    if (CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1.0f;
    const std::optional<int> left = VehiclesLeft();
    if (!left) return;
    p = UIDayStatus::Cleared(*left, totalVehicles);
    // A lot with no vehicles from the outset has no share to measure, so it shows a full bar.
    if (GameObject* barObject = bar.Get())
        barObject->transform().SetLocalScale({totalVehicles == 0 ? 1.0f : p, 1.0f, 1.0f});
}

}  // namespace wl
