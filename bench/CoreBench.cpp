// Engine core costs: tweens, component updates, timed sequences. Each benchmark runs beside a
// plain loop doing the same arithmetic, so figures read as ratios on whatever machine runs them.
// "allocs" counts heap allocations per iteration (global operator new is counted here).

#include "platform/core/World.h"
#include "platform/sequence/Scheduler.h"
#include "platform/tween/Tweens.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>


namespace wl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Quiet() { Log::SetSink([](LogLevel, std::string_view) {}); }

// ---- tweens ---------------------------------------------------------------------------------

// Live eased tweens on the local height of top-level objects, advanced one frame.
void BM_TweensAdvance(benchmark::State& state) {
    Quiet();
    const int count = static_cast<int>(state.range(0));
    World world(WorldSettings{.tweenCapacity = static_cast<size_t>(count)});
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(&world.CreateObject("o"));
    for (int i = 0; i < count; ++i) {
        world.tweens().MoveLocalAxis(*objects[i], Axis::Y, 1.75f, 0.05f).SetEase(Ease::OutBack).SetLoopPingPong();
    }
    long frame = 1;
    for (auto _ : state) world.tweens().Advance(kFrame, ++frame);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns/tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweensAdvance)->Arg(1200)->Arg(12000)->Arg(64000);

// The same arithmetic without the facility: progress, the out-back curve, ping-pong, and the
// write into the same objects' transforms.
void BM_TweensPlainLoop(benchmark::State& state) {
    Quiet();
    const int count = static_cast<int>(state.range(0));
    World world;
    struct Plain {
        float from, to, elapsed, duration;
        bool backwards;
        Transform* target;
    };
    std::vector<Plain> items;
    for (int i = 0; i < count; ++i) items.push_back(Plain{0, 1.75f, 0, 0.05f, false, &world.CreateObject("o").transform()});
    for (auto _ : state) {
        for (Plain& p : items) {
            p.elapsed += kFrame;
            float t = p.elapsed / p.duration;
            if (t >= 1) {
                p.backwards = !p.backwards;
                p.elapsed -= p.duration;
                t = p.elapsed / p.duration;
            }
            const float e = Evaluate(Ease::OutBack, p.backwards ? 1 - t : t);
            glm::vec3 position = p.target->localPosition();
            position.y = p.from + (p.to - p.from) * e;
            p.target->SetLocalPosition(position);
        }
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns/tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweensPlainLoop)->Arg(1200)->Arg(12000)->Arg(64000);

// Making a tween with an ease and a completion, in a warmed-up facility (the dead ones are
// compacted away as the benchmark goes).
void BM_TweenCreate(benchmark::State& state) {
    Quiet();
    World world(WorldSettings{.tweenCapacity = 4096});
    GameObject& object = world.CreateObject("o");
    int completions = 0;
    long frame = 1;
    const long before = bench::allocations.load();
    long batches = 0;
    for (auto _ : state) {
        world.tweens().Scale(object, glm::vec3(2), 0.3f).SetEase(Ease::OutBack).OnComplete([&completions] { ++completions; });
        if (world.tweens().liveCount() == 1024) {
            state.PauseTiming();
            world.tweens().Cancel(object);
            world.tweens().Advance(kFrame, ++frame);
            ++batches;
            state.ResumeTiming();
        }
    }
    state.counters["allocs"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_TweenCreate);

// The plain equivalent: appending a record with a callback to a reserved vector.
void BM_TweenCreatePlainLoop(benchmark::State& state) {
    struct Plain {
        GameObject* object;
        glm::vec4 to;
        float duration;
        int ease;
        std::function<void()> done;
    };
    std::vector<Plain> records;
    records.reserve(4096);
    int completions = 0;
    for (auto _ : state) {
        records.push_back({nullptr, glm::vec4(2), 0.3f, 1, [&completions] { ++completions; }});
        if (records.size() == 1024) {
            state.PauseTiming();
            records.clear();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_TweenCreatePlainLoop);

// ---- components -----------------------------------------------------------------------------

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 50.0f * kFrame; }
};

// 10 000 components' Update in one frame (mixed in with as many components that have none).
void BM_ComponentUpdates(benchmark::State& state) {
    Quiet();
    World world;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 10000; ++i) {
        GameObject& object = world.CreateObject("o");
        spinners.push_back(&object.AddComponent<Spinner>());
        struct Still : Component {};
        object.AddComponent<Still>();
    }
    world.Tick(kFrame);
    world.Tick(kFrame);
    for (auto _ : state) world.Tick(kFrame);
    state.counters["ns/update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(spinners.front()->angle);
}
BENCHMARK(BM_ComponentUpdates);

// The game's shape: most of a scene's components wait (disabled, idle, on inactive panels) and
// one in `range(0)` runs: the step should cost what runs, not the length of the list.
void BM_ComponentUpdatesFewRunning(benchmark::State& state) {
    Quiet();
    World world;
    const int every = static_cast<int>(state.range(0));
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 10000; ++i) {
        GameObject& object = world.CreateObject("o");
        spinners.push_back(&object.AddComponent<Spinner>());
        if (i % every != 0) spinners.back()->SetEnabled(false);
    }
    world.Tick(kFrame);
    world.Tick(kFrame);
    for (auto _ : state) world.Tick(kFrame);
    state.counters["ns/runner"] = benchmark::Counter(static_cast<double>(state.iterations()) * (10000 / every),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(spinners.front()->angle);
}
BENCHMARK(BM_ComponentUpdatesFewRunning)->Arg(1)->Arg(50)->Arg(500);

// The same work through a plain loop of virtual calls over an array.
void BM_ComponentUpdatesPlainLoop(benchmark::State& state) {
    struct Base {
        virtual ~Base() = default;
        virtual void Update() = 0;
    };
    struct Plain : Base {
        float angle = 0;
        void Update() override { angle += 50.0f * kFrame; }
    };
    std::vector<std::unique_ptr<Base>> items;
    for (int i = 0; i < 10000; ++i) items.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (auto& item : items) item->Update();
        benchmark::ClobberMemory();
    }
    state.counters["ns/update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentUpdatesPlainLoop);

// ---- sequences ------------------------------------------------------------------------------

class Waiter : public Component {
public:
    long resumes = 0;
    Sequence Loop(float period) {
        for (;;) {
            co_await Wait(period);
            ++resumes;
        }
    }
};

// 10 000 waiting sequences; 1 000 of them come due every frame (period 10 frames).
void BM_SequencesResume(benchmark::State& state) {
    Quiet();
    World world;
    world.scheduler().Reserve(10000);
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 10; ++i) {
        // Stagger: group i starts at frame i so each frame resumes one group of 1 000.
        for (int j = 0; j < 1000; ++j) {
            Waiter& w = world.CreateObject("w").AddComponent<Waiter>();
            w.StartSequence(w.Loop(10 * kFrame - 1e-4f));
            waiters.push_back(&w);
        }
        world.Tick(kFrame);
    }
    for (int i = 0; i < 30; ++i) world.Tick(kFrame);  // warm up
    Time& time = world.time();
    long resumedBefore = 0;
    for (Waiter* w : waiters) resumedBefore += w->resumes;
    const long before = bench::allocations.load();
    for (auto _ : state) {
        time.BeginFrame(kFrame);
        world.scheduler().ResumeDue();
    }
    long resumed = -resumedBefore;
    for (Waiter* w : waiters) resumed += w->resumes;
    state.counters["resumed/frame"] = static_cast<double>(resumed) / static_cast<double>(state.iterations());
    state.counters["ns/resume"] = benchmark::Counter(static_cast<double>(resumed), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SequencesResume);

// The plain equivalent: a countdown per item, 1 000 of 10 000 firing each frame, a call each.
void BM_SequencesPlainLoop(benchmark::State& state) {
    struct Plain {
        int framesLeft;
        long resumes;
    };
    std::vector<Plain> items(10000);
    for (size_t i = 0; i < items.size(); ++i) items[i] = {static_cast<int>(i / 1000) + 1, 0};
    std::function<void(Plain&)> resume = [](Plain& p) { ++p.resumes; };
    long resumed = 0;
    for (auto _ : state) {
        for (Plain& p : items) {
            if (--p.framesLeft == 0) {
                p.framesLeft = 10;
                resume(p);
                ++resumed;
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["ns/resume"] = benchmark::Counter(static_cast<double>(resumed), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequencesPlainLoop);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
