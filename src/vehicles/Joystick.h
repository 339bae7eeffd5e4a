#pragma once
// Joystick: the on-screen floating joystick. A touch anywhere on the joystick area places the
// base under the finger; dragging moves the knob (held within 0.75 x the base's width of its
// centre) and sets `move`, the unit direction in world space: screen right is world +X, screen
// up is world +Z. Every frame it moves and turns the player through its character controller,
// with the speed ramp that makes each vehicle start slowly: the speed is divided by
// `speedReduction`, which starts at the vehicle's divisor (PlayerCtrl::GetSpeedReduction) and
// falls to 1 at 6 per second (or climbs to 3 at 5 per second while `slowDown` is set).
// Without a touch it drives from the keyboard axes "Horizontal" and "Vertical". The player's
// height is held at 0.11 after every frame. The base stays whole on the screen (a touch near an
// edge places it as close as it fits), and the drawn joystick hides while a modal panel is shown
// (GameServices::IsModalShown); the finger keeps steering.
//
// Pointer events arrive from the UI routing (Input.h): the component sits on the joystick's touch
// area (a full-screen raycast target, or its parent). It also listens to pointers that land on no
// UI at all, so a scene without a touch area still steers.
//
// Scene-given (set before Awake):
//   joystick            the base rectangle; its width sets the knob's reach
//   pad                 the knob, a direct child of the base
//   containerJoystick   the group shown (alpha 1) while a touch holds the joystick
// Found at start: `player` (the object tagged "MainCharacter"), its `controller`, `mainCamera`.
// Any of these may be missing: the joystick then steers without drawing, or moves the player's
// transform directly when it has no character controller.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace wl {

class Camera;
class CanvasGroup;
class CharacterController;
class GameObject;
class RectTransform;
struct PointerEvent;

class Joystick : public Component {
public:
    static inline Ref<Joystick> Instance;

    static constexpr float kPlayerHeight = 0.11f;

    Ref<RectTransform> joystick;
    Ref<RectTransform> pad;
    Ref<GameObject> player;
    Ref<CanvasGroup> containerJoystick;
    glm::vec3 move{0.0f};
    /// Kept for scenes that need it; screen points reach the base through its own canvas, which
    /// knows its camera.
    Ref<Camera> mainCamera;
    /// The pointer that owns the joystick; -1 when none.
    int tapId = -1;
    /// The touch-down point (screen pixels) with depth 5.
    glm::vec3 clickPos{0.0f};
    float speedReduction = 1.0f;
    bool slowDown = false;
    Ref<CharacterController> controller;
    bool isPlayerMove = false;

    void SetSlowDown(bool slowing) { slowDown = slowing; }
    bool IsSlowDown() const { return slowDown; }
    /// The jolt of stacking a junk vehicle: the divisor drops to 1.5 and ramps back.
    void HardSlowDown() { speedReduction = 1.5f; }

    // Touches on the joystick area.
    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayerMove(float dt);
    void TouchMove(float dt);
    void KeyboardMove(float dt);
    void MovePlayer(glm::vec3 delta);
    void SetShown(bool shown);
    /// The base's pivot at `local` (its parent's space), moved in so the base fits the parent.
    void PlaceBase(RectTransform& base, glm::vec2 local);
    bool shown_ = false;
    /// Whether the keyboard last reported the player moving (the engine pitch follows changes).
    bool keyboardMoving_ = false;
};

}  // namespace wl
