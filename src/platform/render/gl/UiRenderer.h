#pragma once
// UiRenderer: draws the UI model (Canvas::CollectAll) into Dear ImGui's background draw list, so
// it sits above the scene and below the debug panel. Images are procedural sprites (rounded
// panels, circles, icons made of shapes, partial fills); labels are their laid-out runs in
// DejaVu Sans Bold at the sizes the markup asks for. World-space canvases are projected through
// the scene camera. While it is installed, text layout measures with the real font.
//
// World signs (billboards over the scene marked Canvas::keepOnScreen) stay readable: while any of a sign is on screen the
// whole sign is kept inside the screen's edges and out from under the overlay UI (the HUD's
// buttons and panels); once it is past the edge as a whole, it slides out with the world.

#include "platform/render/gl/CameraView.h"
#include "platform/ui/UIDrawItem.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct ImDrawList;

namespace wl {

class Fonts;
class World;

class UiRenderer {
public:
    explicit UiRenderer(const Fonts& fonts);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Adds this frame's UI to the background draw list (between ImGui NewFrame and Render).
    /// Canvases drawn in the scene (Canvas::inScene) are left to SceneLabels.
    void Draw(World& world, const CameraView& camera);
    /// A world item drawn flat in its own rectangle: (0, 0) at its top-left corner, y down, at
    /// the pixels per unit it shows on screen; returns that size in pixels (0 when it is not in
    /// view). SceneLabels stands the result up in the world.
    glm::vec2 DrawFlat(ImDrawList& list, const UIDrawItem& item, const CameraView& camera);

private:
    struct Placed {
        bool visible = false;
        float left = 0, top = 0, right = 0, bottom = 0;  // top-left origin pixels
        glm::vec2 pivot{0};                              // top-left origin pixels
        glm::vec2 pixelsPerUnit{1};
        UIRect local;  // world items: the element's own rect
    };

    Placed Place(const UIDrawItem& item, const CameraView& camera) const;
    /// Per world sign canvas, the screen shift that keeps it readable (see the header comment).
    void PlaceSigns(const CameraView& camera);
    void DrawImage(ImDrawList& list, const UIDrawItem& item, const Placed& at);
    void DrawLabel(ImDrawList& list, const UIDrawItem& item, const Placed& at);

    const Fonts& fonts_;
    std::vector<UIDrawItem> items_;
    std::map<const Canvas*, glm::vec2> signShift_;
    std::set<std::string> unknownSprites_;  // each unknown sprite name is logged once
};

}  // namespace wl
