/*
 * Steers the character from one finger or, while no finger steers, from the keyboard axes. The
 * pointer handlers only store state: tapId names the steering finger, move holds a unit direction
 * on the ground plane, and isPlayerMove picks the branch in Update. TouchMove then drives a rigid
 * body, a character controller or the bare transform, while KeyboardMove uses the controller
 * alone. Both inputs report starts and stops to BonusPlayerController through IsMoving.
 */
#include "bonus/BonusJoystick.h"

#include "bonus/BonusPlayerController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Rotations.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace wl {
namespace {

constexpr float kClickDepth = 5.0f;
constexpr float kKnobReach = 0.75f;  // of the base's width
constexpr float kMaxSlowDown = 3.0f;
constexpr float kSlowDownRate = 5.0f;  // per second
constexpr float kSpeedUpRate = 6.0f;   // per second
constexpr float kBodySpeedScale = 1.5f;
constexpr float kKeyTurnRate = 10.0f;

// Yaw in degrees, with 0 for up and 90 for right; left and down together give 225. The caller has
// ruled out both axes being 0, so the last line only has to tell right from left.
float KeyboardYaw(float h, float v) {
    if (v > 0) return h > 0 ? 45.0f : (h < 0 ? -45.0f : 0.0f);
    if (v < 0) return h > 0 ? 135.0f : (h < 0 ? 225.0f : 180.0f);
    return h > 0 ? 90.0f : -90.0f;
}

}  // namespace

void BonusJoystick::Awake() {
    Instance = this;
}

void BonusJoystick::Start() {
    mainCamera = Camera::main();
    if (GameObject* found = world().FindWithTag("MainCharacter")) player = found;
    // Decided once: a controller assigned after Start does not change how Update treats the height
    // or the rigid body.
    isController = static_cast<bool>(controller);
    SetShown(false);
    if (Input* input = Input::Of(world())) input->AddPointerFallback(*this);
}

void BonusJoystick::OnDestroy() {
    if (Input* input = Input::Of(world())) input->RemovePointerFallback(*this);
}

void BonusJoystick::SetShown(bool shown) {
    if (CanvasGroup* group = containerJoystick.Get()) group->alpha = shown ? 1.0f : 0.0f;
}

void BonusJoystick::OnPointerDown(PointerEvent& event) {
    // While one finger steers, further fingers are ignored, and OnPointerUp frees the slot only
    // for the finger that took it.
    if (tapId != -1) return;
    tapId = event.pointerId;
    clickPos = glm::vec3(event.position, kClickDepth);
    if (RectTransform* base = joystick.Get()) {
        if (RectTransform* parent = base->parentRect()) {
            base->transform().SetLocalPosition({parent->ScreenToLocal(event.position), 0.0f});
        }
    }
    BonusPlayerController* playerCtrl = BonusPlayerController::Instance.Get();
    // Touch movement starts slowed by this divisor, which TouchMove then brings down towards 1.
    speedReduction = playerCtrl ? playerCtrl->GetSpeedReduction() : 2.0f;
    if (playerCtrl) playerCtrl->IsMoving(true);
    isPlayerMove = true;
    SetShown(true);
}

void BonusJoystick::OnDrag(PointerEvent& event) {
    // Any finger's drag moves the knob; only the steering finger went down on the base.
    glm::vec2 knob = event.position - glm::vec2(clickPos);
    if (RectTransform* base = joystick.Get()) {
        knob = base->ScreenToLocal(event.position);
        const float reach = kKnobReach * base->rect().width();
        const float length = glm::length(knob);
        // Pulls the knob back onto the rim without changing its direction: on a base 200 wide the
        // reach is 150, so an offset of 300 is halved.
        if (length > reach) knob *= reach / length;
        if (RectTransform* knobRect = pad.Get()) knobRect->transform().SetLocalPosition({knob, 0.0f});
    }
    const float length = glm::length(knob);
    // Only the direction is kept, so a short drag moves the character as fast as a long one. The
    // length test keeps a centred knob from dividing by zero.
    move = length > 1e-5f ? glm::vec3(knob.x, 0.0f, knob.y) / length : glm::vec3(0.0f);
}

void BonusJoystick::OnPointerUp(PointerEvent& event) {
    if (event.pointerId != tapId) return;
    tapId = -1;
    SetShown(false);
    if (RectTransform* knobRect = pad.Get()) knobRect->transform().SetLocalPosition(glm::vec3(0.0f));
    move = glm::vec3(0.0f);
    if (BonusPlayerController* playerCtrl = BonusPlayerController::Instance.Get()) playerCtrl->IsMoving(false);
    isPlayerMove = false;
}

void BonusJoystick::Update() {
    // The character may not have existed yet in Start, so the search is repeated until one turns
    // up.
    if (!player) {
        GameObject* found = world().FindWithTag("MainCharacter");
        if (!found) return;
        player = found;
    }
    const float dt = world().time().deltaTime();
    if (isPlayerMove) {
        if (!TouchMove(dt)) return;
    } else {
        KeyboardMove(dt);
    }
    // A body driven by physics keeps its own height; otherwise the character is pinned to
    // kPlayerHeight after each move.
    if (!isController && rb) return;
    Transform& body = player->transform();
    const glm::vec3 position = body.position();
    body.SetPosition({position.x, kPlayerHeight, position.z});
}

bool BonusJoystick::TouchMove(float dt) {
    // Without slowDown, a divisor of 2 falls to 1 in about 0.17 s; min and max stop a long frame
    // from overshooting the limits.
    if (slowDown && speedReduction < kMaxSlowDown) {
        speedReduction = std::min(kMaxSlowDown, speedReduction + kSlowDownRate * dt);
    } else if (speedReduction > 1.0f) {
        speedReduction = std::max(1.0f, speedReduction - kSpeedUpRate * dt);
    }
    const BonusPlayerController* playerCtrl = BonusPlayerController::Instance.Get();
    moveSpeed = playerCtrl ? playerCtrl->GetMoveSpeed() : BonusPlayerController::kWalkSpeed;
    RigidBody* body = rb.Get();
    if (!isController && body) {
        // A velocity is already per second, so dt is left out here; speedReduction does not act on
        // this path either.
        body->SetVelocity(move * moveSpeed * kBodySpeedScale);
    } else if (CharacterController* mover = controller.Get()) {
        mover->Move(move * (moveSpeed / speedReduction) * dt);
    } else {
        player->transform().Translate(move * (moveSpeed / speedReduction) * dt);
    }
    // With no direction the model keeps its last heading, as there is nothing to look along.
    if (glm::dot(move, move) >= 1e-10f) {
        if (GameObject* turned = playerContainer.Get()) turned->transform().SetRotation(LookRotation(move, {0, 1, 0}));
    }
    return isController || !body;
}

void BonusJoystick::KeyboardMove(float dt) {
    const Input* input = Input::Of(world());
    const float h = input ? input->GetAxisRaw("Horizontal") : 0.0f;
    const float v = input ? input->GetAxisRaw("Vertical") : 0.0f;
    const bool moving = h != 0 || v != 0;
    // Only a change reaches the engine pitch: restarting its 1 s tween every frame would hold it.
    if (moving != keyboardMoving_) {
        keyboardMoving_ = moving;
        if (BonusPlayerController* playerCtrl = BonusPlayerController::Instance.Get()) playerCtrl->IsMoving(moving);
    }
    if (!moving) return;
    Transform& body = player->transform();
    // Turns by a share of the angle left, 0.2 in a frame of 0.02 s. The move below follows the
    // turned forward axis, so the character curves into a new heading.
    body.SetRotation(Slerp(body.rotation(), Euler({0.0f, KeyboardYaw(h, v), 0.0f}), kKeyTurnRate * dt));
    const BonusPlayerController* playerCtrl = BonusPlayerController::Instance.Get();
    const float speed = playerCtrl ? playerCtrl->GetMoveSpeed() : BonusPlayerController::kWalkSpeed;
    if (CharacterController* mover = controller.Get()) mover->Move(body.forward() * speed * dt);
}

}  // namespace wl
