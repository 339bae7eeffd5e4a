/*
 * Finds a graphic's rectangle and final alpha, and makes sure on Awake that its object has a
 * RectTransform.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace wl {

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

float Graphic::EffectiveAlpha() const { return color.w * CanvasGroup::AlphaAt(gameObject()); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

}  // namespace wl
