#pragma once
// LevelTaskBoard: the running level's tasks as the HUD shows them (GameServices::tasks; the
// level tasks provide it).

#include <vector>

namespace wl {

class LevelTaskBoard {
public:
    /// Each task's progress, 0 to 1, in the level's order.
    virtual std::vector<float> Progress() const = 0;

protected:
    ~LevelTaskBoard() = default;
};

}  // namespace wl
