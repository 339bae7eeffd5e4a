// Loading and saving a preferences file of many keys, beside nlohmann's parse of the same text into
// a plain object (the floor) and into an ordered object (a reader built on it grows with the square
// of the keys), in the same run. The game's own file has a few dozen keys; a hostile one holds as
// many as fit under the size bound (32768 of these keys take about 560 KB).

#include "platform/core/Log.h"
#include "platform/prefs/FilePreferences.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace wl {
namespace {

namespace fs = std::filesystem;

std::string ManyKeys(int64_t keys) {
    std::string text = "{";
    for (int64_t i = 0; i < keys; ++i) text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

fs::path Folder() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("wrecklot-bench-prefs-" + std::to_string(::getpid()));
}

void BM_FilePreferencesLoad(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});
    const fs::path folder = Folder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "prefs.json") << ManyKeys(state.range(0));
    for (auto _ : state) {
        FilePreferences prefs(folder);
        benchmark::DoNotOptimize(prefs.GetInt("key1"));
    }
    fs::remove_all(folder);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FilePreferencesLoad)->RangeMultiplier(4)->Range(1 << 10, 1 << 15)->Complexity();

void BM_FilePreferencesSave(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});
    const fs::path folder = Folder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "prefs.json") << ManyKeys(state.range(0));
    FilePreferences prefs(folder);
    int value = 0;
    for (auto _ : state) {
        prefs.SetInt("cash", ++value);
        prefs.Flush();
    }
    fs::remove_all(folder);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FilePreferencesSave)->RangeMultiplier(4)->Range(1 << 10, 1 << 15)->Complexity();

void BM_ReferenceJsonParse(benchmark::State& state) {
    const std::string text = ManyKeys(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReferenceJsonParse)->RangeMultiplier(4)->Range(1 << 10, 1 << 15)->Complexity();

void BM_ReferenceOrderedJsonParse(benchmark::State& state) {
    const std::string text = ManyKeys(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReferenceOrderedJsonParse)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity();

}  // namespace
}  // namespace wl
BENCHMARK_MAIN();
