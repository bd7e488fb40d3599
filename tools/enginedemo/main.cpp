// The engine demo: builds two small scenes, drives the director for a few
// seconds of simulated time at 60 frames per second and prints what the scene
// graph looks like a few times a second. No window: nothing is drawn.

#include "engine/actions/EaseInOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/core/TransitionSlideInR.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Scene.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// The step is fixed and independent of the clock, so 240 frames always simulate four seconds,
// however fast the program runs.
constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kTotalFrames = 240;        // four seconds
constexpr int kFramesBetweenReports = 15; // four reports a second
constexpr int kTapFrame = 60;
// Frame 96 is 1.6 s in. The slide takes 0.6 s, or 36 frames, so it ends near frame 132 and the
// reports at frames 105 and 120 fall inside it.
constexpr int kBackFrame = 96;
constexpr float kSlideSeconds = 0.6f;
constexpr float kWindowWidth = 1024.f;
constexpr float kWindowHeight = 768.f;

using NamedNodes = std::vector<std::pair<std::string, engine::NodeRGBA*>>; // nodes not owned

// The first scene's layer: a tap makes the dinosaur grow and shrink, Back
// slides the second scene in.
class MeadowLayer : public engine::Layer {
public:
    // Construction has two steps. If init fails, the object is deleted here and the caller gets
    // null; otherwise it is autoreleased, so a caller who wants to keep it must add it to a parent
    // or retain it.
    static MeadowLayer* create() {
        auto* layer = new MeadowLayer();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    bool onTouchBegan(engine::Touch* touch) override {
        const engine::Vec2 at = touch->getLocation();
        std::printf("    > tap at (%.0f, %.0f): the dinosaur grows\n", at.x, at.y);
        if (m_dino != nullptr) {
            // ScaleTo aims at absolute sizes, so the dinosaur ends at 1 again after half a second.
            // The action runs beside the endless jumping and does not replace it.
            m_dino->runAction(
                engine::Sequence::create({engine::ScaleTo::create(0.25f, 1.5f), engine::ScaleTo::create(0.25f, 1.f)}));
        }
        return true;
    }

    void keyBackClicked() override {
        std::printf("    > Back: sliding to the beach\n");
        if (m_nextScene != nullptr) {
            // The director is given the transition, not the beach itself, so for the length of the
            // slide neither of the two scenes is the running one.
            engine::Director::getInstance().replaceScene(engine::TransitionSlideInR::create(kSlideSeconds, m_nextScene));
        }
    }

    void setDino(engine::NodeRGBA* dino) { m_dino = dino; }
    void setNextScene(engine::Scene* scene) { m_nextScene = scene; }

private:
    MeadowLayer() = default;

    engine::NodeRGBA* m_dino = nullptr;   // not owned: a child
    engine::Scene* m_nextScene = nullptr; // not owned: kept alive by main
};

// Adds the node to the parent and lists it under its name for the reports. The list holds a bare
// pointer, so it may be read only as long as the parent keeps the node alive.
engine::NodeRGBA* addNode(engine::Node* parent, NamedNodes& names, const std::string& name, float x, float y) {
    engine::NodeRGBA* node = engine::NodeRGBA::create();
    node->setPosition(x, y);
    parent->addChild(node);
    names.emplace_back(name, node);
    return node;
}

engine::Scene* buildBeach(NamedNodes& names) {
    engine::Scene* scene = engine::Scene::create();
    engine::NodeRGBA* crab = addNode(scene, names, "crab", 200.f, 80.f);
    // Two equal and opposite moves bring the crab from x 200 to 500 and back in two seconds, so it
    // does not drift however often this repeats.
    crab->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseInOut::create(engine::MoveBy::create(1.f, engine::Vec2(300.f, 0.f)), 2.f),
         engine::EaseInOut::create(engine::MoveBy::create(1.f, engine::Vec2(-300.f, 0.f)), 2.f)})));
    engine::NodeRGBA* wave = addNode(scene, names, "wave", 512.f, 20.f);
    // Fades to 60 and back up to 255, half a second each way, so one wave takes a second.
    wave->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(0.5f, 60), engine::FadeTo::create(0.5f, 255)})));
    return scene;
}

// The beach has to exist already, because the layer stores a plain pointer to it for the Back key.
// The caller keeps that scene alive.
engine::Scene* buildMeadow(NamedNodes& names, engine::Scene* beach) {
    engine::Scene* scene = engine::Scene::create();
    MeadowLayer* layer = MeadowLayer::create();
    layer->setNextScene(beach);
    layer->setTouchMode(engine::Layer::TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);

    engine::NodeRGBA* dino = addNode(layer, names, "dino", 100.f, 100.f);
    // Two hops of height 60 carry the dinosaur from x 100 to 250 in one second, and two more bring
    // it back in the next.
    dino->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::JumpBy::create(1.f, engine::Vec2(150.f, 0.f), 60.f, 2),
         engine::JumpBy::create(1.f, engine::Vec2(-150.f, 0.f), 60.f, 2)})));
    // Until this is set, a tap prints its line but starts no action.
    layer->setDino(dino);
    engine::NodeRGBA* sun = addNode(layer, names, "sun", 900.f, 650.f);
    // One full turn every two seconds, so the rotation grows by 45 degrees between two reports.
    sun->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.f, 360.f)));
    engine::NodeRGBA* cloud = addNode(layer, names, "cloud", 300.f, 600.f);
    cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(1.f, 80), engine::FadeTo::create(1.f, 255)})));
    return scene;
}

void printNodes(const char* title, const engine::Scene* scene, const NamedNodes& names) {
    std::printf("  %-7s scene at (%7.1f, %5.1f)%s\n", title, scene->getPosition().x, scene->getPosition().y,
                scene->isVisible() ? "" : "  hidden");
    for (const auto& [name, node] : names) {
        std::printf("    %-6s pos (%7.1f, %6.1f)  scale %.2f  rot %6.1f  opacity %3d  actions %zu\n", name.c_str(),
                    node->getPosition().x, node->getPosition().y, node->getScale(), node->getRotation(),
                    static_cast<int>(node->getOpacity()), node->getNumberOfRunningActions());
    }
}

void report(int frame, engine::Scene* meadow, const NamedNodes& meadowNodes, engine::Scene* beach,
            const NamedNodes& beachNodes) {
    engine::Director& director = engine::Director::getInstance();
    const engine::Scene* running = director.getRunningScene();
    // Tested separately because a transition is a scene of its own and equals neither the meadow
    // nor the beach.
    const bool isTransition = running != nullptr && running->isTransition();
    std::printf("t = %4.2f s  frame %3d  %s  touches %s\n", frame * kFrameSeconds, frame,
                isTransition ? "[slide transition]" : (running == beach ? "[beach]" : "[meadow]"),
                director.getTouchDispatcher()->isDispatchEvents() ? "on" : "off");
    // During the slide the beach is printed every time, but the meadow only while it is still
    // running. After the slide only the beach remains.
    if (running == meadow || (isTransition && meadow->isRunning())) {
        printNodes("meadow", meadow, meadowNodes);
    }
    if (running == beach || isTransition) {
        printNodes("beach", beach, beachNodes);
    }
}

// Sends a whole tap, began and ended, between two frames. In the 1024 by 768 window it lands at
// (512, 384), and as the exact centre it is the same point whether y is counted from the top or
// the bottom.
void tapAtCentre() {
    const engine::Size size = engine::Director::getInstance().getWinSize();
    const int id = 0;
    const float x = size.width * 0.5f;
    const float y = size.height * 0.5f;
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    // The dispatcher takes a count and parallel arrays; with a count of 1 the address of a single
    // value serves as the array.
    touches->touchesBegan(1, &id, &x, &y);
    touches->touchesEnded(1, &id, &x, &y);
}

} // namespace

int main() {
    // A window the size of a small tablet, one point per pixel, without a GL
    // context: the director runs every frame but draws nothing.
    engine::GLView& view = engine::GLView::getInstance();
    view.setFrameSize(kWindowWidth, kWindowHeight);
    // The design size equals the frame size, so the scale is 1 in both directions and view pixels
    // and points have the same numbers.
    view.setDesignResolutionSize(kWindowWidth, kWindowHeight, engine::ResolutionPolicy::ExactFit);
    engine::Director& director = engine::Director::getInstance();
    director.setOpenGLView(&view);
    std::printf("Engine demo: %.0f x %.0f points, %d frames at 60 per second (simulated time)\n\n",
                director.getWinSize().width, director.getWinSize().height, kTotalFrames);

    NamedNodes beachNodes;
    NamedNodes meadowNodes;
    // Both scenes are kept for the whole run so the report can read them.
    engine::RefPtr<engine::Scene> beach(buildBeach(beachNodes));
    // Built after the beach, whose pointer it needs. Locals are destroyed in reverse order, so
    // this hold on the meadow is also released before the one on the beach.
    engine::RefPtr<engine::Scene> meadow(buildMeadow(meadowNodes, beach.get()));
    director.runWithScene(meadow.get());

    // Counting starts at 1, so after the tick the number equals the frames done: frame 15 is
    // reported as t = 0.25 s.
    for (int frame = 1; frame <= kTotalFrames; ++frame) {
        if (frame == kTapFrame) {
            tapAtCentre();
        }
        // Input is sent before the tick of the same frame, so what it starts is already in place
        // when that frame runs.
        if (frame == kBackFrame) {
            director.getKeypadDispatcher()->dispatchBackClicked();
        }
        director.tick(kFrameSeconds);
        // Frames 15, 30 and so on up to 240 match, which gives 16 reports, the last one on the
        // final frame.
        if (frame % kFramesBetweenReports == 0) {
            report(frame, meadow.get(), meadowNodes, beach.get(), beachNodes);
        }
    }

    director.end();
    // One more tick follows end(), outside the loop, so it produces no report.
    director.tick(kFrameSeconds);
    // The cast matches %llu, because the 64-bit count may be a different integer type on another
    // platform.
    std::printf("\nDone: %llu frames.\n", static_cast<unsigned long long>(director.getTotalFrames()));
    return 0;
}
