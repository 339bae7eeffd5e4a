#pragma once
// PrefsCtrl: the long-lived facade over the preferences store, and the clock of the upgrade
// panels' shared cooldown timers.
//
// The timers are static fields of the panel classes (so they run while a panel is closed and
// across scene loads). Each panel class lists its timers once with AddCooldownTimer; every frame
// PrefsCtrl subtracts the frame time from each, in the order they were added, with no lower bound
// (a panel treats a value at or below zero as expired).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace wl {

class PrefsCtrl : public Component {
public:
    static inline Ref<PrefsCtrl> Instance;

    int GetInt(std::string_view key, int defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);

    /// Seconds a panel withholds a free rewarded-video offer after one was used.
    int GetDefaultRVCooldown() const { return 300; }

    // Gameplay hooks (the settings panel calls the first two); they do nothing.
    void GameplayStop() {}
    void GameplayStart() {}
    void HappyTime() {}

    /// Adds a panel's static timer to the ticked list (once per timer; a repeat is ignored).
    static void AddCooldownTimer(float& timer);
    static const std::vector<float*>& cooldownTimers() { return CooldownTimers(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::vector<float*>& CooldownTimers();
};

}  // namespace wl
