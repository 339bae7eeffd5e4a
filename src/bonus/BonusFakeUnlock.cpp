/*
 * Counts a price down in Update while a flag set by the trigger callbacks is on. Awake shows the
 * locked look and keeps the starting price, which the fill is measured against. Once unlocked,
 * Update returns at its top and the pad stays as it is.
 */
#include "bonus/BonusFakeUnlock.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace wl {
namespace {

constexpr float kCountdownPerSecond = 100.0f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

void BonusFakeUnlock::Awake() {
    Show(itemToUnlock, false);
    Show(itemPreview, true);
    if (GameObject* green = bgGreen.Get()) fillImage = green->GetComponentInChildren<Image>(true);
    // Read here so that a price set by the scene counts as the full one.
    lastCurrent = iniCost = currentCost;
}

void BonusFakeUnlock::OnTriggerEnter(Collider& other) {
    if (!_isUnlocked && other.gameObject().CompareTag("MainCharacter")) _startUnlocking = true;
}

void BonusFakeUnlock::OnTriggerExit(Collider& /*other*/) {
    _startUnlocking = false;
}

void BonusFakeUnlock::Update() {
    if (_isUnlocked) return;
    if (_startUnlocking) {
        currentCost -= kCountdownPerSecond * world().time().deltaTime();
        lastCurrent = std::ceil(currentCost);
        if (currentCost <= 0) {
            currentCost = 0;
            _isUnlocked = true;
            Show(particle, true);
            Show(itemToUnlock, true);
            Show(bgWhite, false);
            Show(bgGreen, false);
            Show(itemPreview, false);
        }
    }
    // A price of 100 with 25 left fills 0.75. A pad that starts at 0 shows full, which avoids
    // dividing by zero.
    if (Image* fill = fillImage.Get()) fill->SetFillAmount(iniCost > 0 ? 1.0f - currentCost / iniCost : 1.0f);
    if (Label* text = textCost.Get()) text->SetText(std::to_string(static_cast<int>(std::floor(currentCost))));
}

}  // namespace wl
