/*
 * Runs the consent screen, where taps reveal text, follow links and flip the switch that unlocks
 * the play button. TapAgree changes userAgree and TapPlay obeys it. Scene references are checked
 * before use, so a missing one loses only its own effect.
 */
#include "services/ConsentCtrl.h"

#include "core/Splash.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/PointerEvent.h"
#include "platform/services/Browser.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace wl {

void ConsentCtrl::Start() {
    if (GameObject* tick = checkAgree.Get()) tick->SetActive(false);
    if (GameObject* more = part2.Get()) more->SetActive(false);
    if (GameObject* button = btMore.Get()) button->SetActive(true);
}

void ConsentCtrl::TapText(glm::vec2 screenPoint) {
    const Label* text = txtPart1.Get();
    if (!text) return;
    const TextLink link = text->LinkAt(screenPoint);
    // An empty target counts as a tap beside the links.
    if (link.target.empty()) return;
    if (Browser::IsWebAddress(link.target)) {
        Browser::Open(link.target);
        return;
    }
    Log::Info("ConsentCtrl: link '{}'", link.target);
    OnClickedOnLinkEvent.Raise(link.target);
}

void ConsentCtrl::OnPointerUp(PointerEvent& event) {
    // A drag is no tap.
    if (!event.dragging) TapText(event.position);
}

void ConsentCtrl::TapMore() {
    if (GameObject* button = btMore.Get()) button->SetActive(false);
    if (GameObject* more = part2.Get()) more->SetActive(true);
}

void ConsentCtrl::TapAgree() {
    // A second tap withdraws the agreement, and TapPlay then does nothing again.
    userAgree = !userAgree;
    if (GameObject* tick = checkAgree.Get()) tick->SetActive(userAgree);
    if (Image* play = btPlay.Get()) play->sprite = userAgree ? playOn : playOff;
}

void ConsentCtrl::TapPlay() {
    if (!userAgree) return;
    // Stored only here, so ticking the switch without pressing play leaves no acceptance behind.
    world().preferences().SetInt(Splash::kConsentKey, 1);
    Log::Info("ConsentCtrl: accepted");
    world().Destroy(gameObject());
}

}  // namespace wl
