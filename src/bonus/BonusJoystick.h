#pragma once
// BonusJoystick: the floating touch joystick of a bonus level. A touch places the base under the
// finger; dragging moves the knob (within 0.75 x the base's width) and sets `move`, the unit
// direction on the ground (screen right is world +X, screen up world +Z).
//
// Two ways to move the player, chosen by the scene:
//   character controller  the player moves by move x speed / speedReduction per second, its
//                         height held at 0.11; the divisor starts at the vehicle's (3.5 or 2)
//                         and falls to 1 at 6 per second (climbs to 3 while slowDown is set);
//   rigid body            the body's velocity is move x speed x 1.5, so it pushes what it meets
//                         (the bulldozer); physics keeps its height.
// Either way `playerContainer` turns at once to face the way it goes. Without a finger the
// keyboard axes "Horizontal" and "Vertical" steer.
//
// Scene-given: joystick, pad, containerJoystick, playerContainer, controller or rb.
// Found at start: `player` (the object tagged "MainCharacter") and the main camera.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace wl {

class Camera;
class CanvasGroup;
class CharacterController;
class RectTransform;
class RigidBody;
class Transform;
struct PointerEvent;

class BonusJoystick : public Component {
public:
    static inline Ref<BonusJoystick> Instance;

    static constexpr float kPlayerHeight = 0.11f;

    Ref<RectTransform> joystick;
    Ref<RectTransform> pad;
    Ref<GameObject> player;
    Ref<CanvasGroup> containerJoystick;
    Ref<GameObject> playerContainer;
    float moveSpeed = 0.0f;
    glm::vec3 move{0.0f};
    Ref<Camera> mainCamera;
    int tapId = -1;
    glm::vec3 clickPos{0.0f};
    float speedReduction = 1.0f;
    bool slowDown = false;
    Ref<CharacterController> controller;
    Ref<RigidBody> rb;
    bool isPlayerMove = false;
    bool isController = true;

    void SetSlowDown(bool slowing) { slowDown = slowing; }
    bool IsSlowDown() const { return slowDown; }
    /// The jolt of stacking a junk vehicle: the divisor drops to 1.5 and ramps back.
    void HardSlowDown() { speedReduction = 1.5f; }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// False when the rigid body moved the player (its height is the physics' business).
    bool TouchMove(float dt);
    void KeyboardMove(float dt);
    void SetShown(bool shown);
    bool keyboardMoving_ = false;
};

}  // namespace wl
