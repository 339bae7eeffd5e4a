#pragma once
// BonusBBulldozerChooser: the bulldozer station of the bulldozer run, taken once: walking in puts
// the player on the bulldozer ("LET'S GO!") and hides the parked model.
//
// Scene-given: bulldozer (the parked model), textRide, poof.

#include "core/EventsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace wl {

class Label;

class BonusBBulldozerChooser : public Component {
public:
    Ref<GameObject> bulldozer;
    Ref<Label> textRide;
    std::string poof;
    bool isReady = true;
    bool firstTime = true;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wl
