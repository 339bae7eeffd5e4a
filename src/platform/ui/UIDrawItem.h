#pragma once
// UIDrawItem: one image or label to draw, as Canvas::CollectAll hands them to the front end,
// in drawing order (back to front).

#include "platform/ui/UIRect.h"

#include <glm/glm.hpp>

namespace wl {

class Canvas;
class Image;
class Label;

struct UIDrawItem {
    enum class Kind { Image, Label };
    Kind kind = Kind::Image;
    const Image* image = nullptr;  // set for Kind::Image
    const Label* label = nullptr;  // set for Kind::Label
    const Canvas* canvas = nullptr;
    /// Screen pixels, bottom-left origin (UIRect::FlippedY for a top-left drawer).
    UIRect screenRect;
    /// The graphic's colour with the canvas groups' alpha multiplied into .w (alpha).
    glm::vec4 color{1.0f};
    /// Screen position of the element's own (0, 0) (its pivot) and pixels per unit of its own
    /// space: a label's laid-out pieces (Label::Layout) land at origin + piece * pixelsPerUnit.
    glm::vec2 origin{0.0f};
    glm::vec2 pixelsPerUnit{1.0f};
    /// Z rotation of the object in degrees (the front end may turn the quad about its pivot).
    float rotationDegrees = 0.0f;
    /// World-space canvases: the quad's corners in the world (bottom-left, top-left, top-right,
    /// bottom-right); screenRect is then only meaningful with a camera hook on the canvas.
    bool worldSpace = false;
    glm::vec3 worldCorners[4]{};

    glm::vec2 ToScreen(glm::vec2 local) const { return origin + local * pixelsPerUnit; }
};

}  // namespace wl
