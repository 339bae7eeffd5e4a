/*
 * Counts "Car" objects as they enter the trigger and drives the hammer through a chain of two
 * tweens. The count goes up at once in OnTriggerEnter, where BonusBStatus reads it each frame,
 * while the sound and the score marker follow through a delayed call. The event subscribed to in
 * Start and the Space key both end in OnBonusCashTaken, so the key takes the same path as real
 * cash.
 */
#include "bonus/BonusBLogic.h"

#include "bonus/BonusBHammer.h"
#include "core/EventsManager.h"
#include "core/GameServices.h"
#include "core/Res.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace wl {

void BonusBLogic::Awake() {
    Instance = this;
}

void BonusBLogic::Start() {
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionBonusCashTaken.Subscribe<&BonusBLogic::OnBonusCashTaken>(this);
        subscribed_ = true;
    }
}

void BonusBLogic::OnDestroy() {
    if (EventsManager* hub = EventsManager::Instance.Get(); hub && subscribed_) {
        hub->ActionBonusCashTaken.Unsubscribe<&BonusBLogic::OnBonusCashTaken>(this);
    }
    subscribed_ = false;
}

void BonusBLogic::Update() {
    if (const Input* input = Input::Of(world()); input && input->GetKeyDown(Key::Space)) OnBonusCashTaken();
}

void BonusBLogic::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Car")) return;
    cantVehicles += 1;
    // Position and rise are captured by value, so the marker appears where the vehicle entered,
    // even if it has moved on up to 0.8 s later.
    const glm::vec3 at = other.gameObject().transform().position();
    Random& random = world().random();
    const float rise = random.Float(1.0f, 5.0f);
    Invoke(random.Float(0.0f, 0.8f), [this, at, rise] {
        GameServices::Of(world()).PlaySound(SoundEffect::UnloadVehicle);
        if (Res* res = Res::Instance.Get()) res->SpawnScore(at + glm::vec3(0, rise, 0));
    });
}

void BonusBLogic::OnBonusCashTaken() {
    GameObject* drop = hammer.Get();
    if (!drop) return;  // a pit without its hammer only scores
    world()
        .tweens()
        .MoveAxis(*drop, Axis::Y, kHammerDown, 1.0f)
        .SetEase(Ease::InOutBack)
        .OnComplete([logic = Ref<BonusBLogic>(this)] {
            // The tween runs in the world and not in this component, so the Ref is tested first.
            if (!logic) return;
            GameServices::Of(logic->world()).PlaySound(SoundEffect::Boom);
            if (BonusBHammer* hammer = BonusBHammer::Instance.Get()) hammer->PlayFX();
            // The hammer is looked up again because the pointer held in drop is a second old by
            // now.
            if (GameObject* raised = logic->hammer.Get()) {
                logic->world()
                    .tweens()
                    .MoveAxis(*raised, Axis::Y, kHammerUp, 1.0f)
                    .SetDelay(2.0f)
                    .SetEase(Ease::OutQuad);
            }
        });
}

}  // namespace wl
