// The event bus raise (handlers given as a member pointer, or with the method fixed at compile
// time), beside boost::signals2 and a plain loop over std::function calling the same
// handlers, so figures read as ratios on whatever machine runs them. "ns/handler" is the time of
// one raise divided by its handlers; "allocs" counts heap allocations per raise (global operator
// new is counted here).

#include "core/Event.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <boost/signals2/signal.hpp>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>


namespace wl {
namespace {

// A subscriber with the shape of a game component's handler: a member function that touches state.
struct Receiver : Object {
    int calls = 0;
    void OnCashChanged() { ++calls; }
};

std::vector<std::unique_ptr<Receiver>> Receivers(int count) {
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (int i = 0; i < count; ++i) receivers.push_back(std::make_unique<Receiver>());
    return receivers;
}

void Report(benchmark::State& state, int handlers, long allocs) {
    state.counters["ns/handler"] = benchmark::Counter(static_cast<double>(state.iterations()) * handlers,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

void BM_EventRaise(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto receivers = Receivers(count);
    Event<> event;
    for (auto& r : receivers) event.Subscribe(r.get(), &Receiver::OnCashChanged);
    const long before = bench::allocations.load();
    for (auto _ : state) event.Raise();
    Report(state, count, bench::allocations.load() - before);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(8)->Arg(64);

// The same handlers subscribed with the method fixed at compile time.
void BM_EventRaiseFixed(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto receivers = Receivers(count);
    Event<> event;
    for (auto& r : receivers) event.Subscribe<&Receiver::OnCashChanged>(r.get());
    const long before = bench::allocations.load();
    for (auto _ : state) event.Raise();
    Report(state, count, bench::allocations.load() - before);
}
BENCHMARK(BM_EventRaiseFixed)->Arg(1)->Arg(8)->Arg(64);

void BM_Signals2Raise(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto receivers = Receivers(count);
    boost::signals2::signal<void()> signal;
    for (auto& r : receivers) signal.connect([target = r.get()] { target->OnCashChanged(); });
    const long before = bench::allocations.load();
    for (auto _ : state) signal();
    Report(state, count, bench::allocations.load() - before);
}
BENCHMARK(BM_Signals2Raise)->Arg(1)->Arg(8)->Arg(64);

void BM_FunctionLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto receivers = Receivers(count);
    std::vector<std::function<void()>> handlers;
    for (auto& r : receivers) handlers.emplace_back([target = r.get()] { target->OnCashChanged(); });
    benchmark::DoNotOptimize(handlers.data());
    const long before = bench::allocations.load();
    for (auto _ : state) {
        for (const auto& handler : handlers) handler();
        benchmark::ClobberMemory();
    }
    Report(state, count, bench::allocations.load() - before);
}
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(8)->Arg(64);

// A raise while a handler subscribes and unsubscribes another: the copy-on-write path.
void BM_EventRaiseWithChurn(benchmark::State& state) {
    struct Churner : Object {
        Event<>* event = nullptr;
        Receiver* other = nullptr;
        void OnCashChanged() {
            event->Subscribe(other, &Receiver::OnCashChanged);
            event->Unsubscribe(other, &Receiver::OnCashChanged);
        }
    };
    auto receivers = Receivers(8);
    Event<> event;
    Churner churner;
    churner.event = &event;
    churner.other = receivers[0].get();
    event.Subscribe(&churner, &Churner::OnCashChanged);
    for (auto& r : receivers) event.Subscribe(r.get(), &Receiver::OnCashChanged);
    const long before = bench::allocations.load();
    for (auto _ : state) event.Raise();
    Report(state, 9, bench::allocations.load() - before);
}
BENCHMARK(BM_EventRaiseWithChurn);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
