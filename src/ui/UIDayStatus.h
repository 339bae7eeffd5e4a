#pragma once
// UIDayStatus: the level label ("Lv. {0}") and the bar of how much of the lot is cleared, with
// its text: "CLEAR THE WRECKLOT!" before the first delivery, "{0}%" (rounded up) on the way,
// "COMPLETED!" at the end. The work is what the lot held 0.5 s into the scene (every lot vehicle
// has counted itself by then), so a resumed level starts again from 0 %.
//
// Scene-given: txLevelProgress, statusText (labels), bar (scaled on x). Its own CanvasGroup, if
// any, is held at full opacity.

#include "core/LabelText.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace wl {

class CanvasGroup;
class GameObject;
class Label;

class UIDayStatus : public Component {
public:
    static constexpr float kRecountDelay = 0.5f;

    Ref<Label> txLevelProgress;
    Ref<Label> statusText;
    Ref<GameObject> bar;
    int totalVehicles = 1;
    /// The cleared fraction of the lot, 0 to 1.
    float p = 0.0f;
    Ref<CanvasGroup> _canvasGroup;

    /// The text for a cleared fraction.
    static std::string ProgressText(float cleared);
    /// The cleared fraction of `total` with `left` still in the lot, held in [0, 1]; a lot that
    /// held nothing counts as cleared.
    static float Cleared(int left, int total);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    LabelText<float> progressText_;
};

}  // namespace wl
