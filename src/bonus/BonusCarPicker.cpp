/*
 * Carries a junk vehicle from its lot to its removal. Start counts a lot vehicle in and dresses
 * it; a forklift contact then sets isStacked, announces colour and type through the EventsManager
 * and shrinks the object away, so what rides on is that data, not this object. Vehicles in a
 * machine go instead through Smashing or Destroying, which deform the scale a little per call and
 * let DamageStep read the damage from it. Both ways end in DestroyVehicle, whose isDestroying flag
 * keeps the lot count from dropping twice.
 */
#include "bonus/BonusCarPicker.h"

#include "bonus/BonusGameController.h"
#include "bonus/BonusJoystick.h"
#include "bonus/BonusPlayerController.h"
#include "bonus/BonusTruckForkLift.h"
#include "bonus/BonusWorkerStackerID.h"
#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/Res.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace wl {
namespace {

const glm::vec3 kEffectOffset{0.0f, 1.5f, 0.0f};
// The glm quaternion constructor takes w first, so this is the identity rotation.
const glm::quat kNoRotation{1, 0, 0, 0};

// GetComponents looks at one object only, so the walk recurses to reach effects nested at any
// depth.
void SwitchOffCameraShake(GameObject& object) {
    for (ParticleEffect* effect : object.GetComponents<ParticleEffect>()) effect->def.shakeCamera = false;
    for (int i = 0; i < object.transform().childCount(); ++i)
        SwitchOffCameraShake(object.transform().GetChild(i)->gameObject());
}

const std::string& ModelOf(const Res& res, CarType type, int color) {
    switch (type) {
        case CarType::F1:
            return res.GetF1(color);
        case CarType::Sport:
            return res.GetSport(color);
        case CarType::Truck:
            return res.GetTruck(color);
        case CarType::Van:
            return res.GetVan(color);
        case CarType::Galileo:
            return res.GetGalileo(color);
        case CarType::Standard:
        case CarType::Car:
            break;
    }
    return res.GetCar(color);
}

}  // namespace

// The draws must happen here because Start builds the model from colorID and carType. The upper
// bound of Int is excluded: Int(0, 2) gives 0 or 1, and Int(0, 7) gives 0 to 6. iniScale is read
// before any tween or machine changes the scale, so AnimFromScale0 can return to it.
void BonusCarPicker::Awake() {
    Random& random = world().random();
    if (randomColor) colorID = random.Int(0, 2);
    if (randomRotation) transform().SetLocalEulerAngles({0.0f, random.Float(0.0f, 360.0f), 0.0f});
    if (randomCarType) carType = static_cast<CarType>(random.Int(0, 7));
    iniScale = transform().localScale();
}

void BonusCarPicker::Start() {
    if (isWrecklot) CountIn(1);
    SetVehicle(colorID, carType);
}

void BonusCarPicker::Update() {
    // A vehicle already taken is counted by the stack it rides on until a machine receives it;
    // losing it here too would take it off the lot twice.
    if (!isStacked && transform().position().y < kLostHeight) DestroyVehicle();
}

void BonusCarPicker::OnDestroy() {
    if (!isWrecklot) return;
    // Raised when the object really goes, about 0.1 s after DestroyVehicle lowered the count. The
    // hub may already be gone by then, hence the check.
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnCarJunkDestroyed();
}

void BonusCarPicker::CountIn(int amount) {
    // Only the bonus scenes have a lot counter; a lot vehicle elsewhere counts nowhere.
    if (BonusGameController* lot = BonusGameController::Instance.Get()) lot->cantVehicles += amount;
}

// ---- looks ----------------------------------------------------------------------------------

void BonusCarPicker::SetVehicle(int color, CarType type) {
    if (GameObject* previous = carInstantiated.Get()) world().Destroy(*previous);
    // Cleared before the early returns below, so a missing Res or template leaves no reference to
    // the model just destroyed. Colour and type are stored first too, and a call made before Start
    // is therefore repeated there with the same values.
    carInstantiated = nullptr;
    colorID = color;
    carType = type;
    const Res* res = Res::Instance.Get();
    if (!res) {
        Log::Warning("BonusCarPicker: no Res to take a model from; '{}' shows none", gameObject().name);
        return;
    }
    const std::string& path = ModelOf(*res, type, color);
    if (path.empty()) return;  // Res has said which template is missing
    if (GameObject* model = world().Instantiate(path, transform())) {
        model->transform().SetLocalPosition(glm::vec3(0.0f));
        model->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        model->transform().SetLocalScale(glm::vec3(1.5f));
        carInstantiated = model;
    }
}

void BonusCarPicker::AnimFromScale0() {
    transform().SetLocalScale(glm::vec3(0.0f));
    world().tweens().Scale(gameObject(), iniScale, 0.3f).SetEase(Ease::OutBack);
}

void BonusCarPicker::SpawnEffect(const std::string& path, glm::vec3 position, bool shakeCamera) {
    if (path.empty() || !world().templates().Has(path)) return;  // a scene may leave an effect out
    // The effect plays as it wakes, so the shake is switched off inside the build, before that.
    World::BuildScope build(world());
    GameObject* effect = world().Instantiate(path, position, kNoRotation);
    if (effect && !shakeCamera) SwitchOffCameraShake(*effect);
}

// ---- stacking -------------------------------------------------------------------------------

void BonusCarPicker::OnCollisionEnter(Collision& collision) {
    if (!isWrecklot || isStacked || !collision.collider || !collision.gameObject().CompareTag("Stacker")) return;
    const BonusPlayerController* player = BonusPlayerController::Instance.Get();
    const BonusTruckForkLift* forkLift = BonusTruckForkLift::Instance.Get();
    if (!player || !forkLift || player->currentVehicle != EventsManager::VehicleType::ForkLift) return;
    // A full forklift leaves the vehicle unstacked, so a later contact can still pick it up.
    if (forkLift->cantVehicles >= forkLift->maxVehicles) return;
    // Set before the hand-off: further contacts during the 0.2 s shrink must not announce the
    // vehicle again, and Update stops treating it as lost.
    isStacked = true;
    StackVehicle();
}

void BonusCarPicker::OnTriggerEnter(Collider& other) {
    if (!isWrecklot || isStacked || !other.gameObject().CompareTag("StackerWorker")) return;
    Log::Info("{}", other.gameObject().tag);
    const BonusWorkerStackerID* stacker = other.gameObject().GetComponent<BonusWorkerStackerID>();
    if (!stacker || stacker->GetIsFull()) return;
    isStacked = true;
    StackWorkerVehicle(stacker->GetTruckID());
}

void BonusCarPicker::StackVehicle() {
    GameServices::Of(world()).PlaySound(SoundEffect::GrabVehicle);
    SpawnEffect(fxSmokePoof, transform().position());
    if (Haptics* haptics = Haptics::Current()) haptics->LightImpact();
    if (BonusJoystick* joystick = BonusJoystick::Instance.Get()) joystick->HardSlowDown();
    // Truck 0 is the player's forklift; workers pass their own truckID.
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnAddVehicleToTruck(colorID, carType, 0);
    ShrinkAway();
}

void BonusCarPicker::StackWorkerVehicle(int truckID) {
    // The player hears a worker's pick only where they can see it (GameServices::PlaySoundAt).
    GameServices::Of(world()).PlaySoundAt(SoundEffect::GrabVehicle, transform().position());
    SpawnEffect(fxSmokePoof, transform().position());
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnAddVehicleToTruck(colorID, carType, truckID);
    ShrinkAway();
}

void BonusCarPicker::ShrinkAway() {
    world()
        .tweens()
        .Scale(gameObject(), glm::vec3(0.0f), 0.2f)
        .SetEase(Ease::InBack)
        .OnComplete([car = Ref<BonusCarPicker>(this)] {
            // The vehicle may have been removed while the tween ran, and then the count must stay
            // untouched.
            if (!car) return;
            // Added back here and taken off in DestroyVehicle: the vehicle still counts while it rides.
            if (car->isWrecklot) car->CountIn(1);
            // With 12 on the counter, the line above makes it 13 and this call 12 again; it
            // reaches 11 only when a machine takes the delivery.
            car->DestroyVehicle();
        });
}

void BonusCarPicker::DestroyVehicle() {
    // The object lives on for 0.1 s, and Update calls this each frame while a lost vehicle is
    // below kLostHeight; without the flag every such frame would take one more off the lot.
    if (isDestroying) return;
    isDestroying = true;
    if (isWrecklot) CountIn(-1);
    if (RigidBody* body = GetComponent<RigidBody>()) {
        body->SetDetectCollisions(false);
        body->WakeUp();
    }
    world().Destroy(gameObject(), 0.1f);
}

// ---- damage in a machine --------------------------------------------------------------------

bool BonusCarPicker::DamageStep(float measure, const Stages& stages, bool cashBurst) {
    const glm::vec3 position = transform().position();
    if (carStatusNumber == 0 && measure < stages.low) {
        SpawnEffect(fxExplosionLow, position + kEffectOffset);
        carStatusNumber = 1;
        return false;
    }
    if (carStatusNumber == 1 && measure < stages.mid) {
        SpawnEffect(fxExplosionMid, position + kEffectOffset, false);
        carStatusNumber = 2;
        return false;
    }
    if (carStatusNumber == 2 && measure < stages.heavy) {
        const GameController* controller = GameController::Instance.Get();
        if (cashBurst && controller && world().templates().Has(controller->CashGroup)) {
            // With the default extraCashPos of (0, 2, 0) the burst appears 4 units above the
            // vehicle.
            world().Instantiate(controller->CashGroup, position + 2.0f * extraCashPos, kNoRotation);
        }
        SpawnEffect(fxExplosionHeavy, position + kEffectOffset, false);
        SpawnEffect(fxCrushDebris, position, false);
        GameServices::Of(world()).PlaySoundAt(SoundEffect::Crush, position);
        carStatusNumber = 3;
        DestroyVehicle();
        return true;
    }
    return false;
}

bool BonusCarPicker::Smashing(float time) {
    const float t = std::clamp(time, 0.0f, 1.0f);
    const glm::vec3 scale = transform().localScale();
    // Each call covers the fraction t of the remaining distance, so the steps get smaller near the
    // target.
    transform().SetLocalScale(scale + (glm::vec3(0.10456f, 0.4875f, 0.4875f) - scale) * t);
    // Measures x as a percentage of 0.4875. From x = 0.4875 with t = 0.5 the calls give about 60.7
    // (low), 41.1 (mid), 31.3 (no stage) and 26.4 (heavy, finished). The target x is about 21.4 %,
    // below the last threshold of 30, so the press can finish.
    return DamageStep(transform().localScale().x * 100.0f / 0.4875f, {80.0f, 50.0f, 30.0f}, false);
}

bool BonusCarPicker::Destroying(float time) {
    const float t = std::clamp(time, 0.0f, 1.0f);
    const glm::vec3 scale = transform().localScale();
    transform().SetLocalScale(scale + (glm::vec3(1.0f, 1.0f, 0.8f) - scale) * t);
    // Here z is the measure, and its target of 80 lies below the last threshold of 85. From z = 1
    // with t = 0.5 the calls give about 90, 85 and 82.5, one stage each.
    return DamageStep(transform().localScale().z * 100.0f, {95.0f, 90.0f, 85.0f}, true);
}

}  // namespace wl
