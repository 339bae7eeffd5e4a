#pragma once
// Object: the base of everything a Ref can point at (game objects and components).
// It carries a life token; a Ref watches the token, so it reads null once the object is gone.

#include <memory>

namespace wl {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// The token Refs watch; it expires when the object is freed.
    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

}  // namespace wl
