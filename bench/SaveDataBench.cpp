// The save record's JSON with a lot of 500 junk entries, beside nlohmann's own dump and parse of
// the same document (the floor any reader or writer built on it can reach), in the same run.

#include "core/SaveData.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace wl {
namespace {

SaveData Lot(int cars) {
    SaveData record;
    record.lastLevel = 17;
    for (int i = 0; i < cars; ++i) record.junkCars.push_back({i, i % 3 != 0});
    for (int c = 0; c < SaveData::kColors; ++c) {
        record.pickedColors[static_cast<size_t>(c)] = 100 + c;
        record.destroyedColors[static_cast<size_t>(c)] = 90 + c;
    }
    return record;
}

void BM_SaveDataToJson(benchmark::State& state) {
    const SaveData record = Lot(500);
    for (auto _ : state) benchmark::DoNotOptimize(record.ToJson());
}
BENCHMARK(BM_SaveDataToJson);

void BM_ReferenceJsonDump(benchmark::State& state) {
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(Lot(500).ToJson());
    for (auto _ : state) benchmark::DoNotOptimize(document.dump());
}
BENCHMARK(BM_ReferenceJsonDump);

void BM_SaveDataLoadFromJson(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});
    const std::string text = Lot(500).ToJson();
    for (auto _ : state) {
        SaveData record;
        benchmark::DoNotOptimize(record.LoadFromJson(text));
        benchmark::DoNotOptimize(record.junkCars.data());
    }
}
BENCHMARK(BM_SaveDataLoadFromJson);

void BM_ReferenceJsonParse(benchmark::State& state) {
    const std::string text = Lot(500).ToJson();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}
BENCHMARK(BM_ReferenceJsonParse);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();
