/*
 * Turns anchors, pivot, size and anchored position into a Frame for each rectangle, and keeps the
 * Transform's local position in step with it. Reads such as rect() or screenRect() go through
 * ResolveChain, which climbs to the topmost rectangle and resolves back down, each step working
 * from its parent's frame. Resolve first takes in a move made on the Transform, then writes the
 * resulting pivot position back and remembers it, so the next move can be told apart. Topmost
 * rectangles take their frame from the canvas, and screen canvases also get their Transform
 * placed. Compute and ComputeAsRoot do the same arithmetic without writing.
 */
#include "platform/ui/RectTransform.h"

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace wl {

namespace {

UIRect Span(glm::vec2 a, glm::vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }

/// Places a canvas root each layout; only real changes are written, so a still canvas leaves its
/// subtree's cached world placements alone.
void Place(Transform& t, glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    if (t.position() != position) t.SetPosition(position);
    if (t.rotation() != rotation) t.SetRotation(rotation);
    if (t.localScale() != scale) t.SetLocalScale(scale);
}

/// Canvas rectangle of a frame's own rectangle (scale may be negative: a mirrored image).
UIRect ToCanvas(const RectTransform::Frame& frame, const UIRect& local) {
    // With origin 100, scale -1 and a local span of -20 to 60, the ends land on 120 and 40; Span
    // sorts them into 40 to 120, so min stays below max.
    return Span(frame.origin + frame.scale * local.min, frame.origin + frame.scale * local.max);
}

}  // namespace

RectTransform::~RectTransform() {
    // The Transform outlives its object's components.
    if (treeChanges_) transform().SetMoveCounter(nullptr);
}

void RectTransform::CountChangesIn(const std::shared_ptr<uint32_t>& changes, bool withMoves) const {
    treeChanges_ = changes;
    // The Transform gets a bare pointer, kept valid by the shared_ptr stored just above. Passing
    // null also drops a pointer left by an earlier call.
    transform().SetMoveCounter(withMoves ? changes.get() : nullptr);
}

RectTransform& RectTransform::Create(World& world, std::string name, RectTransform* parent) {
    GameObject& object = world.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    return object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

// A parent object without a RectTransform ends the chain: the rectangle below it then resolves as
// a root.
RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    const RectTransform* root = this;
    while (RectTransform* up = root->parentRect()) root = up;
    // Only the topmost rectangle is asked, so a canvas nested lower in the tree is not the one
    // returned.
    return root->gameObject().GetComponent<Canvas>();
}

// ---- layout -----------------------------------------------------------------------------------

RectTransform::Anchoring RectTransform::AnchoringIn(const Frame& parent) const {
    // Example in x: a parent spanning -500 to 500 with anchors 0.25 and 0.75 gives low -250 and
    // high 250. Pivot 0 puts the reference at -250, and a sizeDelta of -20 makes the width 480.
    // With equal anchors the span is zero and sizeDelta is the size itself.
    const glm::vec2 parentSize = parent.local.size();
    const glm::vec2 low = parent.local.min + anchorMin_ * parentSize;
    const glm::vec2 high = parent.local.min + anchorMax_ * parentSize;
    return {low + (high - low) * pivot_, (high - low) + sizeDelta_};
}

RectTransform::Frame RectTransform::FrameIn(const Frame& parent, glm::vec2 size, glm::vec2 pivotPosition) const {
    Frame frame;
    frame.local = {-pivot_ * size, (1.0f - pivot_) * size};
    // The parent's scale stretches the offset: origin 100, scale 2 and pivot position 30 give 160.
    // The offset is stored unscaled below, because Carried applies the parent's scale to it again.
    frame.origin = parent.origin + parent.scale * pivotPosition;
    frame.scale = parent.scale * glm::vec2(transform().localScale());
    frame.offset = pivotPosition;
    return frame;
}

void RectTransform::PullTransform(glm::vec2 anchorReference) const {
    const glm::vec3 local = transform().localPosition();
    // Until the first write the Transform's position is ignored. Afterwards a difference from the
    // last written value is a move from outside: with the reference at -250, a Transform moved to
    // -200 gives an anchored position of 50.
    if (written_ && glm::vec2(local) != writtenLocal_) anchored_ = glm::vec2(local) - anchorReference;
}

RectTransform::Frame RectTransform::RootFrame(const Canvas* rootCanvas, float factor) const {
    Frame frame;
    frame.scale = glm::vec2(1.0f);
    if (!rootCanvas) {
        // A rectangle outside any canvas: its own size, its pivot at the origin, never drawn.
        frame.local = {-pivot_ * sizeDelta_, (1.0f - pivot_) * sizeDelta_};
        frame.origin = glm::vec2(0.0f);
        return frame;
    }
    // Canvas::size() from the factor in hand: the canvas's rectangle is this one.
    const glm::vec2 size = rootCanvas->renderMode == Canvas::RenderMode::World ? sizeDelta_ : rootCanvas->screenSize() / factor;
    frame.local = {-pivot_ * size, (1.0f - pivot_) * size};
    // Puts the canvas's bottom-left corner at (0, 0) whatever the pivot: a 1080 x 1920 canvas with
    // a centred pivot has its origin at (540, 960). The frame's scale stays 1, so the scale factor
    // is applied only on the way to screen pixels.
    frame.origin = pivot_ * size;
    return frame;
}

RectTransform::Frame RectTransform::ComputeAsRoot(const Canvas* rootCanvas) const {
    return RootFrame(rootCanvas, rootCanvas ? rootCanvas->scaleFactor() : 1.0f);
}

RectTransform::Frame RectTransform::ResolveAsRoot(const Canvas* rootCanvas) const {
    // World canvases and rectangles outside a canvas keep the Transform they have; nothing is
    // written for them.
    if (!rootCanvas || rootCanvas->renderMode == Canvas::RenderMode::World) return RootFrame(rootCanvas, 1.0f);
    const float factor = rootCanvas->scaleFactor();
    const Frame frame = RootFrame(rootCanvas, factor);
    // Canvas units to pixels: in a 540 x 960 window the default factor is 0.5, so a centred pivot
    // at (540, 960) goes to pixel (270, 480).
    const glm::vec2 pivotOnScreen = frame.origin * factor;
    Transform& t = transform();
    if (rootCanvas->renderMode == Canvas::RenderMode::Overlay) {
        Place(t, glm::vec3(pivotOnScreen, 0.0f), glm::quat(1, 0, 0, 0), glm::vec3(factor, factor, 1.0f));
    } else if (rootCanvas->HasPlacement()) {
        // Camera canvas: sit on the plane so each object's world point lies under its screen
        // point. The basis is read off three points of the plane (not the camera's own turn):
        // the images' drawn rotation comes from it, to the last bit.
        const float depth = rootCanvas->planeDistance;
        const Camera* camera = rootCanvas->worldCamera.Get();
        auto onPlane = [&](glm::vec2 screen) {
            const glm::vec3 point(screen, depth);
            return camera ? camera->ScreenToWorldPoint(point) : rootCanvas->ScreenToWorld(point);
        };
        const glm::vec3 center = onPlane(pivotOnScreen);
        const glm::vec3 right = onPlane(pivotOnScreen + glm::vec2(1, 0)) - center;
        const glm::vec3 up = onPlane(pivotOnScreen + glm::vec2(0, 1)) - center;
        const float perPixel = glm::length(right);
        // Guards the divisions below. When the three points coincide, the root stays where it was,
        // but the frame is still returned.
        if (perPixel > 1e-12f && glm::length(up) > 1e-12f) {
            const glm::vec3 x = right / perPixel;
            const glm::vec3 y = glm::normalize(up);
            const glm::mat3 basis(x, y, glm::cross(x, y));
            // World length of one canvas unit: 0.01 per pixel at factor 0.5 gives 0.005. The
            // horizontal length serves all three axes; the vertical one only gives a direction.
            const float s = perPixel * factor;
            Place(t, center, glm::quat_cast(basis), glm::vec3(s, s, s));
        }
    }
    return frame;
}

RectTransform::Frame RectTransform::Compute(const Frame& parent) const {
    const Anchoring at = AnchoringIn(parent);
    const glm::vec2 local(transform().localPosition());
    // PullTransform's rule, applied to a local value so that anchored_ stays untouched. The two
    // must change together, or the layout check would disagree with Resolve.
    const glm::vec2 anchored = written_ && local != writtenLocal_ ? local - at.reference : anchored_;
    return FrameIn(parent, at.size, at.reference + anchored);
}

RectTransform::Frame RectTransform::Resolve(const Frame* parent) const {
    if (!parent) return ResolveAsRoot(gameObject().GetComponent<Canvas>());
    const Anchoring at = AnchoringIn(*parent);
    // Must come before the pivot position is worked out, or the write below would overwrite a move
    // made on the Transform.
    PullTransform(at.reference);

    const glm::vec2 pivotPosition = at.reference + anchored_;
    Transform& t = transform();
    const glm::vec3 local = t.localPosition();
    // Skipped when nothing differs, and z is passed through, since rectangles only own x and y.
    if (glm::vec2(local) != pivotPosition) t.SetLocalPosition(glm::vec3(pivotPosition, local.z));
    writtenLocal_ = pivotPosition;
    written_ = true;
    return FrameIn(*parent, at.size, pivotPosition);
}

RectTransform::Frame RectTransform::ResolveChain() const {
    // Root first, each rectangle from its parent's frame (UI trees are a few levels deep).
    const RectTransform* up = parentRect();
    if (!up) return Resolve(nullptr);
    const Frame parent = up->ResolveChain();
    return Resolve(&parent);
}

// ---- position ---------------------------------------------------------------------------------

glm::vec2 RectTransform::anchoredPosition() const {
    // Only the parent's chain is resolved; this object's own Transform is read but not written. A
    // topmost rectangle just returns the stored value.
    if (RectTransform* parent = parentRect()) PullTransform(AnchoringIn(parent->ResolveChain()).reference);
    return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    RectTransform* parent = parentRect();
    if (!parent) {
        // Stored only: a root's frame does not use the anchored position, so nothing is resolved
        // or counted.
        anchored_ = position;
        return;
    }
    const Frame parentFrame = parent->ResolveChain();
    anchored_ = position;
    written_ = false;  // the new value wins over whatever the Transform says
    Resolve(&parentFrame);
    NoteChanged();
}

void RectTransform::Set(glm::vec2 newAnchorMin, glm::vec2 newAnchorMax, glm::vec2 newPivot, glm::vec2 position,
                        glm::vec2 size) {
    anchorMin_ = newAnchorMin;
    anchorMax_ = newAnchorMax;
    pivot_ = newPivot;
    sizeDelta_ = size;
    // Needed besides the count in SetAnchoredPosition, which returns before counting when there is
    // no parent rectangle.
    NoteChanged();
    SetAnchoredPosition(position);
}

void RectTransform::SetAnchor(glm::vec2 anchor) {
    // Read before the anchors change, so that a pending Transform move is measured from the old
    // ones. The offset is kept, not the place: in a parent spanning -500 to 500, an offset of 20
    // from anchor 0.5 sits at 20, and at -480 once the anchor is 0.
    const glm::vec2 position = anchoredPosition();
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    NoteChanged();
    SetAnchoredPosition(position);
}

// ---- layout inputs ----------------------------------------------------------------------------

namespace {

/// Writes `value` into `field`; true when that changed it.
bool Assign(glm::vec2& field, glm::vec2 value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

// Like the three setters after it, this leaves the Transform alone until the next layout or read.
// The anchored position is kept, except that a Transform move not yet read back will be measured
// from the new anchors.
void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    if (Assign(anchorMin_, anchor)) NoteChanged();
}
void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    if (Assign(anchorMax_, anchor)) NoteChanged();
}
void RectTransform::SetPivot(glm::vec2 newPivot) {
    if (Assign(pivot_, newPivot)) NoteChanged();
}
void RectTransform::SetSizeDelta(glm::vec2 size) {
    if (Assign(sizeDelta_, size)) NoteChanged();
}



// ---- rectangles -------------------------------------------------------------------------------

UIRect RectTransform::rect() const { return ResolveChain().local; }

UIRect RectTransform::canvasRect() const {
    const Frame frame = ResolveChain();
    return ToCanvas(frame, frame.local);
}

namespace {

float FactorOf(const Canvas* canvas) { return canvas ? canvas->scaleFactor() : 1.0f; }

}  // namespace

UIRect RectTransform::screenRect() const {
    const Frame frame = ResolveChain();
    const float factor = FactorOf(canvas());
    const UIRect inCanvas = ToCanvas(frame, frame.local);
    return {inCanvas.min * factor, inCanvas.max * factor};
}

glm::vec2 RectTransform::pixelsPerUnit() const { return ResolveChain().scale * FactorOf(canvas()); }

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
    // With origin 540, scale 2 and factor 0.5, local 10 becomes (540 + 20) * 0.5 = 280;
    // ScreenToLocal takes 280 back to 10.
    const Frame frame = ResolveChain();
    return (frame.origin + frame.scale * local) * FactorOf(canvas());
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    const Frame frame = ResolveChain();
    const glm::vec2 inCanvas = screen / FactorOf(canvas());
    auto safe = [](float s) { return std::abs(s) > 1e-12f ? s : 1e-12f; };
    return (inCanvas - frame.origin) / glm::vec2(safe(frame.scale.x), safe(frame.scale.y));
}

void RectTransform::WorldCorners(glm::vec3 corners[4]) const {
    // Resolving first also brings the Transforms of the chain up to date for the calls below. The
    // corners are taken unscaled because TransformPoint applies the scales.
    const UIRect local = ResolveChain().local;
    const Transform& t = transform();
    corners[0] = t.TransformPoint(glm::vec3(local.min.x, local.min.y, 0.0f));
    corners[1] = t.TransformPoint(glm::vec3(local.min.x, local.max.y, 0.0f));
    corners[2] = t.TransformPoint(glm::vec3(local.max.x, local.max.y, 0.0f));
    corners[3] = t.TransformPoint(glm::vec3(local.max.x, local.min.y, 0.0f));
}

// ---- tweens -----------------------------------------------------------------------------------

const TweenAccessor RectTransform::anchoredPositionAccessor{
    [](void* target) { return glm::vec4(static_cast<RectTransform*>(target)->anchoredPosition(), 0.0f, 0.0f); },
    [](void* target, glm::vec4 value) { static_cast<RectTransform*>(target)->SetAnchoredPosition(glm::vec2(value)); },
};

Tween TweenAnchoredPosition(Tweens& tweens, RectTransform& rect, glm::vec2 to, float duration) {
    // The accessor casts its void pointer straight to RectTransform, so the target has to be the
    // rectangle itself. Each value it sets goes through SetAnchoredPosition and so wins over a
    // move made on the Transform.
    return tweens.Custom(rect.gameObject(), &rect, RectTransform::anchoredPositionAccessor, glm::vec4(to, 0.0f, 0.0f),
                         duration);
}

}  // namespace wl
