#include "services/VideoCashController.h"

#include "core/GameController.h"
#include "platform/core/World.h"

#include <cstdint>

namespace wl {

void VideoCashController::Awake() {
    cashList.clear();
    for (int i = 0; i < transform().childCount(); ++i) cashList.push_back(&transform().GetChild(i)->gameObject());
}

void VideoCashController::Update() {
    const GameController* controller = GameController::Instance.Get();
    // The product in 64 bits: a staged balance near the top of the range does not wrap.
    p = controller ? static_cast<float>(static_cast<int64_t>(controller->cash) * 100) / 220.0f : 0.0f;
    for (size_t i = 0; i < cashList.size(); ++i) {
        if (GameObject* model = cashList[i].Get()) model->SetActive(p > static_cast<float>(i));
    }
}

}  // namespace wl
