#include "platform/render/ShadowCasterCache.h"

namespace wl {

void ShadowCasterCache::BeginFrame(long frame) {
    frame_ = frame;
    keptSeen_ = 0;
    waiting_ = 0;
    keptChanged_ = false;
}

ShadowCasterCache::Pose ShadowCasterCache::Report(const void* caster, uint64_t meshKey, const glm::mat4& model,
                                                  bool inRegion) {
    auto [it, added] = records_.try_emplace(caster);
    Record& record = it->second;
    // Compared by value, not by a version: a renderer freed and another made at the same address
    // is a change unless it stands exactly where the old one stood with the same mesh, and then
    // its shadow is the same too.
    if (added || record.meshKey != meshKey || record.model != model) {
        record.model = model;
        record.meshKey = meshKey;
        record.stillSince = frame_;
        if (record.kept) {
            record.kept = false;
            --keptCount_;
            keptChanged_ = true;
        }
    }
    if (record.kept && !inRegion) {
        // Only a changed region does this, and that invalidates the map already.
        record.kept = false;
        --keptCount_;
        keptChanged_ = true;
    }
    record.seen = frame_;
    record.inRegion = inRegion;
    const bool settled = frame_ - record.stillSince >= kSettleFrames;
    if (record.kept) ++keptSeen_;
    if (settled && inRegion && !record.kept) ++waiting_;
    return {settled && inRegion, record.kept};
}

bool ShadowCasterCache::NeedsRedraw() const {
    // keptSeen_ < keptCount_: a kept caster was not reported (destroyed, hidden, no longer casting).
    return !valid_ || keptChanged_ || keptSeen_ < keptCount_ || (waiting_ > 0 && frame_ - redrawnAt_ >= kAdmitFrames);
}

void ShadowCasterCache::Redrawn() {
    keptCount_ = 0;
    for (auto it = records_.begin(); it != records_.end();) {
        Record& record = it->second;
        if (record.seen != frame_) {  // gone: forget it
            it = records_.erase(it);
            continue;
        }
        record.kept = record.inRegion && frame_ - record.stillSince >= kSettleFrames;
        if (record.kept) ++keptCount_;
        ++it;
    }
    keptSeen_ = keptCount_;
    waiting_ = 0;
    keptChanged_ = false;
    redrawnAt_ = frame_;
    valid_ = true;
}

}  // namespace wl
