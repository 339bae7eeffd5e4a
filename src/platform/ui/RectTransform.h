#pragma once
// RectTransform: a UI object's rectangle inside its parent's rectangle.
//
//   anchorMin/anchorMax  fractions of the parent rectangle (equal: a point; apart: it stretches)
//   pivot                fraction of its own rectangle that sits on the anchor point
//   anchoredPosition     the pivot's offset from the anchor point (canvas units)
//   sizeDelta            size, or with stretched anchors what is added to the anchored span
//
// Canvas units are the reference pixels of the canvas (1080 x 1920 portrait for a screen canvas,
// see Canvas.h). The object's Transform local scale scales the rectangle about its pivot (x, y;
// rotation is not taken into account for rectangles and hits).
//
// The rectangle lives on the Transform, as in the engines the game was designed for: the local
// position is the pivot in the parent rectangle's space, so a screen canvas's world positions are
// screen pixels and Transform::InverseTransformPoint gives "a point in the scroll view's space".
// anchoredPosition and the local position are kept in step both ways: writing either one moves
// the object (a move of the Transform is read back the next time the rectangle is read).
// A RectTransform added to an object starts from anchoredPosition (0, 0), whatever its Transform
// said before; place it through the anchored position.
// Rectangles are computed when read, so they are always current; Canvas::ForceUpdateCanvases()
// also brings every Transform up to date after anchors or parent sizes changed.
// The layout inputs are set through the setters below, which count the changes: a canvas lays
// out again only the rectangles whose count, Transform local position or scale, or parent's
// frame moved since its last layout (Canvas::Layout). Those changes, and the Transform's own
// writes of its local position or scale, also add to one count the root canvas keeps for its
// tree: while it stands, the layout reads the root alone.

#include "platform/core/Component.h"
#include "platform/ui/UIRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace wl {

class Canvas;
class Tween;
class Tweens;
struct TweenAccessor;

class RectTransform : public Component {
public:
    ~RectTransform() override;

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 size);

    /// A new UI object under `parent` (top level when null) with a RectTransform.
    static RectTransform& Create(World& world, std::string name, RectTransform* parent = nullptr);
    /// The object's RectTransform, added when missing.
    static RectTransform& Of(GameObject& object);

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    /// Anchors, pivot, position and size in one go (a scene builder's shorthand).
    void Set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
    /// Anchors both at `anchor` and the pivot there too: placed by an edge or corner of the parent.
    void SetAnchor(glm::vec2 anchor);

    /// Its rectangle in its own space: the pivot at (0, 0), before its own scale.
    UIRect rect() const;
    /// Its rectangle in its canvas (canvas units, origin at the canvas's bottom-left), scaled.
    UIRect canvasRect() const;
    /// Its rectangle on the screen (pixels, bottom-left origin). On a world-space canvas this is
    /// the canvas rectangle (use WorldCorners there).
    UIRect screenRect() const;
    /// Screen pixels per unit of its own space (canvas scale factor times the scales above it).
    glm::vec2 pixelsPerUnit() const;
    /// Its own space (pivot origin, units) to screen pixels and back.
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    /// The four corners in world space (bottom-left, top-left, top-right, bottom-right), through
    /// the Transform chain: the quad a world-space canvas draws.
    void WorldCorners(glm::vec3 corners[4]) const;

    /// The root canvas it belongs to, or nullptr outside any canvas.
    Canvas* canvas() const;
    /// The parent's RectTransform, or nullptr at a canvas root.
    RectTransform* parentRect() const;

    /// Tween target for the anchored position (x, y of the vec4).
    static const TweenAccessor anchoredPositionAccessor;

    // For the canvas's layout pass.
    struct Frame {
        UIRect local;       // rect()
        glm::vec2 origin;   // its pivot in canvas units
        glm::vec2 scale;    // canvas units per unit of its own space
        glm::vec2 offset{0.0f};  // its pivot in the parent's space (the local position it writes)
        bool operator==(const Frame&) const = default;
    };
    /// Computes its frame from the parent's (or as the canvas root when `parent` is null) and
    /// writes its Transform's local position.
    Frame Resolve(const Frame* parent) const;
    /// Resolve through the chain of ancestors.
    Frame ResolveChain() const;
    /// Resolve(nullptr) for the rectangle of `canvas`, its own object's canvas (or nullptr when
    /// it has none), which the layout walk already holds.
    Frame ResolveAsRoot(const Canvas* canvas) const;
    /// What Resolve would give from `parent` now, with nothing written (the layout's check).
    Frame Compute(const Frame& parent) const;
    /// What ResolveAsRoot would give now, with nothing written.
    Frame ComputeAsRoot(const Canvas* canvas) const;
    /// What Resolve gives a rectangle whose inputs stayed as they were for its last frame `own`,
    /// when its parent's frame moved to `parent` with the same rectangle and scale: the same
    /// frame, carried along (nothing to write).
    static Frame Carried(const Frame& own, const Frame& parent) {
        return {own.local, parent.origin + parent.scale * own.offset, own.scale, own.offset};
    }

private:
    friend class Canvas;
    /// A layout input changed: the canvas works this rectangle out again.
    void NoteChanged() {
        ++layoutVersion_;
        if (treeChanges_) ++*treeChanges_;
    }
    /// Counts its changes in `changes` from now on, and with `withMoves` its Transform's moves too
    /// (a canvas root's are not: the canvas places it itself).
    void CountChangesIn(const std::shared_ptr<uint32_t>& changes, bool withMoves) const;
    /// Where its anchors put its pivot in the parent's rectangle, and its size there.
    struct Anchoring {
        glm::vec2 reference;
        glm::vec2 size;
    };
    Anchoring AnchoringIn(const Frame& parent) const;
    Frame FrameIn(const Frame& parent, glm::vec2 size, glm::vec2 pivotPosition) const;
    Frame RootFrame(const Canvas* canvas, float factor) const;
    /// Reads back a move of the Transform made since it last wrote the local position.
    void PullTransform(glm::vec2 anchorReference) const;

    // Reading a rectangle brings the Transform in step, so these change behind const reads.
    mutable glm::vec2 anchored_{0.0f};
    mutable glm::vec2 writtenLocal_{0.0f};  // the local position it last wrote
    mutable bool written_ = false;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};

    uint32_t layoutVersion_ = 0;  // counts the changes of the inputs above and the anchored position
    // The count of such changes (and of its Transform's moves) its root canvas keeps for its whole
    // tree, so a layout in which nothing moved reads no node (shared: the rectangle may outlive
    // the canvas; its Transform's pointer to it is cleared when the rectangle goes).
    mutable std::shared_ptr<uint32_t> treeChanges_;
};

/// Tweens `rect`'s anchored position to `to` (the panels' slides): a Tween to set ease and callbacks on.
Tween TweenAnchoredPosition(Tweens& tweens, RectTransform& rect, glm::vec2 to, float duration);

}  // namespace wl
