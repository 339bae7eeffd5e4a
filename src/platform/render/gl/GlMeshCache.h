#pragma once
// GlMeshCache: GPU geometry per distinct mesh description, uploaded once and kept while meshes
// with that key are drawn. Each entry also owns a streaming buffer of per-instance data (the
// instance's matrices and tint), so every renderer sharing a mesh is drawn with one instanced call,
// and, where the mesh has rounded edges or cylinders, a coarse version of it (CoarseMesh) for
// where it is drawn only a few pixels large.

#include "platform/render/MeshInstance.h"
#include "platform/scene/Mesh.h"
#include "platform/scene/MeshGeometry.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace wl {

class GlMeshCache {
public:
    /// Triangles to draw with the entry's instance buffer.
    struct Geometry {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    struct Entry {
        Geometry full;
        Geometry coarse;  // no vao when the coarse mesh would be the same
        GLuint instanceBuffer = 0;
        long lastUsedFrame = 0;
        /// A sphere around the mesh in its own space, for culling.
        glm::vec3 boundsCenter{0};
        float boundsRadius = 0;

        const Geometry& Detail(bool coarse) const { return coarse && this->coarse.vao ? this->coarse : full; }
    };

    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    /// The GPU geometry of `mesh`, uploaded on first use.
    Entry& Get(const Mesh& mesh, long frame);
    /// Streams this frame's instances into the entry's instance buffer.
    void UploadInstances(Entry& entry, const std::vector<MeshInstance>& instances);
    /// Frees meshes not drawn for a while (a scene load leaves many behind).
    void Collect(long frame, long maxAge = 300);
    size_t size() const { return entries_.size(); }

private:
    static Geometry Upload(const MeshGeometry& geometry, GLuint instanceBuffer);
    static void Free(Geometry& geometry);
    void Free(Entry& entry);
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace wl
