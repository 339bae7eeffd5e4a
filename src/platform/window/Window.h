#pragma once
// Window: the SDL window with its OpenGL 3.3 core context (vsync off; FramePacer keeps the rate).
// In a browser it is the page's canvas with a WebGL2 (OpenGL ES 3.0) context, sized by the page.
// Without a display SDL falls back to its offscreen driver; the window is then invisible but
// renders and screenshots the same, and the log says so.

#include <glm/glm.hpp>

#include <string>

struct SDL_Window;

namespace wl {

struct WindowSettings {
    int width = 540;  // portrait, as on a phone
    int height = 960;
    bool fullscreen = false;
    std::string title = "Wrecklot";
};

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Opens the window and its GL context; false (logged) when there is no way to.
    bool Open(const WindowSettings& settings);
    void Close();

    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }
    /// The framebuffer size in pixels (differs from the window size on high-density screens).
    glm::ivec2 drawableSize() const;
    /// The window size in the units SDL reports mouse positions in.
    glm::ivec2 size() const;
    void Swap();
    const std::string& videoDriver() const { return driver_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
    bool ownsVideo_ = false;
};

}  // namespace wl
