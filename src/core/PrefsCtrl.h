#pragma once
// PrefsCtrl: the long-lived facade over the preferences store, and the clock of the upgrade
// panels' shared cooldown timers (kept in the world's GameServices::panels). Every frame it
// counts each of them down by the frame time, in the order of PanelTimer, with no lower bound
// (a panel treats a value at or below zero as expired).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace wl {

class PrefsCtrl : public Component {
public:
    static inline Ref<PrefsCtrl> Instance;

    int GetInt(std::string_view key, int defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);

    /// Seconds a panel withholds a free rewarded-video offer after one was used.
    static constexpr int GetDefaultRVCooldown() { return 300; }

    // Gameplay hooks (the settings panel calls the first two); they do nothing.
    void GameplayStop() {}
    void GameplayStart() {}
    void HappyTime() {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace wl
