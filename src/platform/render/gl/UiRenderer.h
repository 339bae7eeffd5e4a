#pragma once
// UiRenderer: draws the UI model (Canvas::CollectAll) into Dear ImGui's background draw list, so
// it sits above the scene and below the debug panel. Images are procedural sprites (rounded
// panels, circles, icons made of shapes, partial fills); labels are their laid-out runs in
// DejaVu Sans Bold at the sizes the markup asks for. World-space canvases are projected through
// the scene camera. While it is installed, text layout measures with the real font.

#include "platform/render/gl/CameraView.h"
#include "platform/ui/UIDrawItem.h"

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
    void Draw(World& world, const CameraView& camera);

private:
    struct Placed {
        bool visible = false;
        float left = 0, top = 0, right = 0, bottom = 0;  // top-left origin pixels
        glm::vec2 pivot{0};                              // top-left origin pixels
        glm::vec2 pixelsPerUnit{1};
        UIRect local;  // world items: the element's own rect
    };

    Placed Place(const UIDrawItem& item, const CameraView& camera) const;
    void DrawImage(ImDrawList& list, const UIDrawItem& item, const Placed& at);
    void DrawLabel(ImDrawList& list, const UIDrawItem& item, const Placed& at);

    const Fonts& fonts_;
    std::vector<UIDrawItem> items_;
    std::set<std::string> unknownSprites_;  // each unknown sprite name is logged once
};

}  // namespace wl
