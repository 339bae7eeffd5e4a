#pragma once
// Canvas: the root of a UI tree. Its object's RectTransform is the whole canvas; UI objects are
// its descendants, drawn depth first in child order (later siblings on top).
//
// Screen canvases (Overlay, Camera) are laid out in reference units and scaled to the window:
//   scaleFactor = Expand (default): min(w / 1080, h / 1920) - the whole reference area always
//                 shows, the spare side grows (a landscape desktop window gets a wide canvas);
//                 MatchWidthOrHeight: 2^lerp(log2(w / 1080), log2(h / 1920), match), as a phone
//                 UI that matches width (0) or height (1).
// The canvas is then (w, h) / scaleFactor units large, its Transform at the screen centre with
// scale scaleFactor, so world positions of an overlay's objects are screen pixels.
// Camera canvases sit planeDistance in front of a camera: with worldCamera (or screenToWorld, the
// screen-to-world of something else at a depth) the root Transform is placed there so its objects'
// world positions match the screen under them; drawing and hits are the same as an overlay's.
// World canvases take their size from their own RectTransform's sizeDelta and are placed by
// their Transform; they are drawn as world quads and take no pointer hits.
//
// Canvases draw in ascending sortOrder (equal: creation order); hits try the top one first.

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIDrawItem.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace wl {

class Camera;
class CanvasGroup;
class Graphic;
class Input;

class Canvas : public UIBehaviour {
public:
    enum class RenderMode { Overlay, Camera, World };
    enum class ScaleMode { Expand, MatchWidthOrHeight };

    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

    RenderMode renderMode = RenderMode::Overlay;
    ScaleMode scaleMode = ScaleMode::Expand;
    /// MatchWidthOrHeight: 0 matches width, 1 height.
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;
    /// World mode: drawn inside the scene, with its depth, so what stands on or in front of it
    /// hides it (markings painted on the ground); otherwise world canvases are drawn over the scene.
    bool inScene = false;
    /// World mode, over the scene: a sign that must stay readable; the front end keeps it whole on
    /// screen and out from under the overlay UI while any of it shows (SignPlacement).
    bool keepOnScreen = false;
    /// Screen modes: signs kept on screen move out from under its panels and buttons. Off for a
    /// control that follows the finger (a floating joystick), which signs should not dodge.
    bool keepSignsClear = true;
    /// Camera mode: depth of the canvas plane in front of the camera.
    float planeDistance = 100.0f;
    /// Camera mode: the camera it sits in front of. Its root is placed again only when that
    /// camera moved, turned or changed its lens or screen (or the canvas its scale), so a still
    /// view costs the canvas nothing.
    Ref<Camera> worldCamera;
    /// Camera mode without worldCamera: screen pixel (x, y) at depth z to a world point. What it
    /// depends on is not known here, so the root is placed again every layout.
    std::function<glm::vec3(glm::vec3 screenPointAndDepth)> screenToWorld;

    /// Screen pixels per canvas unit (1 for world canvases).
    float scaleFactor() const;
    /// The canvas size in canvas units.
    glm::vec2 size() const;
    /// The screen size it lays out for (the world's Input module, or the reference resolution).
    glm::vec2 screenSize() const;
    RectTransform& rectTransform() const;

    /// Camera mode: the world point under screen (x, y) at depth z, through worldCamera, else
    /// screenToWorld; without either (or once the camera is gone) the screen point itself.
    glm::vec3 ScreenToWorld(glm::vec3 screenPointAndDepth) const;
    /// Camera mode: something places its root (a live worldCamera or screenToWorld).
    bool HasPlacement() const;

    /// Brings every canvas's Transforms up to date (rectangles are always current when read).
    static void ForceUpdateCanvases();
    static void ForceUpdateCanvases(World& world);
    /// The same for a list of the world's canvases kept by the caller (FindObjectsOfType's,
    /// found again after each change of structure).
    static void ForceUpdateCanvases(World& world, std::span<Canvas* const> canvases);

    /// This canvas's images and labels in drawing order, with alpha from canvas groups.
    void Collect(std::vector<UIDrawItem>& items) const;
    /// Every active root canvas of the world, in drawing order.
    static void CollectAll(World& world, std::vector<UIDrawItem>& items);
    /// The active root canvases, in drawing order (back to front).
    static std::vector<Canvas*> RootCanvases(World& world);

    /// The topmost graphic under a screen point that catches pointers (active, enabled,
    /// raycastTarget, not under a group that blocks no raycasts), or nullptr.
    static Graphic* Raycast(World& world, glm::vec2 screenPoint);

    void Awake() override;
    /// Lays out its tree once a frame, after the tweens moved things.
    void LateUpdate() override;

    /// Brings the frames of its tree up to date, working out again only the rectangles whose
    /// inputs changed since the last layout (their anchors, pivot, size or anchored position,
    /// their Transform's local position or scale, a parent's frame, the screen and the scaler),
    /// and every one after a change of structure. A nested canvas leaves that to its root.
    void Layout() const;
    /// Every rectangle of the laid-out tree worked out afresh matches its frame, and nothing it
    /// depends on changed since: the check that no change went unnoticed (run after every
    /// layout in Debug builds).
    bool LayoutMatchesFull() const;

    /// One UI object of the tree, in drawing order, with what the layout and drawing need of it.
    struct Node {
        const GameObject* object;
        const RectTransform* rect;
        int parent;  // index of the parent's node, -1 at the root
        // Its CanvasGroups and Graphics: ranges of the canvas's lists (GroupsOf, GraphicsOf).
        uint32_t firstGroup = 0, groupCount = 0;
        uint32_t firstGraphic = 0, graphicCount = 0;
        // What the last layout walk found here: kept with the node, so a walk allocates nothing.
        RectTransform::Frame frame{};
        float alpha = 1.0f;   // product of the canvas groups' alphas
        bool blocks = true;   // every canvas group lets raycasts hit
        // What its last resolve used (its Transform's local position and scale, its rectangle's
        // change count) and whether its frame moved in the last layout.
        glm::vec2 usedLocal{0.0f}, usedScale{1.0f};
        uint32_t usedVersion = 0;
        bool changed = false;
        bool carried = false;  // changed, but only its origin moved (its children move along)
    };
    struct NodeGraphic {
        const Component* component;
        const Graphic* graphic;
    };
    /// The tree's active UI objects, rebuilt only when the structure of its subtree changed.
    const std::vector<Node>& Nodes() const;
    std::span<const CanvasGroup* const> GroupsOf(const Node& node) const {
        return {groups_.data() + node.firstGroup, node.groupCount};
    }
    std::span<const NodeGraphic> GraphicsOf(const Node& node) const {
        return {graphics_.data() + node.firstGraphic, node.graphicCount};
    }

private:
    /// What the root's frame depends on besides its own rectangle.
    struct RootInputs {
        RenderMode renderMode;
        ScaleMode scaleMode;
        float match;
        glm::vec2 screen;
        bool operator==(const RootInputs&) const = default;
    };

    /// What a camera canvas's root placement was worked out from.
    struct CameraInputs {
        const Camera* camera;
        uint32_t cameraVersion;  // its Transform's world version
        uint32_t rootVersion;    // the root Transform's, after placing it (a move by anyone else shows)
        float fieldOfView;
        int pixelWidth, pixelHeight;
        float planeDistance;
        bool operator==(const CameraInputs&) const = default;
    };

    /// Something a node's frame is worked out from changed since its last resolve (its
    /// rectangle's own count is read only when `rectChanged`: a change in the tree was counted).
    static bool Changed(const Node& node, bool rectChanged = true);
    /// Notes what a resolve of the node used, for Changed to compare with next time.
    static void NoteUsed(Node& node);
    /// Changed for the root node (a world-space root does not depend on its Transform).
    bool RootChanged(const Node& root, bool rectChanged = true) const;
    /// The camera-mode root's inputs as they are now.
    CameraInputs CameraInputsNow() const;
    /// A root whose layout is done without walking its tree: nothing counted in it and no
    /// change of structure around it since its last layout, and for a screen canvas the same
    /// screen and scaler. An overlay must still stand where it placed itself; a camera canvas
    /// is placed again here when its camera changed.
    bool StillTree() const;
    /// The subtree version of its parent (its own at the top): moves with every change of
    /// structure that could change its view, its nesting or its placement's inputs.
    uint64_t VersionAround() const;
    /// A world-space root whose layout would find nothing to do: nothing counted in its tree,
    /// the same structure and scaler, its own Transform where it left it.
    bool QuietWorldRoot() const;
    glm::vec2 ScreenScale() const;
    /// Inside another canvas's tree (drawn and laid out as part of its root): its parent has a
    /// RectTransform. Looked at again only after a change of structure, and worked out again
    /// only when that changed its parent.
    bool IsNested() const;

    // What nested_ was worked out from: the world's structure version when last looked at, and
    // the parent with its subtree version.
    mutable bool nested_ = false;
    mutable uint64_t nestedWorldVersion_ = ~uint64_t{0};
    mutable const GameObject* nestedParent_ = nullptr;
    mutable uint64_t nestedVersion_ = ~uint64_t{0};
    mutable Input* input_ = nullptr;  // the world's Input module once found (modules stay)

    mutable std::vector<Node> nodes_;
    mutable std::vector<const CanvasGroup*> groups_;
    mutable std::vector<NodeGraphic> graphics_;
    mutable uint64_t nodesVersion_ = ~uint64_t{0};

    mutable uint64_t laidOutVersion_ = ~uint64_t{0};  // the view's version at the last layout
    // A root canvas's rectangles count their changes here (RectTransform::NoteChanged), and their
    // Transforms their moves (the root's own apart): the count after the last layout, and
    // whether the view's nodes were all pointed at it since the view was rebuilt or the canvas
    // stopped being nested.
    mutable std::shared_ptr<uint32_t> treeChanges_ = std::make_shared<uint32_t>(0);
    mutable uint32_t seenTreeChanges_ = 0;
    mutable bool ownsRects_ = false;
    mutable RootInputs rootInputs_{};
    // A root (but an overlay under another object): VersionAround() when its layout last found
    // (or left) nothing to do; all ones otherwise (see StillTree).
    mutable uint64_t stillVersion_ = ~uint64_t{0};
    mutable CameraInputs cameraInputs_{};
};

}  // namespace wl
