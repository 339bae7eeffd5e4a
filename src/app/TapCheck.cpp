/*
 * Casts a ray at the target's centre and looks for the target among the hit graphic and its
 * ancestors.
 */
#include "app/TapCheck.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace wl {

bool TapCheck::Reaches(World& world, const GameObject& target) {
    Canvas::ForceUpdateCanvases(world);
    const glm::vec2 centre = RectTransform::Of(const_cast<GameObject&>(target)).screenRect().center();
    const Graphic* hit = Canvas::Raycast(world, centre);
    // A hit on a button's label counts, since the walk up reaches the button.
    for (const Transform* at = hit ? &hit->transform() : nullptr; at; at = at->parent()) {
        if (&at->gameObject() == &target) return true;
    }
    return false;
}

}  // namespace wl
