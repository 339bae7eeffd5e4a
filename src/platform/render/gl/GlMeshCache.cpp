/*
 * Turns a mesh description into GL buffers on first request and hands back the same entry for its
 * key afterwards. Get builds the geometry, merges shared corners and uploads a full and sometimes
 * a coarse version, whose vertex arrays both read one instance buffer. Before each draw the caller
 * refills that buffer with UploadInstances, then binds the vertex array it picked. Get stamps the
 * entry with the frame, and Collect frees entries by the age of that stamp. All of it, the
 * destructor included, needs the GL context current.
 */
#include "platform/render/gl/GlMeshCache.h"

#include "platform/render/CoarseMesh.h"
#include "platform/render/HiddenTriangles.h"
#include "platform/render/SharedCorners.h"

#include <cstddef>

namespace wl {
namespace {

// Attribute locations shared with the mesh shaders (Renderer.cpp).
constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kClip = 3, kLight = 7, kNormalMatrix = 11, kTint = 14;

void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// A matrix attribute takes one location per column: kClip at 3 with four columns fills 3 to 6, so
// kLight starts at 7. The divisor of 1 advances the data once per instance instead of once per
// vertex.
void InstanceColumns(GLuint location, int count, size_t offset) {
    for (int column = 0; column < count; ++column) {
        glEnableVertexAttribArray(location + column);
        glVertexAttribPointer(location + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(offset + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(location + column, 1);
    }
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries_) Free(entry);
}

// The reference stays valid while other meshes are added, since unordered_map does not move its
// elements; it ends when Collect erases the entry.
GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, long frame) {
    auto [it, inserted] = entries_.try_emplace(mesh.key());
    Entry& entry = it->second;
    entry.lastUsedFrame = frame;
    if (!inserted) return entry;

    const MeshGeometry geometry = HiddenTriangles::Build(mesh);
    if (!geometry.vertices.empty()) {
        glm::vec3 low(geometry.vertices.front().position);
        glm::vec3 high = low;
        for (const MeshVertex& vertex : geometry.vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        entry.boundsCenter = (low + high) * 0.5f;
        // Half the box's diagonal reaches every vertex: a 2 by 2 by 2 box gives about 1.73. Empty
        // geometry keeps radius 0.
        entry.boundsRadius = glm::length(high - low) * 0.5f;
    }
    // Created before either Upload, because each vertex array records this buffer's name.
    glGenBuffers(1, &entry.instanceBuffer);
    entry.full = Upload(SharedCorners::Of(geometry), entry.instanceBuffer);
    if (const std::optional<Mesh> coarse = CoarseMesh::Of(mesh)) {
        entry.coarse = Upload(SharedCorners::Of(HiddenTriangles::Build(*coarse)), entry.instanceBuffer);
    }
    return entry;
}

GlMeshCache::Geometry GlMeshCache::Upload(const MeshGeometry& geometry, GLuint instanceBuffer) {
    Geometry uploaded;
    glGenVertexArrays(1, &uploaded.vao);
    glGenBuffers(1, &uploaded.vertexBuffer);
    glGenBuffers(1, &uploaded.indexBuffer);
    glBindVertexArray(uploaded.vao);

    glBindBuffer(GL_ARRAY_BUFFER, uploaded.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, color)));

    // glVertexAttribPointer captures the buffer bound at the time of the call, so the instance
    // attributes need this second bind. The buffer may still be without a store here.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    InstanceColumns(kClip, 4, offsetof(MeshInstance, clip));
    InstanceColumns(kLight, 4, offsetof(MeshInstance, light));
    InstanceColumns(kNormalMatrix, 3, offsetof(MeshInstance, normal));
    InstanceColumns(kTint, 1, offsetof(MeshInstance, tint));

    // The index buffer binding belongs to the vertex array, so it must be made while that array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uploaded.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    uploaded.indexCount = static_cast<GLsizei>(geometry.indices.size());
    glBindVertexArray(0);
    return uploaded;
}

// Replaces the entry's previous instances, so each list has to be drawn before the next is
// uploaded. The buffer's name stays the same, which keeps both vertex arrays valid.
void GlMeshCache::UploadInstances(Entry& entry, const std::vector<MeshInstance>& instances) {
    // A fresh store every time (orphaning): a mesh is drawn several times a frame (shadow map
    // pieces, moving casters, the camera's view), and writing into a store an earlier draw still
    // reads makes the driver wait for that draw (llvmpipe waits for the whole pass).
    glBindBuffer(GL_ARRAY_BUFFER, entry.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
}

void GlMeshCache::Collect(long frame, long maxAge) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Strictly older: with maxAge 300, an entry last used in frame 100 survives frame 400 and
        // goes at 401.
        if (frame - it->second.lastUsedFrame > maxAge) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Free(Geometry& geometry) {
    // A zero vao marks geometry that was not uploaded, such as an absent coarse version; the reset
    // below makes a second call harmless.
    if (!geometry.vao) return;
    glDeleteVertexArrays(1, &geometry.vao);
    GLuint buffers[] = {geometry.vertexBuffer, geometry.indexBuffer};
    glDeleteBuffers(2, buffers);
    geometry = {};
}

void GlMeshCache::Free(Entry& entry) {
    Free(entry.full);
    Free(entry.coarse);
    glDeleteBuffers(1, &entry.instanceBuffer);
    entry = {};
}

}  // namespace wl
