#pragma once
// UIGameMap: the level map, a vertical scroll view with one node (UIGameMapSaga) per level scene
// and one more for the wrap to the first. At creation child i of `nodes` becomes the node of
// scene i; when it starts it plays the show-popup sound and scrolls (after 0.3 s, over 0.8 s,
// out-cubic) so that the next level's node ("lastScene" + 1) stands 500 units above the scroll
// view's centre. Closing it clears the map zone's open flag.
//
// Scene-given (set before Awake): scrollRect, contentPanel, nodes.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace wl {

class RectTransform;
class ScrollRect;
class Transform;
class UIGameMapSaga;

class UIGameMap : public Component {
public:
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> contentPanel;
    Ref<RectTransform> nodes;
    std::vector<Ref<UIGameMapSaga>> listSagas;

    /// The content's anchored position that brings node `index` to its place; nothing when there
    /// is no such node.
    std::optional<glm::vec2> SnapTarget(int index) const;
    /// The close button's handler.
    void TapClose();

    void Awake() override;
    void Start() override;
};

}  // namespace wl
