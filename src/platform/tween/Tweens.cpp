/*
 * Runs animations as records in one vector kept in creation order, so that a handle's id can be
 * found by binary search. Add makes a record, the handle's setters adjust it, and Advance moves
 * the live ones on, writes their values to the targets and then runs their callbacks. Ending a
 * tween marks it dead and corrects the counts; Compact later drops dead records and recycles their
 * callback slots. A handle whose record is gone does nothing.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Rotations.h"

#include <algorithm>

namespace wl {

// ---- the handle -----------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    // With no owner, or once the record has been dropped, the setter changes nothing, so a chain
    // of calls on an old handle still works.
    if (auto* r = owner_ ? owner_->Find(id_, hint_) : nullptr) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // The delay is read only until the tween starts; setting it on a running tween does not pause
    // it. Negative values count as zero.
    if (auto* r = owner_ ? owner_->Find(id_, hint_) : nullptr) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoopPingPong(int cycles) {
    if (auto* r = owner_ ? owner_->Find(id_, hint_) : nullptr) {
        r->pingPong = cycles != 0;
        // Zero cycles switches looping off, and a negative count is stored as -1, which Advance
        // does not count down.
        r->cycles = cycles < 0 ? -1 : cycles;
    }
    return *this;
}

Tween& Tween::SetFrom(glm::vec4 from) {
    if (auto* r = owner_ ? owner_->Find(id_, hint_) : nullptr) {
        r->from = from;
        // Keeps Advance from replacing this value with the target's present one when the delay
        // ends.
        r->fromSet = true;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> step) {
    if (auto* r = owner_ ? owner_->Find(id_, hint_) : nullptr) owner_->CallbacksOf(*r).step = std::move(step);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> done) {
    if (auto* r = owner_ ? owner_->Find(id_, hint_) : nullptr) owner_->CallbacksOf(*r).done = std::move(done);
    return *this;
}

bool Tween::IsAlive() const {
    const auto* r = owner_ ? owner_->Find(id_, hint_) : nullptr;
    // A dead record stays in the vector until Compact runs, so finding it does not prove that the
    // tween is alive.
    return r && r->state != Tweens::State::Dead;
}

void Tween::Cancel() {
    if (auto* r = owner_ ? owner_->Find(id_, hint_) : nullptr) owner_->Kill(*r);
}

// ---- the facility ---------------------------------------------------------------------------

Tweens::Tweens(size_t capacity) { Reserve(capacity); }

void Tweens::Reserve(size_t capacity) {
    records_.reserve(capacity);
    freeCallbacks_.reserve(capacity);
    // Warm the callback slots up front so making a tween with a callback allocates nothing.
    while (callbacks_.size() < capacity) {
        freeCallbacks_.push_back(static_cast<uint32_t>(callbacks_.size()));
        callbacks_.emplace_back();
    }
    // Slots are taken from the back, so after the first fill the reversed list hands out slot 0
    // first.
    std::reverse(freeCallbacks_.begin(), freeCallbacks_.end());
}

Tween Tweens::Add(Kind kind, GameObject* object, glm::vec4 to, float duration) {
    const uint64_t id = nextId_++;
    // frame_ is the frame of the latest Advance. A tween added by a callback therefore carries the
    // current frame and is skipped, while one added between two Advance calls moves in the next. A
    // negative duration becomes zero, which ends the tween on its first step.
    records_.emplace_back(id, object, to, std::max(duration, 0.0f), frame_, kind);
    if (object) ++object->liveTweens_;
    ++live_;
    return Tween(this, id, static_cast<uint32_t>(records_.size() - 1));
}

Tween Tweens::Move(GameObject& object, glm::vec3 worldTarget, float duration) {
    return Add(Kind::Position, &object, glm::vec4(worldTarget, 0), duration);
}

Tween Tweens::MoveLocal(GameObject& object, glm::vec3 localTarget, float duration) {
    return Add(Kind::LocalPosition, &object, glm::vec4(localTarget, 0), duration);
}

Tween Tweens::MoveAxis(GameObject& object, Axis axis, float worldTarget, float duration) {
    Tween tween = Add(Kind::Axis, &object, glm::vec4(worldTarget, 0, 0, 0), duration);
    // Add has just appended the record, so back() is this tween's own.
    records_.back().axis = axis;
    return tween;
}

Tween Tweens::MoveLocalAxis(GameObject& object, Axis axis, float localTarget, float duration) {
    Tween tween = Add(Kind::LocalAxis, &object, glm::vec4(localTarget, 0, 0, 0), duration);
    records_.back().axis = axis;
    return tween;
}

namespace {
glm::vec4 FromQuat(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
// The glm::quat constructor takes w first, while the vec4 packs it last.
glm::quat ToQuat(glm::vec4 v) { return glm::quat(v.w, v.x, v.y, v.z); }
}  // namespace

Tween Tweens::Rotate(GameObject& object, glm::quat worldTarget, float duration) {
    return Add(Kind::Rotation, &object, FromQuat(worldTarget), duration);
}

Tween Tweens::RotateLocal(GameObject& object, glm::quat localTarget, float duration) {
    return Add(Kind::LocalRotation, &object, FromQuat(localTarget), duration);
}

Tween Tweens::Scale(GameObject& object, glm::vec3 target, float duration) {
    return Add(Kind::Scale, &object, glm::vec4(target, 0), duration);
}

Tween Tweens::Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> step) {
    Tween tween = Add(Kind::Value, owner, glm::vec4(to, 0, 0, 0), duration);
    Record& record = records_.back();
    record.from = glm::vec4(from, 0, 0, 0);
    // A plain value has no target to read, and its object may be null, so Read must not run for
    // it.
    record.fromSet = true;
    if (step) CallbacksOf(record).step = std::move(step);
    return tween;
}

Tween Tweens::Custom(GameObject& owner, void* target, const TweenAccessor& accessor, glm::vec4 to, float duration) {
    Tween tween = Add(Kind::Custom, &owner, to, duration);
    records_.back().target = target;
    // Only the address is kept, so the accessor must outlive the tween, and so must the target.
    records_.back().accessor = &accessor;
    return tween;
}

Tweens::Record* Tweens::Find(uint64_t id, uint32_t hint) {
    // The hint is the record's index at creation. Compact can shift records down, so the id is
    // checked, and on a mismatch the ascending ids allow a binary search.
    if (hint < records_.size() && records_[hint].id == id) return &records_[hint];
    auto it = std::lower_bound(records_.begin(), records_.end(), id, [](const Record& r, uint64_t key) { return r.id < key; });
    return it != records_.end() && it->id == id ? &*it : nullptr;
}

Tweens::Callbacks& Tweens::CallbacksOf(Record& record) {
    if (record.callbacks == kNone) {
        // A slot is taken on first use, so tweens without callbacks hold none.
        if (!freeCallbacks_.empty()) {
            record.callbacks = freeCallbacks_.back();
            freeCallbacks_.pop_back();
        } else {
            record.callbacks = static_cast<uint32_t>(callbacks_.size());
            callbacks_.emplace_back();
        }
    }
    return callbacks_[record.callbacks];
}

glm::vec4 Tweens::Read(const Record& r) const {
    Transform& t = r.object->transform();
    switch (r.kind) {
        case Kind::Position: return glm::vec4(t.position(), 0);
        case Kind::LocalPosition: return glm::vec4(t.localPosition(), 0);
        case Kind::Axis: return glm::vec4(t.position()[static_cast<int>(r.axis)], 0, 0, 0);
        case Kind::LocalAxis: return glm::vec4(t.localPosition()[static_cast<int>(r.axis)], 0, 0, 0);
        case Kind::Rotation: return FromQuat(t.rotation());
        case Kind::LocalRotation: return FromQuat(t.localRotation());
        case Kind::Scale: return glm::vec4(t.localScale(), 0);
        case Kind::Custom: return r.accessor->get(r.target);
        case Kind::Value: break;
    }
    return r.from;
}

namespace {

// Component writes by name, not by index: indexing a vector's lanes goes through the stack.
void SetLane(glm::vec3& p, Axis axis, float value) {
    switch (axis) {
        case Axis::X: p.x = value; return;
        case Axis::Y: p.y = value; return;
        case Axis::Z: p.z = value; return;
    }
}

}  // namespace

inline void Tweens::Write(const Record& r, const glm::vec4& v) const {
    Transform& t = r.object->transform();
    switch (r.kind) {
        case Kind::Position: t.SetPosition(glm::vec3(v.x, v.y, v.z)); return;
        case Kind::LocalPosition: t.SetLocalPosition(glm::vec3(v.x, v.y, v.z)); return;
        case Kind::Axis: {
            // The other two components are read afresh on each write, so an X tween and a Y tween
            // on one object do not undo each other.
            glm::vec3 p = t.position();
            SetLane(p, r.axis, v.x);
            t.SetPosition(p);
            return;
        }
        case Kind::LocalAxis: {
            glm::vec3 p = t.localPosition();
            SetLane(p, r.axis, v.x);
            t.SetLocalPosition(p);
            return;
        }
        case Kind::Rotation: t.SetRotation(ToQuat(v)); return;
        case Kind::LocalRotation: t.SetLocalRotation(ToQuat(v)); return;
        case Kind::Scale: t.SetLocalScale(glm::vec3(v.x, v.y, v.z)); return;
        case Kind::Custom: r.accessor->set(r.target, v); return;
        case Kind::Value: return;
    }
}

void Tweens::Kill(Record& record) {
    // Killing twice would lower the live counts twice.
    if (record.state == State::Dead) return;
    record.state = State::Dead;
    if (record.object) --record.object->liveTweens_;
    --live_;
    ++dead_;
}

void Tweens::Cancel(GameObject& object) {
    for (Record& r : records_) {
        // The object's own count tells when its last live tween has been found, which saves
        // scanning the rest.
        if (object.liveTweens_ == 0) return;
        if (r.object == &object) Kill(r);
    }
}

void Tweens::CancelAll() {
    for (Record& r : records_) Kill(r);
    Compact();
}

void Tweens::Compact() {
    if (dead_ == 0) return;
    // remove_if keeps the survivors in order, which the binary search in Find depends on.
    auto firstDead = std::remove_if(records_.begin(), records_.end(), [this](const Record& r) {
        if (r.state != State::Dead) return false;
        if (r.callbacks != kNone) {
            // Clearing the slot releases whatever the callbacks captured before the slot is handed
            // out again.
            callbacks_[r.callbacks] = Callbacks{};
            freeCallbacks_.push_back(r.callbacks);
        }
        return true;
    });
    records_.erase(firstDead, records_.end());
    dead_ = 0;
}

void Tweens::Advance(float dt, long frame) {
    frame_ = frame;
    // Callbacks may add tweens; those wait for the next frame (their createdFrame is this one),
    // and records_ may reallocate, so records are reached by index.
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        if (records_[i].state == State::Dead || records_[i].createdFrame >= frame) continue;
        float step = dt;
        {
            Record& r = records_[i];
            if (r.state == State::Delayed) {
                // The part of the step left after the delay goes into the motion. With a delay of
                // 0.25 and steps of 0.1, the delay falls to 0.15 and then 0.05, and the third step
                // starts the tween with 0.05 already elapsed.
                if (r.delay > step) {
                    r.delay -= step;
                    continue;
                }
                step -= r.delay;
                r.delay = 0;
                r.state = State::Running;
                if (!r.fromSet) r.from = Read(r);
            }
            r.elapsed += step;
        }
        Record& r = records_[i];
        bool finished = false;
        float progress = r.duration > 0 ? r.elapsed * r.inverseDuration : 1.0f;
        if (progress >= 1.0f) {
            if (!r.pingPong) {
                // A cycle is counted only at the end of a backward leg, so cycles = 2 plays four
                // legs and ends on the start value.
                finished = true;
            } else if (r.backwards && r.cycles > 0 && --r.cycles == 0) {
                finished = true;
            } else {
                // Turn round, carrying the overshoot into the next leg.
                r.backwards = !r.backwards;
                // With a duration of 0.5 and 0.6 elapsed, the next leg starts at 0.1, a progress
                // of 0.2. The cap limits a very long step to one turn: 1.7 elapsed becomes 0.5,
                // and the next turn waits for the following Advance.
                r.elapsed = r.duration > 0 ? std::min(r.elapsed - r.duration, r.duration) : 0;
                progress = r.duration > 0 ? r.elapsed * r.inverseDuration : 0;
            }
        }
        float eased;
        glm::vec4 value;
        if (finished) {
            // The ends are exact: no curve or float rounding on the last step.
            eased = r.backwards ? 0.0f : 1.0f;
            value = r.backwards ? r.from : r.to;
        } else {
            // Going backwards feeds the curve falling progress, so the return leg retraces the way
            // out rather than easing afresh.
            eased = Evaluate(r.ease, r.backwards ? 1.0f - progress : progress);
            if (r.kind == Kind::Rotation || r.kind == Kind::LocalRotation) {
                // Blending the four components one by one would not keep the quaternion at unit
                // length.
                value = FromQuat(Slerp(ToQuat(r.from), ToQuat(r.to), eased));
            } else {
                value = r.from + (r.to - r.from) * eased;
            }
        }
        // Write fetches the object's transform first, and a plain value may have no object.
        if (r.kind != Kind::Value) Write(r, value);
        // Copied because r may dangle once a callback adds tweens and the vector grows; nothing
        // after the step call reads r.
        const uint32_t callbacks = r.callbacks;
        // Done before the callbacks, so IsAlive is already false and the object's count already
        // lowered when they run.
        if (finished) Kill(r);
        if (callbacks != kNone) {
            // callbacks_ keeps its elements in place (a deque), so a callback that adds tweens
            // cannot move the one running; slots are only recycled by Compact, after the loop.
            if (callbacks_[callbacks].step) {
                const float argument = r.kind == Kind::Value ? value.x : eased;
                try {
                    callbacks_[callbacks].step(argument);
                } catch (const std::exception& error) {
                    Log::Error("tween step callback: {}", error.what());
                }
            }
            if (finished && callbacks_[callbacks].done) {
                // Moved to a local so that the closure stays alive while it runs, even if its slot
                // is changed meanwhile.
                auto doneCallback = std::move(callbacks_[callbacks].done);
                try {
                    doneCallback();
                } catch (const std::exception& error) {
                    Log::Error("tween completion callback: {}", error.what());
                }
            }
        }
    }
    // Compacting costs a pass over all records, so it waits until more than a quarter are dead or
    // more than 256 are. Of 100 records, 25 dead ones stay and 26 trigger it.
    if (dead_ > 0 && (dead_ * 4 > records_.size() || dead_ > 256)) Compact();
}

}  // namespace wl
