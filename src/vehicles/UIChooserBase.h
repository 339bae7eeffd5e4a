#pragma once
// UIChooserBase: what the four vehicle popups share. At start the container slides up to 0
// (0.4 s, out-back), the description and the use button are filled in, and walking off the pad
// (ActionTriggerVehicleExit) closes the popup. The use button raises ActionVehicleChooser(the
// popup's vehicle) and closes; closing slides the container down to -700 (0.4 s, in-back) and
// destroys the popup.
//
// A change of vehicle is refused while another vehicle still carries junk: the description then
// reads kBlocked and the use button hides.
//
// Scene-given (set before Awake): container, description, btUseIt.

#include "core/EventsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace wl {

class GameObject;
class Label;
class RectTransform;

class UIChooserBase : public Component {
public:
    using VehicleType = EventsManager::VehicleType;
    static constexpr const char* kBlocked = "You need to unload all vehicles before changing";

    Ref<RectTransform> container;
    Ref<Label> description;
    Ref<GameObject> btUseIt;

    /// The vehicle this popup hands out.
    VehicleType vehicle() const { return Vehicle(); }

    // Button handlers.
    void TapUseIt();
    void TapClose();

    void Start() override;
    void OnDestroy() override;

protected:
    struct Offer {
        std::string text;
        bool usable = true;
    };
    /// The vehicle this popup hands out.
    virtual VehicleType Vehicle() const = 0;
    /// The description and whether the use button shows.
    virtual Offer Describe() const = 0;
    /// The forklift's and the shredder's popups play the popup sounds and ask for the player
    /// camera on use; the others are silent.
    virtual bool PlaysSounds() const { return false; }
    /// Whether walking off the pad closes the popup.
    virtual bool ClosesOnExit() const { return true; }

    /// Vehicles on the stacks of the forklift, the big forklift and the super forklift.
    static int OnForkLift();
    static int OnBigForkLift();
    static int OnSuperForkLift();
    static VehicleType Driven(World& world);

private:
    bool subscribed_ = false;
    bool closing_ = false;
};

}  // namespace wl
