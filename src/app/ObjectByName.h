#pragma once
// ObjectByName: the first active object of a name (in creation order) that is not on its way
// out, as the autopilot looks for its pads and its unloading zone every frame. A walk over the
// whole scene finds it; the answer is kept while the world's structure stays as it was (no
// object made, destroyed, (de)activated or re-parented) and the object found is not queued for
// destruction. Names are given while objects are built, so nothing else can change the answer.

#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class GameObject;
class World;

class ObjectByName {
public:
    /// The object named `name`, or nullptr.
    GameObject* Find(World& world, std::string_view name);
    /// Forgets every answer (a new scene).
    void Clear() { answers_.clear(); }

private:
    struct Answer {
        std::string name;
        uint64_t structure = 0;  // the world's structure version it was found at
        Ref<GameObject> found;   // empty when none was
        bool none = false;
    };
    const World* world_ = nullptr;  // the world the answers were found in
    std::vector<Answer> answers_;  // one per name asked for: a handful
};

}  // namespace wl
