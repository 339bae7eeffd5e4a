/*
 * Runs a timed purchase. The trigger callbacks only raise or drop a flag; Update drains the cost
 * while it is up, takes the cash and refreshes the fill and label. At zero, Unlock latches the
 * finished state, which stops the drain for good. Start has to run first, as it records the item's
 * scale and the full cost that the fill is measured against.
 */
#include "services/VideoUnlocker.h"

#include "core/GameController.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <cmath>

namespace wl {

void VideoUnlocker::Start() {
    if (GameObject* item = itemToUnlock.Get()) {
        // The scale is saved before it is zeroed, because Unlock tweens back to it.
        normalScale = item->transform().localScale();
        item->transform().SetLocalScale(glm::vec3(0));
        item->SetActive(false);
    }
    if (GameObject* green = bgGreen.Get()) fillImage = green->GetComponent<Image>();
    lastCurrent = iniCost = currentCost;
}

void VideoUnlocker::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "MainCharacter" && !_isUnlocked) _startUnlocking = true;
}

void VideoUnlocker::OnTriggerExit(Collider& /*other*/) { _startUnlocking = false; }

void VideoUnlocker::Update() {
    if (_startUnlocking && !_isUnlocked) {
        currentCost -= kDrainPerSecond * world().time().deltaTime();
        // From 100 at 60 frames a second, the first frame leaves 99.17, which still rounds up to
        // 100 and charges nothing; the second leaves 98.33, rounded up to 99, and takes one cash.
        const float shown = std::ceil(currentCost);
        if (shown != lastCurrent) {
            lastCurrent = shown;
            if (GameController* controller = GameController::Instance.Get()) controller->RemoveCash(1);
        }
        if (currentCost <= 0) Unlock();
    }
    // A cost of 0 from the scene is unlocked from the start: nothing is left to fill.
    if (Image* fill = fillImage.Get()) fill->SetFillAmount(iniCost > 0 ? 1.0f - currentCost / iniCost : 1.0f);
    // Rounded down with a hair of slack: 100 less sixty frames of 50/60 is 49.99998 in floats.
    if (Label* text = textCost.Get()) text->SetText(fmt::format("{}", static_cast<int>(std::floor(currentCost + 1e-3f))));
}

void VideoUnlocker::Unlock() {
    // The last drain can overshoot below zero; Update reads this value for the fill and label
    // straight after the call.
    currentCost = 0;
    _isUnlocked = true;
    if (GameObject* effect = particle.Get()) effect->SetActive(true);
    if (GameObject* white = bgWhite.Get()) white->SetActive(false);
    if (GameObject* green = bgGreen.Get()) green->SetActive(false);
    GameObject* item = itemToUnlock.Get();
    if (!item) return;
    item->SetActive(true);
    world().tweens().Scale(*item, normalScale, 1.5f).SetEase(Ease::OutElastic).SetDelay(0.25f);
}

}  // namespace wl
