/*
 * Forwards the public navigation calls and the scene and physics callbacks to one owned NavWorld,
 * which keeps all the state, including the walkable area that lasts until its scene unloads.
 */
#include "platform/nav/Navigation.h"

#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"

namespace wl {

Navigation::Navigation(NavigationSettings settings) : impl_(std::make_unique<NavWorld>(settings)) {}

// Defaulted here, where NavWorld is a complete type, since unique_ptr needs that to delete it.
Navigation::~Navigation() = default;

Navigation* Navigation::Of(World& world) { return world.GetModule<Navigation>(); }

bool Navigation::Build(World& world) { return impl_->Build(world); }
bool Navigation::hasNavMesh() const { return impl_->hasMesh(); }
int Navigation::buildCount() const { return impl_->buildCount(); }
std::optional<uint64_t> Navigation::meshKey() const { return impl_->meshKey(); }

std::vector<glm::vec3> Navigation::FindPath(glm::vec3 from, glm::vec3 to) const { return impl_->FindPath(from, to); }

std::optional<glm::vec3> Navigation::SamplePosition(glm::vec3 point, float maxDistance) const {
    return impl_->Sample(point, maxDistance);
}

void Navigation::OnPhysics(World&, float dt) { impl_->Update(dt); }

// The build result is dropped here; hasNavMesh tells afterwards whether there is a mesh.
void Navigation::OnSceneLoaded(World& world, const std::string&) { impl_->Build(world); }

// Only stores the rectangle, so the current mesh stays until a later Build. abs keeps the corners
// in min, max order: center (10, 0) with size (-4, 6) gives (8, -3) to (12, 3).
void Navigation::SetWalkableArea(glm::vec2 center, glm::vec2 size) {
    const glm::vec2 half = glm::abs(size) * 0.5f;
    impl_->SetArea(std::pair{center - half, center + half});
}

void Navigation::SetCacheFolder(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
    (void)folder;  // a page's files vanish with it: the memory cache is all there is
#else
    impl_->SetDiskCache(std::make_unique<NavMeshCache>(folder));
#endif
}

void Navigation::SetShippedFolder(const std::filesystem::path& folder) {
    impl_->SetShipped(std::make_unique<NavMeshCache>(folder, NavMeshCache::Access::ReadOnly));
}

void Navigation::OnSceneUnloading(World&) { impl_->SetArea(std::nullopt); }

}  // namespace wl
