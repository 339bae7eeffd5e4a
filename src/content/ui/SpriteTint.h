#pragma once
// SpriteTint: colours an Image by the sprite it shows. The panels switch a button's or a pip's
// look by its sprite name; the front end draws sprites by shape only, so the templates give each
// look name a colour here and the switch shows at a glance.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

namespace wl {

class Image;

class SpriteTint : public Component {
public:
    /// Sprite name and the colour it is drawn in; a sprite not listed keeps its colour.
    std::vector<std::pair<std::string, glm::vec4>> colors;

    void LateUpdate() override;

private:
    Ref<Image> image_;  // looked up once: it runs every frame
};

}  // namespace wl
