#pragma once
// SceneRegistry: scene builders by name; the build position of a scene is its registration order.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class World;

class SceneRegistry {
public:
    using Builder = std::function<void(World&)>;

    /// Adds a scene at the next build position (or replaces the builder of a known name).
    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const { return IndexOf(name).has_value(); }
    std::optional<int> IndexOf(std::string_view name) const;
    /// The name at a build position, or nullptr outside the registry.
    const std::string* NameAt(int index) const;
    const Builder* Find(std::string_view name) const;
    int count() const { return static_cast<int>(scenes_.size()); }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::vector<Entry> scenes_;
};

}  // namespace wl
