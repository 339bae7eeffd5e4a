#pragma once
// CameraSwitch: the virtual cameras the vehicles and pads ask for (GameServices::cameras; the
// camera manager provides it). While the slot is empty the scene keeps the camera it has.

namespace wl {

class CameraSwitch {
public:
    /// The camera that follows the player on foot or in a low-stacked vehicle.
    virtual void CamPlayerOn() = 0;
    /// The near vehicle camera, for a stack that has grown.
    virtual void CamVehicleOn() = 0;
    /// The far vehicle camera, for a tall stack.
    virtual void CamVehicleFarOn() = 0;
    /// The close-up used while the player stands on a pad.
    virtual void CamUpgradeOn() = 0;

protected:
    ~CameraSwitch() = default;
};

}  // namespace wl
