/*
 * Turns pointer events into handler calls and an optional dip in scale. A click goes through
 * Click, which checks that the button is interactable, while release and disabling both end in
 * ReleaseFeedback, which restores the scale saved at the press.
 */
#include "platform/ui/Button.h"

#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace wl {

uint32_t Button::AddListener(Handler handler) {
    const uint32_t id = nextId_++;
    handlers_.push_back({id, std::move(handler), true});
    return id;
}

void Button::RemoveListener(uint32_t id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; }),
                    handlers_.end());
}

void Button::RemoveAllListeners() { handlers_.clear(); }

void Button::SetListenerEnabled(uint32_t id, bool on) {
    for (Entry& entry : handlers_) {
        if (entry.id == id) entry.enabled = on;
    }
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    std::vector<Handler> snapshot;
    for (const Entry& entry : handlers_) {
        if (entry.enabled && entry.handler) snapshot.push_back(entry.handler);
    }
    // A handler removed or switched off by an earlier one still runs in this click, since the
    // snapshot holds copies.
    for (const Handler& handler : snapshot) world().Guard(*this, "Button handler", handler);
    return true;
}

void Button::OnPointerDown(PointerEvent& /*event*/) {
    // A second press while held must not save the scale again: it would store the dipped value,
    // say 0.95, as the rest scale.
    if (!IsInteractable() || pressedScale == 1.0f || pressed_) return;
    pressed_ = true;
    restScale_ = transform().localScale();
    transform().SetLocalScale(restScale_ * glm::vec3(pressedScale, pressedScale, 1.0f));
}

void Button::OnPointerUp(PointerEvent& /*event*/) { ReleaseFeedback(); }

void Button::OnPointerClick(PointerEvent& /*event*/) { Click(); }

// Without this, a button disabled while held would stay shrunk.
void Button::OnDisable() { ReleaseFeedback(); }

void Button::ReleaseFeedback() {
    if (!pressed_) return;
    pressed_ = false;
    transform().SetLocalScale(restScale_);
}

}  // namespace wl
