// Feeds arbitrary bytes to the layout reader as a layout file, puts what loads
// on the stage and plays its timelines for a few frames. Embedded layouts are
// looked up among the test layouts. Nothing may crash, hang or leak.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 4;
constexpr float kFrameSeconds = 0.4f;

engine::Scene* g_scene = nullptr; // retained for the whole run

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](int, const std::string&, const std::string&) {});
    engine::FileUtils::getInstance().setResourceRoot(DINO_FUZZ_LAYOUT_DIR);
    g_scene = engine::Scene::create();
    g_scene->retain();
    engine::Director::getInstance().runWithScene(g_scene);
    engine::Director::getInstance().tick(0.f);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    {
        engine::RefPtr<engine::LayoutReader> reader(engine::LayoutReader::create());
        engine::RefPtr<engine::Node> root(
            reader->readNodeGraphFromData(bytes, "fuzz", nullptr, {1024.f, 768.f}));
        if (root != nullptr) {
            g_scene->addChild(root.get());
            if (auto* manager = dynamic_cast<engine::AnimationManager*>(root->getUserObject())) {
                for (const engine::LayoutSequence& sequence : manager->getSequences()) {
                    manager->runTimelineById(static_cast<int>(sequence.id), 0.1f);
                    engine::Director::getInstance().tick(kFrameSeconds);
                }
            }
            for (int frame = 0; frame < kFrames; ++frame) {
                engine::Director::getInstance().tick(kFrameSeconds);
            }
            root->removeFromParentAndCleanup(true);
        }
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
