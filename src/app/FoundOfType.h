#pragma once
// FoundOfType: one of the autopilot's per-frame questions "the first live T in the scene"
// (World::FindObjectOfType), answered again only after the world's structure changed. Which
// components of a type are live on active objects changes only when something is made,
// destroyed, (de)activated, re-parented, or gains or loses a component, and each of those moves
// the world's structure version: in most frames none happens, and the kept answer is the one a
// fresh search would give (nor can the component it names have been freed meanwhile).
// A member per question, so keeping it costs a compare, not a lookup.

#include "platform/core/World.h"

#include <cstdint>

namespace wl {

template <typename T>
class FoundOfType {
public:
    T* Find(World& world) {
        if (world_ != &world || structure_ != world.structureVersion()) {
            world_ = &world;
            structure_ = world.structureVersion();
            found_ = world.FindObjectOfType<T>();
        }
        return found_;
    }

private:
    const World* world_ = nullptr;  // versions count per world
    uint64_t structure_ = 0;
    T* found_ = nullptr;
};

}  // namespace wl
