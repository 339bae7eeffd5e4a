#pragma once
// VirtualCamera: a framing the real camera can take. It follows a target at an offset and aims at a
// look-at target; the CameraBrain on the main camera makes the highest-priority one live and blends
// between them. Without a follow target it stays where its object is; without a look-at target it
// keeps its object's rotation. It moves its own object, so it can be inspected and drawn.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace wl {

struct CameraPose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;
};

class VirtualCamera : public Component {
public:
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    /// From the follow target to the camera, in world axes.
    glm::vec3 followOffset{0, 10, -10};
    /// Added to the look-at target's position (aim above a character's feet).
    glm::vec3 lookAtOffset{0};
    /// Seconds for the camera to close most of the gap to its follow position; 0 = rigidly attached.
    float followDamping = 0.0f;
    /// The highest priority among live virtual cameras is live; among equals, the one whose priority
    /// was set (or which was enabled) last.
    int priority = 10;
    float fieldOfView = 60.0f;

    /// Moves towards its follow position by `dt` (the first call jumps there) and returns its pose.
    /// The brain calls it every frame for every candidate.
    CameraPose UpdatePose(float dt);
    /// Jumps to its follow position on the next update (after a teleport of the target).
    void Snap() { placed_ = false; }

    /// Every enabled virtual camera on an active object, for the brain (into `live`, whose room
    /// the brain keeps from frame to frame).
    static void Candidates(std::vector<VirtualCamera*>& live);
    /// Grows each time the priority changes or the camera is enabled; breaks ties between equals.
    uint64_t priorityStamp();

    void Awake() override;
    void OnEnable() override;

private:
    static inline std::vector<Ref<VirtualCamera>> all_;
    static inline uint64_t nextStamp_ = 1;

    bool placed_ = false;
    // The fraction of the gap kept over a frame of `keptFor_` seconds with `keptDamping_`: frames
    // are mostly the same length, and the exponential was the dearest step of following.
    float keptFor_ = -1.0f;
    float keptDamping_ = 0.0f;
    float keep_ = 1.0f;
    // The last aim worked out: the direction to the target and the rotation it gave. A camera
    // whose target keeps its distance (most frames) would work out the same rotation again.
    bool aimed_ = false;
    glm::vec3 aimedAlong_{0};
    glm::quat aimedRotation_{1, 0, 0, 0};
    int seenPriority_ = 0;
    uint64_t stamp_ = 0;
};

}  // namespace wl
