// Figures for the scene graph's per-frame work: visiting a tree (transforms
// only, no GL), converting points to node space, re-sorting children and a
// scheduler frame with many timers.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Node.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Node;
using engine::RefPtr;

// `breadth` children per node, `depth` levels below the root, every node
// moved, turned and scaled a little so no transform is trivial.
RefPtr<Node> makeTree(int breadth, int depth) {
    RefPtr<Node> root = Node::create();
    // Holds the nodes of the level just built. The pointers are raw because each child is owned by
    // its parent, and root holds the whole tree.
    std::vector<Node*> level{root.get()};
    for (int d = 0; d < depth; ++d) {
        std::vector<Node*> next;
        for (Node* parent : level) {
            for (int i = 0; i < breadth; ++i) {
                Node* child = Node::create();
                child->setPosition(static_cast<float>(i * 3), static_cast<float>(d * 2));
                child->setRotation(static_cast<float>(i * 7 % 90));
                child->setScale(0.9f + 0.01f * static_cast<float>(i));
                child->setContentSize({20.f, 20.f});
                child->setAnchorPoint({0.5f, 0.5f});
                // The z orders cycle through -1, 0, 1, so a breadth of 4 gives -1, 0, 1, -1 and
                // siblings are not added in z order.
                parent->addChild(child, i % 3 - 1);
                next.push_back(child);
            }
        }
        level.swap(next);
    }
    // Drops the pool's references from construction before any timing starts. The nodes survive
    // because root is held by a RefPtr and the rest by their parents.
    engine::AutoreleasePool::getInstance().drain();
    return root;
}

void BM_VisitTree(benchmark::State& state) {
    RefPtr<Node> root = makeTree(static_cast<int>(state.range(0)), 3);
    for (auto _ : state) {
        root->visit();
        benchmark::ClobberMemory();
    }
    const auto breadth = state.range(0);
    // The sum has one term per level and matches the depth of 3 passed to makeTree, so the two
    // must change together. Breadth 4 gives 1 + 4 + 16 + 64 = 85 nodes, breadth 12 gives 1885.
    state.counters["nodes"] = static_cast<double>(1 + breadth + breadth * breadth + breadth * breadth * breadth);
}
BENCHMARK(BM_VisitTree)->Arg(4)->Arg(8)->Arg(12);

void BM_ConvertToNodeSpaceOfADeepLeaf(benchmark::State& state) {
    // A breadth of 1 turns the tree into a chain, so the argument is the number of ancestors above
    // the leaf.
    RefPtr<Node> root = makeTree(1, static_cast<int>(state.range(0)));
    Node* leaf = root.get();
    while (!leaf->getChildren().empty()) {
        leaf = leaf->getChildren().front();
    }
    engine::Vec2 point(100.f, 100.f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf->convertToNodeSpace(point));
    }
}
BENCHMARK(BM_ConvertToNodeSpaceOfADeepLeaf)->Arg(4)->Arg(16);

void BM_ReorderChildInAWideParent(benchmark::State& state) {
    RefPtr<Node> parent = Node::create();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        parent->addChild(Node::create(), i % 10);
    }
    engine::AutoreleasePool::getInstance().drain();
    int z = 0;
    for (auto _ : state) {
        // The front child is fetched anew on each pass, so whichever child is first at that moment
        // gets the next z order from 0 to 9.
        parent->reorderChild(parent->getChildren().front(), z++ % 10);
    }
}
BENCHMARK(BM_ReorderChildInAWideParent)->Arg(16)->Arg(256);

void BM_SchedulerFrameWithManyTimers(benchmark::State& state) {
    engine::Director::getInstance().resetForTests();
    RefPtr<engine::Scheduler> scheduler = engine::Scheduler::create();
    // Keeps the targets alive after the pool is drained, since the scheduler is given raw pointers
    // to them.
    std::vector<RefPtr<Node>> targets;
    int fired = 0;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        targets.emplace_back(Node::create());
        // The interval equals the step passed to update below. The callback refers to the local
        // counter, so the timers are removed before this function returns.
        scheduler->schedule([&fired](float) { ++fired; }, targets.back().get(), "tick", 1.f / 60.f, false);
    }
    engine::AutoreleasePool::getInstance().drain();
    for (auto _ : state) {
        scheduler->update(1.f / 60.f);
    }
    benchmark::DoNotOptimize(fired);
    scheduler->unscheduleAll();
    engine::AutoreleasePool::getInstance().drain();
}
BENCHMARK(BM_SchedulerFrameWithManyTimers)->Arg(16)->Arg(512);

} // namespace

BENCHMARK_MAIN();
