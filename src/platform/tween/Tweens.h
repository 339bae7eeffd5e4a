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
#include <limits>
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
    size_t capacity() const { return hot_.capacity(); }

private:
    friend class Tween;

    enum class Kind : uint8_t { Position, LocalPosition, Axis, LocalAxis, Rotation, LocalRotation, Scale, Value, Custom };
    enum class State : uint8_t { Delayed, Running, Dead };

    // A tween lives in three parallel arrays. The hot record is what every step reads and writes,
    // lane x of its ends included; the other lanes sit beside it for the tweens that use them
    // (positions, rotations, scales, custom values), and the cold record holds what only setting
    // up, delays, counted loops, custom targets and callbacks need. Most tweens at scale move one
    // axis, and their step streams through 32 bytes a tween.
    struct Hot {
        Hot(GameObject* object_, float toX_, float duration_, Kind kind_)
            : object(object_), fromX(0), toX(toX_), elapsed(0), inverseDuration(duration_ > 0 ? 1.0f / duration_ : 0.0f),
              duration(duration_), kind(kind_), ease(Ease::Linear), state(State::Delayed), axis(Axis::X),
              pingPong(false), counted(false), backwards(false), hasCallbacks(false) {}

        GameObject* object;
        float fromX;
        float toX;
        float elapsed;
        float inverseDuration;
        float duration;
        Kind kind;
        Ease ease;
        State state;
        Axis axis : 2;
        bool pingPong : 1;
        bool counted : 1;  // a finite ping-pong: its cycles are counted in the cold record
        bool backwards : 1;
        bool hasCallbacks : 1;
    };
    static_assert(sizeof(Hot) <= 32, "two tweens a cache line");  // 28 bytes where pointers are 4
    struct Lanes {
        float fromY, fromZ, fromW;
        float toY, toZ, toW;
    };
    struct Cold {
        Cold(uint64_t id_, long frame)
            : id(id_), target(nullptr), accessor(nullptr), createdFrame(frame), delay(0), cycles(0), callbacks(kNone), fromSet(false) {}

        uint64_t id;
        void* target;
        const TweenAccessor* accessor;
        long createdFrame;
        float delay;
        int cycles;          // ping-pong cycles left; negative: for ever
        uint32_t callbacks;  // index into callbacks_, or kNone
        bool fromSet;
    };
    struct Callbacks {
        std::function<void(float)> step;
        std::function<void()> done;
    };
    static constexpr uint32_t kNone = 0xffffffffu;
    static constexpr size_t kMissing = ~size_t{0};

    Tween Add(Kind kind, GameObject* object, glm::vec4 to, float duration);
    size_t Find(uint64_t id, uint32_t hint) const;
    Callbacks& CallbacksOf(size_t index);
    static bool OneLane(Kind kind) { return kind == Kind::Axis || kind == Kind::LocalAxis || kind == Kind::Value; }
    glm::vec4 From(size_t index) const;
    glm::vec4 To(size_t index) const;
    void SetFrom(size_t index, glm::vec4 from);
    glm::vec4 Read(size_t index) const;
    void Write(size_t index, const glm::vec4& value) const;
    void Kill(size_t index);
    void Compact();

    std::vector<Hot> hot_;      // creation order, so ids ascend
    std::vector<Lanes> lanes_;  // parallel to hot_
    std::vector<Cold> cold_;    // parallel to hot_
    std::deque<Callbacks> callbacks_;  // stable addresses: a running callback never moves
    std::vector<uint32_t> freeCallbacks_;
    uint64_t nextId_ = 1;
    long frame_ = 0;
    long newestCreated_ = std::numeric_limits<long>::min();  // no record is younger: steps before it skip the check
    size_t live_ = 0;
    size_t dead_ = 0;
};

}  // namespace wl
