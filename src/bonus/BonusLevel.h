#pragma once
// BonusLevel: a bonus entrance in a main level. It is shown while a bonus may be offered: a
// rewarded video is ready, no bonus was started at this level number ("latestBonusLevelPlayer"),
// and either `alwaysShow` or at least two levels were completed since the last bonus
// ("contBonusLevel"). The player ("MainCharacter") walking in while the offer holds opens the
// bonus panel (UIBonus) for `bonusGame`; walking out raises ActionTriggerBonusLevelExit, which
// closes it.
//
// Scene-given (set before Awake): a trigger Collider on the same object, `bonusGame`,
// `container` (the visible entrance), `alwaysShow`.

#include "core/PlayerZone.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string_view>

namespace wl {

class GameObject;

class BonusLevel : public PlayerZone {
public:
    enum class BonusGame : int32_t { GameBulldozer = 0, GameSort = 1, GameFastGrow = 2 };
    /// The member's name: the placement of the video that pays for the bonus.
    static std::string_view NameOf(BonusGame game);

    BonusGame bonusGame = BonusGame::GameBulldozer;
    Ref<GameObject> container;
    bool alwaysShow = false;
    int latestBonusLevelPlayer = 0;

    /// Whether a bonus may be offered now.
    bool IsOffered() const;

    void Start() override;
    void Update() override;

protected:
    void OnPlayerEnter() override;
    void OnPlayerExit() override;
};

}  // namespace wl
