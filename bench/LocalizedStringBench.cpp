// Loading a string table of 5,000 keys from its two files (the common file and
// a language file that translates every key, or every other one), and looking
// texts up in it.
#include "engine/platform/FileUtils.h"
#include "framework/GavoLocalizedString.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kKeyCount = 5000;
constexpr const char* kCommonFile = "strings/strings.xml";
// "ko" translates every key, "ja" every other one.
constexpr const char* kFullLanguage = "ko";
constexpr const char* kHalfLanguage = "ja";

std::string keyOf(int index) {
    return "scene_" + std::to_string(index % 40) + "_label_" + std::to_string(index);
}

// A table in the form the app's tables have: one string element per line,
// values with an escaped line break, an apostrophe and a predefined entity now and then.
void writeTable(const std::filesystem::path& path, const std::string& valuePrefix, int keyStep) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n";
    for (int index = 0; index < kKeyCount; index += keyStep) {
        out << "    <string name=\"" << keyOf(index) << "\">" << valuePrefix << index;
        if (index % 3 == 0) {
            out << R"(\nTap the dinosaur\'s egg)";
        }
        if (index % 7 == 0) {
            out << " &amp; sing along";
        }
        out << "</string>\n";
    }
    out << "</resources>\n";
}

// The table files, written once into a folder of this process.
const std::string& resourceRoot() {
    static const std::string* gs_root = [] {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("dino-bench-strings-" + std::to_string(::getpid()));
        writeTable(root / kCommonFile, "Dinosaur song number ", 1);
        writeTable(root / "strings/strings-ko.xml", "공룡 노래 ", 1);
        writeTable(root / "strings/strings-ja.xml", "恐竜のうた ", 2);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(resourceRoot(), ignored);
        });
        return new std::string(root.string() + "/");
    }();
    return *gs_root;
}

// Argument: how many keys the language file translates.
void BM_LoadTableOfTwoFiles(benchmark::State& state) {
    engine::FileUtils::getInstance().setResourceRoot(resourceRoot());
    const char* language = state.range(0) == kKeyCount ? kFullLanguage : kHalfLanguage;
    for (auto _ : state) {
        auto table = GavoLocalizedString::createFromXml(kCommonFile, language);
        if (table->getCount() != static_cast<std::size_t>(kKeyCount)) {
            state.SkipWithError("the table did not load");
            break;
        }
        benchmark::DoNotOptimize(table.get());
        // Freeing the table is no part of loading it.
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.counters["keys"] = kKeyCount;
}
BENCHMARK(BM_LoadTableOfTwoFiles)
    ->Arg(kKeyCount)
    ->Arg(kKeyCount / 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LookUp(benchmark::State& state) {
    engine::FileUtils::getInstance().setResourceRoot(resourceRoot());
    auto table = GavoLocalizedString::createFromXml(kCommonFile, kFullLanguage);
    std::vector<std::string> keys;
    for (int index = 0; index < kKeyCount; index += 7) {
        keys.push_back(keyOf(index));
    }
    keys.emplace_back("no_such_key");
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table->getString(keys[next]));
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_LookUp);

} // namespace

BENCHMARK_MAIN();
