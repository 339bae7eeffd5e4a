#pragma once
// Button: calls its handlers when tapped (down and up over it). It ignores presses while it is
// not interactable, while a canvas group above it is not interactable, and while it or its object
// is switched off. Its image (if any, on the same object) is what the pointer hits.
// Optional press feedback: the object's scale dips to pressedScale while held.

#include "platform/ui/UIBehaviour.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace wl {

class Button : public UIBehaviour {
public:
    using Handler = std::function<void()>;

    bool interactable = true;
    /// Scale multiplier while held (0.95 gives a light dip); 1, the default, leaves the scale alone
    /// for the game's own tweens.
    float pressedScale = 1.0f;

    /// Adds a handler; the id switches it on and off or removes it.
    uint32_t AddListener(Handler handler);
    void RemoveListener(uint32_t id);
    void RemoveAllListeners();
    /// A switched-off handler stays in its place and is skipped.
    void SetListenerEnabled(uint32_t id, bool enabled);
    int listenerCount() const { return static_cast<int>(handlers_.size()); }

    /// Interactable here, in the canvas groups above, and active and enabled.
    bool IsInteractable() const;
    /// What a tap does: calls the enabled handlers (a snapshot, so a handler may change the
    /// list) if the button is interactable. Returns whether it did.
    bool Click();

    bool TakesPointerPress() const override { return true; }
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;
    void OnDisable() override;

private:
    struct Entry {
        uint32_t id;
        Handler handler;
        bool enabled;
    };
    void ReleaseFeedback();

    std::vector<Entry> handlers_;
    uint32_t nextId_ = 1;
    bool pressed_ = false;
    glm::vec3 restScale_{1.0f};
};

}  // namespace wl
