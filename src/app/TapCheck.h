#pragma once
// TapCheck: whether a tap on a button would reach it. A panel that came up over another (an
// upgrade canvas over a vehicle popup, a hiring offer over the tasks) takes every tap meant for
// the one beneath, and an autopilot tapping on would stand there for good.

namespace wl {

class GameObject;
class World;

class TapCheck {
public:
    /// True when the topmost raycast target at the centre of `target` is `target` or inside it.
    static bool Reaches(World& world, const GameObject& target);
};

}  // namespace wl
