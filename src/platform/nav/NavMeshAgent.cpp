/*
 * Forwards an agent's requests to the NavWorld behind its world's Navigation module, which does
 * the path finding and the moving. OnEnable registers the agent there and OnDisable takes it out;
 * registered_ gates the calls in between, so a disabled agent never reaches the crowd.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"

namespace wl {

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    Navigation* navigation = registered_ ? Navigation::Of(world()) : nullptr;
    if (!navigation || !navigation->impl().SetDestination(*this, target)) {
        Log::Warning("NavMeshAgent on '{}': SetDestination needs an active agent on a navmesh with a mesh near the target",
                     gameObject().name);
        return false;
    }
    return true;
}

void NavMeshAgent::ResetPath() {
    if (Navigation* navigation = registered_ ? Navigation::Of(world()) : nullptr) navigation->impl().ResetPath(*this);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    Navigation* navigation = registered_ ? Navigation::Of(world()) : nullptr;
    if (!navigation) {
        // Without navigation the object is still moved, to the exact position given, and false
        // tells the caller that it was not put on a mesh.
        transform().SetPosition(position);
        return false;
    }
    return navigation->impl().Warp(*this, position);
}

void NavMeshAgent::OnEnable() {
    Navigation* navigation = Navigation::Of(world());
    if (!navigation) {
        // The flag lives as long as the component, so enabling it repeatedly logs the error once.
        if (!reportedNoNavigation_) {
            reportedNoNavigation_ = true;
            Log::Error("NavMeshAgent on '{}' does nothing: its world has no Navigation module "
                       "(add one where the world is made: world.EmplaceModule<Navigation>())",
                       gameObject().name);
        }
        return;
    }
    navigation->impl().Add(*this);
}

void NavMeshAgent::OnDisable() {
    if (!registered_) return;
    if (Navigation* navigation = Navigation::Of(world())) navigation->impl().Remove(*this);
}

}  // namespace wl
