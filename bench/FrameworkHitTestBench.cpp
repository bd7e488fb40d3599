// The scene's hit test for one touch in a scene of 1,000 touchable nodes at
// mixed depths (groups nested three deep, some inside clip layers, some
// rotated), at points spread over the window; and the same touches sent
// through the touch dispatcher as a press and release.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Node.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoScene.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kGroups = 40;
constexpr int kButtonsPerGroup = 25; // 40 x 25 = 1,000 touchables
constexpr float kWidth = 1024.f;
constexpr float kHeight = 768.f;
constexpr int kTouchPoints = 256;

// Counts the clicks that reach the scene, which lets the tap case show that its touches really
// arrive at buttons.
class HitScene : public GavoScene {
public:
    static HitScene* create() {
        auto* scene = new HitScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onClickEvent(engine::Node*, GavoCommand*, engine::Touch*) override { ++clicks; }
    long clicks = 0;
};

engine::Node* makeNode(float x, float y, float width, float height) {
    engine::Node* node = engine::Node::create();
    node->setPosition(x, y);
    node->setContentSize(engine::Size(width, height));
    return node;
}

// Every fourth group sits in a clip layer smaller than the group; every third
// is turned a little; the buttons of a group are spread over three levels.
HitScene* buildScene() {
    // The fixed seed gives the same scene on every run with the same standard library, so results
    // stay comparable. Taking 160 off the range keeps an unrotated group of 160 x 160 inside the
    // window.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0.f, kWidth - 160.f);
    std::uniform_real_distribution<float> y(0.f, kHeight - 160.f);
    HitScene* scene = HitScene::create();
    int touchables = 0;
    for (int group = 0; group < kGroups; ++group) {
        engine::Node* parent = scene;
        const float gx = x(random);
        const float gy = y(random);
        if (group % 4 == 0) {
            GavoClipLayer* clip = GavoClipLayer::create();
            // With the anchor at zero and respected, (gx, gy) is the lower left corner of the clip
            // layer, the same corner an unclipped group would use.
            clip->ignoreAnchorPointForPosition(false);
            clip->setAnchorPoint(engine::Vec2());
            clip->setContentSize(engine::Size(100.f, 100.f));
            clip->setPosition(gx, gy);
            scene->addChild(clip);
            parent = clip;
        }
        // Inside a clip layer the group sits at the origin, since the layer already carries the
        // position; adding it again would shift the group out of the clipped area.
        engine::Node* groupNode =
            makeNode(parent == scene ? gx : 0.f, parent == scene ? gy : 0.f, 160.f, 160.f);
        if (group % 3 == 0) {
            groupNode->setRotation(12.f);
        }
        parent->addChild(groupNode);
        engine::Node* level = groupNode;
        for (int i = 0; i < kButtonsPerGroup; ++i) {
            engine::Node* button =
                makeNode(static_cast<float>((i * 13) % 120), static_cast<float>((i * 29) % 120), 30.f, 30.f);
            scene->registerClickEvent(button, "b");
            ++touchables;
            // A third of the buttons hold the next level.
            level->addChild(button);
            // Buttons 0 to 7 lie in the group, 8 to 15 in button 7, 16 to 23 in button 15 and the
            // last one in button 23. The hit test thus has to go through chains of parents, each
            // with its own offset.
            if (i % 8 == 7) {
                level = button;
            }
        }
    }
    (void)touchables;
    return scene;
}

// Uses its own seed, so the points do not follow the group positions. Both cases call this and
// therefore touch the same places.
std::vector<engine::Vec2> touchPoints() {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0.f, kWidth);
    std::uniform_real_distribution<float> y(0.f, kHeight);
    std::vector<engine::Vec2> points;
    for (int i = 0; i < kTouchPoints; ++i) {
        points.emplace_back(x(random), y(random));
    }
    return points;
}

// Sets up and takes down the running scene for one case. The view gets its size before the
// director gets the view, and the tick of zero length lets the director show the scene before any
// touch. The destructor resets the director while the scene member is still held, as members go
// only after the destructor body.
struct Stage {
    Stage() {
        engine::Director::getInstance().resetForTests();
        engine::GLView::getInstance().setFrameSize(kWidth, kHeight);
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        scene = buildScene();
        engine::Director::getInstance().runWithScene(scene.get());
        engine::Director::getInstance().tick(0.f);
    }
    ~Stage() { engine::Director::getInstance().resetForTests(); }
    engine::RefPtr<HitScene> scene;
};

void BM_HitTestOneTouch(benchmark::State& state) {
    Stage stage;
    const std::vector<engine::Vec2> points = touchPoints();
    std::vector<engine::RefPtr<engine::Touch>> touches;
    for (const engine::Vec2& point : points) {
        engine::RefPtr<engine::Touch> touch(engine::Touch::create());
        // The first position is in view coordinates with y pointing down, the second in world
        // coordinates with y pointing up: a world y of 100 is 668 in the view.
        touch->begin(0, engine::Vec2(point.x, kHeight - point.y), point);
        touches.push_back(touch);
    }
    std::size_t next = 0;
    long hits = 0;
    for (auto _ : state) {
        hits += stage.scene->findTouchableTopObject(touches[next].get()) != nullptr ? 1 : 0;
        // Cycles through the 256 prepared touches, so no touch is created inside the timed loop.
        // The list must not be empty, or the remainder would divide by zero.
        next = (next + 1) % touches.size();
    }
    // The share of hits, from 0 to 1. A value near 0 would mean that the loop mostly times misses.
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_TapThroughTheDispatcher(benchmark::State& state) {
    Stage stage;
    const std::vector<engine::Vec2> points = touchPoints();
    engine::TouchDispatcher& dispatcher = *engine::Director::getInstance().getTouchDispatcher();
    std::size_t next = 0;
    const int id = 1;
    for (auto _ : state) {
        const float x = points[next].x;
        // The dispatcher takes view coordinates, so the world y is flipped here just as for the
        // touches above.
        const float viewY = kHeight - points[next].y;
        dispatcher.touchesBegan(1, &id, &x, &viewY);
        // The release has the same id and position as the press, making each pass a complete tap.
        // The id is free again for the next one.
        dispatcher.touchesEnded(1, &id, &x, &viewY);
        next = (next + 1) % points.size();
    }
    // This is the total over the run and not a figure per tap, so it grows with the number of
    // iterations.
    state.counters["clicks"] = static_cast<double>(stage.scene->clicks);
}

BENCHMARK(BM_HitTestOneTouch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapThroughTheDispatcher)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
