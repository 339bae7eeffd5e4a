#include "app/BonusAutopilot.h"

#include "bonus/BonusAForkliftChooser.h"
#include "bonus/BonusAStatus.h"
#include "bonus/BonusBBulldozerChooser.h"
#include "bonus/BonusBLogic.h"
#include "bonus/BonusCarPicker.h"
#include "bonus/BonusGameController.h"
#include "bonus/BonusPlayerController.h"
#include "bonus/BonusSetMapCars.h"
#include "bonus/BonusTriggerDestroyer.h"
#include "bonus/BonusTriggerSmasher.h"
#include "bonus/BonusTruckForkLift.h"
#include "bonus/BonusUICompleted.h"
#include "bonus/BonusUIPopupBonusCash.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wl {
namespace {

using VehicleType = EventsManager::VehicleType;

constexpr float kStallLimit = 60.0f;  // seconds without a delivery before the finish button
constexpr float kPushSeconds = 4.0f;  // one push, before looking again
constexpr float kPatience = 3.0f;     // seconds in a zone without a vehicle going over

glm::vec2 Plan(glm::vec3 v) {
    return {v.x, v.z};
}

// A zone's trigger on the ground plan, worked out once for as many points as are asked about
// (the pit is asked about every wreck of the lot each frame; the inverse is the dear part).
struct ZoneArea {
    explicit ZoneArea(const GameObject& zone) : toLocal(glm::inverse(zone.transform().localToWorldMatrix())) {
        if (const Collider* box = zone.GetComponent<Collider>())
            half = glm::vec2(box->definition().size.x, box->definition().size.z) * 0.5f;
    }
    // Well inside, so the player stops within it.
    bool Contains(glm::vec3 point, float margin) const {
        const glm::vec3 local = glm::vec3(toLocal * glm::vec4(point, 1));
        return std::abs(local.x) < half.x - margin && std::abs(local.z) < half.y - margin;
    }
    glm::mat4 toLocal;
    glm::vec2 half{2, 2};
};

bool Inside(const GameObject& zone, glm::vec3 point, float margin) { return ZoneArea(zone).Contains(point, margin); }

}  // namespace

// The lying wreck with the lowest `cost` that can be reached on the navmesh (a wreck knocked over
// a fence cannot: it is remembered and left alone).
template <typename Cost>
std::optional<glm::vec3> BonusAutopilot::BestCar(World& world, Cost cost) {
    const BonusSetMapCars* lot = BonusSetMapCars::Instance.Get();
    if (!lot) return std::nullopt;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const BonusCarPicker* best = nullptr;
        float bestCost = std::numeric_limits<float>::max();
        for (const Ref<BonusCarPicker>& ref : lot->listCarPickers) {
            const BonusCarPicker* car = ref.Get();
            if (!car || car->isStacked || car->isDestroying) continue;
            const glm::vec3 lying = car->transform().position();
            if (lying.y < -1.0f) continue;
            if (std::find(unreachable_.begin(), unreachable_.end(), ref) != unreachable_.end()) continue;
            const float score = cost(lying);
            if (score < bestCost) {
                bestCost = score;
                best = car;
            }
        }
        if (!best) return std::nullopt;
        if (best == checked_.Get() || Reachable(world, best->transform().position())) {
            checked_ = const_cast<BonusCarPicker*>(best);
            return best->transform().position();
        }
        unreachable_.emplace_back(const_cast<BonusCarPicker*>(best));
    }
    return std::nullopt;
}

bool BonusAutopilot::Reachable(World& world, glm::vec3 to) const {
    const Navigation* navigation = Navigation::Of(world);
    const BonusPlayerController* player = BonusPlayerController::Instance.Get();
    if (!navigation || !navigation->hasNavMesh() || !player) return true;
    const std::vector<glm::vec3> path = navigation->FindPath(player->transform().position(), to);
    // A wreck lies a little off the mesh's edge; one beyond a fence is far from the path's end.
    return !path.empty() && glm::distance(Plan(path.back()), Plan(to)) < 4.0f;
}

namespace {

std::optional<glm::vec2> Centre(const GameObject* button) {
    if (!button || !button->activeInHierarchy()) return std::nullopt;
    return RectTransform::Of(const_cast<GameObject&>(*button)).screenRect().center();
}

}  // namespace

bool BonusAutopilot::InBonus() {
    return static_cast<bool>(BonusPlayerController::Instance);
}

void BonusAutopilot::Reset() {
    *this = BonusAutopilot();
}

std::optional<glm::vec2> BonusAutopilot::ButtonToTap(World& world, float dt) {
    // Buttons come and go slowly; a few looks a second are enough, and the button found stays
    // the one to tap until the next look.
    if ((tapCheckIn_ -= dt) > 0) return pendingTap_;
    tapCheckIn_ = 0.25f;
    pendingTap_.reset();
    covered_ = false;
    if (const BonusUICompleted* completed = world.FindObjectOfType<BonusUICompleted>()) {
        covered_ = true;
        if (const RectTransform* next = completed->btNext.Get()) pendingTap_ = Centre(&next->gameObject());
    } else if (const BonusUIPopupBonusCash* popup = world.FindObjectOfType<BonusUIPopupBonusCash>()) {
        covered_ = true;
        pendingTap_ = Centre(popup->btCollect.Get());
    }
    return pendingTap_;
}

void BonusAutopilot::LookAround(World& world) {
    if (lookedAround_) return;
    lookedAround_ = true;
    forkLiftStation_ = world.FindObjectOfType<BonusAForkliftChooser>();
    bulldozerStation_ = world.FindObjectOfType<BonusBBulldozerChooser>();
    if (BonusTriggerSmasher* smasher = BonusTriggerSmasher::Instance.Get()) zones_.emplace_back(&smasher->gameObject());
    if (BonusTriggerDestroyer* destroyer = world.FindObjectOfType<BonusTriggerDestroyer>())
        zones_.emplace_back(&destroyer->gameObject());
}

BonusAutopilot::Move BonusAutopilot::Next(World& world, glm::vec3 at, float dt) {
    LookAround(world);
    Move move;
    move.tap = ButtonToTap(world, dt);
    // An open popup or the completion screen covers the stick: deal with it first.
    if (covered_) return move;
    return BonusTruckForkLift::Instance ? ForkLift(world, at, dt) : Bulldozer(world, at, dt);
}

BonusAutopilot::Move BonusAutopilot::ForkLift(World& world, glm::vec3 at, float dt) {
    Move move;
    const BonusPlayerController* player = BonusPlayerController::Instance.Get();
    const BonusTruckForkLift* forkLift = BonusTruckForkLift::Instance.Get();
    const BonusAForkliftChooser* station = forkLiftStation_.Get();
    const int onForks = forkLift->GetVehicles();
    const bool riding = player->currentVehicle == VehicleType::ForkLift;

    // A yard that stops emptying (a wreck wedged out of reach) is finished by hand.
    const BonusGameController* lot = BonusGameController::Instance.Get();
    const int left = lot ? lot->cantVehicles : 0;
    stalledFor_ = left == lastLot_ ? stalledFor_ + dt : 0;
    lastLot_ = left;
    if (stalledFor_ > kStallLimit) {
        if (const BonusAStatus* status = world.FindObjectOfType<BonusAStatus>())
            move.tap = Centre(status->btFinishButton.Get());
        return move;
    }

    if (station && (!riding || (station->isReady && onForks == 0))) {
        // Through the station: out a few steps first when standing on it already.
        if (Inside(station->gameObject(), at, 0.0f) && riding) {
            move.target = station->transform().position() + glm::vec3(0, 0, 8);
        } else {
            move.target = station->transform().position();
        }
        return move;
    }
    const std::optional<glm::vec3> car = BestCar(world, [at](glm::vec3 p) { return glm::distance(Plan(p), Plan(at)); });
    if (unloading_ && onForks == 0) unloading_ = false;
    if (!unloading_ && (forkLift->GetIsFull() || (!car && onForks > 0))) unloading_ = true;
    if (!unloading_) {
        if (car) move.target = *car;
        return move;
    }
    // The nearer machine zone; stand still in it while the forks empty.
    const GameObject* zone = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const Ref<GameObject>& candidate : zones_) {
        if (!candidate) continue;
        const float distance = glm::distance(Plan(candidate->transform().position()), Plan(at));
        if (distance < nearest) {
            nearest = distance;
            zone = candidate.Get();
        }
    }
    if (!zone) return move;
    const glm::vec3 centre = zone->transform().position();
    if (stepOutFor_ > 0) {
        // Out of the zone and back: the forks unload when the zone sees them drive in.
        stepOutFor_ -= dt;
        move.target = centre + glm::vec3(0, 0, -8);
        return move;
    }
    if (!Inside(*zone, at, 1.0f)) {
        standingFor_ = 0;
        move.target = centre;
        return move;
    }
    if (onForks != lastOnForks_) {
        lastOnForks_ = onForks;
        standingFor_ = 0;
    } else if ((standingFor_ += dt) > kPatience) {
        // Loaded while already standing in the zone, so nothing goes over.
        standingFor_ = 0;
        stepOutFor_ = 1.2f;
    }
    return move;
}

BonusAutopilot::Move BonusAutopilot::Bulldozer(World& world, glm::vec3 at, float dt) {
    Move move;
    const BonusPlayerController* player = BonusPlayerController::Instance.Get();
    if (player->currentVehicle != VehicleType::Bulldozer) {
        if (const BonusBBulldozerChooser* station = world.FindObjectOfType<BonusBBulldozerChooser>())
            move.target = station->transform().position();
        return move;
    }
    const BonusBLogic* pit = BonusBLogic::Instance.Get();
    if (!pit) return move;
    const GameObject& pitObject = pit->gameObject();
    const glm::vec3 goal = pitObject.transform().position();
    // The wreck nearest the pit that is not in it yet.
    const ZoneArea pitArea(pitObject);
    const std::optional<glm::vec3> car = BestCar(world, [&](glm::vec3 p) {
        return pitArea.Contains(p, -0.5f) ? std::numeric_limits<float>::max() : glm::distance(Plan(p), Plan(goal));
    });
    if (!car) return move;
    if (!pushed_ || glm::distance(Plan(*pushed_), Plan(*car)) > 4.0f) {
        push_ = Push::Approach;
        pushFor_ = kPushSeconds;
    }
    pushed_ = *car;
    const glm::vec2 way = glm::normalize(Plan(goal - *car) + glm::vec2(1e-4f));
    const glm::vec3 behind = *car - glm::vec3(way.x, 0, way.y) * 5.0f;
    if (push_ == Push::Approach) {
        move.target = behind;
        if (glm::distance(Plan(at), Plan(behind)) < 1.5f) push_ = Push::Drive;
        return move;
    }
    // Drive through the wreck towards the pit; if it slid aside, go round it again.
    const glm::vec2 toCar = Plan(*car - at);
    if ((pushFor_ -= dt) <= 0 || glm::dot(glm::normalize(toCar + glm::vec2(1e-4f)), way) < 0.3f) {
        push_ = Push::Approach;
        pushFor_ = kPushSeconds;
    }
    move.target = *car + glm::vec3(way.x, 0, way.y) * 3.0f;
    return move;
}

}  // namespace wl
