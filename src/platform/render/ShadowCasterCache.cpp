#include "platform/render/ShadowCasterCache.h"

#include <algorithm>

namespace wl {

namespace {

/// Further than the tolerance from where it was when it stopped. A body the physics has put to
/// sleep is still written back every frame, and the round trip through its rotation changes its
/// matrix in the last bits; compared exactly, most parked wrecks never settled.
bool Moved(const glm::mat4& still, const glm::mat4& now) {
    for (int column = 0; column < 4; ++column) {
        const glm::vec4 d = glm::abs(still[column] - now[column]);
        if (std::max(std::max(d.x, d.y), std::max(d.z, d.w)) > ShadowCasterCache::kStillTolerance) return true;
    }
    return false;
}

}  // namespace

void ShadowCasterCache::BeginFrame(long frame) {
    frame_ = frame;
    damage_.clear();
    damageMerged_ = false;
}

ShadowCasterCache::Pose ShadowCasterCache::Report(const void* caster, uint64_t meshKey, const glm::mat4& model,
                                                  const TexelRect& texels, bool inRegion) {
    auto [it, added] = records_.try_emplace(caster);
    Record& record = it->second;
    // Compared by value, not by a version: a renderer freed and another made at the same address
    // is a change unless it stands where the old one stood with the same mesh, and then its
    // shadow is the same too. The pose kept is the one it stopped in, so a slow creep still
    // counts once it adds up.
    if (added || record.meshKey != meshKey || Moved(record.model, model)) {
        if (record.kept) Damage(record.texels);
        record.model = model;
        record.meshKey = meshKey;
        record.stillSince = frame_;
        record.kept = false;
    } else if (record.kept && !inRegion) {
        // Left behind by the region: none of its texels are in the region any more, and the
        // map's texels that stood for them are drawn anew as the region takes them in.
        record.kept = false;
    }
    const bool wasKept = record.kept;
    record.texels = texels;
    record.seen = frame_;
    record.inRegion = inRegion;
    const bool settled = inRegion && frame_ - record.stillSince >= kSettleFrames;
    // While the map is whole it takes a newly settled caster at once (drawn over it this frame);
    // otherwise the whole drawing takes it (Drawn).
    if (settled && valid_) record.kept = true;
    return {settled, wasKept};
}

void ShadowCasterCache::EndFrame() {
    // A kept caster not reported (destroyed, hidden, no longer casting) leaves its texels behind.
    for (auto it = records_.begin(); it != records_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        if (it->second.kept) Damage(it->second.texels);
        it = records_.erase(it);
    }
}

void ShadowCasterCache::Damage(const TexelRect& texels) {
    if (damage_.size() < kMaxDamage && !damageMerged_) {
        damage_.push_back(texels);
        return;
    }
    // Many at once (a scene change, a pile knocked over): one rectangle, drawn once.
    TexelRect bounds = texels;
    for (const TexelRect& r : damage_) bounds = bounds.Union(r);
    damage_.assign(1, bounds);
    damageMerged_ = true;
}

void ShadowCasterCache::Drawn() {
    if (!valid_) {
        for (auto& [caster, record] : records_) {
            record.kept = record.inRegion && frame_ - record.stillSince >= kSettleFrames;
        }
    }
    valid_ = true;
}

}  // namespace wl
