#pragma once
// LotPlan: a level scene's lot drawn from above for the level map, so each node shows the lot
// it leads to: the gravel and its fence, the heaps inside it, the three machines, the vehicle
// pads, the way out, and a dot for every wreck, in the lot's own proportions (x to the right,
// z up, as the level's camera sees it).

#include "content/level/LevelFile.h"

#include <glm/glm.hpp>

#include <vector>

namespace wl {

class RectTransform;
class World;

class LotPlan {
public:
    explicit LotPlan(const LevelFile& level);

    /// Draws the plan into `frame` (of `size` canvas units), centred and as large as it fits.
    void Draw(World& world, RectTransform& frame, glm::vec2 size) const;

private:
    struct Mark {
        glm::vec2 center;
        glm::vec2 size;
        glm::vec4 color;
    };
    LevelRect lot_;
    std::vector<Mark> marks_;
};

}  // namespace wl
