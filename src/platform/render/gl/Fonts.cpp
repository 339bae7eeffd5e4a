/*
 * Bakes one typeface at rising sizes, then picks the first entry big enough for a requested
 * height; until Load() has run the list is empty and ForSize() returns null.
 */
#include "platform/render/gl/Fonts.h"

#include "platform/core/Log.h"

#include <imgui.h>

#include <filesystem>

namespace wl {

void Fonts::Load() {
    ImGuiIO& io = ImGui::GetIO();
    baked_.clear();
    std::error_code error;
    if (!std::filesystem::exists(kPath, error)) {
        Log::Warning("fonts: {} is missing (install fonts-dejavu-core); using the built-in font", kPath);
        baked_.push_back({13.0f, io.Fonts->AddFontDefault()});
        return;
    }
    for (float size : {16.0f, 30.0f, 54.0f, 96.0f}) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        if (ImFont* font = io.Fonts->AddFontFromFileTTF(kPath, size, &config)) baked_.push_back({size, font});
    }
    if (baked_.empty()) baked_.push_back({13.0f, io.Fonts->AddFontDefault()});
}

ImFont* Fonts::ForSize(float pixels) const {
    if (baked_.empty()) return nullptr;
    for (const Baked& b : baked_) {
        // The 5% slack allows slight enlargement: 31 pixels needs 29.45, so size 30 serves, while
        // 32 needs 30.4 and takes 54.
        if (b.size >= pixels * 0.95f) return b.font;
    }
    return baked_.back().font;
}

}  // namespace wl
