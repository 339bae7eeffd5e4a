#pragma once
// ShadowCasterCache: which shadow casters are still, so the sun's map of them can be kept from
// frame to frame and only what moves is drawn again. On a lot of parked wrecks nearly every caster
// sleeps; drawing them all into the map each frame was half the frame on a software renderer.
//
// Each frame the renderer reports every caster (its pose and mesh); a caster unmoved for
// kSettleFrames is settled. The kept map holds the settled casters of the region it was drawn for;
// it has to be drawn again when one of them moves, changes mesh or is gone, when the region
// changes (Invalidate), and, a little later, to take in casters that have since settled (until
// then they are drawn with the moving ones). Plain data: no GL.

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>

namespace wl {

class ShadowCasterCache {
public:
    static constexpr long kSettleFrames = 20;
    /// How long newly settled casters wait to be taken into the map (they are drawn meanwhile).
    static constexpr long kAdmitFrames = 30;

    struct Pose {
        bool settled = false;  // still long enough to belong in the kept map
        bool kept = false;     // in the kept map as it stands: not drawn this frame
    };

    /// Starts a frame's reports.
    void BeginFrame(long frame);
    /// One caster's report: `caster` names it (its renderer), `inRegion` says whether it meets the
    /// kept map's region.
    Pose Report(const void* caster, uint64_t meshKey, const glm::mat4& model, bool inRegion);
    /// After the frame's reports: whether the kept map has to be drawn again now.
    bool NeedsRedraw() const;
    /// The map was drawn again from this frame's settled casters in the region.
    void Redrawn();
    /// The region moved or the light changed: the map is drawn again at the next chance.
    void Invalidate() { valid_ = false; }

    size_t tracked() const { return records_.size(); }

private:
    struct Record {
        glm::mat4 model{1};
        uint64_t meshKey = 0;
        long stillSince = 0;
        long seen = 0;
        bool inRegion = false;
        bool kept = false;
    };

    std::unordered_map<const void*, Record> records_;
    long frame_ = 0;
    long redrawnAt_ = 0;
    size_t keptCount_ = 0;      // casters in the kept map
    size_t keptSeen_ = 0;       // of those, reported unchanged this frame
    size_t waiting_ = 0;        // settled in the region but not yet in the map
    bool keptChanged_ = false;  // a kept caster moved this frame
    bool valid_ = false;
};

}  // namespace wl
