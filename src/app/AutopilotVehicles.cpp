// The autopilot's choice of vehicle and its way onto it: the pad of the wanted vehicle, then the
// popup's USE IT button, through the finger's input path. It also closes a bonus offer it walked
// into (or a hiring offer left open), so the thumb finds the joystick again.

#include "app/Autopilot.h"

#include "app/TapCheck.h"
#include "bonus/UIBonus.h"
#include "core/AdvertPlayer.h"
#include "core/GameController.h"
#include "core/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "ui/UIGetWorker.h"
#include "vehicles/Joystick.h"
#include "vehicles/PlayerCtrl.h"
#include "vehicles/TruckBigForkLift.h"
#include "vehicles/TruckForkLift.h"
#include "vehicles/TruckShredererCtrl.h"
#include "vehicles/TruckSuperForklift.h"
#include "vehicles/UIChooserBase.h"
#include "vehicles/UIRefuelRV.h"
#include "vehicles/VehicleChooser.h"

namespace wl {
namespace {

using VehicleType = EventsManager::VehicleType;

constexpr float kPopupSettles = 0.6f;  // the popup's slide in, with a margin

GameObject* ChildNamed(GameObject& root, std::string_view name) {
    if (root.name == name) return &root;
    for (int i = 0; i < root.transform().childCount(); ++i) {
        if (GameObject* found = ChildNamed(root.transform().GetChild(i)->gameObject(), name)) return found;
    }
    return nullptr;
}

const char* NameOf(VehicleType vehicle) {
    switch (vehicle) {
        case VehicleType::BigForkLift:
            return "the big forklift";
        case VehicleType::ShredererTruck:
            return "the shredder truck";
        case VehicleType::SuperForkLift:
            return "the super forklift";
        default:
            return "the forklift";
    }
}

const char* PadOf(VehicleType vehicle) {
    switch (vehicle) {
        case VehicleType::BigForkLift:
            return "BigForkLiftPad";
        case VehicleType::ShredererTruck:
            return "ShredderPad";
        case VehicleType::SuperForkLift:
            return "SuperForkLiftPad";
        default:
            return "ForkLiftPad";
    }
}

}  // namespace

Autopilot::Load Autopilot::LoadOf(VehicleType vehicle) {
    if (vehicle == VehicleType::ForkLift && TruckForkLift::Instance) {
        return {TruckForkLift::Instance->GetVehicles(), TruckForkLift::Instance->GetIsFull()};
    }
    const StackTruck* truck = nullptr;
    if (vehicle == VehicleType::BigForkLift) truck = TruckBigForkLift::Instance.Get();
    if (vehicle == VehicleType::SuperForkLift) truck = TruckSuperForklift::Instance.Get();
    return truck ? Load{truck->GetVehicles(), truck->GetIsFull()} : Load{};
}

// The shredder takes the last wrecks: few enough to grind before the tank runs dry.
VehicleType Autopilot::WantedVehicle(World& world, int carsLeft, int shredderFrom) {
    const TruckShredererCtrl* shredder = TruckShredererCtrl::Instance.Get();
    if (carsLeft > 0 && carsLeft <= shredderFrom && shredder && !shredder->isOutOfFuel &&
        VehicleChooser::IsAvailable(world, VehicleType::ShredererTruck)) {
        return VehicleType::ShredererTruck;
    }
    if (VehicleChooser::IsAvailable(world, VehicleType::BigForkLift)) return VehicleType::BigForkLift;
    return VehicleType::ForkLift;
}

void Autopilot::TakeVehicle(World& world, glm::vec3 at, float dt) {
    UIChooserBase* popup = vehiclePopup_.Find(world);
    if (popup && !popup->gameObject().isBeingDestroyed() && popup->vehicle() != wanted_ && !fingerDown_) {
        // A pad on the way: its popup is closed, since a press on it would not reach the joystick.
        if ((popupCloseIn_ -= dt) <= 0) {
            popupCloseIn_ = 1.0f;
            TapShown(world, ChildNamed(popup->gameObject(), "BtClose"));
        }
        return;
    }
    if (popup && !popup->gameObject().isBeingDestroyed() && popup->vehicle() == wanted_) {
        Release();
        unstickFor_ = 0;
        checkIn_ = 1.0f;
        if ((popupFor_ += dt) < kPopupSettles) return;
        if (TapShown(world, popup->btUseIt.Get())) {
            Log::Info("Autopilot: taking {} at {:.1f} s", NameOf(wanted_), world.time().time());
            popupFor_ = -1.0f;  // the popup slides away meanwhile
        }
        return;
    }
    popupFor_ = 0;
    GameObject* pad = named_.Find(world, PadOf(wanted_));
    if (!pad) pad = named_.Find(world, PadOf(VehicleType::ForkLift));
    if (!pad) {
        Release();
        return;
    }
    Steer(world, at, pad->transform().position(), dt);
}

bool Autopilot::Grinding(const PlayerCtrl& player) {
    // The grinder has bitten (the controls slow down): standing still lets it finish the wreck,
    // where pushing on would shove it across the lot, or through a fence.
    const Joystick* joystick = Joystick::Instance.Get();
    return player.GetCurrentVehicle() == VehicleType::ShredererTruck && joystick && joystick->slowDown;
}

bool Autopilot::RefuelOffered(World& world, float dt) {
    UIRefuelRV* offer = refuelOffer_.Find(world);
    if (!offer || offer->gameObject().isBeingDestroyed()) return false;
    // The dry shredder's offer covers the middle of the screen, where the thumb lands. Like every
    // video offer it is taken once; a video that did not come leaves the popup, which is then
    // dismissed (its button shows after a few seconds) and the work goes on in another vehicle.
    // A panel that came up over it (the bonus panel on the way out of a level) takes those taps:
    // that one is dealt with first, as the phase has it.
    if ((popupCloseIn_ -= dt) <= 0) {
        popupCloseIn_ = 1.0f;
        const GameObject* dismiss = offer->btDismiss.Get();
        const GameObject* button = dismiss && dismiss->activeInHierarchy() ? dismiss : offer->btWatch.Get();
        refuelCovered_ = button && button->activeInHierarchy() && !TapCheck::Reaches(world, *button);
        if (!refuelCovered_) TapRefuelOffer(world, *offer);
    }
    if (refuelCovered_) return false;
    Release();
    return true;
}

void Autopilot::TapRefuelOffer(World& world, UIRefuelRV& offer) {
    Release();
    const AdvertPlayer* adverts = GameServices::Of(world).adverts.Get();
    if (refuelTried_.Get() != &offer && adverts && adverts->IsRewardedReady() && TapShown(world, offer.btWatch.Get())) {
        refuelTried_ = &offer;
        Log::Info("Autopilot: refuelling the shredder for a video at {:.1f} s", world.time().time());
    } else if (TapShown(world, offer.btDismiss.Get())) {
        Log::Info("Autopilot: leaving the shredder dry at {:.1f} s", world.time().time());
    }
}

bool Autopilot::PopupInTheWay(World& world, float dt) {
    if (RefuelOffered(world, dt)) return true;
    // A press that starts on a popup never reaches the joystick: the thumb waits while one shows.
    // On the way out of a cleared level the bonus panel is wanted (EnterBonus takes it).
    Component* popup = phase_ == Phase::LeaveLevel ? nullptr : bonusPanel_.Find(world);
    if (!popup && phase_ != Phase::WalkToPad) popup = vehiclePopup_.Find(world);
    // A hiring offer left open (a hire given up, a spot on the way) holds the thumb as well.
    if (!popup && phase_ != Phase::Hire) popup = workerPopup_.Find(world);
    if (!popup || popup->gameObject().isBeingDestroyed()) return false;
    // Under an upgrade canvas (the pads stand side by side) the close button takes no tap: drive
    // on, and leaving the pads closes both.
    GameObject* close = ChildNamed(popup->gameObject(), "BtClose");
    if (!close) close = ChildNamed(popup->gameObject(), "Close");
    if (close && panelOpen_ && !TapCheck::Reaches(world, *close)) return false;
    Release();
    if ((popupCloseIn_ -= dt) > 0) return true;
    popupCloseIn_ = 1.0f;
    // Taken or not, a popup the walk led into is closed (one sliding away already ignores it).
    TapShown(world, close);
    return true;
}

}  // namespace wl
