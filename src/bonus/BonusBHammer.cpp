/*
 * Turns a car that enters the trigger into cash after a short delay. The hit only records what is
 * needed and schedules the rest; the particle effects are separate, stopped at Awake and started
 * by PlayFX.
 */
#include "bonus/BonusBHammer.h"

#include "bonus/BonusCarPicker.h"
#include "core/GameController.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace wl {

void BonusBHammer::Awake() {
    Instance = this;
    for (const Ref<ParticleEffect>& effect : fxPoof) {
        if (ParticleEffect* fx = effect.Get()) fx->Stop();
    }
}

void BonusBHammer::PlayFX() {
    for (const Ref<ParticleEffect>& effect : fxPoof) {
        if (ParticleEffect* fx = effect.Get()) fx->Play();
    }
}

void BonusBHammer::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Car")) return;
    Ref<GameObject> hit(&other.gameObject());
    // Taken now because the car may move or be gone when the delay ends; the cash appears where it
    // was hit.
    const glm::vec3 at = other.gameObject().transform().position();
    Random& random = world().random();
    // Both random draws are made at the hit, this one first; swapping them would change a seeded
    // run.
    const float rise = random.Float(0.0f, 6.0f);
    Invoke(random.Float(2.0f, 3.0f), [this, hit, at, rise] {
        if (GameObject* crushed = hit.Get()) {
            // A lot vehicle leaves the lot's count as it goes; anything else tagged "Car" just goes.
            if (BonusCarPicker* car = crushed->GetComponent<BonusCarPicker>()) {
                car->DestroyVehicle();
            } else {
                world().Destroy(*crushed);
            }
        }
        const GameController* controller = GameController::Instance.Get();
        if (controller && world().templates().Has(controller->CashFast)) {
            world().Instantiate(controller->CashFast, at + glm::vec3(0, rise, 0), glm::quat(1, 0, 0, 0));
        }
    });
}

}  // namespace wl
