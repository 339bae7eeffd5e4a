/*
 * Folds the canvas groups on an object and its ancestors into one value, walking the Transform
 * parents upwards. With no enabled group on the way, the results stay at 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace wl {

namespace {

/// Calls `apply` for each enabled group from `object` upwards, until a group that ignores the
/// ones above it.
template <typename F>
void ForEachGroup(const GameObject& object, F&& apply) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& component : t->gameObject().components()) {
            const auto* group = component->As<CanvasGroup>();
            // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
            // walk either.
            if (!group || !group->enabled()) continue;
            apply(*group);
            stop = stop || group->ignoreParentGroups;
        }
        // Tested only after the object's whole component list, so another group on the same object
        // still applies whatever their order.
        if (stop) return;
    }
}

}  // namespace

// Nested groups multiply: 0.5 inside 0.5 gives 0.25.
float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&interactable](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&blocks](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

}  // namespace wl
