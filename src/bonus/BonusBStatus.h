#pragma once
// BonusBStatus: the bulldozer run's progress bar, p = the pit's scored entries over the lot's
// vehicles at the start (it can pass 1). It grants a bonus-cash popup and the finish button past
// 0.3 and a second popup past 0.82, none once the run is over. Running out of fuel or the finish
// button opens the completion screen.
//
// Scene-given: bar, colorGreen, bonusCash (the two marks), btFinishButton.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <array>

namespace wl {

class CanvasGroup;
class Image;

class BonusBStatus : public Component {
public:
    Ref<GameObject> bar;
    int totalVehicles = 1;
    glm::vec4 colorGreen{0.3f, 0.85f, 0.3f, 1.0f};
    std::array<Ref<Image>, 2> bonusCash;
    float p = 0.0f;
    Ref<GameObject> btFinishButton;
    Ref<CanvasGroup> _canvasGroup;
    int currentBonus = -1;
    bool isGameOver = false;

    float GetPercent() const { return p; }
    void TapFinishTask();
    /// Handler of ActionOutOfFuel.
    void OnOutOfFuel();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish();
    bool subscribed_ = false;
};

}  // namespace wl
