/*
 * Turns pointer drags on a knob into a lever state held in moveStatus: 1 for drive, -1 for
 * reverse, 0 for neutral. OnDrag converts pointer movement to canvas units for Drag, which picks
 * the state and moves knob and stick; OnPointerUp resets them through Release.
 */
#include "vehicles/SpeedChangeCtrl.h"

#include "platform/core/World.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace wl {

void SpeedChangeCtrl::Awake() { _rect = GetComponent<RectTransform>(); }

void SpeedChangeCtrl::OnPointerDown(PointerEvent& /*event*/) {}

void SpeedChangeCtrl::OnDrag(PointerEvent& event) {
    const RectTransform* rect = _rect.Get();
    const float perUnit = rect ? rect->pixelsPerUnit().y : 1.0f;
    Drag(perUnit > 0 ? event.delta.y / perUnit : 0.0f, world().time().deltaTime());
}

void SpeedChangeCtrl::OnPointerUp(PointerEvent& /*event*/) { Release(); }

void SpeedChangeCtrl::Select(int status) {
    moveStatus = status;
    if (Label* drive = textD.Get()) drive->color = status == 1 ? colorSelected : colorNoSelected;
    if (Label* reverse = textR.Get()) reverse->color = status == -1 ? colorSelected : colorNoSelected;
}

void SpeedChangeCtrl::Drag(float deltaY, float dt) {
    RectTransform* knob = _rect.Get();
    if (!knob) return;
    const glm::vec2 at = knob->anchoredPosition();
    const float target = std::clamp(at.y + deltaY, -50.0f, 50.0f);
    // Tests the clamped target, not the eased position, so a state can be selected before the knob
    // arrives. Between -30 and 30 the last selection holds until Release.
    if (target > 30 && moveStatus != 1) Select(1);
    if (target < -30 && moveStatus != -1) Select(-1);
    // Covers 10 * dt of the gap: from 0 towards 40 with dt 0.02, y becomes 8.
    const float y = at.y + (target - at.y) * std::clamp(10.0f * dt, 0.0f, 1.0f);
    knob->SetAnchoredPosition({at.x, y});
    if (RectTransform* stick = palito.Get()) stick->SetAnchoredPosition(0.4f * glm::vec2(at.x, y));
}

void SpeedChangeCtrl::Release() {
    Select(0);
    if (RectTransform* knob = _rect.Get()) knob->SetAnchoredPosition({0, 0});
    if (RectTransform* stick = palito.Get()) stick->SetAnchoredPosition({0, 0});
}

}  // namespace wl
