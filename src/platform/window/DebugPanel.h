#pragma once
// DebugPanel: a Dear ImGui window (F1 shows and hides it) with the frame figures, the quality
// switches, the game's debug commands (World::debugCommands()), the scene's objects as a tree
// with their components, and a switch that outlines every collider (triggers green).

#include <map>
#include <string>

namespace wl {

class World;
struct CameraView;
struct RenderStats;

class DebugPanel {
public:
    void Toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    /// Builds the panel for this frame (between ImGuiLayer::NewFrame and Render); with the
    /// colliders switch on, also their outlines over the scene.
    void Draw(World& world, const CameraView& camera, const RenderStats& stats, float frameSeconds);
    /// The file this session is recorded into, shown so a strange moment can be replayed.
    void SetRecordingPath(std::string path) { recordingPath_ = std::move(path); }

private:
    void DrawColliders(World& world, const CameraView& camera) const;

    bool visible_ = false;
    bool showColliders_ = false;
    std::map<std::string, int> arguments_;
    std::string recordingPath_;  // each command's integer, kept between frames
};

}  // namespace wl
