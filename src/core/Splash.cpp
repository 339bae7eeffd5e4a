/*
 * Runs the loading screen and then loads the first scene. Start launches a sequence that waits,
 * empties a container, waits again and may hold for consent, while Update separately animates the
 * bar and spinner from frame time.
 */
#include "core/Splash.h"

#include "core/GameController.h"
#include "core/PrefsCtrl.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace wl {

void Splash::Start() {
    QualitySettings& quality = world().quality();
    quality.vsync = false;
    quality.targetFrameRate = 60;
    world().tweens().Reserve(1200);
    StartSequence(StartGame(), "StartGame");
}

void Splash::Update() {
    elapsed_ += world().time().deltaTime();
    // The divisor is the sum of both waits, so the bar is full about when they end; consent can
    // hold the scene longer.
    if (Image* bar = loadingBar.Get()) bar->SetFillAmount(elapsed_ / (kDetachAfter + kLoadAfter));
    if (GameObject* spinner = loader.Get()) {
        Transform& t = spinner->transform();
        glm::vec3 angles = t.localEulerAngles();
        // 50 degrees a second: a full turn takes 7.2 s.
        angles.z += world().time().deltaTime() * 50.0f;
        t.SetLocalEulerAngles(angles);
    }
}

Sequence Splash::StartGame() {
    if (!skipWaits) co_await Wait(kDetachAfter);
    // Each detach shrinks childCount, so taking child 0 empties the container; a rising index
    // would skip children.
    if (GameObject* container = gameRes.Get()) {
        while (container->transform().childCount() > 0) container->transform().GetChild(0)->SetParent(nullptr, true);
    }
    if (!skipWaits) co_await Wait(kLoadAfter);
    // A missing key reads 0, so consent is asked until 1 is stored.
    if (!consentScreen.empty() && world().preferences().GetInt(kConsentKey, 0) != 1) {
        const Ref<GameObject> consent = world().Instantiate(consentScreen);
        // The screen closes itself once the player agrees and taps play.
        while (consent) co_await Wait(0.1f);
    }
    world().LoadScene(startScene.empty() ? StoredScene() : startScene);
}

const std::string& Splash::StoredScene() {
    const int stored = PrefsCtrl::Instance ? PrefsCtrl::Instance->GetInt("lastScene", 0)
                                           : World::Current().preferences().GetInt("lastScene", 0);
    // An index out of range is clamped: a stored -3 loads scene 0.
    const int count = static_cast<int>(GameController::levelNames.size());
    const int index = std::clamp(stored, 0, count - 1);
    if (index != stored) Log::Warning("Splash: stored lastScene {} is outside 0 to {}; loading {}", stored, count - 1, index);
    return GameController::levelNames[static_cast<size_t>(index)];
}

}  // namespace wl
