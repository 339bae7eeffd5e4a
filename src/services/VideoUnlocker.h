#pragma once
// VideoUnlocker: a staged zone that unlocks an object while the player stands in it, paying for
// it unit by unit: the cost drains at 50 a second and one cash is taken each time its rounded-up
// value drops (at most one a frame). Leaving pauses it; coming back resumes. At zero the object
// pops in. It does not check the balance.
//
// Scene-given: currentCost, particle, bgWhite, bgGreen, textCost, itemToUnlock, and a trigger
// Collider on the same object.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace wl {

class GameObject;
class Image;
class Label;

class VideoUnlocker : public Component {
public:
    static constexpr float kDrainPerSecond = 50.0f;

    bool _isUnlocked = false;
    bool _startUnlocking = false;
    float currentCost = 100;
    Ref<GameObject> particle;
    Ref<GameObject> bgWhite;
    Ref<GameObject> bgGreen;
    Ref<Label> textCost;
    Ref<GameObject> itemToUnlock;
    Ref<Image> fillImage;
    glm::vec3 normalScale{1};
    float lastCurrent = 0;
    float iniCost = 0;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Unlock();
};

}  // namespace wl
