#pragma once
// BonusBLogic: the scoring pit of the bulldozer run. Every vehicle ("Car") that enters its
// trigger volume scores, also one that falls in again; a score marker rises over it a moment
// later. Each bonus cash taken drops the hammer onto the pit (1 s), which rises again 2 s after
// landing. The debug key Space drops it too.
//
// Scene-given: hammer.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class BonusBLogic : public Component {
public:
    static inline Ref<BonusBLogic> Instance;
    static constexpr float kHammerDown = -5.0f;
    static constexpr float kHammerUp = 14.0f;

    Ref<GameObject> hammer;
    int cantVehicles = 0;

    /// Handler of ActionBonusCashTaken: drops the hammer.
    void OnBonusCashTaken();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool subscribed_ = false;
};

}  // namespace wl
