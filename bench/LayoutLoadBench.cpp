// Load time of the largest test layout (with the layouts it embeds), reported
// as nodes per millisecond; and the decoding of its bytes alone.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutDecoder.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Node.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The designer's largest published test layout where the team's test data is
// there; otherwise the largest of the engine's own fixtures.
struct LayoutChoice {
    std::string folder;
    std::string file;
};

const LayoutChoice& largest() {
    static const LayoutChoice gs_choice = [] {
        const std::string published = std::string(DINO_SHARED_DIR) + "/testdata/layouts/";
        if (std::ifstream(published + "TestAnimations.ccbi").good()) {
            return LayoutChoice{published, "TestAnimations.ccbi"};
        }
        return LayoutChoice{std::string(DINO_ENGINE_LAYOUT_DIR) + "/", "stage.ccbi"};
    }();
    return gs_choice;
}

std::size_t countNodes(const engine::Node* node) {
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) {
        count += countNodes(child);
    }
    return count;
}

std::vector<unsigned char> readLargest() {
    std::ifstream in(largest().folder + largest().file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_LoadLargestLayout(benchmark::State& state) {
    // The test layouts name pictures that are not in the test data; their
    // warnings are not what is measured.
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Error) + 1);
    engine::FileUtils::getInstance().setResourceRoot(largest().folder);
    const std::vector<unsigned char> bytes = readLargest();
    state.SetLabel(largest().file);
    std::size_t nodes = 0;
    for (auto _ : state) {
        engine::RefPtr<engine::LayoutReader> reader(engine::LayoutReader::create());
        engine::RefPtr<engine::Node> root(
            reader->readNodeGraphFromData(bytes, largest().file, nullptr, {1024.f, 768.f}));
        if (root == nullptr) {
            state.SkipWithError("the layout did not load");
            break;
        }
        nodes += countNodes(root.get());
        root->cleanup();
        root = nullptr;
        reader = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }
    state.counters["nodes_per_ms"] =
        benchmark::Counter(static_cast<double>(nodes) / 1000.0, benchmark::Counter::kIsRate);
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Verbose));
}
BENCHMARK(BM_LoadLargestLayout)->Unit(benchmark::kMicrosecond);

void BM_DecodeLargestLayout(benchmark::State& state) {
    const std::vector<unsigned char> bytes = readLargest();
    if (bytes.empty()) {
        state.SkipWithError("no layout to decode");
        return;
    }
    state.SetLabel(largest().file);
    for (auto _ : state) {
        auto document = engine::LayoutDecoder::decode(bytes, largest().file);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeLargestLayout)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
