#pragma once
// SceneLabels: world-space canvases that belong to the scene (Canvas::inScene), such as the
// writing painted on an unloading zone. UiRenderer draws their shapes and glyphs flat; this pass
// stands each one up on its world quad and draws it into the scene after the opaque meshes,
// depth-tested (without writing depth), so a stack of cars parked on the marking hides it as it
// would hide paint. Everything else of the UI is still drawn over the scene by UiRenderer.

#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/ui/UIDrawItem.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace wl {

class UiRenderer;
class World;

class SceneLabels {
public:
    explicit SceneLabels(UiRenderer& ui) : ui_(ui) {}
    SceneLabels(const SceneLabels&) = delete;
    SceneLabels& operator=(const SceneLabels&) = delete;
    ~SceneLabels();

    /// Compiles the shader; false (logged) if the driver cannot, and the labels are then skipped.
    bool Init();
    /// Draws the scene's labels into the bound scene framebuffer (its depth already filled).
    void Draw(World& world, const CameraView& camera);
    /// Labels drawn in the last frame.
    int drawn() const { return drawn_; }

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        uint32_t color;  // RGBA bytes, as ImGui packs them
    };

    UiRenderer& ui_;
    GlProgram program_;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<UIDrawItem> items_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    int drawn_ = 0;
};

}  // namespace wl
