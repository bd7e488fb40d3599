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

const std::string kFolder = std::string(DINO_SHARED_DIR) + "/testdata/layouts/";
const std::string kLargest = "TestAnimations.ccbi";

std::size_t countNodes(const engine::Node* node) {
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) {
        count += countNodes(child);
    }
    return count;
}

std::vector<unsigned char> readLargest() {
    std::ifstream in(kFolder + kLargest, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_LoadLargestLayout(benchmark::State& state) {
    // The test layouts name pictures that are not in the test data; their
    // warnings are not what is measured.
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Error) + 1);
    engine::FileUtils::getInstance().setResourceRoot(kFolder);
    const std::vector<unsigned char> bytes = readLargest();
    std::size_t nodes = 0;
    for (auto _ : state) {
        engine::RefPtr<engine::LayoutReader> reader(engine::LayoutReader::create());
        engine::RefPtr<engine::Node> root(
            reader->readNodeGraphFromData(bytes, kLargest, nullptr, {1024.f, 768.f}));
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
    for (auto _ : state) {
        auto document = engine::LayoutDecoder::decode(bytes, kLargest);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeLargestLayout)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
