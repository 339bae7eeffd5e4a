/*
 * Counts overlapping contacts with objects tagged Car and drives the joystick's slow-down and the
 * sparks from that count. The first contact switches both on, and the exit that brings the count
 * to zero switches both off. Start subscribes to the out-of-fuel event, whose handler resets the
 * count, and OnDestroy unsubscribes.
 */
#include "vehicles/ShredererCtrl.h"

#include "core/EventsManager.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "vehicles/Joystick.h"

namespace wl {
namespace {

void SetSlowDown(bool on) {
    if (Joystick* joystick = Joystick::Instance.Get()) joystick->slowDown = on;
}

bool IsCar(Collision& collision) {
    return collision.collider && collision.gameObject().CompareTag("Car");
}

}  // namespace

void ShredererCtrl::Start() {
    if (EventsManager* hub = EventsManager::Instance.Get()) {
        hub->ActionOutOfFuel.Subscribe<&ShredererCtrl::OnOutOfFuel>(this);
        subscribed_ = true;
    }
}

void ShredererCtrl::OnDestroy() {
    if (subscribed_ && EventsManager::Instance)
        EventsManager::Instance->ActionOutOfFuel.Unsubscribe<&ShredererCtrl::OnOutOfFuel>(this);
    subscribed_ = false;
}

void ShredererCtrl::OnCollisionEnter(Collision& collision) {
    if (!IsCar(collision)) return;
    // Counted even while sparking, so two cars need two exits before the sparks stop.
    ++_countHits;
    if (_isSparking) return;
    SetSlowDown(true);
    _isSparking = true;
    if (ParticleEffect* sparks = fxSparks.Get()) sparks->Play();
}

void ShredererCtrl::OnCollisionExit(Collision& collision) {
    // An exit arriving after OnOutOfFuel zeroed the count is ignored, which keeps the count from
    // going negative.
    if (!IsCar(collision) || _countHits <= 0) return;
    if (--_countHits > 0) return;
    SetSlowDown(false);
    _isSparking = false;
    if (ParticleEffect* sparks = fxSparks.Get()) sparks->Stop();
}

void ShredererCtrl::OnOutOfFuel() {
    _countHits = 0;
    _isSparking = false;
    if (ParticleEffect* sparks = fxSparks.Get()) sparks->Stop();
}

}  // namespace wl
