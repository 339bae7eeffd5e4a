#include "platform/ui/Canvas.h"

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

/// What the walk knows at one UI object.
struct Visit {
    const GameObject& object;
    const RectTransform::Frame& frame;
    float alpha;  // product of the canvas groups' alphas
    bool blocks;  // every canvas group lets raycasts hit
};

/// Depth first over a canvas's active UI objects in drawing order, laying each out from its
/// parent's frame. Objects without a RectTransform end their branch (they are not UI).
template <typename F>
void Walk(const GameObject& object, const RectTransform::Frame* parent, float alpha, bool blocks, F& visit) {
    if (!object.activeInHierarchy()) return;
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    const RectTransform::Frame frame = rect->Resolve(parent);
    for (const auto& component : object.components()) {
        const auto* group = component->As<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (group->ignoreParentGroups) {
            alpha = group->alpha;
            blocks = group->blocksRaycasts;
        } else {
            alpha *= group->alpha;
            blocks = blocks && group->blocksRaycasts;
        }
    }
    visit(Visit{object, frame, alpha, blocks});
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), &frame, alpha, blocks, visit);
}

UIRect ScreenRectOf(const RectTransform::Frame& frame, float factor) {
    const glm::vec2 a = (frame.origin + frame.scale * frame.local.min) * factor;
    const glm::vec2 b = (frame.origin + frame.scale * frame.local.max) * factor;
    return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace

void Canvas::Awake() {
    RectTransform& rect = RectTransform::Of(gameObject());
    if (renderMode != RenderMode::World) {
        rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.5f);
    }
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

glm::vec2 Canvas::screenSize() const {
    if (Input* input = Input::Of(world())) return glm::vec2(input->screenSize());
    return kReferenceResolution;
}

glm::vec2 Canvas::ScreenScale() const { return screenSize() / kReferenceResolution; }

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::World) return 1.0f;
    const glm::vec2 ratio = ScreenScale();
    if (!(ratio.x > 0.0f) || !(ratio.y > 0.0f)) return 1.0f;
    if (scaleMode == ScaleMode::Expand) return std::min(ratio.x, ratio.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(std::log2(ratio.x) + (std::log2(ratio.y) - std::log2(ratio.x)) * match);
}

glm::vec2 Canvas::size() const {
    if (renderMode == RenderMode::World) return rectTransform().sizeDelta;
    return screenSize() / scaleFactor();
}

std::vector<Canvas*> Canvas::RootCanvases(World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (!canvas->enabled()) continue;
        const auto* rect = canvas->gameObject().GetComponent<RectTransform>();
        if (rect && rect->parentRect()) continue;  // nested: drawn as part of its root
        roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

void Canvas::ForceUpdateCanvases() {
    if (World* world = World::CurrentOrNull()) ForceUpdateCanvases(*world);
}

void Canvas::ForceUpdateCanvases(World& world) {
    auto nothing = [](const Visit&) {};
    for (Canvas* canvas : RootCanvases(world)) Walk(canvas->gameObject(), nullptr, 1.0f, true, nothing);
}

void Canvas::LateUpdate() {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect && rect->parentRect()) return;
    auto nothing = [](const Visit&) {};
    Walk(gameObject(), nullptr, 1.0f, true, nothing);
}

void Canvas::Collect(std::vector<UIDrawItem>& items) const {
    const float factor = scaleFactor();
    const bool world = renderMode == RenderMode::World;
    auto visit = [&](const Visit& at) {
        for (const auto& component : at.object.components()) {
            const auto* graphic = component->As<Graphic>();
            if (!graphic || !graphic->enabled()) continue;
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
            item.rotationDegrees = at.object.transform().eulerAngles().z;
            item.worldSpace = world;
            if (world) at.object.GetComponent<RectTransform>()->WorldCorners(item.worldCorners);
            items.push_back(item);
        }
    };
    Walk(gameObject(), nullptr, 1.0f, true, visit);
}

void Canvas::CollectAll(World& world, std::vector<UIDrawItem>& items) {
    for (Canvas* canvas : RootCanvases(world)) canvas->Collect(items);
}

Graphic* Canvas::Raycast(World& world, glm::vec2 screenPoint) {
    std::vector<Canvas*> roots = RootCanvases(world);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas& canvas = **it;
        if (canvas.renderMode == RenderMode::World) continue;
        const float factor = canvas.scaleFactor();
        Graphic* top = nullptr;
        auto visit = [&](const Visit& at) {
            if (!at.blocks) return;
            for (const auto& component : at.object.components()) {
                auto* graphic = component->As<Graphic>();
                if (!graphic || !graphic->enabled() || !graphic->raycastTarget) continue;
                if (ScreenRectOf(at.frame, factor).Contains(screenPoint)) top = graphic;  // later draws on top
            }
        };
        Walk(canvas.gameObject(), nullptr, 1.0f, true, visit);
        if (top) return top;
    }
    return nullptr;
}

}  // namespace wl
