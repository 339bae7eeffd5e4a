#include "platform/camera/FaceCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <cstring>

namespace wl {
namespace {

bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof(glm::quat)) == 0; }

}  // namespace

void FaceCamera::Face() {
    // One look at the Ref's life token per call (every billboard asks twice a frame).
    Camera* camera = mainCamera.Get();
    if (!camera) {
        mainCamera = Camera::main();
        camera = mainCamera.Get();
        if (!camera) return;
    }
    Transform& self = transform();
    const Transform* parent = self.parent();
    // Nothing placed the camera or the parent again since the last look, and nothing was made,
    // freed or re-parented (so `parent` is the same object it was): the facing and the parent's
    // rotation are the ones it last compared, so the full comparison below would find them equal.
    const uint64_t structure = gameObject().world().structureVersion();
    const uint32_t cameraVersion = camera->transform().worldVersion();
    const uint32_t parentVersion = parent ? parent->worldVersion() : 0;
    if (looked_ && camera == lookedAt_ && structure == lookedStructure_ && cameraVersion == lookedCamera_ &&
        parentVersion == lookedParent_ && SameBits(self.localRotation(), facedLocal_))
        return;
    looked_ = true;
    lookedAt_ = camera;
    lookedStructure_ = structure;
    lookedCamera_ = cameraVersion;
    lookedParent_ = parentVersion;

    const glm::quat facing = camera->FacingRotation();
    const glm::quat parentTurn = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
    // The rotation written depends on nothing but these: the same three would write the bits
    // already held.
    if (faced_ && SameBits(facing, facedTo_) && SameBits(parentTurn, facedUnder_) &&
        SameBits(self.localRotation(), facedLocal_))
        return;
    // What SetRotation(facing) would write, shared with the billboards under equally turned parents.
    if (parent)
        self.SetLocalRotationAsIs(camera->FacingUnder(facing, parentTurn));
    else
        self.SetRotation(facing);
    faced_ = true;
    facedTo_ = facing;
    facedUnder_ = parentTurn;
    facedLocal_ = self.localRotation();
}

}  // namespace wl
