#pragma once
// CanvasGroup: fades and switches a whole UI subtree. Its alpha multiplies into every graphic
// below it (groups below multiply again); interactable false makes the buttons below ignore
// presses; blocksRaycasts false lets pointers pass through everything below it.

#include "platform/ui/UIBehaviour.h"

namespace wl {

class CanvasGroup : public UIBehaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Stops the groups above from applying to this subtree.
    bool ignoreParentGroups = false;

    /// The product of the alphas of the enabled groups on `object` and above it.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace wl
