#pragma once
// UIUpgradeWorkers: the upgrades canvas's worker forklift tab, the hired workers' capacity (1) and
// speed (2), bought from the game controller's worker tables. Locked before level 3, and while the
// level has no workers to hire (`workersPresent` empty or false: the hiring spots fill it), so no
// cash goes on trucks that cannot be hired. See UIUpgradePanel.h.

#include "ui/UIUpgradePanel.h"

#include <functional>

namespace wl {

class UIUpgradeWorkers : public UIUpgradePanel {
public:
    static inline float timerDelayCapacity = 0;
    static inline float timerDelaySpeed = 0;
    /// Workers can be hired in the running scene.
    static inline std::function<bool()> workersPresent;

protected:
    int ItemCount() const override { return 2; }
    bool SubjectUnlocked() const override;
    int GetPrice(int item) const override;
    std::string GetText(int item) const override;
    int GetLevel(int item) const override;
    void Upgrade(int item, bool isFree) override;
    float& Timer(int item) override { return item == 1 ? timerDelayCapacity : timerDelaySpeed; }
    std::string_view Placement(int item) const override { return item == 1 ? "WorkersCapacity" : "WorkersSpeed"; }
    void RegisterTimers() override;
};

}  // namespace wl
