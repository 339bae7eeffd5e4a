#pragma once
// What the two bonus machines share: the pile of waiting vehicles, the counter label, taking a
// delivery off the lot and the per-frame moves of their parts.

#include "bonus/BonusGameController.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <vector>

namespace wl::bonus {

/// Slot i shows while i + 1 is below both the slot count and the queue: the pile holds the
/// vehicles waiting behind the one being processed, and never its last slot.
inline void ShowPile(const std::vector<Ref<GameObject>>& slots, int queued) {
    const int count = static_cast<int>(slots.size());
    for (int i = 0; i < count; ++i) {
        if (GameObject* slot = slots[static_cast<size_t>(i)].Get()) slot->SetActive(i + 1 < count && i + 1 < queued);
    }
}

inline std::vector<Ref<GameObject>> ChildrenOf(const Ref<GameObject>& parent) {
    std::vector<Ref<GameObject>> children;
    if (GameObject* root = parent.Get()) {
        for (int i = 0; i < root->transform().childCount(); ++i)
            children.emplace_back(&root->transform().GetChild(i)->gameObject());
    }
    return children;
}

inline void ShowCounter(const Ref<Label>& text, const Ref<Image>& background, int queued, glm::vec4 color) {
    if (Label* label = text.Get()) label->SetText(fmt::format("VEHICLES\n{}", queued));
    if (Image* image = background.Get()) image->color = color;
}

/// A delivered vehicle leaves the bonus lot; a light pulse says it went over.
inline void TakeDelivery() {
    if (BonusGameController* lot = BonusGameController::Instance.Get()) lot->cantVehicles -= 1;
    if (Haptics* haptics = Haptics::Current()) haptics->LightImpact();
}

/// The most recently delivered vehicle is finished: its colour and type leave the queue.
template <typename Colors, typename Types>
void DropLast(Colors& colors, Types& types) {
    if (!colors.empty()) colors.pop_back();
    if (!types.empty()) types.pop_back();
}

/// Starts or stops a spark effect (a playing one keeps going).
inline void Sparks(const Ref<ParticleEffect>& effect, bool on) {
    ParticleEffect* fx = effect.Get();
    if (!fx) return;
    if (!on) {
        fx->Stop();
    } else if (!fx->isPlaying()) {
        fx->Play();
    }
}

/// Moves `value` the fraction `f` (clamped to 0..1) of the way to `target`.
inline glm::vec3 Towards(glm::vec3 value, glm::vec3 target, float f) {
    return value + (target - value) * std::clamp(f, 0.0f, 1.0f);
}

inline void MoveLocalTowards(const Ref<GameObject>& part, glm::vec3 target, float f) {
    if (GameObject* object = part.Get())
        object->transform().SetLocalPosition(Towards(object->transform().localPosition(), target, f));
}

inline void ScaleTowards(const Ref<GameObject>& part, glm::vec3 target, float f) {
    if (GameObject* object = part.Get())
        object->transform().SetLocalScale(Towards(object->transform().localScale(), target, f));
}

}  // namespace wl::bonus
