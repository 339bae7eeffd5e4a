#include "platform/ui/Canvas.h"

#include "platform/camera/Camera.h"
#include "platform/core/Assert.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace wl {

namespace {

/// Adds the active UI objects under `object` depth first, in drawing order. Objects without a
/// RectTransform end their branch (they are not UI).
void Gather(const GameObject& object, int parent, std::vector<Canvas::Node>& nodes,
            std::vector<const CanvasGroup*>& groups, std::vector<Canvas::NodeGraphic>& graphics) {
    if (!object.activeInHierarchy()) return;
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    Canvas::Node node{&object, rect, parent};
    node.firstGroup = static_cast<uint32_t>(groups.size());
    node.firstGraphic = static_cast<uint32_t>(graphics.size());
    for (const auto& component : object.components()) {
        if (const auto* group = component->As<CanvasGroup>()) groups.push_back(group);
        if (const auto* graphic = component->As<Graphic>()) graphics.push_back({component.get(), graphic});
    }
    node.groupCount = static_cast<uint32_t>(groups.size()) - node.firstGroup;
    node.graphicCount = static_cast<uint32_t>(graphics.size()) - node.firstGraphic;
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(node);
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Gather(t.GetChild(i)->gameObject(), index, nodes, groups, graphics);
}

/// Lays out a canvas's UI objects (only what changed) and visits them in drawing order, each
/// node holding its frame, alpha and raycast blocking when visited.
template <typename F>
void Walk(const Canvas& canvas, F& visit) {
    canvas.Layout();
    // The walk writes its findings into the canvas's own (mutable) view of the tree.
    auto& out = const_cast<std::vector<Canvas::Node>&>(canvas.Nodes());
    for (size_t i = 0; i < out.size(); ++i) {
        Canvas::Node& node = out[i];
        const Canvas::Node* up = node.parent >= 0 ? &out[static_cast<size_t>(node.parent)] : nullptr;
        node.alpha = up ? up->alpha : 1.0f;
        node.blocks = up ? up->blocks : true;
        for (const CanvasGroup* group : canvas.GroupsOf(node)) {
            if (!group->enabled()) continue;
            if (group->ignoreParentGroups) {
                node.alpha = group->alpha;
                node.blocks = group->blocksRaycasts;
            } else {
                node.alpha *= group->alpha;
                node.blocks = node.blocks && group->blocksRaycasts;
            }
        }
        visit(static_cast<const Canvas::Node&>(node));
    }
}

UIRect ScreenRectOf(const RectTransform::Frame& frame, float factor) {
    // A negative scale swaps the corners, so they are sorted afterwards. With origin 100, scale
    // -1, local 0 to 50 and factor 2, the ends are 200 and 100, and the rectangle runs from 100 to
    // 200.
    const glm::vec2 a = (frame.origin + frame.scale * frame.local.min) * factor;
    const glm::vec2 b = (frame.origin + frame.scale * frame.local.max) * factor;
    return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace

void Canvas::Awake() {
    RectTransform& rect = RectTransform::Of(gameObject());
    if (renderMode != RenderMode::World) {
        rect.SetAnchorMin(glm::vec2(0.5f));
        rect.SetAnchorMax(glm::vec2(0.5f));
        rect.SetPivot(glm::vec2(0.5f));
    }
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

glm::vec2 Canvas::screenSize() const {
    if (!input_) input_ = Input::Of(world());
    if (input_) return glm::vec2(input_->screenSize());
    return kReferenceResolution;
}

glm::vec3 Canvas::ScreenToWorld(glm::vec3 screenPointAndDepth) const {
    if (const Camera* camera = worldCamera.Get()) return camera->ScreenToWorldPoint(screenPointAndDepth);
    if (screenToWorld) return screenToWorld(screenPointAndDepth);
    return screenPointAndDepth;
}

bool Canvas::HasPlacement() const { return worldCamera.Get() || screenToWorld; }

glm::vec2 Canvas::ScreenScale() const { return screenSize() / kReferenceResolution; }

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::World) return 1.0f;
    const glm::vec2 ratio = ScreenScale();
    // Written as a negation so that NaN is caught as well as zero and negative ratios, which have
    // no usable logarithm.
    if (!(ratio.x > 0.0f) || !(ratio.y > 0.0f)) return 1.0f;
    // The smaller ratio keeps the whole reference area on the screen.
    if (scaleMode == ScaleMode::Expand) return std::min(ratio.x, ratio.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blends the ratios by their logarithms, so doubling one axis and halving the other cancel
    // out: ratios 2 and 0.5 with a match of 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(std::log2(ratio.x) + (std::log2(ratio.y) - std::log2(ratio.x)) * match);
}

glm::vec2 Canvas::size() const {
    if (renderMode == RenderMode::World) return rectTransform().sizeDelta();
    return screenSize() / scaleFactor();
}

std::vector<Canvas*> Canvas::RootCanvases(World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (!canvas->enabled() || canvas->IsNested()) continue;  // nested: drawn as part of its root
        roots.push_back(canvas);
    }
    // Insertion sort: stable, and no scratch buffer for the couple of dozen canvases a scene has.
    for (size_t i = 1; i < roots.size(); ++i) {
        Canvas* canvas = roots[i];
        size_t j = i;
        for (; j > 0 && canvas->sortOrder < roots[j - 1]->sortOrder; --j) roots[j] = roots[j - 1];
        roots[j] = canvas;
    }
    return roots;
}

void Canvas::ForceUpdateCanvases() {
    if (World* world = World::CurrentOrNull()) ForceUpdateCanvases(*world);
}

void Canvas::ForceUpdateCanvases(World& world) { ForceUpdateCanvases(world, world.FindObjectsOfType<Canvas>()); }

void Canvas::ForceUpdateCanvases(World& world, std::span<Canvas* const> canvases) {
    FrameCounters::Scope timed(world.counters(), world.counters().uiSeconds);
    // Each root lays out its own tree only, so the drawing order does not matter here.
    for (Canvas* canvas : canvases) {
        if (canvas->enabled() && !canvas->IsNested()) canvas->Layout();
    }
}

const std::vector<Canvas::Node>& Canvas::Nodes() const {
    if (nodesVersion_ != gameObject().subtreeVersion()) {
        nodes_.clear();
        groups_.clear();
        graphics_.clear();
        Gather(gameObject(), -1, nodes_, groups_, graphics_);
        nodesVersion_ = gameObject().subtreeVersion();
        ownsRects_ = false;
    }
    return nodes_;
}

bool Canvas::IsNested() const {
    // Nothing in the world changed its structure: nothing to look at. Otherwise only a change at
    // the parent can matter (its components; a re-parenting notes the new parent's chain, and a
    // change of this object's own components notes its parent too).
    if (world().structureVersion() == nestedWorldVersion_) return nested_;
    nestedWorldVersion_ = world().structureVersion();
    const Transform* parent = gameObject().transform().parent();
    const GameObject* up = parent ? &parent->gameObject() : nullptr;
    if (!up) {
        if (nested_) ownsRects_ = false;
        nested_ = false;
    } else if (up != nestedParent_ || up->subtreeVersion() != nestedVersion_) {
        const bool nested = gameObject().GetComponent<RectTransform>() && up->GetComponent<RectTransform>();
        // A root that held its tree's rectangles may have lost them to the canvas it went into.
        if (nested != nested_) ownsRects_ = false;
        nested_ = nested;
        nestedVersion_ = up->subtreeVersion();
    }
    nestedParent_ = up;
    return nested_;
}

Canvas::CameraInputs Canvas::CameraInputsNow() const {
    const Camera* camera = worldCamera.Get();
    if (!camera) return {};
    return {camera,          camera->transform().worldVersion(), gameObject().transform().worldVersion(),
            camera->fieldOfView, camera->pixelWidth,              camera->pixelHeight,
            planeDistance};
}

void Canvas::LateUpdate() {
    if (StillTree()) {
        WL_ASSERT(LayoutMatchesFull(), "Canvas: a change of a rectangle went unnoticed by the layout");
        return;
    }
    if (IsNested()) return;
    FrameCounters::Scope timed(world().counters(), world().counters().uiSeconds);
    Layout();
}

// ---- lazy layout ------------------------------------------------------------------------------

uint64_t Canvas::VersionAround() const {
    // A change of structure in its subtree shows in its parent's too (re-parenting it notes it
    // itself), and its parent's gaining or losing a RectTransform, which nests it, shows there.
    const Transform* parent = gameObject().transform().parent();
    return parent ? parent->gameObject().subtreeVersion() : gameObject().subtreeVersion();
}

bool Canvas::StillTree() const {
    // Stamped by a layout of a root; the structure around it covers its view, its nesting and
    // its rectangles' ownership, the count everything written in the tree, and the root's frame
    // depends on nothing else but the screen and scaler.
    if (stillVersion_ != VersionAround() || *treeChanges_ != seenTreeChanges_) return false;
    if (renderMode != rootInputs_.renderMode) return false;
    if (renderMode == RenderMode::World) return true;  // its frame is its own rectangle
    const RootInputs inputs{renderMode, scaleMode, matchWidthOrHeight, screenSize()};
    if (!(inputs == rootInputs_)) return false;
    // An overlay: its own Transform where it placed it.
    if (renderMode == RenderMode::Overlay) return !Changed(nodes_.front(), false);
    // A camera canvas: placed again when its camera changed (or someone else moved it); its
    // frame, in canvas units, stays, and so does everything below it.
    if (!worldCamera.Get()) return false;
    const CameraInputs camera = CameraInputsNow();
    if (camera == cameraInputs_) return true;
    Node& root = nodes_.front();
    root.frame = root.rect->ResolveAsRoot(this);
    NoteUsed(root);
    root.changed = false;
    cameraInputs_ = CameraInputsNow();
    return true;
}

bool Canvas::QuietWorldRoot() const {
    if (renderMode != RenderMode::World || *treeChanges_ != seenTreeChanges_) return false;
    if (nodesVersion_ != gameObject().subtreeVersion() || laidOutVersion_ != nodesVersion_) return false;
    // IsNested may find the tree's rectangles handed over, so ownership is read after it.
    if (IsNested() || !ownsRects_ || nodes_.empty()) return false;
    const RootInputs inputs{renderMode, scaleMode, matchWidthOrHeight, glm::vec2(0.0f)};
    if (!(inputs == rootInputs_)) return false;
    stillVersion_ = VersionAround();
    return true;
}

void Canvas::Layout() const {
    // Most layouts are of small world-space signs in which nothing moved: the pass below would
    // only find that out, at about twice the cost.
    if (StillTree() || QuietWorldRoot()) {
        WL_ASSERT(LayoutMatchesFull(), "Canvas: a change of a rectangle went unnoticed by the layout");
        return;
    }
    Nodes();
    // After a change of structure everything is laid out. A nested canvas is laid out whole each
    // time it is asked (its root lays out the real placement).
    const bool nested = IsNested();
    const bool all = laidOutVersion_ != nodesVersion_ || nested;
    laidOutVersion_ = nodesVersion_;
    // A root has its rectangles' changes and their objects' moves (but its own object's, which it
    // places itself) counted in one place, so while that count stands no node below the root is
    // read. A nested canvas reads them all, and so does a root in the layout it takes them over
    // (what changed before was not counted).
    const bool claim = !nested && !ownsRects_;
    if (claim) {
        for (const Node& node : nodes_) node.rect->CountChangesIn(treeChanges_, node.parent >= 0);
        ownsRects_ = true;
    }
    const bool anyChanged = nested || claim || *treeChanges_ != seenTreeChanges_;
    const RootInputs inputs{renderMode, scaleMode, matchWidthOrHeight,
                            renderMode == RenderMode::World ? glm::vec2(0.0f) : screenSize()};
    // A camera canvas follows its camera: placed again when the camera moved or changed (each
    // time when what places it is not known). An overlay under another object may be carried
    // off the screen by it: placed again each time.
    const bool camera = renderMode == RenderMode::Camera;
    const bool rootDue = all || inputs != rootInputs_ ||
                         (camera && (!worldCamera.Get() || !(CameraInputsNow() == cameraInputs_))) ||
                         (renderMode == RenderMode::Overlay && gameObject().transform().parent());
    rootInputs_ = inputs;

    for (Node& node : nodes_) {
        const Node* up = node.parent >= 0 ? &nodes_[static_cast<size_t>(node.parent)] : nullptr;
        const bool resolve = up ? all || up->changed || (anyChanged && Changed(node)) : rootDue || RootChanged(node, anyChanged);
        node.changed = false;
        node.carried = false;
        if (!resolve) {
            // The root (first) kept its frame and nothing below it changed: neither can they.
            if (!up && !all && !anyChanged) break;
            continue;
        }
        if (up && !all && up->carried && !(anyChanged && Changed(node))) {
            // Its parent only moved (a sliding panel): it moves along, with nothing to write.
            node.frame = RectTransform::Carried(node.frame, up->frame);
            node.changed = node.carried = true;
            continue;
        }
        const RectTransform::Frame frame = up ? node.rect->Resolve(&up->frame) : node.rect->ResolveAsRoot(this);
        NoteUsed(node);
        node.changed = all || !(frame == node.frame);
        node.carried = !all && node.changed && frame.local == node.frame.local && frame.scale == node.frame.scale;
        node.frame = frame;
        if (!up && camera) cameraInputs_ = CameraInputsNow();  // after the placement it made
        if (!up && !node.changed && !all && !anyChanged) break;
    }
    // The layout's own writes are counted too; what they moved is in each node's used values.
    seenTreeChanges_ = *treeChanges_;
    // A world-space root depends on nothing but its tree, a top-level overlay on its tree and
    // its scaler inputs, a camera canvas on those and its camera: until the world's structure
    // changes around it, StillTree() can tell what there is to do. An overlay under another object may be
    // carried off the screen by it, so it takes the whole pass.
    const bool standsAlone = renderMode != RenderMode::Overlay || !gameObject().transform().parent();
    stillVersion_ = standsAlone && !nested && !nodes_.empty() ? VersionAround() : ~uint64_t{0};
    WL_ASSERT(LayoutMatchesFull(), "Canvas: a change of a rectangle went unnoticed by the layout");
}

bool Canvas::LayoutMatchesFull() const {
    if (laidOutVersion_ != gameObject().subtreeVersion()) return false;  // not laid out since the tree changed
    // A root's rectangles all count their changes where its layout looks.
    const bool nested = IsNested();
    if (!nested && !ownsRects_) return false;
    std::vector<RectTransform::Frame> fresh(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& node = nodes_[i];
        fresh[i] = node.parent >= 0 ? node.rect->Compute(fresh[static_cast<size_t>(node.parent)])
                                    : node.rect->ComputeAsRoot(this);
        if (!(fresh[i] == node.frame) || (node.parent >= 0 ? Changed(node) : RootChanged(node))) return false;
        if (!nested && (node.rect->treeChanges_ != treeChanges_ ||
                        node.object->transform().moveCounter() != (node.parent >= 0 ? treeChanges_.get() : nullptr)))
            return false;
    }
    return true;
}

bool Canvas::RootChanged(const Node& node, bool rectChanged) const {
    // A world-space root's frame is its own rectangle: where its Transform stands does not enter.
    if (renderMode == RenderMode::World) return rectChanged && node.rect->layoutVersion_ != node.usedVersion;
    return Changed(node, rectChanged);
}

void Canvas::NoteUsed(Node& node) {
    const Transform& t = node.object->transform();
    node.usedLocal = glm::vec2(t.localPosition());
    node.usedScale = glm::vec2(t.localScale());
    node.usedVersion = node.rect->layoutVersion_;
}

bool Canvas::Changed(const Node& node, bool rectChanged) {
    const Transform& t = node.object->transform();
    return (rectChanged && node.rect->layoutVersion_ != node.usedVersion) ||
           glm::vec2(t.localPosition()) != node.usedLocal || glm::vec2(t.localScale()) != node.usedScale;
}

void Canvas::Collect(std::vector<UIDrawItem>& items) const {
    const float factor = scaleFactor();
    const bool world = renderMode == RenderMode::World;
    auto visit = [&](const Node& at) {
        for (const auto [component, graphic] : GraphicsOf(at)) {
            if (!graphic->enabled()) continue;
            UIDrawItem item;
            if (const auto* image = component->As<Image>()) {
                item.kind = UIDrawItem::Kind::Image;
                item.image = image;
            } else if (const auto* label = component->As<Label>()) {
                item.kind = UIDrawItem::Kind::Label;
                item.label = label;
            } else {
                continue;
            }
            item.canvas = this;
            item.screenRect = ScreenRectOf(at.frame, factor);
            item.color = graphic->color;
            item.color.w *= at.alpha;
            item.origin = at.frame.origin * factor;
            item.pixelsPerUnit = at.frame.scale * factor;
            item.rotationDegrees = at.object->transform().eulerAngles().z;
            item.worldSpace = world;
            if (world) at.rect->WorldCorners(item.worldCorners);
            items.push_back(item);
        }
    };
    Walk(*this, visit);
}

void Canvas::CollectAll(World& world, std::vector<UIDrawItem>& items) {
    FrameCounters::Scope timed(world.counters(), world.counters().uiSeconds);
    for (Canvas* canvas : RootCanvases(world)) canvas->Collect(items);
}

Graphic* Canvas::Raycast(World& world, glm::vec2 screenPoint) {
    FrameCounters::Scope timed(world.counters(), world.counters().uiSeconds);
    std::vector<Canvas*> roots = RootCanvases(world);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas& canvas = **it;
        if (canvas.renderMode == RenderMode::World) continue;
        const float factor = canvas.scaleFactor();
        Graphic* top = nullptr;
        auto visit = [&](const Node& at) {
            if (!at.blocks) return;
            for (const NodeGraphic& entry : canvas.GraphicsOf(at)) {
                const Graphic* graphic = entry.graphic;
                if (!graphic->enabled() || !graphic->raycastTarget) continue;
                // Later draws on top. The walk hands out const views; the hit is the world's own.
                if (ScreenRectOf(at.frame, factor).Contains(screenPoint)) top = const_cast<Graphic*>(graphic);
            }
        };
        Walk(canvas, visit);
        if (top) return top;
    }
    return nullptr;
}

}  // namespace wl
