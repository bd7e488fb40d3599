// Figures for the table view: one frame of continuous scrolling through long
// lists (the table's own work and the engine's frame, no drawing), with the
// number of cells alive and made to show that memory follows the view and not
// the length of the list (cells of one height keep no per-cell data at all);
// and the cost of a reload, which reads every size.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/nodes/Scene.h"
#include "framework/GavoTableView.h"
#include "framework/GavoTableViewCell.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Size;
using engine::Vec2;

constexpr float kFrameSeconds = 1.f / 60.f;
constexpr float kCellHeight = 48.f;
const Size kViewSize(320.f, 480.f);
// About a screen a second: a steady finger-driven scroll.
constexpr float kScrollPerFrame = 7.3f;

int g_cellsAlive = 0;
int g_cellsMade = 0;

class BenchCell : public GavoTableViewCell {
public:
    static BenchCell* create() {
        auto* cell = new BenchCell();
        cell->init();
        cell->autorelease();
        return cell;
    }
    ~BenchCell() override { --g_cellsAlive; }

protected:
    BenchCell() {
        ++g_cellsAlive;
        ++g_cellsMade;
    }
};

class BenchSource : public GavoTableViewDataSource {
public:
    BenchSource(unsigned int count, bool isMixed) : m_count(count), m_isMixed(isMixed) {}
    // Mixed lists alternate three heights, so every start is kept and found by search.
    Size sizeForCellAtIndex(GavoTableView* table, unsigned int idx) override {
        if (!m_isMixed) {
            return defaultCellSize(table);
        }
        return Size(kViewSize.width, kCellHeight * (0.5f + 0.5f * static_cast<float>(idx % 3)));
    }
    Size defaultCellSize(GavoTableView*) override { return Size(kViewSize.width, kCellHeight); }
    GavoTableViewCell* makeCellAtIndex(GavoTableView* table, unsigned int) override {
        GavoTableViewCell* cell = table->dequeueCell();
        return cell != nullptr ? cell : BenchCell::create();
    }
    unsigned int numberOfCells(GavoTableView*) override { return m_count; }

private:
    unsigned int m_count;
    bool m_isMixed;
};

struct Stage {
    Stage() {
        engine::Director::getInstance().resetForTests();
        engine::GLView::getInstance().resetForTests();
        engine::GLView::getInstance().setFrameSize(1024.f, 768.f);
        scene = engine::Scene::create();
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
    }
    ~Stage() {
        scene->onExit();
        scene = nullptr;
        engine::Director::getInstance().resetForTests();
    }
    engine::RefPtr<engine::Scene> scene;
};

void BM_TableScrollFrame(benchmark::State& state) {
    Stage stage;
    g_cellsAlive = 0;
    g_cellsMade = 0;
    BenchSource source(static_cast<unsigned int>(state.range(0)), state.range(1) != 0);
    GavoTableView* table = GavoTableView::create(&source, kViewSize);
    table->setVerticalFillOrder(GavoTableView::kFillTopDown);
    stage.scene->addChild(table);
    table->reloadData();
    const float top = table->getContentOffset().y;
    const float bottom = table->maxContainerOffset().y;
    float y = top;
    for (auto _ : state) {
        y += kScrollPerFrame;
        if (y > bottom) {
            y = top;
        }
        table->setContentOffset(Vec2(0.f, y), false);
        engine::Director::getInstance().tick(kFrameSeconds);
    }
    state.counters["cells_alive"] = g_cellsAlive;
    state.counters["cells_made"] = g_cellsMade;
    state.counters["cells_in_list"] = static_cast<double>(state.range(0));
}
// Arguments: cells in the list, and 1 for cells of mixed heights.
BENCHMARK(BM_TableScrollFrame)
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_TableReload(benchmark::State& state) {
    Stage stage;
    BenchSource source(static_cast<unsigned int>(state.range(0)), false);
    GavoTableView* table = GavoTableView::create(&source, kViewSize);
    stage.scene->addChild(table);
    for (auto _ : state) {
        table->reloadData();
    }
    engine::AutoreleasePool::getInstance().drain();
}
BENCHMARK(BM_TableReload)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
