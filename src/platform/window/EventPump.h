#pragma once
// EventPump: drains SDL's events once per frame. ImGui sees each event first (a click on the
// debug panel stays there); the rest become the engine's pointer and key input, focus changes
// (OnApplicationFocus) and the quit request. F1 toggles the debug panel.
//
// Pointers: the mouse is pointer 0 (left button); touch fingers get ids from 1 up, kept for as
// long as the finger is down, so the game can follow several at once.

#include <glm/glm.hpp>

#include <cstdint>
#include <map>

union SDL_Event;

namespace wl {

class World;
class Window;
class ImGuiLayer;
class DebugPanel;

class EventPump {
public:
    EventPump(Window& window, ImGuiLayer& imgui, DebugPanel& panel) : window_(window), imgui_(imgui), panel_(panel) {}

    /// Handles every waiting event; false once the app was asked to close.
    bool Pump(World& world);
    bool hasFocus() const { return hasFocus_; }
    /// Focus gained or lost outside SDL's events (a browser tab hidden, where no frame runs to
    /// read them): the game hears it now, once.
    void SetFocus(World& world, bool hasFocus);
    /// Off while a replay plays: its game hears only its recording, so the window's pointers, keys,
    /// size and focus go no further than the window (ImGui, the debug panel, closing).
    void SetFeedsGame(bool feeds) { feedsGame_ = feeds; }

private:
    void FeedInput(World& world, const SDL_Event& event);

    Window& window_;
    ImGuiLayer& imgui_;
    DebugPanel& panel_;
    bool hasFocus_ = true;
    bool feedsGame_ = true;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;  // SDL finger id -> our pointer id
    int nextFinger_ = 1;
};

}  // namespace wl
