/*
 * Carries one Dear ImGui context from creation to teardown. In a frame, events enter through
 * ProcessEvent, NewFrame opens the UI, and Render closes it and hands the draw data to gl_. Until
 * Init succeeds, ready_ stays false and the other steps do nothing.
 */
#include "platform/window/ImGuiLayer.h"

#include "platform/core/Log.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

namespace wl {

ImGuiLayer::~ImGuiLayer() {
    Shutdown();
}

bool ImGuiLayer::Init(Window& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to wherever the game was started
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    fonts_.Load();
    // Built now, not at the first frame: the UI measures text with these fonts from the first tick.
    io.Fonts->Build();
    if (!ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext()) || !gl_.Init()) {
        Log::Error("ui: Dear ImGui does not start on this GL context");
        ImGui::DestroyContext();
        return false;
    }
    ready_ = true;
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!ready_) return;
    // Both back ends go before the context, since the SDL one keeps its state in it.
    gl_.Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    ready_ = false;
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (!ready_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    // ImGui updates these flags in NewFrame, so the answer reflects the last frame's layout.
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void ImGuiLayer::NewFrame(glm::ivec2 view) {
    if (!ready_) return;
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (view.x > 0 && view.y > 0) {
        // The product of size and scale stays the real framebuffer: a 500x1000 window at scale 2
        // has 1000x2000 pixels, so a 500x800 view gets scales 2 and 2.5. This must sit between the
        // two NewFrame calls: the first resets both values, the second reads them.
        const ImVec2 framebuffer(io.DisplaySize.x * io.DisplayFramebufferScale.x, io.DisplaySize.y * io.DisplayFramebufferScale.y);
        io.DisplaySize = ImVec2(static_cast<float>(view.x), static_cast<float>(view.y));
        io.DisplayFramebufferScale = ImVec2(framebuffer.x / io.DisplaySize.x, framebuffer.y / io.DisplaySize.y);
    }
    ImGui::NewFrame();
}

void ImGuiLayer::Render() {
    if (!ready_) return;
    ImGui::Render();
    gl_.Render(*ImGui::GetDrawData());
}

}  // namespace wl
