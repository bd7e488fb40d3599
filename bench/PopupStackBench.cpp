// Figures for the pop-up stack: showing a pop-up over a running scene with 500
// touchables and closing it again. Two kinds of scene: a scripted scene whose
// 500 buttons are nodes its own hit test takes (showing switches off the scene
// alone), and a scene of 500 input layers, each registered with the touch
// dispatcher (showing switches every one off and closing switches it back on).
#include "core/LocalUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "framework/GavoScene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr float kButtonSize = 40.f;
constexpr int kButtonsPerRow = 25;
// A tenth of the touchables sit one level deeper, in a group.
constexpr int kNestedEvery = 10;

class ButtonScene : public GavoScene {
public:
    static ButtonScene* create(int buttons) {
        auto* scene = new ButtonScene();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        engine::Node* group = engine::Node::create();
        scene->addChild(group);
        for (int i = 0; i < buttons; ++i) {
            engine::Node* button = engine::Node::create();
            button->setContentSize(engine::Size(kButtonSize, kButtonSize));
            button->setPosition(static_cast<float>(i % kButtonsPerRow) * kButtonSize,
                                static_cast<float>(i / kButtonsPerRow) * kButtonSize);
            (i % kNestedEvery == 0 ? group : static_cast<engine::Node*>(scene))->addChild(button);
            scene->registerClickEvent(button, "button" + std::to_string(i));
        }
        return scene;
    }

private:
    ButtonScene() = default;
};

engine::Scene* makeLayerScene(int layers) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* group = engine::Node::create();
    scene->addChild(group);
    for (int i = 0; i < layers; ++i) {
        engine::Layer* layer = engine::Layer::create();
        layer->setTouchMode(engine::Layer::TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        (i % kNestedEvery == 0 ? group : static_cast<engine::Node*>(scene))->addChild(layer);
    }
    return scene;
}

template <typename MakeScene> void runShowAndHide(benchmark::State& state, MakeScene makeScene) {
    // Bridge and framework lines would only measure the log.
    engine::Log::setMinimumPriority(static_cast<int>(engine::LogPriority::Error) + 1);
    engine::Director& director = engine::Director::getInstance();
    director.resetForTests();
    engine::Scene* scene = makeScene(static_cast<int>(state.range(0)));
    director.runWithScene(scene);
    director.tick(0.f);
    for (auto _ : state) {
        engine::Node* content = engine::Node::create();
        content->setContentSize(engine::Size(400.f, 300.f));
        LocalUtil::showPopup(scene, content, true);
        const bool isClosed = LocalUtil::hidePopup();
        benchmark::DoNotOptimize(isClosed);
        state.PauseTiming();
        // What the showing made goes back with the pool, as after a frame.
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
    state.counters["touchables"] = static_cast<double>(state.range(0));
    director.resetForTests();
}

void BM_ShowAndHidePopupOverButtons(benchmark::State& state) {
    runShowAndHide(state, [](int buttons) { return ButtonScene::create(buttons); });
}
BENCHMARK(BM_ShowAndHidePopupOverButtons)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_ShowAndHidePopupOverInputLayers(benchmark::State& state) {
    runShowAndHide(state, makeLayerScene);
}
BENCHMARK(BM_ShowAndHidePopupOverInputLayers)->Arg(500)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
