// Figures for the content catalogue: reading a list configuration of 48 albums
// (twelve in each of four languages) and 500 configuration entries, and one
// typed configuration look-up with its language variant. Without a host the
// selected locale reads as empty, so the catalogue language is English.
#include "core/DataManager.h"
#include "engine/base/Log.h"
#include "framework/GavoLanguageCode.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

namespace {

constexpr int kAlbumsPerLanguage = 12;
constexpr const char* kLanguages[] = {"ko", "en", "ja", "zh"};
constexpr int kConfigEntries = 500;
// Every fifth entry has a Korean variant beside its plain key.
constexpr int kVariantEvery = 5;

std::string makeListConfiguration() {
    Json::Value list;
    for (const char* language : kLanguages) {
        for (int id = 1; id <= kAlbumsPerLanguage; ++id) {
            Json::Value album;
            album["album_item_id"] = id;
            album["lang"] = language;
            album["data"]["url"] =
                std::string("http://content.example/") + language + "/album" + std::to_string(id) + ".zip";
            album["data"]["size"] = 1000000 + id;
            album["data"]["checksum"] = "0123456789abcdef0123456789abcdef";
            list["album_list"].append(album);
        }
    }
    for (int entry = 0; list["config"].size() < kConfigEntries; ++entry) {
        Json::Value config;
        config["k"] = "Setting_" + std::to_string(entry);
        config["v"] = "value " + std::to_string(entry);
        list["config"].append(config);
        if (entry % kVariantEvery == 0) {
            config["k"] = "setting_" + std::to_string(entry) + "-ko";
            config["v"] = "korean " + std::to_string(entry);
            list["config"].append(config);
        }
    }
    return Json::writeString(Json::StreamWriterBuilder(), list);
}

// The bridge calls fail without a host; their lines would only measure the log.
void quietLog() {
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Error) + 1);
}

void BM_ParseListConfiguration(benchmark::State& state) {
    quietLog();
    const std::string text = makeListConfiguration();
    DataManager* catalogue = DataManager::shareInstance();
    for (auto _ : state) {
        catalogue->parseData(text);
        benchmark::DoNotOptimize(catalogue->getConfigCount());
    }
    state.counters["albums"] = static_cast<double>(catalogue->getAlbumCount());
    state.counters["entries"] = static_cast<double>(catalogue->getConfigCount());
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseListConfiguration)->Unit(benchmark::kMillisecond);

// range(0): 1 asks a key that has the current language's variant, 0 one that has none.
void BM_TypedConfigLookUp(benchmark::State& state) {
    quietLog();
    DataManager* catalogue = DataManager::shareInstance();
    catalogue->parseData(makeListConfiguration());
    GavoLanguageCode::setCurrentLanguageCode("ko");
    const std::string key = state.range(0) == 1 ? "SETTING_250 " : "Setting_251";
    for (auto _ : state) {
        std::string value = catalogue->getConfigDataAsString(key, "default");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_TypedConfigLookUp)->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

void BM_TypedConfigLookUpAsInt(benchmark::State& state) {
    quietLog();
    DataManager* catalogue = DataManager::shareInstance();
    catalogue->parseData(makeListConfiguration());
    GavoLanguageCode::setCurrentLanguageCode("ko");
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalogue->getConfigDataAsInt("setting_100", -1));
    }
}
BENCHMARK(BM_TypedConfigLookUpAsInt)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
