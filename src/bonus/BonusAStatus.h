#pragma once
// BonusAStatus: the forklift run's progress bar, p = the share of the lot delivered. It grants a
// bonus-cash popup past 0.12, 0.45 (which also shows the finish button) and 0.82, several in one
// frame when the progress jumps, and opens the completion screen once the lot has stayed empty
// for 1.5 s, or when the finish button is tapped.
//
// Scene-given: bar, colorGreen, bonusCash (the three marks), btFinishButton.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <array>

namespace wl {

class CanvasGroup;
class Image;

class BonusAStatus : public Component {
public:
    static constexpr float kEndDelay = 1.5f;

    Ref<GameObject> bar;
    int totalVehicles = 1;
    glm::vec4 colorGreen{0.3f, 0.85f, 0.3f, 1.0f};
    std::array<Ref<Image>, 3> bonusCash;
    float p = 0.0f;
    Ref<GameObject> btFinishButton;
    Ref<CanvasGroup> _canvasGroup;
    int currentBonus = -1;
    float delayEnd = 0.0f;
    bool isGameOver = false;

    float GetPercent() const { return p; }
    /// Handler of the finish button.
    void TapFinishTask();

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace wl
