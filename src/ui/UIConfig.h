#pragma once
// UIConfig: the settings panel ("UI/UIConfig", the HUD's gear). Four switches, each stored and
// applied the moment it is tapped: sound, haptics, shadows and anti-aliasing (2 samples). The
// sound switch plays its tap after the flip, so it is heard only when sound is now on. It shows
// as a modal panel while open.
//
// Scene-given: switchOn, switchOff (sprites) and the four switch images.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace wl {

class Image;

class UIConfig : public Component {
public:
    std::string switchOn;
    std::string switchOff;
    Ref<Image> switchSounds;
    Ref<Image> switchVibration;
    Ref<Image> switchAntialiasing;
    Ref<Image> switchShadows;

    void TapSound();
    void TapVibration();
    void TapShadows();
    void TapAntiAliasing();
    void TapClose();
    /// switchOn for 1, switchOff for anything else.
    const std::string& SwitchSprite(int current) const { return current == 1 ? switchOn : switchOff; }

    void Start() override;
    void OnDestroy() override;

private:
    void Show(const Ref<Image>& image, int current) const;
    void PlayTap();
    int SoundOn();
};

}  // namespace wl
