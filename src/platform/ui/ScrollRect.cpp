/*
 * Moves a content rectangle behind a viewport and keeps it covering that viewport. The ranges are
 * worked out from where both rectangles are now, as the current anchored position plus the gap
 * between two edges, so anchors and pivots need no separate handling. That makes order matter: a
 * drag first stores the moved position and only then clamps, because the clamp measures the stored
 * one. Gaps are in canvas units and are divided by the parent's scale to become anchored units.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/input/PointerEvent.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace wl {

RectTransform& ScrollRect::view() const {
    if (RectTransform* port = viewport.Get()) return *port;
    return RectTransform::Of(gameObject());
}

namespace {

/// Canvas units per anchored-position unit of `content` (its parent's scale).
glm::vec2 ParentScale(const RectTransform& content) {
    const RectTransform* parent = content.parentRect();
    if (!parent) return glm::vec2(1.0f);
    const RectTransform::Frame frame = parent->ResolveChain();
    // Keeps the divisions by this scale from dividing by zero when a parent is scaled to nothing.
    auto safe = [](float s) { return std::abs(s) > 1e-12f ? s : 1e-12f; };
    return {safe(frame.scale.x), safe(frame.scale.y)};
}

}  // namespace

void ScrollRect::VerticalRange(float& low, float& high) const {
    const RectTransform& c = *content;
    const UIRect contentRect = c.canvasRect();
    const UIRect viewRect = view().canvasRect();
    const float k = ParentScale(c).y;
    const float at = c.anchoredPosition().y;
    if (contentRect.height() <= viewRect.height()) {
        low = high = at + (viewRect.max.y - contentRect.max.y) / k;  // short content sits at the top
        return;
    }
    // low lines up the top edges and high the bottom edges. With the view at 0..100, the content
    // at -100..100, position 0 and scale 1, the range is 0 to 100.
    low = at + (viewRect.max.y - contentRect.max.y) / k;
    high = at + (viewRect.min.y - contentRect.min.y) / k;
}

void ScrollRect::HorizontalRange(float& low, float& high) const {
    const RectTransform& c = *content;
    const UIRect contentRect = c.canvasRect();
    const UIRect viewRect = view().canvasRect();
    const float k = ParentScale(c).x;
    const float at = c.anchoredPosition().x;
    if (contentRect.width() <= viewRect.width()) {
        low = high = at + (viewRect.min.x - contentRect.min.x) / k;  // short content sits on the left
        return;
    }
    // On x, low lines up the right edges and high the left ones: a view at 0..100 with content at
    // 0..250 and position 0 gives -150 to 0.
    low = at + (viewRect.max.x - contentRect.max.x) / k;
    high = at + (viewRect.min.x - contentRect.min.x) / k;
}

// Only the enabled axes are clamped; the other coordinate is written back as it was.
void ScrollRect::ClampContent() {
    if (!content) return;
    glm::vec2 position = content->anchoredPosition();
    float low = 0.0f;
    float high = 0.0f;
    if (vertical) {
        VerticalRange(low, high);
        position.y = std::clamp(position.y, low, high);
    }
    if (horizontal) {
        HorizontalRange(low, high);
        position.x = std::clamp(position.x, low, high);
    }
    content->SetAnchoredPosition(position);
}

void ScrollRect::OnDrag(PointerEvent& event) {
    if (!content) return;
    // Screen pixels to the content's anchored units: the canvas scale and every scale above it.
    RectTransform* parent = content->parentRect();
    const glm::vec2 perUnit = parent ? parent->pixelsPerUnit() : glm::vec2(1.0f);
    glm::vec2 position = content->anchoredPosition();
    // A drag of 30 pixels at 2 pixels per unit moves the content by 15 units. An axis scaled to
    // almost nothing is skipped, as the division would throw the content far away.
    if (vertical && std::abs(perUnit.y) > 1e-12f) position.y += event.delta.y / perUnit.y;
    if (horizontal && std::abs(perUnit.x) > 1e-12f) position.x += event.delta.x / perUnit.x;
    content->SetAnchoredPosition(position);
    ClampContent();
}

float ScrollRect::verticalNormalizedPosition() const {
    if (!content) return 1.0f;
    const UIRect contentRect = content->canvasRect();
    const UIRect viewRect = view().canvasRect();
    const float spare = contentRect.height() - viewRect.height();
    if (spare <= 1e-6f) return 1.0f;
    return std::clamp((viewRect.min.y - contentRect.min.y) / spare, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    // std::clamp passes NaN through, so without this check it would end up in the content's
    // position.
    if (!content || std::isnan(value)) return;
    const UIRect contentRect = content->canvasRect();
    const UIRect viewRect = view().canvasRect();
    const float spare = contentRect.height() - viewRect.height();
    if (spare <= 1e-6f) return;
    // The inverse of the getter: with the view at 0..100 and the content at -100..100, spare is
    // 100, and 0.25 asks for a bottom edge at -25, a shift of 75 units at scale 1.
    const float wantedMin = viewRect.min.y - std::clamp(value, 0.0f, 1.0f) * spare;
    const float shift = (wantedMin - contentRect.min.y) / ParentScale(*content).y;
    content->SetAnchoredPosition(content->anchoredPosition() + glm::vec2(0.0f, shift));
}

}  // namespace wl
