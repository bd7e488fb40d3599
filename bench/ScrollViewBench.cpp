// Figures for the scroll view holding 2,000 sprites: one finger move of a drag
// (the view's own work for a dragging frame: the touch through the
// dispatcher, the move, the clamp and the delegate), and one frame of
// deceleration after a release. No drawing.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ManualClock.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoScrollView.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Size;
using engine::Vec2;

constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kSprites = 2000;
constexpr int kColumns = 10;
constexpr float kSpriteSide = 32.f;
const Size kViewSize(320.f, 480.f);
// Also the height that touch() uses to flip y, so it must match the frame size given to the view.
constexpr float kWindowHeight = 768.f;

class CountingDelegate : public GavoScrollViewDelegate {
public:
    void scrollViewDidScroll(GavoScrollView*) override { ++scrolls; }
    long long scrolls = 0;
};

// The set-up shared by both cases. It replaces the process-wide clock and resets the director and
// GL view, so only one Stage may exist at a time.
struct Stage {
    Stage() {
        engine::Director::getInstance().resetForTests();
        engine::GLView::getInstance().resetForTests();
        engine::GLView::getInstance().setFrameSize(1024.f, kWindowHeight);
        engine::Clock::install(&clock);
        scene = engine::Scene::create();
        // The scene is not handed to the director here, so its enter calls are made by hand, and
        // the destructor makes the matching exit call.
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
        view = GavoScrollView::create(kViewSize, nullptr);
        const int rows = kSprites / kColumns;
        // 2000 sprites in 10 columns make 200 rows, so the content is 200 * 32 = 6400 points tall
        // and 320 wide, exactly the view's width.
        view->setContentSize(Size(kViewSize.width, rows * kSpriteSide));
        for (int i = 0; i < kSprites; ++i) {
            engine::Sprite* sprite = engine::Sprite::create();
            sprite->setContentSize(Size(kSpriteSide, kSpriteSide));
            sprite->setPosition(static_cast<float>(i % kColumns) * kSpriteSide,
                                static_cast<float>(i / kColumns) * kSpriteSide);
            view->addChild(sprite);
        }
        view->setDelegate(&delegate);
        // With 6400 - 480 = 5920 points out of view, 3000 is about half way and leaves room to
        // scroll in both directions.
        view->setContentOffset(Vec2(0.f, -3000.f), false);
        scene->addChild(view);
        // Must come after the view joins the scene: from here on the scene's reference keeps the
        // view alive, while the view member is a plain pointer.
        engine::AutoreleasePool::getInstance().drain();
    }
    ~Stage() {
        scene->onExit();
        // Released here and not left to member destruction, which runs in reverse order and would
        // destroy the delegate before the scene and its view.
        scene = nullptr;
        engine::Director::getInstance().resetForTests();
        // The installed clock is a member of this object, so it is uninstalled before that member
        // goes away.
        engine::Clock::install(nullptr);
    }

    // Sends one phase of a single finger through the dispatcher entry given. The id stays 0, so
    // successive calls belong to the same touch. Points count y from the bottom and the dispatcher
    // is given y from the top: 200 becomes 768 - 200 = 568.
    void touch(void (engine::TouchDispatcher::*entry)(std::size_t, const int*, const float*, const float*),
               const Vec2& point) {
        const int id = 0;
        const float x = point.x;
        const float y = kWindowHeight - point.y;
        (engine::Director::getInstance().getTouchDispatcher()->*entry)(1, &id, &x, &y);
    }

    engine::ManualClock clock;
    engine::RefPtr<engine::Scene> scene;
    GavoScrollView* view = nullptr;
    CountingDelegate delegate;
};

void BM_ScrollViewDragMove(benchmark::State& state) {
    Stage stage;
    stage.touch(&engine::TouchDispatcher::touchesBegan, Vec2(160.f, 200.f));
    // Leaves the finger at 220, so the first timed move, to 200, already changes its position.
    stage.touch(&engine::TouchDispatcher::touchesMoved, Vec2(160.f, 220.f));
    // The finger goes up and down by 20 points, one move per frame.
    bool isUp = false;
    for (auto _ : state) {
        stage.clock.advance(kFrameSeconds);
        stage.touch(&engine::TouchDispatcher::touchesMoved, Vec2(160.f, isUp ? 220.f : 200.f));
        isUp = !isUp;
    }
    stage.touch(&engine::TouchDispatcher::touchesCancelled, Vec2(160.f, 200.f));
    state.counters["sprites"] = kSprites;
    // Counted since the Stage was built, so scrolls reported during set-up are included.
    state.counters["scrolls"] = static_cast<double>(stage.delegate.scrolls);
}
BENCHMARK(BM_ScrollViewDragMove)->Unit(benchmark::kMicrosecond);

void BM_ScrollViewDecelerationFrame(benchmark::State& state) {
    Stage stage;
    long long frames = 0;
    for (auto _ : state) {
        // A fling lasts about a second; a new one starts when it has ended.
        if (frames % 60 == 0) {
            state.PauseTiming();
            // Each fling starts from the same offset, so earlier ones do not carry the content
            // towards an end.
            stage.view->setContentOffset(Vec2(0.f, -3000.f), false);
            stage.touch(&engine::TouchDispatcher::touchesBegan, Vec2(160.f, 100.f));
            stage.clock.advance(0.01);
            // The finger covers 10 points and then 20, each in 0.01 s of manual time, which is
            // 1000 and then 2000 points per second. It lifts with no time passing after the last
            // move.
            stage.touch(&engine::TouchDispatcher::touchesMoved, Vec2(160.f, 110.f));
            stage.clock.advance(0.01);
            stage.touch(&engine::TouchDispatcher::touchesMoved, Vec2(160.f, 130.f));
            stage.touch(&engine::TouchDispatcher::touchesEnded, Vec2(160.f, 130.f));
            state.ResumeTiming();
        }
        // The clock and the tick advance by the same step, so code reading either one sees the
        // same time pass, however long the pass really takes.
        stage.clock.advance(kFrameSeconds);
        engine::Director::getInstance().tick(kFrameSeconds);
        ++frames;
    }
    state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_ScrollViewDecelerationFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
