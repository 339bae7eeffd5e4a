#pragma once
// Fonts: DejaVu Sans Bold baked into Dear ImGui's atlas at a few sizes; text at any size is drawn
// with the nearest baked size at or above it, scaled down, so it stays sharp.

#include <vector>

struct ImFont;

namespace wl {

class Fonts {
public:
    static constexpr const char* kPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// Adds the font to the current ImGui context's atlas (before the atlas is built). Falls back
    /// to ImGui's built-in font, with a warning, when the file is missing.
    void Load();
    /// The baked font to draw `pixels`-high text with.
    ImFont* ForSize(float pixels) const;
    /// The small font of the debug panel.
    ImFont* panel() const { return baked_.empty() ? nullptr : baked_.front().font; }

private:
    struct Baked {
        float size;
        ImFont* font;
    };
    std::vector<Baked> baked_;
};

}  // namespace wl
