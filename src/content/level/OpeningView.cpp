#include "content/level/OpeningView.h"

#include "content/level/LevelFile.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

namespace wl {
namespace {

// The machines are framed whole, not only their feet: the magnet machine's gantry, the tallest,
// stands 6.9 m (its sign above it is kept clear of the HUD by the renderer).
constexpr float kMachineTop = 7.0f;
constexpr float kNearest = 20.0f;
constexpr float kFarthest = 260.0f;
constexpr float kStep = 1.0f;
constexpr float kShiftReach = 30.0f;  // metres the look point may move along the view's ground line

// The points the opening shows: the start, the pads' corners and each machine, foot and top.
std::vector<glm::vec3> Shown(const LevelFile& level) {
    std::vector<glm::vec3> points{level.playerStart};
    const glm::vec2 pads = level.vehiclePadArea.center;
    const glm::vec2 half = level.vehiclePadArea.size * 0.5f;
    for (const glm::vec2 corner : {pads - half, pads + half, pads + glm::vec2(half.x, -half.y), pads + glm::vec2(-half.x, half.y)})
        points.emplace_back(corner.x, 0, corner.y);
    auto machine = [&points](glm::vec2 at) {
        points.emplace_back(at.x, 0, at.y);
        points.emplace_back(at.x, kMachineTop, at.y);
    };
    machine(level.magnetMachine.position);
    const glm::vec2 zone = level.magnetMachine.zone.center;
    points.emplace_back(zone.x, 0, zone.y);
    if (level.smasher) machine(level.smasher->position);
    if (level.destroyer) machine(level.destroyer->position);
    return points;
}

glm::mat4 Projection(float fieldOfView) {
    return glm::perspective(glm::radians(fieldOfView), OpeningView::kAspect, 0.3f, 1000.0f);
}

// The search tries a few thousand stands: the projection is the same for all, and the view
// projection the same for all points of one stand.
bool Fits(const std::vector<glm::vec3>& points, glm::vec3 eye, glm::vec3 target, const glm::mat4& projection) {
    const glm::mat4 viewProjection = projection * glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    for (const glm::vec3& point : points) {
        const glm::vec4 clip = viewProjection * glm::vec4(point, 1);
        if (clip.w <= 0) return false;
        const glm::vec2 screen = glm::vec2(clip) / clip.w;
        if (std::abs(screen.x) > OpeningView::kSide || screen.y > OpeningView::kTop || screen.y < OpeningView::kBottom)
            return false;
    }
    return true;
}

}  // namespace

OpeningView OpeningView::Frame(const LevelFile& level) {
    const std::vector<glm::vec3> points = Shown(level);
    glm::vec2 low(points.front().x, points.front().z), high = low;
    for (const glm::vec3& point : points) {
        low = glm::min(low, glm::vec2(point.x, point.z));
        high = glm::max(high, glm::vec2(point.x, point.z));
    }
    const glm::vec2 middle = (low + high) * 0.5f;
    OpeningView opening;
    const glm::vec3 back = glm::normalize(level.cameraOffset);
    // The ground line the look point slides along: the view's forward, flattened.
    const glm::mat4 projection = Projection(opening.fieldOfView);
    const glm::vec2 ahead = glm::length(glm::vec2(back.x, back.z)) > 1e-3f ? -glm::normalize(glm::vec2(back.x, back.z)) : glm::vec2(0, 1);
    // The nearest stand that shows them all, with the look point moved along the ground line as
    // little as that needs (the HUD's rows push the framed points down the screen).
    for (float distance = kNearest; distance <= kFarthest; distance += kStep) {
        for (float shift = 0; shift <= kShiftReach; shift += 1.0f) {
            for (const float sign : {1.0f, -1.0f}) {
                const glm::vec2 plan = middle + ahead * shift * sign;
                const glm::vec3 target(plan.x, 0, plan.y);
                const glm::vec3 eye = target + back * distance;
                if (!Fits(points, eye, target, projection)) continue;
                opening.position = eye;
                opening.lookAt = target;
                return opening;
            }
        }
    }
    // Nothing fits (a lot beyond any stand): the farthest, over the middle.
    opening.lookAt = glm::vec3(middle.x, 0, middle.y);
    opening.position = opening.lookAt + back * kFarthest;
    return opening;
}

}  // namespace wl
