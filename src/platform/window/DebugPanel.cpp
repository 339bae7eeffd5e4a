/*
 * Builds the debug window from the live world each frame and writes the user's changes straight
 * back into it. Draw outlines the colliders first, then lists figures, quality switches, commands
 * and the object tree. Collider outlines are made as line segments in the object's own space, then
 * taken through its matrix and the camera to the screen. ImGui wants its pushes and pops paired,
 * so commands run behind a catch and each early exit still ends the window.
 */
#include "platform/window/DebugPanel.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/gl/Renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <string>
#include <typeinfo>

#include <cxxabi.h>

namespace wl {
namespace {

// The reference makes typeid report the component's real class, not Component. On the Itanium ABI
// wl::Collider has the raw name N2wl8ColliderE, which demangles to wl::Collider and is shown as
// Collider.
std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates the buffer with malloc, so it is released with free; after a
    // failure it is null, which free accepts.
    std::free(demangled);
    if (name.rfind("wl::", 0) == 0) name.erase(0, 4);
    return name;
}

// Draws one object and recurses into its children. The pointer serves as the ImGui id because the
// nodes all share the label id "node", and objects may have equal names.
void ObjectNode(GameObject& object) {
    ImGui::PushID(&object);
    const bool leaf = object.transform().childCount() == 0 && object.components().empty();
    // A leaf node has no arrow but still counts as open, so an object without children or
    // components shows its position too.
    ImGuiTreeNodeFlags flags = leaf ? ImGuiTreeNodeFlags_Leaf : 0;
    if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
    const bool open = ImGui::TreeNodeEx("node", flags, "%s%s%s", object.name.c_str(), object.tag.empty() ? "" : "  #",
                                        object.tag.c_str());
    // Popped before the children are drawn, so each one picks its own grey or normal text.
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    if (open) {
        const glm::vec3 p = object.transform().position();
        ImGui::TextDisabled("at %.2f %.2f %.2f", p.x, p.y, p.z);
        for (const auto& component : object.components()) {
            ImGui::BulletText("%s%s", TypeName(*component).c_str(), component->enabled() ? "" : " (off)");
        }
        for (int i = 0; i < object.transform().childCount(); ++i)
            ObjectNode(object.transform().GetChild(i)->gameObject());
        ImGui::TreePop();
    }
    ImGui::PopID();
}

// An exception leaving here would skip the PopID and End calls in Draw, so a failing command is
// logged and the panel carries on.
void Run(const DebugCommands::Command& command, int argument) {
    try {
        command.run(argument);
    } catch (const std::exception& error) {
        Log::Error("debug command '{}': {}", command.label, error.what());
    }
}

// The outline of a collider in its object's local space, as line segments.
void ColliderSegments(const ColliderDef& def, std::vector<std::pair<glm::vec3, glm::vec3>>& out) {
    constexpr int kSides = 20;
    // The circle lies in the plane across the given axis: axis 1 (y) puts the cosine on z and the
    // sine on x, a level ring. Twenty sides make steps of 18 degrees, and the last segment ends at
    // the full turn, closing the loop.
    auto ring = [&out](glm::vec3 centre, float radius, int axis) {
        for (int i = 0; i < kSides; ++i) {
            auto at = [&](int k) {
                const float a = 6.2831853f * static_cast<float>(k) / kSides;
                glm::vec3 p(0);
                p[(axis + 1) % 3] = std::cos(a) * radius;
                p[(axis + 2) % 3] = std::sin(a) * radius;
                return centre + p;
            };
            out.emplace_back(at(i), at(i + 1));
        }
    };
    switch (def.shape) {
        case ColliderShape::Box: {
            const glm::vec3 h = def.size * 0.5f;
            // Four edges run along each axis, twelve in all; the two bits of corner pick the signs
            // on the other two axes. For size (2, 4, 6), axis 0 and corner 1 give the edge from
            // (-1, 2, -3) to (1, 2, -3).
            for (int axis = 0; axis < 3; ++axis) {
                for (int corner = 0; corner < 4; ++corner) {
                    glm::vec3 a = -h;
                    a[(axis + 1) % 3] = (corner & 1) ? h[(axis + 1) % 3] : -h[(axis + 1) % 3];
                    a[(axis + 2) % 3] = (corner & 2) ? h[(axis + 2) % 3] : -h[(axis + 2) % 3];
                    glm::vec3 b = a;
                    b[axis] = h[axis];
                    out.emplace_back(def.center + a, def.center + b);
                }
            }
            break;
        }
        case ColliderShape::Sphere:
            for (int axis = 0; axis < 3; ++axis) ring(def.center, def.radius, axis);
            break;
        case ColliderShape::Capsule: {
            // The height includes both round ends: height 2 with radius 0.5 puts the end rings 0.5
            // above and below the centre. A capsule shorter than its diameter gives 0, so the
            // rings meet instead of crossing over.
            const float half = std::max(0.0f, def.height * 0.5f - def.radius);
            ring(def.center + glm::vec3(0, half, 0), def.radius, 1);
            ring(def.center - glm::vec3(0, half, 0), def.radius, 1);
            ring(def.center, def.height * 0.5f > def.radius ? def.radius : def.height * 0.5f, 0);
            for (float x : {-def.radius, def.radius}) {
                out.emplace_back(def.center + glm::vec3(x, -half, 0), def.center + glm::vec3(x, half, 0));
                out.emplace_back(def.center + glm::vec3(0, -half, x), def.center + glm::vec3(0, half, x));
            }
            break;
        }
    }
}

}  // namespace

void DebugPanel::DrawColliders(World& world, const CameraView& camera) const {
    // The foreground list is drawn over the ImGui windows, so outlines also cross the panel
    // itself.
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    std::vector<std::pair<glm::vec3, glm::vec3>> segments;
    for (Collider* collider : world.FindObjectsOfType<Collider>()) {
        if (!collider->enabled()) continue;
        segments.clear();
        ColliderSegments(collider->definition(), segments);
        const glm::mat4 toWorld = collider->transform().localToWorldMatrix();
        const ImU32 color = collider->isTrigger() ? IM_COL32(60, 230, 90, 220) : IM_COL32(255, 150, 40, 220);
        for (const auto& [a, b] : segments) {
            const glm::vec3 sa = camera.WorldToScreen(glm::vec3(toWorld * glm::vec4(a, 1)));
            const glm::vec3 sb = camera.WorldToScreen(glm::vec3(toWorld * glm::vec4(b, 1)));
            // A segment is dropped whole when either end is behind the camera, as such a point has
            // no usable screen position; long edges can vanish close up.
            if (sa.z <= 0 || sb.z <= 0) continue;  // behind the camera
            list.AddLine(ImVec2(sa.x, sa.y), ImVec2(sb.x, sb.y), color, 1.5f);
        }
    }
}

void DebugPanel::Draw(World& world, const CameraView& camera, const RenderStats& stats, float frameSeconds) {
    if (!visible_) return;
    if (showColliders_) DrawColliders(world, camera);
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // The window's close box clears visible_ through this pointer. Begin returns false when the
    // window is collapsed, yet End is still required.
    if (!ImGui::Begin("Debug (F1)", &visible_)) {
        ImGui::End();
        return;
    }
    ImGui::Text("scene %s   frame %ld   %.1f ms", world.sceneName().c_str(), world.time().frameCount(),
                frameSeconds * 1000.0f);
    ImGui::Text("%d draw calls, %d instances (%d coarse) of %d meshes", stats.drawCalls, stats.instances,
                stats.coarseInstances, stats.meshes);
    if (!recordingPath_.empty()) ImGui::TextWrapped("recording: %s (wrecklot --replay FILE plays it again)", recordingPath_.c_str());

    QualitySettings& quality = world.quality();
    ImGui::Checkbox("shadows", &quality.shadows);
    ImGui::SameLine();
    bool antiAliasing = quality.antiAliasing > 0;
    // The box shows any positive value as on, and the setting is written only on a click: a value
    // of 4 stays 4 until then, and switching on again gives 2.
    if (ImGui::Checkbox("anti-aliasing", &antiAliasing)) quality.antiAliasing = antiAliasing ? 2 : 0;
    if (stats.samples > 0) {
        ImGui::SameLine();
        ImGui::TextDisabled("(%dx)", stats.samples);
    } else if (stats.filtered) {
        ImGui::SameLine();
        ImGui::TextDisabled("(edge filter)");
    }
    ImGui::Checkbox("colliders", &showColliders_);

    if (!world.debugCommands().commands().empty() &&
        ImGui::CollapsingHeader("Commands", ImGuiTreeNodeFlags_DefaultOpen)) {
        // Copy: a command may add or remove commands while it runs.
        const std::vector<DebugCommands::Command> commands = world.debugCommands().commands();
        for (const DebugCommands::Command& command : commands) {
            ImGui::PushID(command.label.c_str());
            if (command.takesInt) {
                // The default is stored only the first time a label is seen; later frames find the
                // number the user typed. Commands with equal labels would share one number.
                auto [it, inserted] = arguments_.try_emplace(command.label, command.defaultArgument);
                ImGui::SetNextItemWidth(90);
                ImGui::InputInt("##arg", &it->second);
                ImGui::SameLine();
                if (ImGui::Button(command.label.c_str())) Run(command, it->second);
            } else if (ImGui::Button(command.label.c_str())) {
                Run(command, 0);
            }
            ImGui::PopID();
        }
    }

    if (ImGui::CollapsingHeader("Objects", ImGuiTreeNodeFlags_DefaultOpen)) {
        for (const auto& object : world.objects()) {
            // Only roots start a tree here, since ObjectNode reaches the rest through their
            // parents. A command run above may just have marked an object for destruction, so such
            // roots are left out.
            if (object->transform().parent() == nullptr && !object->isBeingDestroyed()) ObjectNode(*object);
        }
    }
    ImGui::End();
}

}  // namespace wl
