#pragma once
// ShadowCasterCache: which shadow casters are still, so the sun's map of them can be kept from
// frame to frame and only what moves is drawn again. On a lot of parked wrecks nearly every caster
// sleeps; drawing them all into the map each frame was half the frame on a software renderer.
//
// Each frame the renderer reports every caster (its pose, mesh and the texels it can cover); a
// caster unmoved for kSettleFrames is settled, and a settled caster in the kept map's region is
// drawn into the map that frame and kept there. The map is mended, not drawn whole, when a kept
// caster moves, changes mesh or is gone: the texels it covered are listed (damage) for the
// renderer to clear and draw again from the settled casters that meet them. Only a new light
// (Invalidate) asks for the whole map. Plain data: no GL.

#include "platform/render/TexelRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace wl {

class ShadowCasterCache {
public:
    static constexpr long kSettleFrames = 20;
    /// How far (in any entry of its model matrix: metres, or a rotation's cosines) a caster may
    /// be from where it stopped and still count as still: a tenth of a millimetre, far below a
    /// texel of the map (3 cm).
    static constexpr float kStillTolerance = 1e-4f;
    /// More damaged rectangles than this in a frame are mended as one (their bounds).
    static constexpr size_t kMaxDamage = 16;

    struct Pose {
        bool settled = false;  // in the kept map once this frame's shadow pass is done
        bool kept = false;     // in the kept map already: not drawn this frame unless mended
    };

    /// Starts a frame's reports.
    void BeginFrame(long frame);
    /// One caster's report: `caster` names it (its renderer), `texels` is what it can cover in
    /// the map, `inRegion` whether that meets the kept map's region.
    Pose Report(const void* caster, uint64_t meshKey, const glm::mat4& model, const TexelRect& texels, bool inRegion);
    /// After the frame's reports: forgets the casters not reported (their texels become damage).
    void EndFrame();

    /// Whether the whole map has to be drawn (nothing kept yet, or a new light).
    bool NeedsFullDraw() const { return !valid_; }
    /// Texels that held a kept caster no longer there: cleared and drawn again this frame.
    const std::vector<TexelRect>& damage() const { return damage_; }
    /// The map is drawn, whole or mended, from this frame's settled casters.
    void Drawn();
    /// The light changed or the map was lost: the whole map is drawn at the next chance.
    void Invalidate() { valid_ = false; }

    size_t tracked() const { return records_.size(); }

private:
    struct Record {
        glm::mat4 model{1};
        TexelRect texels{};
        uint64_t meshKey = 0;
        long stillSince = 0;
        long seen = 0;
        bool inRegion = false;
        bool kept = false;
    };

    void Damage(const TexelRect& texels);

    std::unordered_map<const void*, Record> records_;
    std::vector<TexelRect> damage_;
    bool damageMerged_ = false;  // damage_ holds the bounds of more than kMaxDamage rectangles
    long frame_ = 0;
    bool valid_ = false;
};

}  // namespace wl
