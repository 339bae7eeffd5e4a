/*
 * Spins the item every frame and turns the first player contact into a reward or an offer, with
 * taken_ making that path one-shot.
 */
#include "vehicles/PowerUpActivator.h"

#include "core/Res.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"

namespace wl {

void PowerUpActivator::Update() {
    if (GameObject* spinning = item.Get()) {
        Transform& spin = spinning->transform();
        // Scaling by frame time keeps the spin rate steady: a 0.02 s frame adds 1.8 degrees.
        spin.SetLocalRotation(spin.localRotation() * AngleAxis(90.0f * world().time().deltaTime(), {0, 1, 0}));
    }
}

void PowerUpActivator::OnPlayerEnter() {
    // Two contacts in one frame (the character and its vehicle) take it once.
    if (taken_) return;
    taken_ = true;
    if (freePowerup) {
        if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnPowerUpRewarded(EventsManager::PowerUpType::Speed);
    } else if (powerUpType == EventsManager::PowerUpType::Speed) {
        if (Res* res = Res::Instance.Get()) res->ShowUIPowerUpSpeed();
    }
    // Destroying the parent takes this child with it.
    Transform* parent = transform().parent();
    world().Destroy(parent ? parent->gameObject() : gameObject());
}

}  // namespace wl
