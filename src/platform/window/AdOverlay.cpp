/*
 * Draws the running simulated advert as an opaque panel over the whole window, rebuilt each frame
 * from what the advert service reports. Nothing is kept here between frames: the kind, caption and
 * time left are read from the service, which also decides what closing means. Draw has to run
 * inside an ImGui frame, and each way out leaves ImGui's style stacks as it found them.
 */
#include "platform/window/AdOverlay.h"

#include "platform/services/SimulatedAdService.h"

#include <imgui.h>

#include <cmath>
#include <string>

namespace wl {

bool AdOverlay::Draw(int width, int height, bool closable) {
    // The cast gives null both when no service is current and when the current one is not the
    // simulated network, so neither case draws anything.
    auto* ads = dynamic_cast<SimulatedAdService*>(AdService::Current());
    if (!ads || !ads->showing()) return false;
    bool closed = false;

    const float w = static_cast<float>(width), h = static_cast<float>(height);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(w, h));
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(12, 14, 24, 255));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (ImGui::Begin("##advert", nullptr, flags)) {
        ImDrawList& list = *ImGui::GetWindowDrawList();
        const bool rewarded = ads->showingKind() == AdKind::Rewarded;
        const float left = ads->timeLeft();
        // The layout is measured for 540 x 960 and follows the tighter axis: 1080 x 1920 gives 2,
        // while 1080 x 960 gives 1.
        const float scale = std::min(w / 540.0f, h / 960.0f);
        ImFont* font = ImGui::GetFont();
        auto centred = [&](const std::string& text, float y, float size, ImU32 color) {
            const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
            list.AddText(font, size, ImVec2((w - extent.x) * 0.5f, y), color, text.c_str());
        };
        // A slow pulse, so the "video" visibly plays.
        const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(ImGui::GetTime()) * 3.0f);
        list.AddCircleFilled(ImVec2(w * 0.5f, h * 0.42f), 90.0f * scale * (0.9f + 0.1f * pulse),
                             IM_COL32(255, 190, 40, 255), 64);
        list.AddTriangleFilled(ImVec2(w * 0.5f - 28 * scale, h * 0.42f - 40 * scale),
                               ImVec2(w * 0.5f + 44 * scale, h * 0.42f),
                               ImVec2(w * 0.5f - 28 * scale, h * 0.42f + 40 * scale), IM_COL32(12, 14, 24, 255));
        centred(rewarded ? "REWARDED VIDEO" : "ADVERT", h * 0.18f, 40.0f * scale, IM_COL32(255, 255, 255, 255));
        // The game's own line for the player; the placement name is the network's label, not for players.
        const std::string& caption = ads->showingCaption();
        if (!caption.empty()) centred(caption, h * 0.18f + 50.0f * scale, 22.0f * scale, IM_COL32(170, 175, 190, 255));
        // Rounded up, so 4.2 seconds left reads as 5 s and the count never shows 0 s while time
        // remains.
        const std::string status = left > 0.0f ? (rewarded ? "Reward in " : "Ends in ") +
                                                     std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                               : (rewarded ? "Reward earned" : "Thanks for watching");
        centred(status, h * 0.62f, 30.0f * scale, IM_COL32(255, 255, 255, 255));

        const ImVec2 button(200.0f * scale, 60.0f * scale);
        // This exit comes before the button's frame rounding is pushed, so it pops just the one
        // style variable and the one colour.
        if (!closable) {
            ImGui::End();
            ImGui::PopStyleVar();
            ImGui::PopStyleColor();
            return false;
        }
        ImGui::SetCursorPos(ImVec2((w - button.x) * 0.5f, h * 0.74f));
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 12.0f * scale);
        ImGui::SetWindowFontScale(1.6f * scale);
        // Skip appears only while a rewarded video still has time left; a plain advert can be
        // closed from its first frame.
        if (ImGui::Button(left > 0.0f && rewarded ? "Skip" : "Close", button)) {
            ads->Close();
            closed = true;
        }
        ImGui::SetWindowFontScale(1.0f);
        ImGui::PopStyleVar();
    }
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    return closed;
}

}  // namespace wl
