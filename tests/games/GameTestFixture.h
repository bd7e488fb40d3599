#pragma once

#include "HostBridgeTest.h"

#include "core/DataManager.h"
#include "core/LocalUtil.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/render/GLView.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoLanguageCode.h"
#include "framework/GavoRandom.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game_test {

constexpr float kFrame = 1.f / 60.f;

// A window size of the screens the games are checked on.
struct WindowSize {
    const char* name;
    float width;
    float height;
};

// 4:3, 16:9 and 19.5:9 (the wide-screen layout starts above 1.78).
inline const std::vector<WindowSize>& screenSizes() {
    static const std::vector<WindowSize> sizes = {
        {"4:3", 2048.f, 1536.f},
        {"16:9", 1920.f, 1080.f},
        {"19.5:9", 2960.f, 1440.f},
    };
    return sizes;
}

// The staged resource root of the app's assets: $DINO_ASSET_ROOT when set, else
// the build's own. Empty when neither names a folder.
inline std::string stagedAssetRoot() {
    std::string root;
    if (const char* fromEnvironment = std::getenv("DINO_ASSET_ROOT"); fromEnvironment != nullptr) {
        root = fromEnvironment;
    }
#ifdef DINO_ASSET_ROOT
    if (root.empty()) {
        root = DINO_ASSET_ROOT;
    }
#endif
    std::error_code ignored;
    if (root.empty() || !std::filesystem::is_directory(root, ignored)) {
        return {};
    }
    if (root.back() != '/') {
        root += '/';
    }
    return root;
}

// Base of the game tests: the shared VM with a freshly reset recording host
// (locale "en"), the director on a window of 1024 x 768 (`setWindowSize` for
// others) ticked by hand, the recording sound backend, the framework's random
// source seeded with `kSeed`, and the file look-up on the staged assets.
// Tests that need the assets call `requireAssets()` first: without them the
// test is skipped with a line saying why.
class GameTest : public host_test::HostBridgeTest {
protected:
    static constexpr std::int64_t kSeed = 20240601;

    void SetUp() override {
        HostBridgeTest::SetUp();
        jvm().setAnswer("EngineHelper.getPreferredLanguages", "en-US");
        setSelectedLocale("en");
        engine::FileUtils::getInstance().resetForTests();
        GavoLanguageCode::setCurrentLanguageCode("");
        DataManager::shareInstance()->clearDatas();
        clearPopups();
        engine::Director::getInstance().resetForTests();
        engine::GLView::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        setWindowSize(1024.f, 768.f);

        engine::AudioEngine::end();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        m_audio = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        engine::AudioEngine::getInstance().setEngineThreadPoster([](std::function<void()> task) { task(); });
        GavoSoundManager::unloadAllEffects();

        GavoRandom::seedFromSeconds(kSeed);
        m_assetRoot = stagedAssetRoot();
        if (!m_assetRoot.empty()) {
            engine::FileUtils::getInstance().setResourceRoot(m_assetRoot);
        }
    }

    void TearDown() override {
        // Texture loads still under way are delivered now, to the scenes of this test.
        deliverAsyncTextures();
        clearPopups();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(nullptr);
        engine::GLView::getInstance().resetForTests();
        engine::AutoreleasePool::getInstance().drain();
        engine::TextureCache::getInstance().removeAllTextures();
        GavoSoundManager::unloadAllEffects();
        engine::AudioEngine::end();
        m_audio = nullptr;
        engine::FileUtils::getInstance().resetForTests();
        DataManager::shareInstance()->clearDatas();
        HostBridgeTest::TearDown();
    }

    // True when the staged assets are there; else the test is marked skipped
    // and the caller returns: `if (!requireAssets()) return;`.
    bool requireAssets() {
        if (m_assetRoot.empty()) {
            [] {
                GTEST_SKIP() << "the staged assets were not found (build `assets` or set DINO_ASSET_ROOT)";
            }();
            return false;
        }
        return true;
    }
    [[nodiscard]] const std::string& assetRoot() const { return m_assetRoot; }

    static void setWindowSize(float width, float height) {
        engine::GLView::getInstance().setFrameSize(width, height);
        engine::Director::getInstance().setWinSizeForTests(engine::Size(width, height));
    }
    [[nodiscard]] static engine::Size winSize() { return engine::Director::getInstance().getWinSize(); }

    // The selected locale ("en", "ko", "ja", "zh" or any other code) as the
    // host's store keeps it.
    void setSelectedLocale(const char* code) { storeString("selectedlocale", code); }

    void storeString(const char* key, const char* value) {
        host::LocalRef<jstring> keyText = jvm().newString(key);
        host::LocalRef<jstring> valueText = jvm().newString(value);
        jvm().callStaticVoid("io/dinoland/app/KdGameProperty", "setString",
                             "(Ljava/lang/String;Ljava/lang/String;)V", keyText.get(), valueText.get());
    }

    // --- Scenes and time ----------------------------------------------------------

    // Takes every scene off the stage and starts the director afresh on the same window.
    static void restartDirector() {
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }
    // Runs `scene` as the first scene and lets it enter (one frame of zero time).
    static void runScene(engine::Scene* scene) {
        engine::Director::getInstance().runWithScene(scene);
        tick(0.f);
    }
    [[nodiscard]] static engine::Scene* runningScene() {
        return engine::Director::getInstance().getRunningScene();
    }

    static void tick(float dt = kFrame) { engine::Director::getInstance().tick(dt); }
    // Fixed frames of 1/60 s covering `seconds`.
    static void tickFor(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            tick();
        }
    }
    // Ticks until the asynchronous texture loads asked for so far have all been
    // delivered (their completions run on this thread, inside the ticks).
    static void deliverAsyncTextures() {
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        cache.waitForPendingDecodes();
        tick(0.f);
        tick(0.f);
    }

    // --- Input -------------------------------------------------------------------------

    // Points are in GL space (origin bottom-left); the dispatcher gets view pixels.
    static void touchDown(int id, engine::Vec2 at) {
        sendTouch(&engine::TouchDispatcher::touchesBegan, id, at);
    }
    static void touchMove(int id, engine::Vec2 at) {
        sendTouch(&engine::TouchDispatcher::touchesMoved, id, at);
    }
    static void touchUp(int id, engine::Vec2 at) {
        sendTouch(&engine::TouchDispatcher::touchesEnded, id, at);
    }
    static void touchCancel(int id, engine::Vec2 at) {
        sendTouch(&engine::TouchDispatcher::touchesCancelled, id, at);
    }
    static void tap(engine::Vec2 at, int id = 1) {
        touchDown(id, at);
        touchUp(id, at);
    }
    // A drag from `from` to `to` in `steps` moves, one frame apart.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps = 8, int id = 1) {
        touchDown(id, from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            tick();
            touchMove(id, engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        }
        touchUp(id, to);
    }
    // The world position of a node's centre (for taps on it).
    [[nodiscard]] static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    // The first node below `root` (itself included) with the string tag, or null.
    [[nodiscard]] static engine::Node* findTagged(engine::Node* root, const std::string& tag) {
        return GavoUtil::findFirstChildByTag(root, tag, true);
    }
    static void pressBack() { engine::Director::getInstance().getKeypadDispatcher()->dispatchBackClicked(); }

    // --- Sound -----------------------------------------------------------------------------

    [[nodiscard]] engine::RecordingAudioBackend& audio() const { return *m_audio; }
    // The paths (below the resource root, extension as played) of the
    // effects played since the last `audio().clearCalls()`.
    [[nodiscard]] std::vector<std::string> playedEffects() const { return pathsOf("playEffect"); }
    [[nodiscard]] std::vector<std::string> playedMusic() const { return pathsOf("playMusic"); }
    [[nodiscard]] std::vector<std::string> pathsOf(const std::string& operation) const {
        std::vector<std::string> paths;
        for (const auto& call : m_audio->getCalls()) {
            if (call.operation == operation) {
                paths.push_back(relativePath(call.path));
            }
        }
        return paths;
    }
    // A full path made relative to the resource root, with ".ogg" read as the
    // ".mp3" the code names.
    [[nodiscard]] std::string relativePath(std::string path) const {
        if (!m_assetRoot.empty() && path.rfind(m_assetRoot, 0) == 0) {
            path.erase(0, m_assetRoot.size());
        }
        const std::string ogg = ".ogg";
        if (path.size() > ogg.size() && path.compare(path.size() - ogg.size(), ogg.size(), ogg) == 0) {
            path.replace(path.size() - ogg.size(), ogg.size(), ".mp3");
        }
        return path;
    }

    // --- Leftovers -------------------------------------------------------------------------

    // Every node of the tree below `root` (itself included), kept alive so
    // their actions and timers can be counted after the scene has gone.
    [[nodiscard]] static std::vector<engine::RefPtr<engine::Node>> collectNodes(engine::Node* root) {
        std::vector<engine::RefPtr<engine::Node>> nodes;
        collectInto(root, nodes);
        return nodes;
    }
    // Running actions and live timers over the nodes.
    [[nodiscard]] static std::size_t leftoverActions(const std::vector<engine::RefPtr<engine::Node>>& nodes) {
        std::size_t count = 0;
        for (const auto& node : nodes) {
            count += engine::Director::getInstance().getActionManager()->getNumberOfRunningActionsInTarget(
                node.get());
        }
        return count;
    }
    [[nodiscard]] static std::size_t leftoverTimers(const std::vector<engine::RefPtr<engine::Node>>& nodes) {
        std::size_t count = 0;
        for (const auto& node : nodes) {
            engine::Scheduler* scheduler = engine::Director::getInstance().getScheduler();
            count += scheduler->getTimerCount(node.get()) + (scheduler->hasUpdate(node.get()) ? 1u : 0u);
        }
        return count;
    }

private:
    using TouchPhase = void (engine::TouchDispatcher::*)(std::size_t, const int*, const float*, const float*);

    static void sendTouch(TouchPhase phase, int id, engine::Vec2 at) {
        const float x = at.x;
        const float viewY = winSize().height - at.y;
        (engine::Director::getInstance().getTouchDispatcher()->*phase)(1, &id, &x, &viewY);
    }
    static void collectInto(engine::Node* node, std::vector<engine::RefPtr<engine::Node>>& nodes) {
        if (node == nullptr) {
            return;
        }
        nodes.emplace_back(node);
        for (engine::Node* child : node->getChildren()) {
            collectInto(child, nodes);
        }
    }
    static void clearPopups() {
        LocalUtil::g_vecPopups.clear();
        LocalUtil::g_LoadingPopupItem = {};
    }

    engine::RecordingAudioBackend* m_audio = nullptr; // owned by the sound engine
    std::string m_assetRoot;
};

} // namespace game_test
