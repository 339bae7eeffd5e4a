#pragma once
// UICashText: the HUD's cash counter. It shows the controller's cash and rolls to each new value:
// a change of at most 5 from the value on screen shows at once (machine pay ticks in one unit
// every 0.1 s, so it counts up one by one), a bigger jump rolls over 0.7 s. A change during a
// roll starts a fresh roll from the value on screen.
//
// Scene-given: textUI (the number). Its own CanvasGroup, if any, is held at full opacity.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tweens.h"

namespace wl {

class CanvasGroup;
class Label;

class UICashText : public Component {
public:
    static constexpr int kStepAtOnce = 5;
    static constexpr float kRollSeconds = 0.7f;

    Ref<Label> textUI;
    /// The value on screen (fractional while rolling).
    float currentCash = 0.0f;
    Ref<CanvasGroup> _canvasGroup;

    /// Handler of ActionCashChanged.
    void OnCashChanged();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(int value);
    Tween roll_;
    bool subscribed_ = false;
};

}  // namespace wl
