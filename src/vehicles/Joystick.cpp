#include "vehicles/Joystick.h"

#include "core/GameServices.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Rotations.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/PlayerCtrl.h"

#include <algorithm>

namespace wl {
namespace {

constexpr float kClickDepth = 5.0f;
constexpr float kKnobReach = 0.75f;      // of the base's width
constexpr float kMaxSlowDown = 3.0f;     // the divisor while the shredder grinds
constexpr float kSlowDownRate = 5.0f;    // per second
constexpr float kSpeedUpRate = 6.0f;     // per second
constexpr float kTouchTurnRate = 15.0f;  // slerp factor per second
constexpr float kKeyTurnRate = 10.0f;

/// Keyboard heading: the eight directions of the arrow keys (yaw in degrees).
float KeyboardYaw(float h, float v) {
    if (v > 0) return h > 0 ? 45.0f : (h < 0 ? -45.0f : 0.0f);
    if (v < 0) return h > 0 ? 135.0f : (h < 0 ? 225.0f : 180.0f);
    return h > 0 ? 90.0f : -90.0f;
}

}  // namespace

void Joystick::Awake() {
    Instance = this;
}

void Joystick::Start() {
    mainCamera = Camera::main();
    if (GameObject* found = world().FindWithTag("MainCharacter")) {
        player = found;
        controller = found->GetComponent<CharacterController>();
    }
    // A finger that went down in the scene's first frame already holds the joystick; keep it shown.
    if (tapId == -1) SetShown(false);
    if (Input* input = Input::Of(world())) input->AddPointerFallback(*this);
}

void Joystick::OnDestroy() {
    if (Input* input = Input::Of(world())) input->RemovePointerFallback(*this);
}

// ---- touches ----------------------------------------------------------------------------------

void Joystick::OnPointerDown(PointerEvent& event) {
    if (tapId != -1) return;  // a second finger never takes the joystick over
    tapId = event.pointerId;
    clickPos = glm::vec3(event.position, kClickDepth);
    if (RectTransform* base = joystick.Get()) {
        // The base follows the finger: its pivot goes where the touch went down.
        if (RectTransform* parent = base->parentRect()) {
            PlaceBase(*base, parent->ScreenToLocal(event.position));
        } else {
            base->transform().SetPosition({event.position, base->transform().position().z});
        }
    }
    PlayerCtrl* playerCtrl = PlayerCtrl::Instance.Get();
    speedReduction =
        playerCtrl ? playerCtrl->GetSpeedReduction() : PlayerCtrl::SpeedReductionOf(PlayerCtrl::VehicleType::Walk);
    if (playerCtrl) playerCtrl->IsMoving(true);
    isPlayerMove = true;
    SetShown(true);
}

void Joystick::OnDrag(PointerEvent& event) {
    // Only the finger that holds the joystick steers; a resting second finger would otherwise
    // pull the knob back and forth between two places.
    if (event.pointerId != tapId) return;
    glm::vec2 knob = event.position - glm::vec2(clickPos);
    if (RectTransform* base = joystick.Get()) {
        knob = base->ScreenToLocal(event.position);
        const float reach = kKnobReach * base->rect().width();
        const float length = glm::length(knob);
        const glm::vec2 shown = length > reach ? knob * (reach / length) : knob;
        if (RectTransform* knobRect = pad.Get()) knobRect->transform().SetLocalPosition({shown, 0.0f});
    }
    // Holding the knob inside its reach never turns it, so the direction comes from the finger.
    const glm::vec3 direction(knob.x, 0.0f, knob.y);
    move = glm::length(direction) <= 1e-5f ? glm::vec3(0.0f) : glm::normalize(direction);
}

void Joystick::OnPointerUp(PointerEvent& event) {
    SetShown(false);
    if (event.pointerId != tapId) return;
    tapId = -1;
    if (RectTransform* knobRect = pad.Get()) knobRect->transform().SetLocalPosition(glm::vec3(0.0f));
    move = glm::vec3(0.0f);
    if (PlayerCtrl::Instance) PlayerCtrl::Instance->IsMoving(false);
    isPlayerMove = false;
    keyboardMoving_ = false;
}

void Joystick::PlaceBase(RectTransform& base, glm::vec2 local) {
    const UIRect room = base.parentRect()->rect();
    const UIRect own = base.rect();
    const glm::vec2 scale(base.transform().localScale());
    // A base wider than its room (never in the game's layouts) keeps the finger's place.
    const glm::vec2 low = room.min - own.min * scale;
    const glm::vec2 high = room.max - own.max * scale;
    for (int axis = 0; axis < 2; ++axis) {
        if (low[axis] <= high[axis]) local[axis] = std::clamp(local[axis], low[axis], high[axis]);
    }
    base.transform().SetLocalPosition({local, base.transform().localPosition().z});
}

void Joystick::SetShown(bool shown) {
    shown_ = shown;
    const bool drawn = shown && !GameServices::Of(world()).IsModalShown();
    if (CanvasGroup* group = containerJoystick.Get()) group->alpha = drawn ? 1.0f : 0.0f;
}

// ---- every frame ------------------------------------------------------------------------------

void Joystick::Update() {
    if (!player) {
        // The player may be spawned after the joystick started (or respawned).
        GameObject* found = world().FindWithTag("MainCharacter");
        if (!found) return;
        player = found;
        controller = found->GetComponent<CharacterController>();
    }
    PlayerMove(Time::DeltaTime());
    SetShown(shown_);  // a panel may have opened or gone under the finger
}

void Joystick::PlayerMove(float dt) {
    if (isPlayerMove) {
        TouchMove(dt);
    } else {
        KeyboardMove(dt);
    }
    Transform& body = player->transform();
    const glm::vec3 position = body.position();
    body.SetPosition({position.x, kPlayerHeight, position.z});
}

void Joystick::TouchMove(float dt) {
    if (slowDown && speedReduction < kMaxSlowDown) {
        speedReduction = std::min(kMaxSlowDown, speedReduction + kSlowDownRate * dt);
    } else if (!slowDown && speedReduction > 1.0f) {
        speedReduction = std::max(1.0f, speedReduction - kSpeedUpRate * dt);
    }
    const float speed = PlayerCtrl::Instance ? PlayerCtrl::Instance->GetMoveSpeed() : PlayerCtrl::kWalkSpeed;
    MovePlayer(move * (speed / speedReduction) * dt);
    if (glm::dot(move, move) >= 1e-10f) {
        Transform& body = player->transform();
        body.SetRotation(Slerp(body.rotation(), LookRotation(move, {0, 1, 0}), kTouchTurnRate * dt));
    }
}

void Joystick::KeyboardMove(float dt) {
    const Input* input = Input::Of(world());
    const float h = input ? input->GetAxisRaw("Horizontal") : 0.0f;
    const float v = input ? input->GetAxisRaw("Vertical") : 0.0f;
    const bool moving = h != 0 || v != 0;
    // Only a change reaches the engine pitch: restarting its 1 s tween every frame would hold it.
    if (moving != keyboardMoving_) {
        keyboardMoving_ = moving;
        if (PlayerCtrl::Instance) PlayerCtrl::Instance->IsMoving(moving);
    }
    Transform& body = player->transform();
    if (moving) body.SetRotation(Slerp(body.rotation(), Euler({0.0f, KeyboardYaw(h, v), 0.0f}), kKeyTurnRate * dt));
    const float speed = PlayerCtrl::Instance ? PlayerCtrl::Instance->GetMoveSpeed() : PlayerCtrl::kWalkSpeed;
    MovePlayer(body.forward() * (moving ? 1.0f : 0.0f) * speed * dt);
}

void Joystick::MovePlayer(glm::vec3 delta) {
    if (CharacterController* mover = controller.Get()) {
        mover->Move(delta);
    } else {
        player->transform().Translate(delta);
    }
}

}  // namespace wl
