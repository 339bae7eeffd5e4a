/*
 * Numbers the map's nodes and scrolls to the next level. Awake fills listSagas, which SnapTarget
 * later indexes, so it must run before Start asks for a target. SnapTarget only computes a
 * position; Start animates the content to it, or logs a warning and leaves the map alone.
 */
#include "bonus/UIGameMap.h"

#include "bonus/MapZone.h"
#include "bonus/UIGameMapSaga.h"
#include "core/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace wl {
namespace {

constexpr float kSnapDelay = 0.3f;
constexpr float kSnapSeconds = 0.8f;
// The next level's node comes to rest this far above the scroll view's centre.
constexpr float kSnapHeight = 500.0f;

}  // namespace

void UIGameMap::Awake() {
    const RectTransform* content = contentPanel.Get();
    const RectTransform* parent = nodes.Get();
    if (!content || !parent) return;
    // The smaller child count bounds the loop, so GetChild is not asked for a child that either
    // parent lacks.
    const int count = std::min(content->transform().childCount(), parent->transform().childCount());
    for (int i = 0; i < count; ++i) {
        UIGameMapSaga* saga = parent->transform().GetChild(i)->gameObject().GetComponent<UIGameMapSaga>();
        if (!saga) continue;
        // Given here because the node's own Start reads levelID for its label and state.
        saga->SetLevelID(i);
        listSagas.emplace_back(saga);
    }
}

void UIGameMap::Start() {
    GameServices::Of(world()).PlaySound(SoundEffect::ShowPopup);
    // With nothing stored the last scene is 0, so the map goes to node 1.
    const int next = world().preferences().GetInt("lastScene", 0) + 1;
    const std::optional<glm::vec2> target = SnapTarget(next);
    RectTransform* content = contentPanel.Get();
    if (!target || !content) {
        Log::Warning("UIGameMap: no node for the next level ({}); the map stays where it is", next);
        return;
    }
    TweenAnchoredPosition(world().tweens(), *content, *target, kSnapSeconds)
        .SetEase(Ease::OutCubic)
        .SetDelay(kSnapDelay);
}

std::optional<glm::vec2> UIGameMap::SnapTarget(int index) const {
    const ScrollRect* view = scrollRect.Get();
    const RectTransform* content = contentPanel.Get();
    if (!view || !content || index < 0 || index >= static_cast<int>(listSagas.size())) return std::nullopt;
    const UIGameMapSaga* node = listSagas[static_cast<size_t>(index)].Get();
    if (!node) return std::nullopt;
    // Layout is brought up to date first, since the positions read below would otherwise be those
    // of an earlier layout.
    Canvas::ForceUpdateCanvases(world());
    const Transform& space = view->transform();
    const glm::vec3 contentAt = space.InverseTransformPoint(content->transform().position());
    const glm::vec3 nodeAt = space.InverseTransformPoint(node->transform().position());
    // Content and node move together, so their difference does not depend on the current scroll.
    // With the content at 0 and the node at -900, the result is 0 - (-900 - 500) = 1400, and
    // moving up by 1400 puts the node at 500.
    return glm::vec2(0.0f, contentAt.y - (nodeAt.y - kSnapHeight));
}

void UIGameMap::TapClose() {
    // Without this the zone would ignore the player's next entry.
    if (MapZone* zone = MapZone::Instance.Get()) zone->isShowingGameMap = false;
    GameServices::Of(world()).PlaySound(SoundEffect::Tap);
    world().Destroy(gameObject());
}

}  // namespace wl
