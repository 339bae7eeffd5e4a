#pragma once
// ScrollRect: a scroll view. Dragging inside it moves its content's anchored position (vertical
// by default), kept so the content covers the viewport; code (the level map's snap tween) may
// move the content anywhere through its anchored position.

#include "platform/core/Ref.h"
#include "platform/ui/UIBehaviour.h"

namespace wl {

class RectTransform;

class ScrollRect : public UIBehaviour {
public:
    Ref<RectTransform> content;
    /// The visible window; null: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool vertical = true;
    bool horizontal = false;

    /// 0 at the bottom of the content, 1 at its top (vertical); content no taller than the view: 1.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    /// Moves the content back inside the range that covers the viewport.
    void ClampContent();

    bool TakesPointerDrag() const override { return true; }
    void OnDrag(PointerEvent& event) override;

private:
    RectTransform& view() const;
    /// The allowed range of the content's anchored position on y.
    void VerticalRange(float& low, float& high) const;
    void HorizontalRange(float& low, float& high) const;
};

}  // namespace wl
