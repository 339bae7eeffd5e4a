#pragma once
// What the two progress bars of the bonus levels share: the lot count, a granted reward mark and
// its popup, the bar's fill.

#include "bonus/BonusGameController.h"
#include "core/Res.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

#include <glm/glm.hpp>

namespace wl::bonus {

inline int LotCount() {
    const BonusGameController* lot = BonusGameController::Instance.Get();
    return lot ? lot->cantVehicles : 0;
}

/// The mark turns green and a bonus-cash popup opens.
inline void GrantPopup(const Ref<Image>& mark, glm::vec4 green) {
    if (Image* image = mark.Get()) image->color = green;
    if (Res* res = Res::Instance.Get()) res->ShowUIPopupBonusCash();
}

/// The run is over: the completion screen opens (once for the scene).
inline void ShowCompleted() {
    if (BonusGameController* lot = BonusGameController::Instance.Get()) {
        lot->ShowCompleted();
    } else if (Res* res = Res::Instance.Get()) {
        res->ShowBonusCompleted();
    }
}

inline void ScaleBar(const Ref<GameObject>& bar, float share) {
    if (GameObject* fill = bar.Get()) fill->transform().SetLocalScale({share, 1.0f, 1.0f});
}

}  // namespace wl::bonus
