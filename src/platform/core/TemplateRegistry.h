#pragma once
// TemplateRegistry: template builders by resource path ("UI/GameUI", "Vehicles/Car_Blue", ...).
// A builder dresses a fresh root object (already named and placed) with components and children.
// A template may carry its own placement, used when it is spawned without one.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace wl {

class GameObject;

struct TemplatePlacement {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

class TemplateRegistry {
public:
    using Builder = std::function<void(GameObject& root)>;

    struct Entry {
        Builder builder;
        TemplatePlacement placement;
    };

    void Register(std::string path, Builder builder, TemplatePlacement placement = {});
    bool Has(std::string_view path) const { return Find(path) != nullptr; }
    const Entry* Find(std::string_view path) const;

private:
    std::map<std::string, Entry, std::less<>> templates_;
};

}  // namespace wl
