#pragma once
// ImGuiLayer: the Dear ImGui context with its SDL back end, drawn by our own ImGuiGl. The game's
// UI and the debug panel both draw through it, once per frame between NewFrame and Render.

#include "platform/render/gl/Fonts.h"
#include "platform/render/gl/ImGuiGl.h"

#include <glm/glm.hpp>

union SDL_Event;

namespace wl {

class Window;

class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer();

    bool Init(Window& window);
    void Shutdown();
    /// Feeds an event to ImGui; true when ImGui wants it for itself (a click on the debug panel).
    bool ProcessEvent(const SDL_Event& event);
    /// `view`: the size in pixels the frame's UI is laid out for, shown scaled to the window's
    /// framebuffer (a replay keeps its recording's screen in any window); none: the framebuffer's.
    void NewFrame(glm::ivec2 view = {0, 0});
    /// Draws everything ImGui collected this frame into the bound framebuffer.
    void Render();

    const Fonts& fonts() const { return fonts_; }

private:
    Fonts fonts_;
    ImGuiGl gl_;
    bool ready_ = false;
};

}  // namespace wl
