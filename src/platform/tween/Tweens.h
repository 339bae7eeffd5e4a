#pragma once
// Tweens: the world's tweening facility.
//
//   world.tweens().Scale(car, iniScale, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { ... });
//   world.tweens().MoveLocalAxis(blades, Axis::Y, 1.75f, 0.05f).SetLoopPingPong();
//   world.tweens().Cancel(playerObject);
//
// A tween starts from its target's present value when its delay is over, is first advanced in the
// frame after it was made, and ends exactly on its end value. A tween whose object is destroyed
// (or cancelled) ends silently: no step and no completion callback. Endless ping-pong loops never
// complete. Records live in reserved storage: making a tween allocates nothing once warmed up.

#include "platform/tween/Ease.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace wl {

class GameObject;
class Tweens;

enum class Axis : uint8_t { X, Y, Z };

/// How a custom target (a UI anchored position, say) is read and written. Static storage.
struct TweenAccessor {
    glm::vec4 (*get)(void* target);
    void (*set)(void* target, glm::vec4 value);
};

/// A handle to one tween, for setting it up right after creation or cancelling it later.
class Tween {
public:
    Tween() = default;
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// Goes back and forth: `cycles` there-and-back cycles, or for ever when negative.
    Tween& SetLoopPingPong(int cycles = -1);
    /// Starts from this value instead of the target's present one.
    Tween& SetFrom(glm::vec4 from);
    Tween& SetFrom(float from) { return SetFrom(glm::vec4(from, 0, 0, 0)); }
    Tween& SetFrom(glm::vec3 from) { return SetFrom(glm::vec4(from, 0)); }
    /// Called after every step with the eased progress value of this step (the value for Value()).
    Tween& OnUpdate(std::function<void(float)> step);
    Tween& OnComplete(std::function<void()> done);

    bool IsAlive() const;
    void Cancel();
    uint64_t id() const { return id_; }

private:
    friend class Tweens;
    Tween(Tweens* owner, uint64_t id, uint32_t hint) : owner_(owner), id_(id), hint_(hint) {}
    Tweens* owner_ = nullptr;
    uint64_t id_ = 0;
    uint32_t hint_ = 0;
};

class Tweens {
public:
    explicit Tweens(size_t capacity = 1200);

    void Reserve(size_t capacity);

    Tween Move(GameObject& object, glm::vec3 worldTarget, float duration);
    Tween MoveLocal(GameObject& object, glm::vec3 localTarget, float duration);
    Tween MoveAxis(GameObject& object, Axis axis, float worldTarget, float duration);
    Tween MoveLocalAxis(GameObject& object, Axis axis, float localTarget, float duration);
    Tween Rotate(GameObject& object, glm::quat worldTarget, float duration);
    Tween RotateLocal(GameObject& object, glm::quat localTarget, float duration);
    Tween Scale(GameObject& object, glm::vec3 target, float duration);
    /// A plain value from `from` to `to`, handed to `step` every frame; `owner` (may be null) ends it.
    Tween Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> step);
    /// Any value reached through an accessor, owned by `owner`.
    Tween Custom(GameObject& owner, void* target, const TweenAccessor& accessor, glm::vec4 to, float duration);

    /// Ends every tween aimed at or owned by `object`, silently.
    void Cancel(GameObject& object);
    void CancelAll();

    /// Step 7 of the frame.
    void Advance(float dt, long frame);

    size_t liveCount() const { return live_; }
    size_t capacity() const { return records_.capacity(); }

private:
    friend class Tween;

    enum class Kind : uint8_t { Position, LocalPosition, Axis, LocalAxis, Rotation, LocalRotation, Scale, Value, Custom };
    enum class State : uint8_t { Delayed, Running, Dead };

    struct Record {
        // Built in place field by field: a zeroed temporary copied in costs more than the work.
        Record(uint64_t id_, GameObject* object_, glm::vec4 to_, float duration_, long frame, Kind kind_)
            : id(id_), object(object_), target(nullptr), accessor(nullptr), from(0), to(to_), duration(duration_),
              inverseDuration(duration_ > 0 ? 1.0f / duration_ : 0.0f), delay(0), elapsed(0), cycles(0),
              createdFrame(frame), callbacks(kNone), kind(kind_), ease(Ease::Linear), axis(Axis::X),
              state(State::Delayed), fromSet(false), pingPong(false), backwards(false) {}

        uint64_t id;
        GameObject* object;
        void* target;
        const TweenAccessor* accessor;
        glm::vec4 from;
        glm::vec4 to;
        float duration;
        float inverseDuration;
        float delay;
        float elapsed;
        int cycles;  // ping-pong cycles left; negative: for ever
        long createdFrame;
        uint32_t callbacks;  // index into callbacks_, or kNone
        Kind kind;
        Ease ease;
        Axis axis;
        State state;
        bool fromSet;
        bool pingPong;
        bool backwards;
    };
    struct Callbacks {
        std::function<void(float)> step;
        std::function<void()> done;
    };
    static constexpr uint32_t kNone = 0xffffffffu;

    Tween Add(Kind kind, GameObject* object, glm::vec4 to, float duration);
    Record* Find(uint64_t id, uint32_t hint);
    Callbacks& CallbacksOf(Record& record);
    glm::vec4 Read(const Record& record) const;
    void Write(const Record& record, const glm::vec4& value) const;
    void Kill(Record& record);
    void Compact();

    std::vector<Record> records_;  // creation order, so ids ascend
    std::deque<Callbacks> callbacks_;  // stable addresses: a running callback never moves
    std::vector<uint32_t> freeCallbacks_;
    uint64_t nextId_ = 1;
    long frame_ = 0;
    size_t live_ = 0;
    size_t dead_ = 0;
};

}  // namespace wl
