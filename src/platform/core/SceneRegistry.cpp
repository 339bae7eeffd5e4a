/*
 * Keeps scenes in registration order, so that an index doubles as the build position. Lookups by
 * name scan the list through IndexOf and report an unknown name as an empty result.
 */
#include "platform/core/SceneRegistry.h"

namespace wl {

void SceneRegistry::Register(std::string name, Builder builder) {
    if (std::optional<int> index = IndexOf(name)) {
        // Only the builder changes, so the scene keeps its build position.
        scenes_[static_cast<size_t>(*index)].builder = std::move(builder);
        return;
    }
    scenes_.push_back({std::move(name), std::move(builder)});
}

std::optional<int> SceneRegistry::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

const std::string* SceneRegistry::NameAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &scenes_[static_cast<size_t>(index)].name;
}

const SceneRegistry::Builder* SceneRegistry::Find(std::string_view name) const {
    std::optional<int> index = IndexOf(name);
    // Points into the vector, so registering a new scene may invalidate it.
    return index ? &scenes_[static_cast<size_t>(*index)].builder : nullptr;
}

}  // namespace wl
