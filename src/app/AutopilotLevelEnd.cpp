// The autopilot's way out of a cleared level: into the map zone, then the next level's play
// button on the map, or Next on the completion panel (taking the payout video first when it is
// offered). Everything goes through the finger's input path.

#include "app/Autopilot.h"

#include "bonus/BonusLevel.h"
#include "bonus/MapZone.h"
#include "bonus/UIBonus.h"
#include "bonus/UICompleted.h"
#include "bonus/UIGameMap.h"
#include "bonus/UIGameMapSaga.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace wl {
namespace {

constexpr int kTapFinger = 9;
// The map scrolls for 0.3 + 0.8 s after it opens; the play button is tapped once it rests.
constexpr float kMapSettles = 1.4f;
constexpr float kPanelSettles = 0.6f;
// A map that did not take the tap (still scrolling, covered) is tapped again after this.
constexpr float kTapAgain = 2.0f;
// The payout video plays this long at most; its reward moves on by itself, so nothing is tapped
// meanwhile.
constexpr float kVideoLimit = 15.0f;

bool InsideBox(const GameObject& zone, glm::vec3 point, float margin) {
    glm::vec2 half{2, 2};
    if (const Collider* box = zone.GetComponent<Collider>())
        half = glm::vec2(box->definition().size.x, box->definition().size.z) * 0.5f;
    const glm::vec3 local = zone.transform().InverseTransformPoint(point);
    return std::abs(local.x) < half.x - margin && std::abs(local.z) < half.y - margin;
}

}  // namespace

bool Autopilot::LevelCleared() const {
    const MapZone* zone = MapZone::Instance.Get();
    return zone && zone->isLevelCompleted;
}

bool Autopilot::TapShown(World& world, const GameObject* button) {
    if (!button || !button->activeInHierarchy() || !script_->idle()) return false;
    Canvas::ForceUpdateCanvases(world);
    script_->Tap(kTapFinger, RectTransform::Of(const_cast<GameObject&>(*button)).screenRect().center());
    return true;
}

bool Autopilot::EnterBonus(World& world, glm::vec3 at, float dt) {
    if (UIBonus* panel = bonusPanel_.Find(world); panel && !panel->gameObject().isBeingDestroyed()) {
        Release();
        if ((bonusWait_ += dt) < kPanelSettles) return true;
        // The first bonus is free; later ones play after a video.
        if (TapShown(world, panel->btPlayFree.Get()) || TapShown(world, panel->btPlayVideo.Get())) {
            Log::Info("Autopilot: taking the bonus level at {:.1f} s", world.time().time());
            bonusWait_ = kPanelSettles - kTapAgain;
        }
        return true;
    }
    bonusWait_ = 0;
    const BonusLevel* entrance = world.FindObjectOfType<BonusLevel>();
    if (!entrance || !entrance->IsOffered()) return false;
    if (InsideBox(entrance->gameObject(), at, 1.0f)) {
        // Standing in it without its panel (closed earlier): out and in again opens it.
        Steer(world, at, entrance->transform().position() + glm::vec3(0, 0, 8.0f), dt);
        return true;
    }
    Steer(world, at, entrance->transform().position(), dt);
    return true;
}

void Autopilot::LeaveLevel(World& world, glm::vec3 at, float dt) {
    MapZone* zone = MapZone::Instance.Get();
    if (!zone) return;
    UIGameMap* map = world.FindObjectOfType<UIGameMap>();
    UICompleted* completed = world.FindObjectOfType<UICompleted>();
    if (!map && !completed && EnterBonus(world, at, dt)) return;
    if (map || completed) {
        Release();
        unstickFor_ = 0;
        checkIn_ = 1.0f;
        leaveWait_ += dt;
        if (leaveTapped_ && leaveWait_ < kTapAgain) return;
        if (map) {
            if (leaveWait_ < kMapSettles) return;
            for (const Ref<UIGameMapSaga>& node : map->listSagas) {
                const UIGameMapSaga* saga = node.Get();
                if (saga && TapShown(world, saga->btPlay.Get())) {
                    Log::Info("Autopilot: travelling to the next level at {:.1f} s", world.time().time());
                    leaveTapped_ = true;
                    leaveWait_ = kMapSettles;
                    return;
                }
            }
            return;
        }
        if (leaveWait_ < kPanelSettles) return;
        // The payout video first when it is offered; the reward moves on by itself.
        if (!leaveTapped_ && TapShown(world, completed->btExtra.Get())) {
            Log::Info("Autopilot: watching a video for the machines' waiting vehicles");
            leaveTapped_ = true;
            leaveWait_ = kPanelSettles - kVideoLimit;
            return;
        }
        if (completed->btNext && TapShown(world, &completed->btNext->gameObject())) {
            Log::Info("Autopilot: on to the next level at {:.1f} s", world.time().time());
            leaveTapped_ = true;
            leaveWait_ = kPanelSettles;
        }
        return;
    }
    leaveWait_ = 0;
    leaveTapped_ = false;
    const glm::vec3 centre = zone->transform().position();
    if (reenterFor_ > 0) {
        // Standing in the zone without a map (closed, or the zone appeared under the player):
        // out and in again opens it.
        reenterFor_ -= dt;
        Steer(world, at, centre + glm::vec3(0, 0, 8.0f), dt);
        return;
    }
    if (InsideBox(zone->gameObject(), at, 1.0f)) {
        Release();
        if (!zone->isShowingGameMap) reenterFor_ = 1.5f;
        return;
    }
    Steer(world, at, centre, dt);
}

}  // namespace wl
