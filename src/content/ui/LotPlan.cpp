/*
 * Turns a level's data into a flat list of coloured rectangles once, then draws that list into
 * whatever frame it is given. The constructor copies what it needs in lot units, so the LevelFile
 * may go away afterwards. Draw only scales and places the copies, and the order of the list is the
 * paint order.
 */
#include "content/ui/LotPlan.h"

#include "content/ui/UiParts.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace wl {
namespace {

using namespace ui;

constexpr glm::vec4 kGravel{0.61f, 0.56f, 0.47f, 1};
constexpr glm::vec4 kFence{0.55f, 0.58f, 0.6f, 1};
constexpr glm::vec4 kHeap{0.35f, 0.37f, 0.4f, 1};
constexpr glm::vec4 kMagnet{0.95f, 0.7f, 0.18f, 1};
constexpr glm::vec4 kSmasher{0.9f, 0.49f, 0.13f, 1};
constexpr glm::vec4 kDestroyer{0.75f, 0.22f, 0.17f, 1};
constexpr glm::vec4 kPads{0.43f, 0.45f, 0.48f, 1};
constexpr glm::vec4 kWayOut{0.17f, 0.83f, 0.96f, 1};
// The wrecks' paints, as the lot shows them (blue, red, green, yellow, orange, purple, white, grey).
constexpr std::array<glm::vec4, 8> kPaints{{{0.23f, 0.44f, 0.84f, 1},
                                            {0.84f, 0.23f, 0.23f, 1},
                                            {0.23f, 0.71f, 0.38f, 1},
                                            {0.91f, 0.75f, 0.16f, 1},
                                            {0.88f, 0.48f, 0.16f, 1},
                                            {0.54f, 0.31f, 0.82f, 1},
                                            {0.91f, 0.91f, 0.91f, 1},
                                            {0.33f, 0.35f, 0.39f, 1}}};
// Every wreck gets this one size in lot units and is drawn without a rotation.
constexpr glm::vec2 kWreck{2.2f, 4.0f};

}  // namespace

LotPlan::LotPlan(const LevelFile& level) : lot_(level.lot) {
    // Later marks cover earlier ones, which is why the wrecks are added last. A wall of exactly
    // height 2 still counts as fence.
    for (const LevelWall& wall : level.walls) marks_.push_back({wall.rect.center, wall.rect.size, wall.height > 2 ? kHeap : kFence});
    marks_.push_back({level.vehiclePadArea.center, level.vehiclePadArea.size, kPads});
    marks_.push_back({level.magnetMachine.position, {7, 6}, kMagnet});
    if (level.smasher) marks_.push_back({level.smasher->position, {7, 6}, kSmasher});
    if (level.destroyer) marks_.push_back({level.destroyer->position, {4, 8}, kDestroyer});
    if (level.mapZone) marks_.push_back({level.mapZone->center, level.mapZone->size, kWayOut});
    // The remainder keeps the colour number inside the table: 9 gives 1, red.
    for (const LevelCar& car : level.cars) marks_.push_back({car.position, kWreck, kPaints[static_cast<size_t>(car.color) % kPaints.size()]});
}

void LotPlan::Draw(World& world, RectTransform& frame, glm::vec2 size) const {
    const glm::vec2 room = size * 0.9f;
    // The tighter axis decides. A 60 x 40 lot in a 640 x 330 frame has 576 x 297 of room, so the
    // scale is min(9.6, 7.425) = 7.425. Both sides of the lot must be above zero.
    const float scale = std::min(room.x / lot_.size.x, room.y / lot_.size.y);
    RectTransform& ground = Box(world, "Plan", frame, {0.5f, 0.5f}, {0, 0}, lot_.size * scale);
    Picture(ground, "", kGravel);
    for (const Mark& mark : marks_) {
        const glm::vec2 at = (mark.center - lot_.center) * scale;
        // The floor of 3 units keeps thin marks visible: a fence 0.3 deep would be only 2.2 at
        // that scale.
        Picture(Box(world, "Mark", ground, {0.5f, 0.5f}, at, glm::max(mark.size * scale, glm::vec2(3))), "", mark.color);
    }
}

}  // namespace wl
