#pragma once
// ConsentCtrl: the consent screen: a text with links, a "more" button that shows its second
// part, an agree switch and a play button that closes the screen once the player agrees.
// Closing it stores the acceptance (Splash::kConsentKey), so the boot asks only until the player
// has agreed once; a staging scene that places it shows it every time.
//
// A tap on the first text opens a link whose target is a web address (http:// or https://
// only, through the engine's Browser); any other link is told on OnClickedOnLinkEvent. A target
// that merely contains a scheme name somewhere ("javascript:...http://") is not a web address.
//
// Scene-given: btMore, part2, checkAgree, txtPart1, btPlay, playOff, playOn.

#include "core/Event.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace wl {

class GameObject;
class Image;
class Label;

class ConsentCtrl : public Component {
public:
    Ref<GameObject> btMore;
    Ref<GameObject> part2;
    Ref<GameObject> checkAgree;
    Ref<Label> txtPart1;
    Ref<Image> btPlay;
    std::string playOff;
    std::string playOn;
    Ref<Component> splash;
    bool userAgree = false;
    /// A link that is not a web address was tapped (its target).
    Event<std::string> OnClickedOnLinkEvent;

    void TapMore();
    void TapAgree();
    void TapPlay();
    /// A tap at `screenPoint` on the first text part.
    void TapText(glm::vec2 screenPoint);

    void Start() override;
    /// A tap that reaches the screen itself (not one of its buttons) is a tap on the text.
    void OnPointerUp(PointerEvent& event) override;
};

}  // namespace wl
