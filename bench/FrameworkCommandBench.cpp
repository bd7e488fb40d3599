// Reading a layout of 1,000 nodes whose member names are command texts
// ("@onClick(bN)", each making its node a button), against the same layout
// with no member names read without an owner: the difference is what parsing
// and running the commands costs.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutEncoder.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Node.h"
#include "framework/GavoCommandSet.h"
#include "framework/GavoNodeLoaders.h"
#include "framework/GavoScene.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kCommandCount = 1000;
constexpr std::uint32_t kOwnerTarget = 2;

engine::LayoutProperty sizeProperty(float width, float height) {
    engine::LayoutProperty property;
    property.type = engine::LayoutPropertyType::Size;
    property.name = "contentSize";
    property.value.floats[0] = width;
    property.value.floats[1] = height;
    return property;
}

// The choice also decides the owner: None is read without one, the other two with an OwnerScene.
// Plain stands between them, so delivering names and running commands can be told apart.
enum class Names { None, Plain, Commands };

// Builds the document in memory and encodes it, so no layout file is needed. An empty result means
// that encoding failed, and readLayout skips the case on it.
std::vector<unsigned char> layoutBytes(Names names) {
    engine::LayoutDocument document;
    document.root.className = "CCNode";
    document.root.properties.push_back(sizeProperty(1024.f, 768.f));
    for (int i = 0; i < kCommandCount; ++i) {
        engine::LayoutNode node;
        node.className = "CCNode";
        node.properties.push_back(sizeProperty(20.f, 20.f));
        if (names != Names::None) {
            node.memberType = kOwnerTarget;
            // For i = 7 this gives "@onClick(b7)" or "btn7". Every name is unique within the
            // layout.
            node.memberName = (names == Names::Commands ? "@onClick(b" : "btn") + std::to_string(i) +
                              (names == Names::Commands ? ")" : "");
        }
        document.root.children.push_back(std::move(node));
    }
    auto bytes = engine::LayoutEncoder::encode(document, "commands.ccbi");
    return bytes ? *bytes : std::vector<unsigned char>();
}

// A scene that is only an owner for the reader.
class OwnerScene : public GavoScene {
public:
    // The returned scene belongs to the autorelease pool, so a caller that drains the pool has to
    // hold its own reference first.
    static OwnerScene* create() {
        auto* scene = new OwnerScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
};

void readLayout(benchmark::State& state, Names names) {
    // The loaders must be registered before the first read, as the reader looks up node classes
    // such as "CCNode" through them.
    GavoNodeLoaders::registerWithSharedLibrary();
    const bool withOwner = names != Names::None;
    const std::vector<unsigned char> bytes = layoutBytes(names);
    if (bytes.empty()) {
        state.SkipWithError("the layout could not be encoded");
        return;
    }
    // One owner serves all iterations and is held here because the pool is drained in each of
    // them. What it keeps from one read is still there during the next.
    engine::RefPtr<OwnerScene> owner(OwnerScene::create());
    for (auto _ : state) {
        engine::RefPtr<engine::LayoutReader> reader(engine::LayoutReader::create());
        engine::RefPtr<engine::Node> root(reader->readNodeGraphFromData(
            bytes, "commands.ccbi", withOwner ? owner.get() : nullptr, {1024.f, 768.f}));
        if (root == nullptr) {
            state.SkipWithError("the layout did not load");
            break;
        }
        benchmark::DoNotOptimize(root->getChildrenCount());
        // Both references are dropped before the drain, so the teardown of the tree belongs to the
        // measured time. Without the drain, pooled objects of every iteration would pile up and
        // the later ones would run with ever more memory in use.
        root = nullptr;
        reader = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }
    state.counters["commands"] = names == Names::Commands ? kCommandCount : 0;
}

void BM_PlainLayout(benchmark::State& state) {
    readLayout(state, Names::None);
}

// Member names that are no command texts: the reader's delivery and the
// scene's quick refusal.
void BM_LayoutWithPlainMemberNames(benchmark::State& state) {
    readLayout(state, Names::Plain);
}

// Subtract the plain member names case to get the cost of the commands themselves; subtracting
// BM_PlainLayout also includes delivering the names to the owner.
void BM_LayoutWithCommands(benchmark::State& state) {
    readLayout(state, Names::Commands);
}

// Parsing the 1,000 command texts alone.
void BM_ParseCommandTexts(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int i = 0; i < kCommandCount; ++i) {
        // The texts are built before timing and must keep the format used in layoutBytes, or this
        // case no longer parses what the layout case parses.
        texts.push_back("@onClick(b" + std::to_string(i) + ")");
    }
    engine::RefPtr<engine::Node> node(engine::Node::create());
    for (auto _ : state) {
        for (const std::string& text : texts) {
            // All texts share one node and no layout is read, so parsing and creating the command
            // sets is what remains. The drain after each round of 1,000 is timed as well.
            benchmark::DoNotOptimize(GavoCommandSet::createFromGavoCommandText(text, nullptr, node.get()));
        }
        engine::AutoreleasePool::getInstance().drain();
    }
}

BENCHMARK(BM_PlainLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutWithPlainMemberNames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutWithCommands)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseCommandTexts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
