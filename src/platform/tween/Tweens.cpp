/*
 * Animates object transforms, custom targets and plain numbers over time. Each tween is one index
 * shared by three parallel vectors: hot_ for what every step needs, lanes_ for the y, z and w
 * ends, and cold_ for id, delay, cycles and callback slot. The factory methods append through Add,
 * and handles find their record again by id. Advance steps the records in creation order, writes
 * the values and then runs the callbacks. Ending or cancelling only marks a record dead, so
 * indices hold during the loop; Compact later closes the gaps in all three vectors together.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Rotations.h"

#include <algorithm>

namespace wl {

// ---- the handle -----------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    // The handle keeps an id and an index hint, not a pointer, because records move when vectors
    // grow or are compacted. With no owner or no matching record the setter does nothing, yet
    // still chains.
    if (const size_t i = owner_ ? owner_->Find(id_, hint_) : Tweens::kMissing; i != Tweens::kMissing) owner_->hot_[i].ease = ease;
    return *this;
}

// The delay is read only while the record is in the Delayed state, so setting it on a tween that
// is already running changes nothing. Negative values count as zero.
Tween& Tween::SetDelay(float seconds) {
    if (const size_t i = owner_ ? owner_->Find(id_, hint_) : Tweens::kMissing; i != Tweens::kMissing) {
        owner_->cold_[i].delay = std::max(0.0f, seconds);
    }
    return *this;
}

// One cycle is a leg out and a leg back, so 2 means four legs and the tween ends on its start
// value. Zero turns looping off; a negative count loops until cancelled, because counted stays
// false and the cycles are not decremented.
Tween& Tween::SetLoopPingPong(int cycles) {
    if (const size_t i = owner_ ? owner_->Find(id_, hint_) : Tweens::kMissing; i != Tweens::kMissing) {
        owner_->hot_[i].pingPong = cycles != 0;
        owner_->hot_[i].counted = cycles > 0;
        owner_->cold_[i].cycles = cycles < 0 ? -1 : cycles;
    }
    return *this;
}

Tween& Tween::SetFrom(glm::vec4 from) {
    if (const size_t i = owner_ ? owner_->Find(id_, hint_) : Tweens::kMissing; i != Tweens::kMissing) {
        owner_->SetFrom(i, from);
        // Stops Advance from overwriting this start with the target's current value when the delay
        // ends.
        owner_->cold_[i].fromSet = true;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> step) {
    if (const size_t i = owner_ ? owner_->Find(id_, hint_) : Tweens::kMissing; i != Tweens::kMissing) {
        owner_->CallbacksOf(i).step = std::move(step);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> done) {
    if (const size_t i = owner_ ? owner_->Find(id_, hint_) : Tweens::kMissing; i != Tweens::kMissing) {
        owner_->CallbacksOf(i).done = std::move(done);
    }
    return *this;
}

// Finding the record is not enough: a dead one stays in place until the next Compact.
bool Tween::IsAlive() const {
    const size_t i = owner_ ? owner_->Find(id_, hint_) : Tweens::kMissing;
    return i != Tweens::kMissing && owner_->hot_[i].state != Tweens::State::Dead;
}

// The completion callback is not run.
void Tween::Cancel() {
    if (const size_t i = owner_ ? owner_->Find(id_, hint_) : Tweens::kMissing; i != Tweens::kMissing) owner_->Kill(i);
}

// ---- the facility ---------------------------------------------------------------------------

Tweens::Tweens(size_t capacity) { Reserve(capacity); }

void Tweens::Reserve(size_t capacity) {
    hot_.reserve(capacity);
    lanes_.reserve(capacity);
    cold_.reserve(capacity);
    freeCallbacks_.reserve(capacity);
    // Warm the callback slots up front so making a tween with a callback allocates nothing.
    while (callbacks_.size() < capacity) {
        // Each new slot goes straight onto the free list, which CallbacksOf draws from before it
        // grows callbacks_.
        freeCallbacks_.push_back(static_cast<uint32_t>(callbacks_.size()));
        callbacks_.emplace_back();
    }
    // Slots are taken from the back, so after a first Reserve(3) the list reads 2, 1, 0 and slot 0
    // is handed out first.
    std::reverse(freeCallbacks_.begin(), freeCallbacks_.end());
}

// All three vectors must grow together, since one index addresses them all. Ids only increase and
// records are appended, which keeps cold_ sorted by id for Find. The start lanes are zero until
// SetFrom fills them. The object's liveTweens_ count goes up here and comes down in Kill.
Tween Tweens::Add(Kind kind, GameObject* object, glm::vec4 to, float duration) {
    const uint64_t id = nextId_++;
    hot_.emplace_back(object, to.x, std::max(duration, 0.0f), kind);
    lanes_.push_back(Lanes{0, 0, 0, to.y, to.z, to.w});
    cold_.emplace_back(id, frame_);
    newestCreated_ = std::max(newestCreated_, frame_);
    if (object) ++object->liveTweens_;
    ++live_;
    return Tween(this, id, static_cast<uint32_t>(hot_.size() - 1));
}

Tween Tweens::Move(GameObject& object, glm::vec3 worldTarget, float duration) {
    return Add(Kind::Position, &object, glm::vec4(worldTarget, 0), duration);
}

Tween Tweens::MoveLocal(GameObject& object, glm::vec3 localTarget, float duration) {
    return Add(Kind::LocalPosition, &object, glm::vec4(localTarget, 0), duration);
}

Tween Tweens::MoveAxis(GameObject& object, Axis axis, float worldTarget, float duration) {
    Tween tween = Add(Kind::Axis, &object, glm::vec4(worldTarget, 0, 0, 0), duration);
    // Add has just appended the record, so back() is this tween.
    hot_.back().axis = axis;
    return tween;
}

Tween Tweens::MoveLocalAxis(GameObject& object, Axis axis, float localTarget, float duration) {
    Tween tween = Add(Kind::LocalAxis, &object, glm::vec4(localTarget, 0, 0, 0), duration);
    hot_.back().axis = axis;
    return tween;
}

namespace {
glm::vec4 FromQuat(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
// The glm constructor takes w first, while the vector keeps w last.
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

// The owner may be null; a tween without one is not reached by Cancel(GameObject&) and ends by
// itself, through its handle or by CancelAll.
Tween Tweens::Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> step) {
    Tween tween = Add(Kind::Value, owner, glm::vec4(to, 0, 0, 0), duration);
    SetFrom(hot_.size() - 1, glm::vec4(from, 0, 0, 0));
    cold_.back().fromSet = true;
    if (step) CallbacksOf(hot_.size() - 1).step = std::move(step);
    return tween;
}

// Only the addresses of the target and the accessor are kept, so both must outlive the tween.
Tween Tweens::Custom(GameObject& owner, void* target, const TweenAccessor& accessor, glm::vec4 to, float duration) {
    Tween tween = Add(Kind::Custom, &owner, to, duration);
    cold_.back().target = target;
    cold_.back().accessor = &accessor;
    return tween;
}

// The hint is right until Compact moves the record. If ids 5, 6, 7, 8, 9 lose 7 and 8, a handle to
// 9 with hint 4 is past the end, and the binary search finds it at index 2.
size_t Tweens::Find(uint64_t id, uint32_t hint) const {
    if (hint < cold_.size() && cold_[hint].id == id) return hint;
    auto it = std::lower_bound(cold_.begin(), cold_.end(), id, [](const Cold& c, uint64_t key) { return c.id < key; });
    return it != cold_.end() && it->id == id ? static_cast<size_t>(it - cold_.begin()) : kMissing;
}

// A slot is assigned on first use only. The hasCallbacks flag sits in the hot half so that Advance
// can skip the cold record of a tween without callbacks.
Tweens::Callbacks& Tweens::CallbacksOf(size_t index) {
    Cold& record = cold_[index];
    if (record.callbacks == kNone) {
        if (!freeCallbacks_.empty()) {
            record.callbacks = freeCallbacks_.back();
            freeCallbacks_.pop_back();
        } else {
            record.callbacks = static_cast<uint32_t>(callbacks_.size());
            callbacks_.emplace_back();
        }
        hot_[index].hasCallbacks = true;
    }
    return callbacks_[record.callbacks];
}

glm::vec4 Tweens::From(size_t index) const {
    const Lanes& l = lanes_[index];
    return {hot_[index].fromX, l.fromY, l.fromZ, l.fromW};
}

glm::vec4 Tweens::To(size_t index) const {
    const Lanes& l = lanes_[index];
    return {hot_[index].toX, l.toY, l.toZ, l.toW};
}

void Tweens::SetFrom(size_t index, glm::vec4 from) {
    hot_[index].fromX = from.x;
    Lanes& l = lanes_[index];
    l.fromY = from.y;
    l.fromZ = from.z;
    l.fromW = from.w;
}

// Gives the value a tween starts from when no explicit start was set. Axis kinds return their
// single number in lane x, matching how Add stored the target.
glm::vec4 Tweens::Read(size_t index) const {
    const Hot& r = hot_[index];
    // A plain value may have no owner at all, and a custom one reads through its accessor.
    if (r.kind == Kind::Value) return From(index);
    if (r.kind == Kind::Custom) return cold_[index].accessor->get(cold_[index].target);
    Transform& t = r.object->transform();
    switch (r.kind) {
        case Kind::Position: return glm::vec4(t.position(), 0);
        case Kind::LocalPosition: return glm::vec4(t.localPosition(), 0);
        case Kind::Axis: return glm::vec4(t.position()[static_cast<int>(r.axis)], 0, 0, 0);
        case Kind::LocalAxis: return glm::vec4(t.localPosition()[static_cast<int>(r.axis)], 0, 0, 0);
        case Kind::Rotation: return FromQuat(t.rotation());
        case Kind::LocalRotation: return FromQuat(t.localRotation());
        case Kind::Scale: return glm::vec4(t.localScale(), 0);
        case Kind::Custom:
        case Kind::Value: break;
    }
    return From(index);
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

inline void Tweens::Write(size_t index, const glm::vec4& v) const {
    const Hot& r = hot_[index];
    Transform& t = r.object->transform();
    switch (r.kind) {
        case Kind::Position: t.SetPosition(glm::vec3(v.x, v.y, v.z)); return;
        case Kind::LocalPosition: t.SetLocalPosition(glm::vec3(v.x, v.y, v.z)); return;
        case Kind::Axis: {
            // The position is read afresh at each write, so tweens on different axes of one object
            // can run side by side without undoing each other.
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
        case Kind::Custom: cold_[index].accessor->set(cold_[index].target, v); return;
        case Kind::Value: return;
    }
}

// Counters change only on the first call, so killing a dead record again is harmless. The record
// itself stays where it is, which lets Advance and Cancel call this while looping.
void Tweens::Kill(size_t index) {
    Hot& record = hot_[index];
    if (record.state == State::Dead) return;
    record.state = State::Dead;
    if (record.object) --record.object->liveTweens_;
    --live_;
    ++dead_;
}

void Tweens::Cancel(GameObject& object) {
    for (size_t i = 0; i < hot_.size(); ++i) {
        // Ends the scan once the object's last live tween is gone, or at once if it had none.
        if (object.liveTweens_ == 0) return;
        if (hot_[i].object == &object) Kill(i);
    }
}

void Tweens::CancelAll() {
    for (size_t i = 0; i < hot_.size(); ++i) Kill(i);
    Compact();
}

void Tweens::Compact() {
    if (dead_ == 0) return;
    // Both halves move in step, keeping creation order; dead records give their callbacks back.
    size_t kept = 0;
    for (size_t i = 0; i < hot_.size(); ++i) {
        if (hot_[i].state == State::Dead) {
            if (const uint32_t slot = cold_[i].callbacks; slot != kNone) {
                // Clearing the slot releases whatever the callbacks captured and hands the next
                // tween an empty pair.
                callbacks_[slot] = Callbacks{};
                freeCallbacks_.push_back(slot);
            }
            continue;
        }
        // With record 1 of four dead, 2 moves to 1 and 3 to 2; records before the first gap are
        // not copied.
        if (kept != i) {
            hot_[kept] = hot_[i];
            lanes_[kept] = lanes_[i];
            cold_[kept] = cold_[i];
        }
        ++kept;
    }
    hot_.erase(hot_.begin() + static_cast<std::ptrdiff_t>(kept), hot_.end());
    lanes_.erase(lanes_.begin() + static_cast<std::ptrdiff_t>(kept), lanes_.end());
    cold_.erase(cold_.begin() + static_cast<std::ptrdiff_t>(kept), cold_.end());
    dead_ = 0;
}

void Tweens::Advance(float dt, long frame) {
    frame_ = frame;
    // A record made in this frame or a later one waits; only a direct caller replaying frame
    // numbers makes any, so the check reads the cold half only then.
    const bool checkCreated = newestCreated_ >= frame;
    // Callbacks may add tweens; those wait for the next frame (they lie past count), and the
    // records may reallocate, so they are reached by index.
    const size_t count = hot_.size();
    for (size_t i = 0; i < count; ++i) {
        if (hot_[i].state == State::Dead || (checkCreated && cold_[i].createdFrame >= frame)) continue;
        float step = dt;
        {
            Hot& r = hot_[i];
            if (r.state == State::Delayed) {
                Cold& c = cold_[i];
                // With a delay of 0.25 and steps of 0.1, two frames leave 0.05; the third uses
                // that up and runs the tween for the remaining 0.05.
                if (c.delay > step) {
                    c.delay -= step;
                    continue;
                }
                step -= c.delay;
                c.delay = 0;
                r.state = State::Running;
                // The start is taken when the delay ends, not when the tween was made, so movement
                // during the delay causes no jump.
                if (!c.fromSet) SetFrom(i, Read(i));
            }
            r.elapsed += step;
        }
        Hot& r = hot_[i];
        bool finished = false;
        // A zero duration counts as complete on the first step and avoids using the inverse.
        float progress = r.duration > 0 ? r.elapsed * r.inverseDuration : 1.0f;
        if (progress >= 1.0f) {
            if (!r.pingPong) {
                // The cycle count drops only at the end of a return leg, and only for counted
                // loops; the short-circuit order matters.
                finished = true;
            } else if (r.backwards && r.counted && --cold_[i].cycles == 0) {
                finished = true;
            } else {
                // Turn round, carrying the overshoot into the next leg.
                r.backwards = !r.backwards;
                // With duration 1, an elapsed 1.2 carries 0.2 into the next leg. The carry is
                // capped at one duration, so a very long frame turns round once and not several
                // times.
                r.elapsed = r.duration > 0 ? std::min(r.elapsed - r.duration, r.duration) : 0;
                progress = r.duration > 0 ? r.elapsed * r.inverseDuration : 0;
            }
        }
        float eased;
        glm::vec4 value;
        // A one-lane tween (an axis, a plain value) reads and writes lane x only; its other
        // lanes stay zero and are never used.
        const bool oneLane = OneLane(r.kind);
        if (finished) {
            // The ends are exact: no curve or float rounding on the last step.
            eased = r.backwards ? 0.0f : 1.0f;
            if (oneLane) {
                value = glm::vec4(r.backwards ? r.fromX : r.toX, 0, 0, 0);
            } else {
                value = r.backwards ? From(i) : To(i);
            }
        } else {
            // The return leg walks the same curve in reverse: 0.2 into it, the curve is evaluated
            // at 0.8.
            eased = Evaluate(r.ease, r.backwards ? 1.0f - progress : progress);
            if (oneLane) {
                value = glm::vec4(r.fromX + (r.toX - r.fromX) * eased, 0, 0, 0);
            } else if (r.kind == Kind::Rotation || r.kind == Kind::LocalRotation) {
                // Rotations follow Slerp, since blending quaternion lanes separately would not
                // keep unit length.
                value = FromQuat(Slerp(ToQuat(From(i)), ToQuat(To(i)), eased));
            } else {
                const glm::vec4 from = From(i);
                value = from + (To(i) - from) * eased;
            }
        }
        const Kind kind = r.kind;
        // A plain value must not reach Write, which dereferences the object before looking at the
        // kind.
        if (kind != Kind::Value) Write(i, value);
        // Copied out, like kind, because a callback that adds a tween may reallocate hot_ and
        // leave r dangling.
        const bool hasCallbacks = r.hasCallbacks;
        // Killing comes before the callbacks, so a completion callback already sees this tween as
        // not alive and its object's count lowered.
        if (finished) Kill(i);
        if (hasCallbacks) {
            // callbacks_ keeps its elements in place (a deque), so a callback that adds tweens
            // cannot move the one running; slots are only recycled by Compact, after the loop.
            const uint32_t callbacks = cold_[i].callbacks;
            if (callbacks_[callbacks].step) {
                // A value tween from 10 to 20 at eased 0.5 passes 15; the other kinds pass 0.5
                // itself.
                const float argument = kind == Kind::Value ? value.x : eased;
                try {
                    callbacks_[callbacks].step(argument);
                } catch (const std::exception& error) {
                    // A throwing callback is logged and the loop goes on, so the remaining tweens
                    // still advance this frame.
                    Log::Error("tween step callback: {}", error.what());
                }
            }
            if (finished && callbacks_[callbacks].done) {
                // Moved to a local, so the function and its captures are destroyed as soon as this
                // block ends.
                auto doneCallback = std::move(callbacks_[callbacks].done);
                try {
                    doneCallback();
                } catch (const std::exception& error) {
                    Log::Error("tween completion callback: {}", error.what());
                }
            }
        }
    }
    // Compacting waits until over a quarter of the records, or more than 256, are dead, which
    // spreads its cost: of 1000 records, 250 dead stay and 251 trigger it.
    if (dead_ > 0 && (dead_ * 4 > hot_.size() || dead_ > 256)) Compact();
}

}  // namespace wl
