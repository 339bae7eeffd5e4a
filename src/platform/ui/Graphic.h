#pragma once
// Graphic: what Image and Label share: a colour (with alpha) and whether it catches pointers.
// A graphic is drawn and hit only while its component is enabled and its object active.

#include "platform/ui/UIBehaviour.h"

#include <glm/glm.hpp>

namespace wl {

class RectTransform;

class Graphic : public UIBehaviour {
public:
    /// Linear RGBA, 0..1. Drawn as color * the canvas groups' alpha.
    glm::vec4 color{1.0f};
    /// Pointers that land on its rectangle stop here (topmost first).
    bool raycastTarget = true;

    /// Its object's rectangle, added when missing.
    RectTransform& rectTransform() const;
    /// color.w (alpha) times the alpha of every canvas group above it.
    float EffectiveAlpha() const;

    void Awake() override;
};

}  // namespace wl
