#pragma once
// Key: the keyboard keys the game and the debug tools read. The window front end maps its own key
// codes onto these; anything it does not know it simply does not feed.

#include <cstdint>
#include <optional>
#include <string_view>

namespace wl {

enum class Key : uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count  // not a key: the number of keys
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// "A", "Digit1", "Left", "Space", ... (for logs and scripted input files).
std::string_view KeyName(Key key);
/// The key of a name written as KeyName writes it, or nothing.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace wl
