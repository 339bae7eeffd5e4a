#include "app/Autopilot.h"

#include "bonus/BonusPlayerController.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "junk/WorkerTrigger.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/services/AdService.h"
#include "platform/services/SimulatedAdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/ConsentCtrl.h"
#include "ui/TriggerUpgrades.h"
#include "ui/UICanvasUpgrade.h"
#include "ui/UIGetWorker.h"
#include "ui/UIMachinePanel.h"
#include "vehicles/Joystick.h"
#include "vehicles/PlayerCtrl.h"
#include "vehicles/UIRefuelRV.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

constexpr int kFinger = 7;
constexpr int kBonusTapFinger = 9;
constexpr float kStickReach = 130.0f;  // pixels from the touch-down point: a full push
constexpr float kCornerReached = 1.2f;
constexpr float kSettle = 0.3f;    // seconds between a level appearing and the first touch
constexpr float kPatience = 4.0f;  // seconds in the zone without a vehicle going over
constexpr float kReachPad = 25.0f; // seconds to reach the upgrades pad before giving up the visit
constexpr float kHireLimit = 30.0f;  // seconds for a whole hire, video included
constexpr int kHireFinger = 9;
constexpr float kUnheard = 0.5f;      // seconds a held finger may go unheard by the joystick
constexpr float kConsentRead = 0.8f;  // seconds between taps on the consent screen
constexpr double kHireRetry = 60.0;  // seconds after a hire given up before the next try
constexpr float kChaseLimit = 40.0f;  // seconds of chasing one wreck before trying another first

const char* PhaseName(Autopilot::Phase phase) {
    switch (phase) {
        case Autopilot::Phase::WaitForLevel: return "waiting for a level";
        case Autopilot::Phase::WalkToPad: return "walking to a vehicle pad";
        case Autopilot::Phase::Collect: return "collecting";
        case Autopilot::Phase::Unload: return "unloading";
        case Autopilot::Phase::Upgrade: return "upgrading";
        case Autopilot::Phase::LeaveLevel: return "leaving the level";
        case Autopilot::Phase::Hire: return "hiring a worker";
        default: return "done";
    }
}

glm::vec2 Plan(glm::vec3 v) { return {v.x, v.z}; }

// Inside the unloading zone, with a margin so the player stops well within its trigger.
bool InsideZone(GameObject& zone, glm::vec3 point) {
    glm::vec2 half{2, 2};
    if (const Collider* box = zone.GetComponent<Collider>()) half = glm::vec2(box->definition().size.x, box->definition().size.z) * 0.5f;
    const glm::vec3 local = zone.transform().InverseTransformPoint(point);
    return std::abs(local.x) < half.x - 1.0f && std::abs(local.z) < half.y - 1.0f;
}

// A wreck the autopilot can go for: in the lot, not already taken (a wreck shrinking away has
// been taken; the grinder only narrows one).
bool Takeable(const GameObject& object) {
    if (object.tag != "Car" || !object.activeInHierarchy() || object.isBeingDestroyed()) return false;
    return object.transform().localScale().y >= 0.8f && object.transform().position().y >= -1.0f;
}

}  // namespace

Autopilot::Autopilot(uint64_t seed) : choices_(seed), style_(Style::Draw(choices_)) {
    Log::Info("Autopilot: this run goes for one of the {} nearest wrecks, takes the shredder for the last {}, "
              "hires for a video {:.0f}% of the times offered",
              style_.carSpread + 1, style_.shredderFrom, style_.videoHireChance * 100.0f);
}

Autopilot::Style Autopilot::Style::Draw(Random& random) {
    Style style;
    style.carSpread = random.Int(0, 4);
    style.shredderFrom = random.Int(6, 13);
    style.videoHireChance = random.Float(0.3f, 1.0f);
    return style;
}

Autopilot::~Autopilot() = default;

void Autopilot::OnSceneLoaded(World& /*world*/, const std::string& /*sceneName*/) {
    // A new scene: whatever the finger held is gone with the old one.
    if (script_) script_->Clear();
    fingerDown_ = false;
    phase_ = Phase::WaitForLevel;
    settleFor_ = kSettle;
    path_.clear();
    upgradesPad_ = nullptr;
    shopping_ = false;
    panelOpen_ = false;
    leaveWait_ = 0;
    leaveTapped_ = false;
    reenterFor_ = 0;
    claimer_.Reset();
    bonus_.Reset();
    named_.Clear();
}

void Autopilot::Press(glm::vec2 direction) {
    if (!fingerDown_) {
        script_->Down(kFinger, pressAt_);
        fingerDown_ = true;
        fingerAt_ = pressAt_;
        downAt_ = pressAt_;
    }
    // The stick pushes from where the finger went down, even if the rest point moved since.
    const glm::vec2 target = downAt_ + direction * kStickReach;
    // A finger held still sends nothing; only a real move is a drag.
    if (glm::distance(target, fingerAt_) > 3.0f) {
        script_->DragTo(kFinger, target, 1.0f / 60.0f);
        fingerAt_ = target;
    }
}

void Autopilot::Release() {
    if (!fingerDown_) return;
    script_->Up(kFinger);
    fingerDown_ = false;
}

std::optional<glm::vec3> Autopilot::NextCar(World& world, glm::vec3 from) {
    if (const GameObject* target = carTarget_.Get(); target && Takeable(*target)) {
        if (chaseFor_ < kChaseLimit) return target->transform().position();
        // Chased this long and still not taken (wedged where the forks do not reach, workers in
        // the way): the others first, as a player would, and this one again later.
        passedOver_ = carTarget_;
        Log::Info("Autopilot: leaving '{}' for later at {:.1f} s", target->name, world.time().time());
    }
    chaseFor_ = 0;
    // The next wreck: one of the few nearest, as this run's player picks them.
    // The wrecks are the objects tagged "Car", listed in the order the scene holds them, so ties
    // in distance fall as they would over the whole scene.
    std::vector<std::pair<float, GameObject*>>& near = nearCars_;
    near.clear();
    for (GameObject* object : world.ObjectsWithTag("Car")) {
        if (Takeable(*object) && object != passedOver_.Get())
            near.emplace_back(glm::distance(Plan(object->transform().position()), Plan(from)), object);
    }
    // The one passed over is all that is left: back to it.
    if (near.empty() && passedOver_ && Takeable(*passedOver_)) near.emplace_back(0.0f, passedOver_.Get());
    passedOver_ = nullptr;
    if (near.empty()) {
        carTarget_ = nullptr;
        return std::nullopt;
    }
    const size_t choices = std::min(near.size(), static_cast<size_t>(style_.carSpread) + 1);
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(choices), near.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    GameObject* chosen = near[static_cast<size_t>(choices_.Int(0, static_cast<int>(choices)))].second;
    carTarget_ = chosen;
    return chosen->transform().position();
}

glm::vec3 Autopilot::NextCorner(World& world, glm::vec3 from, glm::vec3 to, float dt) {
    Navigation* navigation = Navigation::Of(world);
    replanIn_ -= dt;
    if (navigation && navigation->hasNavMesh() && (replanIn_ <= 0 || glm::distance(to, pathTarget_) > 1.0f || path_.empty())) {
        path_ = navigation->FindPath(from, to);
        pathTarget_ = to;
        replanIn_ = 0.5f;
    }
    for (size_t i = 1; i < path_.size(); ++i) {
        // The last leg always ends on the target itself: a wreck lies off the mesh's inner edge.
        if (i + 1 == path_.size()) return to;
        if (glm::distance(Plan(path_[i]), Plan(from)) > kCornerReached) return path_[i];
    }
    return to;
}

void Autopilot::Steer(World& world, glm::vec3 from, glm::vec3 to, float dt) {
    checkIn_ -= dt;
    if (checkIn_ <= 0) {
        checkIn_ = 1.0f;
        if (unstickFor_ <= 0 && fingerDown_ && glm::distance(Plan(from), Plan(lastCheckPosition_)) < 1.0f) {
            // Held by something: back off at an angle, alternating sides, then try again.
            const glm::vec2 ahead = glm::normalize(Plan(to - from) + glm::vec2(1e-4f));
            unstickDirection_ = glm::normalize(-ahead + glm::vec2(-ahead.y, ahead.x) * static_cast<float>(unstickSide_) * 1.5f);
            unstickSide_ = -unstickSide_;
            unstickFor_ = 0.6f;
            path_.clear();
        }
        lastCheckPosition_ = from;
    }
    if (unstickFor_ > 0) {
        unstickFor_ -= dt;
        Press(unstickDirection_);
        return;
    }
    const glm::vec3 corner = NextCorner(world, from, to, dt);
    waypoint_ = corner;
    const glm::vec2 delta = Plan(corner - from);
    if (glm::length(delta) < 0.05f) return;
    Press(glm::normalize(delta));
}

void Autopilot::OnInput(World& world) {
    Input* input = Input::Of(world);
    if (!input) return;
    if (!script_) {
        script_ = std::make_unique<ScriptedInput>(*input);
    }
    // A finger the app let go of (a focus loss releases every pointer) has to touch down again.
    if (fingerDown_ && script_->idle() && !input->IsPointerDown(kFinger)) fingerDown_ = false;
    // A press that went down on a popup (closed since) never reached the joystick, and its drags
    // move nothing: lift the finger and press again.
    const Joystick* stick = Joystick::Instance.Get();
    if (fingerDown_ && script_->idle() && stick && stick->isActiveAndEnabled() && !stick->isPlayerMove) {
        if ((unheardFor_ += world.time().deltaTime()) > kUnheard) Release();
    } else {
        unheardFor_ = 0;
    }
    const float dt = world.time().deltaTime() > 0 ? world.time().deltaTime() : 1.0f / 60.0f;
    // The thumb rests low in the middle of the screen, where the joystick area is, and above an
    // upgrade canvas while one covers the bottom (a press on the canvas moves nothing).
    pressAt_ = glm::vec2(input->screenSize()) * glm::vec2(0.5f, PanelOpen(world, dt) ? 0.62f : 0.2f);
    waypoint_.reset();
    if (BonusAutopilot::InBonus()) {
        PlayBonus(world, dt);
        return;
    }

    PlayerCtrl* player = PlayerCtrl::Instance.Get();
    if (!player || !player->isActiveAndEnabled()) {
        if (AcceptConsent(world, dt)) return;
        Release();
        phase_ = Phase::WaitForLevel;
        settleFor_ = kSettle;
        return;
    }
    // A player's thumb lands once the level is on screen, not in its very first frame.
    if (settleFor_ > 0) {
        settleFor_ -= dt;
        return;
    }
    if (popups_.Close(world, *script_, dt) || (phase_ != Phase::Upgrade && claimer_.Claim(world, *script_, dt))) {
        Release();
        return;
    }
    const glm::vec3 at = player->transform().position();
    if (PopupInTheWay(world, dt)) return;
    const EventsManager::VehicleType current = player->GetCurrentVehicle();
    const Load load = LoadOf(current);
    const int onStack = load.count;
    // A change of vehicle waits for an empty stack, as the pads' popups ask.
    if (onStack == 0) {
        wanted_ = WantedVehicle(world, GameController::Instance ? GameController::Instance->cantVehicles : 0, style_.shredderFrom);
    }
    const bool driving = current != EventsManager::VehicleType::Walk && (current == wanted_ || onStack > 0);
    const std::optional<glm::vec3> car = NextCar(world, at);

    if (phase_ == Phase::Hire) {
        if (!Hiring(world, at, dt)) phase_ = driving ? (car ? Phase::Collect : Phase::Done) : Phase::WalkToPad;
    } else if (LevelCleared()) {
        phase_ = Phase::LeaveLevel;
    } else if (car && onStack == 0 && phase_ != Phase::Upgrade && world.time().time() >= hireAgainAt_ &&
               (hireSpot_ = HireOnOffer(world)) && TakesTheHire(world)) {
        phase_ = Phase::Hire;
        hireFor_ = kHireLimit;
        hireStepOut_ = 0;
        hireTapped_ = false;
    } else if (!driving) {
        phase_ = Phase::WalkToPad;
    } else if (phase_ == Phase::WalkToPad || phase_ == Phase::WaitForLevel || phase_ == Phase::Done) {
        phase_ = car ? Phase::Collect : (onStack > 0 ? Phase::Unload : Phase::Done);
    } else if (phase_ == Phase::Collect && (load.full || !car || LeaveTheRestToTheShredder(world, current, onStack))) {
        phase_ = onStack > 0 ? Phase::Unload : Phase::Done;
    } else if (phase_ == Phase::Unload && onStack == 0) {
        if (!upgradesPad_) upgradesPad_ = world.FindObjectOfType<TriggerUpgrades>();
        const int cash = GameController::Instance ? GameController::Instance->cash : 0;
        if (car && upgradesPad_ && shopper_.WorthAVisit(cash, world.time().time())) {
            phase_ = Phase::Upgrade;
            shopping_ = false;
            upgradeFor_ = kReachPad;
        } else {
            phase_ = car ? Phase::Collect : Phase::Done;
        }
    } else if (phase_ == Phase::Upgrade && !Upgrading(world, at, dt)) {
        phase_ = car ? Phase::Collect : Phase::Done;
    }

    if (phase_ != loggedPhase_) {
        loggedPhase_ = phase_;
        Log::Info("Autopilot: {} at {:.1f} s ({} on the stack)", PhaseName(phase_), world.time().time(), onStack);
    }
    switch (phase_) {
        case Phase::WalkToPad:
            TakeVehicle(world, at, dt);
            return;
        case Phase::Collect:
            if (Grinding(*player)) {
                Release();
                return;
            }
            chaseFor_ += dt;
            Steer(world, at, *car, dt);
            return;
        case Phase::Upgrade:
        case Phase::Hire:
            return;  // Upgrading or Hiring did this frame's work
        case Phase::LeaveLevel:
            LeaveLevel(world, at, dt);
            return;
        case Phase::Unload: {
            GameObject* zone = named_.Find(world, "UnloadZoneIman");
            if (!zone) {
                Release();
                return;
            }
            if (stepOutFor_ > 0) {
                // A full machine stops the unloading; stepping out and back in starts it again
                // once the machine has room.
                stepOutFor_ -= dt;
                Steer(world, at, zone->transform().position() + stepOutOffset_, dt);
                return;
            }
            if (InsideZone(*zone, at)) {
                // Stand still in the zone while the stack goes over.
                Release();
                unstickFor_ = 0;
                checkIn_ = 1.0f;
                if (onStack != lastStack_) {
                    if (onStack < lastStack_) Log::Info("Autopilot: a vehicle went to the machine ({} on the stack)", onStack);
                    lastStack_ = onStack;
                    standingFor_ = 0;
                } else if ((standingFor_ += dt) > kPatience) {
                    standingFor_ = 0;
                    stepOutFor_ = 1.2f;
                    // Out the way it came in (the side away from the zone's centre).
                    const glm::vec2 out = Plan(at - zone->transform().position());
                    const glm::vec2 way = glm::length(out) > 0.1f ? glm::normalize(out) : glm::vec2(0, -1);
                    stepOutOffset_ = glm::vec3(way.x, 0, way.y) * 6.0f;
                }
                return;
            }
            standingFor_ = 0;
            Steer(world, at, zone->transform().position(), dt);
            return;
        }
        default:
            Release();
            return;
    }
}

bool Autopilot::Upgrading(World& world, glm::vec3 at, float dt) {
    TriggerUpgrades* pad = upgradesPad_.Get();
    if (!pad) return false;
    if (!shopping_) {
        if ((upgradeFor_ -= dt) <= 0) return false;
        if (!InsideZone(pad->gameObject(), at)) {
            Steer(world, at, pad->transform().position(), dt);
            return true;
        }
        // On the pad: stand still while the canvas opens.
        Release();
        shopper_.Begin();
        shopping_ = true;
    }
    unstickFor_ = 0;
    checkIn_ = 1.0f;
    return !shopper_.Shop(world, *script_, dt);
}

void Autopilot::PlayBonus(World& world, float dt) {
    if (settleFor_ > 0) {
        settleFor_ -= dt;
        return;
    }
    const glm::vec3 at = BonusPlayerController::Instance->transform().position();
    const BonusAutopilot::Move move = bonus_.Next(world, at, dt);
    if (move.tap) {
        // The stick's finger lifts first: a popup's veil would swallow it anyway.
        Release();
        if (script_->idle()) script_->Tap(kBonusTapFinger, *move.tap);
        return;
    }
    if (move.target) {
        Steer(world, at, *move.target, dt);
    } else {
        Release();
    }
}

bool Autopilot::PanelOpen(World& world, float dt) {
    if ((panelCheckIn_ -= dt) <= 0) {
        panelCheckIn_ = 0.25f;
        panelOpen_ = world.FindObjectOfType<UICanvasUpgrade>() || world.FindObjectOfType<UIMachinePanel>();
    }
    return panelOpen_;
}

// ---- hiring a worker ------------------------------------------------------------------------

WorkerTrigger* Autopilot::HireOnOffer(World& world) const {
    const GameController* controller = GameController::Instance.Get();
    const AdvertPlayer* adverts = GameServices::Of(world).adverts.Get();
    const bool free = controller && controller->hiredWorkers == 0;
    if (!free && !(adverts && adverts->IsRewardedReady())) return nullptr;
    for (WorkerTrigger* spot : world.FindObjectsOfType<WorkerTrigger>()) {
        if (spot->workerStatus == 1 && spot->isActiveAndEnabled()) return spot;
    }
    return nullptr;
}

bool Autopilot::AcceptConsent(World& world, float dt) {
    ConsentCtrl* consent = world.FindObjectOfType<ConsentCtrl>();
    if (!consent || consent->gameObject().isBeingDestroyed()) return false;
    Release();
    // A look at the screen between taps, so each tap has landed before the next.
    if ((consentWait_ += dt) < kConsentRead) return true;
    consentWait_ = 0;
    const GameObject* tick = consent->checkAgree.Get();
    const Transform* box = tick ? tick->transform().parent() : nullptr;
    const Transform* agree = box ? box->parent() : nullptr;  // the whole row is the switch
    if (!consent->userAgree) {
        if (agree && TapShown(world, &agree->gameObject())) Log::Info("Autopilot: agreeing on the consent screen");
    } else if (const Image* play = consent->btPlay.Get()) {
        if (TapShown(world, &play->gameObject())) Log::Info("Autopilot: playing from the consent screen");
    }
    return true;
}

bool Autopilot::LeaveTheRestToTheShredder(World& world, EventsManager::VehicleType current, int onStack) const {
    if (onStack == 0 || current == EventsManager::VehicleType::ShredererTruck || !GameController::Instance) return false;
    const int onTheGround = GameController::Instance->cantVehicles - onStack;
    return onTheGround > 0 &&
           WantedVehicle(world, onTheGround, style_.shredderFrom) == EventsManager::VehicleType::ShredererTruck;
}

bool Autopilot::TakesTheHire(World& world) {
    const GameController* controller = GameController::Instance.Get();
    if (!controller || controller->hiredWorkers == 0) return true;  // the first worker is free
    if (choices_.Float(0.0f, 1.0f) < style_.videoHireChance) return true;
    hireAgainAt_ = world.time().time() + kHireRetry;
    Log::Info("Autopilot: passing on a worker for a video at {:.1f} s", world.time().time());
    return false;
}

bool Autopilot::Hiring(World& world, glm::vec3 at, float dt) {
    WorkerTrigger* spot = hireSpot_.Get();
    if (!spot) return false;
    if ((hireFor_ -= dt) <= 0) {
        // A hire that did not come off in its time (the spot out of reach, the videos failing)
        // waits a while before the next try, so the lot is worked on meanwhile.
        hireAgainAt_ = world.time().time() + kHireRetry;
        Log::Info("Autopilot: giving up the hire for now at {:.1f} s", world.time().time());
        return false;
    }
    if (hireTapped_) {
        // Stand still until the video is over: then the worker is hired, or the video failed and
        // the popup stays open until the autopilot walks on.
        Release();
        const auto* network = dynamic_cast<const SimulatedAdService*>(AdService::Current());
        const bool showing = network && network->showing();
        return (hireVideoFor_ -= dt) > 0 || showing;
    }
    if (spot->workerStatus != 1) return false;
    UIGetWorker* popup = workerPopup_.Find(world);
    if (hireStepOut_ > 0) {
        hireStepOut_ -= dt;
        Steer(world, at, spot->transform().position() + glm::vec3(0, 0, 7), dt);
        return true;
    }
    if (!InsideZone(spot->gameObject(), at)) {
        Steer(world, at, spot->transform().position(), dt);
        return true;
    }
    Release();
    unstickFor_ = 0;
    checkIn_ = 1.0f;
    if (!popup) {
        // On the spot but no popup: it was offered after we came in. Out and back in.
        if (!spot->isWaitingResponse) hireStepOut_ = 1.5f;
        return true;
    }
    const GameObject* button = popup->btGetFree && popup->btGetFree->activeInHierarchy() ? popup->btGetFree.Get()
                               : popup->btGet && popup->btGet->activeInHierarchy()       ? popup->btGet.Get()
                                                                                         : nullptr;
    // A video that failed leaves the popup without its button: out and back in for a fresh one.
    if (!button) {
        hireStepOut_ = 1.5f;
        return true;
    }
    // The popup slides in over 0.4 s; its buttons take taps once it is in place.
    if (popup->container && popup->container->anchoredPosition().y < -5.0f) return true;
    Canvas::ForceUpdateCanvases(world);
    script_->Tap(kHireFinger, RectTransform::Of(const_cast<GameObject&>(*button)).screenRect().center());
    hireTapped_ = true;
    hireVideoFor_ = 1.0f;
    Log::Info("Autopilot: hiring a worker ({}) at {:.1f} s", button == popup->btGetFree.Get() ? "free" : "for a video",
              world.time().time());
    return true;
}

}  // namespace wl
