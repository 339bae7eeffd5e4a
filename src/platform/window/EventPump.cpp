/*
 * Drains SDL's event queue once per call and shares the events between the debug panel, ImGui and
 * the game's Input. Pump handles quitting, focus and F1 itself, offers the rest to ImGui, and
 * passes on to FeedInput what ImGui leaves, plus releases. The held mouse button and the finger
 * table are kept here so that each release matches a press the game saw; losing focus clears both.
 * When feedsGame_ is off, the game gets neither input nor focus changes.
 */
#include "platform/window/EventPump.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/window/DebugPanel.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/window/Window.h"

#include <SDL.h>

#include <optional>

namespace wl {
namespace {

std::optional<Key> ToKey(SDL_Keycode code) {
    // The ranges map by offset, so SDLK_c becomes Key::A + 2. This needs the letters, digits and
    // function keys of Key to stay consecutive and in order.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return std::nullopt;
    }
}

}  // namespace

void EventPump::FeedInput(World& world, const SDL_Event& event) {
    Input* input = Input::Of(world);
    if (!input) return;
    const glm::ivec2 drawable = window_.drawableSize();
    const glm::ivec2 windowSize = window_.size();
    input->SetScreenSize(drawable.x, drawable.y);
    // Mouse positions come in window units; the game works in drawable pixels.
    auto mouse = [&](int x, int y) {
        // On a high-density display an 800 x 600 window may have 1600 x 1200 pixels, so a click at
        // (100, 50) becomes (200, 100). A zero window size falls back to a scale of 1 instead of
        // dividing by it.
        const glm::vec2 scale(
            windowSize.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(windowSize.x) : 1.0f,
            windowSize.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(windowSize.y) : 1.0f);
        return input->FromTopLeft(glm::vec2(static_cast<float>(x), static_cast<float>(y)) * scale);
    };
    // SDL gives finger positions as fractions of the window from 0 to 1, so they scale by the
    // drawable size directly.
    auto finger = [&](float x, float y) {
        return input->FromTopLeft({x * static_cast<float>(drawable.x), y * static_cast<float>(drawable.y)});
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            input->PointerDown(0, mouse(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Moves are sent with or without the button held, so the game also sees a hovering
            // mouse.
            input->PointerMove(0, mouse(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a recorded press, such as one arriving after focus was lost, is
            // ignored.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            input->PointerUp(0, mouse(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN: {
            // Each touch gets a new pointer id, and the wrap goes back to 1 because 0 is the
            // mouse. The table ties SDL's finger id to it until the finger lifts.
            const int id = nextFinger_++;
            if (nextFinger_ > 1000000) nextFinger_ = 1;
            fingers_[event.tfinger.fingerId] = id;
            input->PointerDown(id, finger(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(event.tfinger.fingerId);
            // A finger missing from the table has no press the game knows of, so its moves are
            // dropped.
            if (it != fingers_.end()) input->PointerMove(it->second, finger(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(event.tfinger.fingerId);
            if (it == fingers_.end()) break;
            input->PointerUp(it->second, finger(event.tfinger.x, event.tfinger.y));
            fingers_.erase(it);
            break;
        }
        case SDL_KEYDOWN:
            // Holding a key makes SDL repeat the event; the game gets just the first press.
            if (event.key.repeat) break;
            if (std::optional<Key> key = ToKey(event.key.keysym.sym)) input->KeyDown(*key);
            break;
        case SDL_KEYUP:
            if (std::optional<Key> key = ToKey(event.key.keysym.sym)) input->KeyUp(*key);
            break;
        default:
            break;
    }
}

void EventPump::SetFocus(World& world, bool hasFocus) {
    if (hasFocus == hasFocus_) return;
    // Recorded even when the game is not fed, since Pump reads it to drop held pointers.
    hasFocus_ = hasFocus;
    if (feedsGame_) world.SetFocus(hasFocus);
}

bool EventPump::Pump(World& world) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // Quitting only sets the result; the events still queued are handled before Pump
            // returns.
            open = false;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                SetFocus(world, false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                SetFocus(world, true);
            }
        }
        // Checked ahead of ImGui, so F1 works even while the panel has the keyboard, and its press
        // never reaches the game.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
            panel_.Toggle();
            continue;
        }
        // Releases always reach the game, so a press it saw is never left held down.
        const bool release = (event.type == SDL_MOUSEBUTTONUP && mouseDown_) || event.type == SDL_KEYUP;
        // ProcessEvent stands first so that ImGui sees releases too, even though they go on to the
        // game regardless of its answer.
        if (imgui_.ProcessEvent(event) && !release) continue;
        if (feedsGame_) FeedInput(world, event);
    }
    if (!hasFocus_) {
        // Held pointers were let go by the focus loss; forget our side of them too.
        mouseDown_ = false;
        fingers_.clear();
    }
    // Repeated after the queue because a frame without input events would otherwise leave the game
    // with the old size after a resize.
    if (Input* input = Input::Of(world); input && feedsGame_) {
        const glm::ivec2 drawable = window_.drawableSize();
        input->SetScreenSize(drawable.x, drawable.y);
    }
    return open;
}

}  // namespace wl
