#pragma once
// UIBonus: the bonus panel. ManualStart slides it in with the picture of the next bonus scene of
// the rotation ("currentBonus" into listBonus) and either the free button (the first bonus ever)
// or the play-for-a-video button. Playing saves the lot, resets the levels-since-bonus counter,
// stores the level number in "latestBonusLevelPlayer" and loads the bonus scene; a panel whose
// bonus started advances the rotation when it goes ("currentBonus", wrapping after the third).
// Closing, or walking out of the entrance, slides it out and destroys it.
//
// A bonus scene that is not in this build is never entered: the panel says so in the log and
// closes, and nothing is used up (no free bonus, no counter, no video, no step of the rotation).
//
// Scene-given (set before Awake): container, iconSprites (one per bonus scene), iconImage,
// btPlayFree, btPlayVideo.

#include "bonus/BonusLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace wl {

class GameObject;
class Image;
class RectTransform;

class UIBonus : public Component {
public:
    Ref<RectTransform> container;
    std::vector<std::string> iconSprites;
    Ref<Image> iconImage;
    Ref<GameObject> btPlayFree;
    Ref<GameObject> btPlayVideo;
    BonusLevel::BonusGame _bonusGame = BonusLevel::BonusGame::GameBulldozer;
    int currentBonus = 0;
    std::array<std::string, 3> listBonus{"BonusFastStack", "BonusBulldozerA", "BonusFastStack2"};
    bool isGoingToPlay = false;

    /// Opens the panel for the entrance's kind.
    void ManualStart(BonusLevel::BonusGame bonusGame);

    // Button handlers.
    void TapGetFree();
    void TapGet();
    void TapClose();

    void OnRewardedEnded(bool isRewarded);
    void OnTriggerBonusLevelExit() { TapCloseSilently(); }

    void OnDestroy() override;

private:
    /// The bonus scene to play, or empty (logged) when this build has none under that name.
    const std::string* PlayableScene() const;
    void Play(bool usesFree);
    void TapCloseSilently();
    bool subscribed_ = false;
    bool closing_ = false;
};

}  // namespace wl
