/*
 * Carries a junk vehicle from its first look to its removal. Forks, a fall, the grinder and the
 * machines are separate ways in, and they all end in DestroyVehicle, which does the bookkeeping
 * once; a pick by forks gets there through a shrink tween. Start is the exception: it removes a
 * car the save already lists as picked without that bookkeeping. isStacked blocks a second pick,
 * isDestroying a second removal, and carStatusNumber holds the damage stage for both the grinder
 * and the machines. Awake has to run before the scale animations, since they aim at the iniScale
 * it stores.
 */
#include "junk/CarPicker.h"

#include "core/EventsManager.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "core/Res.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace wl {
namespace {

constexpr float kFallHeight = -6.0f;
const glm::vec3 kEffectOffset{0.0f, 1.5f, 0.0f};
// The glm quaternion constructor takes w first, so this is the identity rotation.
const glm::quat kNoRotation{1, 0, 0, 0};

// Recurses through the children, because an effect template can hold further particle effects
// below its root.
void SwitchOffCameraShake(GameObject& object) {
    for (ParticleEffect* effect : object.GetComponents<ParticleEffect>()) effect->def.shakeCamera = false;
    for (int i = 0; i < object.transform().childCount(); ++i)
        SwitchOffCameraShake(object.transform().GetChild(i)->gameObject());
}

// Standard and Car leave the switch and share the plain car list, as does a value outside the
// enum, so a path always comes back. SetVehicle handles Standard before it gets here.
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

const char* CarPicker::TypeName(CarType type) {
    switch (type) {
        case CarType::Standard:
            return "Standard";
        case CarType::Car:
            return "Car";
        case CarType::F1:
            return "F1";
        case CarType::Sport:
            return "Sport";
        case CarType::Truck:
            return "Truck";
        case CarType::Van:
            return "Van";
        case CarType::Galileo:
            return "Galileo";
    }
    return "Car";
}

// ---- creation, start, frame, end ------------------------------------------------------------

void CarPicker::Awake() {
    Random& random = world().random();
    if (randomColor) colorID = random.Int(0, static_cast<int>(vehicleColors.size()));
    if (randomRotation) transform().SetLocalEulerAngles({0.0f, random.Float(0.0f, 360.0f), 0.0f});
    if (randomCarType) carType = static_cast<CarType>(random.Int(0, 7));
    // Taken before a tween can touch the scale. AnimFromScale0 grows back to this value and the
    // grinder narrows it step by step.
    iniScale = transform().localScale();
}

void CarPicker::Start() {
    SetVehicle(colorID, carType);
    if (!isWrecklot) return;
    GameController* controller = GameController::Instance.Get();
    if (!controller) {
        Log::Warning("CarPicker: lot car '{}' found no GameController; it is not counted", gameObject().name);
        return;
    }
    // Counted before the save is consulted, so totalVehicles covers the cars already picked as
    // well. With 10 lot cars of which 3 were picked earlier, totalVehicles gains 10 while
    // cantVehicles gains 10, loses 3 and ends 7 higher.
    controller->totalVehicles += 1;
    controller->cantVehicles += 1;
    // The saved car ids belong to the level last played; in another level the same id would name a
    // different car.
    if (controller->saveData.lastLevel != controller->level) return;
    const std::vector<SaveData::JunkCars>& saved = controller->saveData.junkCars;
    const auto entry = std::find_if(saved.begin(), saved.end(),
                                    [this](const SaveData::JunkCars& car) { return car.id == junkCarsData.id; });
    // A car without an entry is treated as still lying in the lot.
    if (entry == saved.end() || entry->isPlaced) return;
    // Picked in an earlier run: gone without a count, a log line or cash. The flags keep the
    // rest of this frame from taking or counting it again.
    junkCarsData.isPlaced = false;
    controller->cantVehicles -= 1;
    isStacked = true;
    isDestroying = true;
    world().Destroy(gameObject());
}

void CarPicker::Update() {
    // A car already taken is removed by its pick-up, which keeps it counted while it rides.
    if (!isStacked) {
        const uint32_t placed = transform().worldVersion();
        // seenAbove_ is needed beside the version, because the initial 0 in seenAboveAt_ could
        // equal a real version and skip the first height check.
        if (!seenAbove_ || placed != seenAboveAt_) {
            if (transform().position().y < kFallHeight) {
                // The version is not noted here, so a car below the limit comes back to this call
                // each frame until it is gone; isDestroying turns the repeats into no-ops.
                DestroyVehicle();
            } else {
                seenAbove_ = true;
                seenAboveAt_ = placed;
            }
        }
    }
    if (isCutting) Grind(world().time().deltaTime());
}

// Runs for a car that Start removes as well, so a listener must not take the event as proof of a
// new pick.
void CarPicker::OnDestroy() {
    if (!isWrecklot) return;
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnCarJunkDestroyed();
}

// ---- looks ----------------------------------------------------------------------------------

void CarPicker::SetVehicle(int color, CarType type) {
    // The old model goes first, so calling this again on a dressed car does not leave two models
    // inside each other.
    if (GameObject* previous = carInstantiated.Get()) world().Destroy(*previous);
    carInstantiated = nullptr;
    colorID = color;
    carType = type;
    GameObject* standard = carStatus.empty() ? nullptr : carStatus[0].Get();

    if (type == CarType::Standard) {
        if (standard) standard->SetActive(true);
        // A colour id outside the list must not index it. The standard model stays visible in its
        // present paint, and a car with no colour list at all is skipped without a warning.
        if (colorID < 0 || colorID >= static_cast<int>(vehicleColors.size())) {
            if (!vehicleColors.empty())
                Log::Warning("CarPicker: '{}' has no paint for colour id {}; its paint stays", gameObject().name,
                             colorID);
            return;
        }
        for (const Ref<MeshRenderer>& renderer : carMeshRender) {
            if (MeshRenderer* paint = renderer.Get()) paint->material = vehicleColors[static_cast<size_t>(colorID)];
        }
        return;
    }

    // Hidden before the replacement is known, so when Res, the path or the instance is lacking the
    // car shows no model at all.
    if (standard) standard->SetActive(false);
    const Res* res = Res::Instance.Get();
    if (!res) {
        Log::Warning("CarPicker: no Res to take a {} model from; '{}' shows none", TypeName(type), gameObject().name);
        return;
    }
    const std::string& path = ModelOf(*res, type, color);
    if (path.empty()) return;  // Res has said which template is missing
    // Made a child of the car, so it moves, shrinks and is removed with it. The local scale of 1.5
    // multiplies the car's own: a car squeezed to 0.8 in width shows its model at 1.2 along that
    // axis.
    if (GameObject* model = world().Instantiate(path, transform())) {
        model->transform().SetLocalPosition(glm::vec3(0.0f));
        model->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        model->transform().SetLocalScale(glm::vec3(1.5f));
        carInstantiated = model;
    }
}

void CarPicker::AnimFromScale0() {
    transform().SetLocalScale(glm::vec3(0.0f));
    world().tweens().Scale(gameObject(), iniScale, 0.3f).SetEase(Ease::OutBack);
}

void CarPicker::DeactivateCars() {
    for (const Ref<GameObject>& model : carStatus) {
        if (GameObject* shown = model.Get()) shown->SetActive(false);
    }
}

// An empty path means the scene gave no such effect and passes silently, while an unregistered one
// is logged. Both give nullptr, and the callers here carry on without the effect.
GameObject* CarPicker::SpawnEffect(const std::string& path, glm::vec3 position, bool shakeCamera) {
    if (path.empty()) return nullptr;
    if (!world().templates().Has(path)) {
        Log::Warning("CarPicker: effect template '{}' is not registered; skipped", path);
        return nullptr;
    }
    // The effect plays as it wakes, so the shake is switched off inside the build, before that.
    World::BuildScope build(world());
    GameObject* effect = world().Instantiate(path, position, kNoRotation);
    if (effect && !shakeCamera) SwitchOffCameraShake(*effect);
    return effect;
}

// ---- contacts and pick-ups ------------------------------------------------------------------

void CarPicker::OnCollisionEnter(Collision& collision) {
    if (!isWrecklot || !collision.collider) return;
    const GameObject& other = collision.gameObject();
    if (other.CompareTag("Stacker")) {
        // isStacked is tested first, so several fork contacts during the shrink hand the car over
        // once. A refused car stays in the lot and can be taken at a later contact.
        if (isStacked || !CanPlayerVehicleTake()) return;
        isStacked = true;
        StackVehicle();
        if (GameController* controller = GameController::Instance.Get())
            controller->SpawnPowerup(transform().position());
    } else if (other.CompareTag("Grind")) {
        isCutting = true;
        SpawnEffect(fxSmokePoof, transform().position());
    }
}

void CarPicker::OnCollisionExit(Collision& collision) {
    // Ends the drain only; life and carStatusNumber keep their values, so the next contact goes on
    // from the damage already done.
    if (collision.collider && collision.gameObject().CompareTag("Grind")) isCutting = false;
}

void CarPicker::OnTriggerEnter(Collider& other) {
    if (!isWrecklot || isStacked || !other.gameObject().CompareTag("StackerWorker")) return;
    WorkerFleet* workers = GameServices::Of(world()).workers.Get();
    if (!workers) return;
    const std::optional<int> truckID = workers->FreeTruckOf(other.gameObject());
    // Nothing is marked before this point, so a car met by a full worker remains free for others.
    if (!truckID) return;
    isStacked = true;
    StackWorkerVehicle(*truckID);
}

// Requires a player, a stacking vehicle registered for what they currently drive, and room on its
// stack.
bool CarPicker::CanPlayerVehicleTake() const {
    GameServices& services = GameServices::Of(world());
    const Driver* player = services.player.Get();
    if (!player) return false;
    // Only the stacking vehicles fill their slots; walking, the shredder and the bulldozer take nothing.
    const StackingVehicle* vehicle = services.Stacker(player->CurrentVehicle()).Get();
    return vehicle && !vehicle->GetIsFull();
}

void CarPicker::StackVehicle() {
    GameServices& services = GameServices::Of(world());
    services.PlaySound(SoundEffect::GrabVehicle);
    SpawnEffect(fxSmokePoof, transform().position());
    if (Haptics* haptics = Haptics::Current()) haptics->LightImpact();
    if (Driver* player = services.player.Get()) player->Jolt();
    // Raised before the shrink starts, while colour and type can still be handed on; the last
    // argument, 0, is the player's truck id.
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnAddVehicleToTruck(colorID, carType, 0);
    ShrinkAway();
}

void CarPicker::StackWorkerVehicle(int truckID) {
    // The player hears a worker's pick only where they can see it (GameServices::PlaySoundAt).
    GameServices::Of(world()).PlaySoundAt(SoundEffect::GrabVehicle, transform().position());
    SpawnEffect(fxSmokePoof, transform().position());
    if (EventsManager* hub = EventsManager::Instance.Get()) hub->OnAddVehicleToTruck(colorID, carType, truckID);
    ShrinkAway();
}

// Plays the 0.2 s shrink shared by player and worker picks, then removes the car. The caller must
// already have set isStacked, which also keeps Update's fall check off the car meanwhile.
void CarPicker::ShrinkAway() {
    world()
        .tweens()
        .Scale(gameObject(), glm::vec3(0.0f), 0.2f)
        .SetEase(Ease::InBack)
        .OnComplete([car = Ref<CarPicker>(this)] {
            // The tween may finish after the car has been removed another way, so the callback
            // holds a Ref and tests it instead of using a bare pointer.
            if (!car) return;
            // Added back here and taken off in DestroyVehicle: the car still counts while it rides.
            if (GameController* controller = GameController::Instance.Get()) controller->cantVehicles += 1;
            car->DestroyVehicle();
        });
}

void CarPicker::DestroyVehicle() {
    // The grinder, a fall and the end of a pick can each ask for removal during the 0.1 s the
    // object still exists; without this test its colour would be recorded twice and cantVehicles
    // lowered twice.
    if (isDestroying) return;
    GameController* controller = GameController::Instance.Get();
    if (isWrecklot) {
        if (controller) controller->AddPickedColor(colorID);
        Log::Info("Picked: {0} - Color: {1}", TypeName(carType), colorID);
        if (controller) controller->cantVehicles -= 1;
        // Marks the car's save data as no longer in the lot, the state Start looks for when it
        // decides whether to remove a car.
        junkCarsData.isPlaced = false;
    } else {
        if (controller) controller->AddDestroyedColor(colorID);
        Log::Info("Destroyed: {0} - Color: {1}", TypeName(carType), colorID);
    }
    isDestroying = true;
    if (RigidBody* body = GetComponent<RigidBody>()) {
        // The object lives on for 0.1 s, and in that time it should not touch forks or the grinder
        // again.
        body->SetDetectCollisions(false);
        body->WakeUp();
    }
    world().Destroy(gameObject(), 0.1f);
}

// ---- the shredder's grinder -----------------------------------------------------------------

void CarPicker::ShrinkWidth() {
    // Takes a fifth of the current width, not of the original, and keeps the result in iniScale so
    // that the steps add up: 1.0, 0.8, 0.64, 0.512.
    iniScale.x -= 0.2f * iniScale.x;
    world().tweens().Scale(gameObject(), iniScale, 0.3f).SetEase(Ease::OutBack);
}

// Drains life and runs the damage steps it has passed. With life 1.5 and killSpeed 2.5 they come
// after about 0.16 s, 0.4 s and 0.6 s of contact. The tests follow one another without returning,
// so a single long frame can run all three.
void CarPicker::Grind(float dt) {
    life -= dt * killSpeed;
    const glm::vec3 position = transform().position();
    if (life <= 1.1f && carStatusNumber == 0) {
        SpawnEffect(fxExplosionLow, position + kEffectOffset);
        carStatusNumber = 1;
        // Narrows the stored width without a tween; the change becomes visible with the next
        // ShrinkWidth, which goes straight from 1.0 to 0.64.
        iniScale.x -= 0.2f * iniScale.x;
    }
    if (life <= 0.5f && carStatusNumber == 1) {
        SpawnEffect(fxExplosionHeavy, position + kEffectOffset);
        ShrinkWidth();
        carStatusNumber = 2;
    }
    if (life < 0.0f && !isDead) {
        ShrinkWidth();
        // Life stays below zero while contact lasts, so this flag keeps the cash and the powerup
        // to one payment.
        isDead = true;
        SpawnEffect(fxExplosion, position + kEffectOffset);
        GameController* controller = GameController::Instance.Get();
        const UpgradeSubject* shredder = GameServices::Of(world()).Subject(EventsManager::VehicleType::ShredererTruck).Get();
        if (controller) controller->AddCash(shredder ? shredder->GetEarnings() : 0);
        DestroyVehicle();
        if (controller) controller->SpawnPowerup(position);
    }
}

// ---- the machines' destruction steps --------------------------------------------------------

bool CarPicker::MachineStep(float progress, const MachineStages& stages, EventsManager::TriggerMachineType machine) {
    const glm::vec3 position = transform().position();
    if (carStatusNumber == 0 && progress < stages.low) {
        SpawnEffect(fxExplosionLow, position + kEffectOffset);
        carStatusNumber = 1;
        return false;
    }
    if (carStatusNumber == 1 && progress < stages.mid) {
        SpawnEffect(fxExplosionMid, position + kEffectOffset, false);
        carStatusNumber = 2;
        return false;
    }
    if (carStatusNumber == 2 && progress < stages.heavy) {
        // Both the cash pile and the bonus depend on the controller; the effects, the sound and
        // the removal below happen without it.
        if (GameController* controller = GameController::Instance.Get()) {
            if (!controller->CashGroup.empty() && world().templates().Has(controller->CashGroup)) {
                world().Instantiate(controller->CashGroup, position + stages.cashOffset, kNoRotation);
            }
            const UpgradeSubject* payer = GameServices::Of(world()).Subject(machine).Get();
            controller->AddCash(payer ? payer->GetBonusEarnings() : 0);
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

// Pulls the car towards local height 0 by the fraction `time` of what is left, so it slows as it
// nears the floor. Progress is the world height before this move, with 2.28 as 100 percent. Under
// an unscaled parent at height 0 and with time 0.1, heights 2.28, 2.052 and 1.847 give 100, 90 and
// 81, so the first stage (85) runs on the third call.
bool CarPicker::Crushing(float time) {
    const float t = std::clamp(time, 0.0f, 1.0f);
    const float heightBefore = transform().position().y;
    glm::vec3 local = transform().localPosition();
    local.y += (0.0f - local.y) * t;
    transform().SetLocalPosition(local);
    return MachineStep(heightBefore * 100.0f / 2.28f, {85.0f, 50.0f, 15.0f, 2.0f * extraCashPos},
                       EventsManager::TriggerMachineType::Iman);
}

// Eases the scale towards a flat shape and measures x after the step, with 0.4875 as 100 percent.
// The target x of 0.10456 is about 21 percent, below the last limit of 30; a target above that
// limit would never finish the car.
bool CarPicker::Smashing(float time) {
    const float t = std::clamp(time, 0.0f, 1.0f);
    const glm::vec3 scale = transform().localScale();
    transform().SetLocalScale(scale + (glm::vec3(0.10456f, 0.4875f, 0.4875f) - scale) * t);
    return MachineStep(transform().localScale().x * 100.0f / 0.4875f, {80.0f, 50.0f, 30.0f, extraCashPos},
                       EventsManager::TriggerMachineType::Smasher);
}

// Measures the z scale, which eases towards 0.8, or 80 percent, just under the last limit of 85.
// From z 1.0 with time 0.1 it goes 0.98, 0.962, 0.9458, so the first stage (95) runs on the third
// call. The limits lie close together because the whole range is only 20 percent.
bool CarPicker::Destroying(float time) {
    const float t = std::clamp(time, 0.0f, 1.0f);
    const glm::vec3 scale = transform().localScale();
    transform().SetLocalScale(scale + (glm::vec3(1.0f, 1.0f, 0.8f) - scale) * t);
    return MachineStep(transform().localScale().z * 100.0f, {95.0f, 90.0f, 85.0f, 2.0f * extraCashPos},
                       EventsManager::TriggerMachineType::Destroyer);
}

}  // namespace wl
