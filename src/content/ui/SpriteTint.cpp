/*
 * Recolours the Image on its own object every LateUpdate, using the first entry whose name equals
 * the current sprite.
 */
#include "content/ui/SpriteTint.h"

#include "platform/ui/Image.h"

namespace wl {

void SpriteTint::LateUpdate() {
    Image* image = image_.Get();
    if (!image) {
        image = GetComponent<Image>();
        if (!image) return;
        image_ = image;
    }
    for (const auto& [sprite, color] : colors) {
        if (image->sprite == sprite) {
            image->color = color;
            return;
        }
    }
}

}  // namespace wl
