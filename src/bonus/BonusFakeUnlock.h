#pragma once
// BonusFakeUnlock: an unlock pad of a bonus level whose price counts down for free (100 per
// second) while the character stands on it; at 0 the item shows and the pad goes. No cash is
// spent. Stepping off pauses the countdown.
//
// Scene-given: currentCost (100 unless set), particle, bgWhite, bgGreen (carries the fill image, on
// itself or a child),
// textCost, itemToUnlock, itemPreview. The pad's own trigger collider reports the character.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class Image;
class Label;

class BonusFakeUnlock : public Component {
public:
    bool _isUnlocked = false;
    bool _startUnlocking = false;
    float currentCost = 100.0f;
    Ref<GameObject> particle;
    Ref<GameObject> bgWhite;
    Ref<GameObject> bgGreen;
    Ref<Label> textCost;
    Ref<GameObject> itemToUnlock;
    Ref<GameObject> itemPreview;
    Ref<Image> fillImage;
    float lastCurrent = 0.0f;
    float iniCost = 0.0f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
