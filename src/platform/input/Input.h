#pragma once
// Input: the world's keyboard and pointer state, and the router of pointer events to the UI.
//
// Feeds (the window front end between frames, input sources at the start of the step) only queue
// events. OnInput (frame step 2) first lets the sources feed, then applies the queue in order:
//   keys     - held state changes; GetKeyDown/GetKeyUp report the changes of this frame.
//   pointers - each down is raycast against the UI (Canvas::Raycast, topmost target first). The
//              press goes to the first object from the hit upwards that takes presses, the drags to
//              the first that takes drags (UIBehaviour.h says which do); ups go back to the press
//              object, and an up over the same object is a click (Button). Moves become OnDrag once
//              the pointer has gone further than dragThreshold from its press position; if another
//              object than the press object takes that drag (a scroll view), the press ends there
//              (OnPointerUp) and there is no click.
//              A hit that nobody takes still blocks: a modal panel's backdrop keeps taps from the
//              world below, so purely decorative graphics should set raycastTarget = false.
//              A pointer that hits no UI target at all goes to the pointer fallbacks, if any.
// Every pointer id is routed on its own, so two fingers can hold two controls.
//
// Screen positions: pixels, origin bottom-left, y up (PointerEvent.h).

#include "platform/core/Ref.h"
#include "platform/core/WorldModule.h"
#include "platform/input/Key.h"
#include "platform/input/PointerEvent.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace wl {

class Camera;
class Canvas;
class Component;
class InputSource;

class Input : public WorldModule {
public:
    Input();
    ~Input() override;

    /// The input module of a world, or nullptr when it has none.
    static Input* Of(World& world);

    // ---- feeds -----------------------------------------------------------------------------
    void PointerDown(int id, glm::vec2 position);
    void PointerMove(int id, glm::vec2 position);
    void PointerUp(int id, glm::vec2 position);
    /// Lets go of every held pointer where it is (focus loss, a window leaving).
    void ReleaseAllPointers();
    void KeyDown(Key key);
    void KeyUp(Key key);
    void ReleaseAllKeys();
    /// The window's drawable size in pixels (the canvases scale to it). Default 1080 x 1920.
    void SetScreenSize(int width, int height);
    glm::ivec2 screenSize() const { return screenSize_; }
    /// A window pixel with a top-left origin (SDL's) as our bottom-left screen position.
    glm::vec2 FromTopLeft(glm::vec2 windowPixel) const;

    /// Sources feed at the start of every step until they die (weak handle).
    void AddSource(std::weak_ptr<InputSource> source);

    // ---- recording -------------------------------------------------------------------------
    /// One feed from outside the frame (the window, a replay), as a recording keeps it. What the
    /// sources feed and what a focus loss lets go of are not feeds: they happen again by themselves.
    struct Fed {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp, ScreenSize };
        Kind kind;
        int id = 0;             // the pointer; the width for ScreenSize
        glm::vec2 position{0};  // for ScreenSize: (width, height)
        Key key = Key::Count;
    };
    class Recorder {
    public:
        virtual void OnFed(const Fed& fed) = 0;

    protected:
        ~Recorder() = default;
    };
    /// Every feed from outside the frame also goes to `recorder` (nullptr: none).
    void SetRecorder(Recorder* recorder) { recorder_ = recorder; }
    /// Feeds a recorded event again.
    void Feed(const Fed& fed);

    // ---- queries (current after this frame's step 2) ---------------------------------------
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    /// "Horizontal": Left/A -1, Right/D +1; "Vertical": Down/S -1, Up/W +1; both held: 0.
    /// Any other name reads 0 and is logged once.
    float GetAxisRaw(std::string_view axis) const;

    /// Pointers held down now.
    int touchCount() const;
    /// The ids of the pointers held down now, in the order they went down.
    std::vector<int> pointerIds() const;
    /// Where a held pointer is, or nothing.
    std::optional<glm::vec2> PointerPosition(int id) const;
    bool IsPointerDown(int id) const;
    /// The last position any pointer reported (the mouse position of a desktop).
    glm::vec2 lastPointerPosition() const { return lastPosition_; }

    // ---- routing ---------------------------------------------------------------------------
    /// Pixels a pointer must move from its press before its moves count as a drag.
    float dragThreshold = 10.0f;
    /// Components that get OnPointerDown/OnDrag/OnPointerUp for pointers that went down over no
    /// UI target (world-space touch areas). Dead ones are dropped.
    void AddPointerFallback(Component& listener);
    void RemovePointerFallback(Component& listener);

    void OnInput(World& world) override;
    /// Focus loss lets go of every key and pointer, so nothing stays stuck down.
    void OnFocus(World& world, bool hasFocus) override;

private:
    enum class QueuedKind { Down, Move, Up, KeyDown, KeyUp };
    struct Queued {
        QueuedKind kind;
        int id;
        glm::vec2 position;
        Key key;
    };
    struct Pointer {
        int id;
        glm::vec2 position;
        glm::vec2 pressPosition;
        bool dragging;
        bool eligibleForClick;
        bool toFallbacks;
        Ref<GameObject> pressTarget;
        Ref<GameObject> dragTarget;
    };

    void Record(const Fed& fed) {
        if (recorder_ && insideFrame_ == 0) recorder_->OnFed(fed);
    }
    void RouteDown(World& world, const Queued& event);
    void RouteMove(World& world, const Queued& event);
    void RouteUp(World& world, const Queued& event);
    Pointer* FindPointer(int id);
    const Pointer* FindPointer(int id) const;

    std::vector<Queued> queue_;
    std::vector<Queued> routing_;  // the queue being applied (kept for its storage)
    std::vector<Pointer> pointers_;
    std::vector<std::weak_ptr<InputSource>> sources_;
    /// Brings cameras_ and canvases_ up to date with the world's structure.
    void FindViews(World& world);
    // The world's cameras (they take the screen size each frame) and canvases (laid out before
    // pointers are routed), as found at structure version viewsVersion_.
    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;
    uint64_t viewsVersion_ = ~uint64_t{0};
    std::vector<Ref<Component>> fallbacks_;
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> downThisFrame_{};
    std::array<bool, kKeyCount> upThisFrame_{};
    glm::ivec2 screenSize_{1080, 1920};
    glm::vec2 lastPosition_{0.0f};
    Recorder* recorder_ = nullptr;
    int insideFrame_ = 0;  // feeding sources or letting go on a focus loss: not recorded
    mutable bool warnedAxis_ = false;
};

}  // namespace wl
