/*
 * Lets a test step the home scene by hand, so that time passes only when the test says so. A test
 * calls runHome, sends touches or Back, and calls tick, which moves the clock, runs one frame and
 * drains the pool. What happened is then read back from the recording sound backend and from the
 * recorded host calls. resetEngine leaves the director without a view, so setWindow must follow it
 * before another scene runs. The free functions find the staged assets and write the catalogue
 * text that setCatalogue parses.
 */
#pragma once

#include "app/AppTest.h"

#include "core/LocalUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ManualClock.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RenderSetup.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/render/GLView.h"
#include "framework/GavoLocalizedString.h"
#include "framework/GavoRandom.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"
#include "scenes/MainMenuItem.h"
#include "scenes/MainMenuList.h"
#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

constexpr float kHomeFrame = 1.f / 60.f;

// The staged resource root of the build (<build>/assets), found beside the
// test executable (<build>/tests/app/), or named by DINO_ASSET_ROOT. Empty
// when it holds no home-scene layout.
inline std::string stagedAssetRoot() {
    std::filesystem::path root;
    // A named root replaces the search beside the executable. If it lacks the layout the result is
    // empty, with no second try at the build folder.
    if (const char* named = std::getenv("DINO_ASSET_ROOT")) {
        root = named;
    } else {
        std::error_code error;
        // This overload reports failure through `error` instead of throwing, so a system without
        // /proc yields an empty root and the tests skip.
        const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) {
            return {};
        }
        // The three steps up go from <build>/tests/app/<executable> to tests/app, then tests, then
        // <build>.
        root = executable.parent_path().parent_path().parent_path() / "assets";
    }
    if (!std::filesystem::exists(root / "mainmenu" / "main_top2.ccbi")) {
        return {};
    }
    return root.string() + "/";
}

// One catalogue entry of the list configuration.
struct ConfigEntry {
    std::string key;
    std::string value;
};

// A list configuration with the albums `ids` of `language` and the entries.
inline std::string listConfiguration(const std::vector<int>& ids, const std::string& language,
                                     const std::vector<ConfigEntry>& entries) {
    std::string text = "{\"album_list\": [";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        text += strutil::format("%s{\"album_item_id\": %d, \"lang\": \"%s\", \"data\": {\"url\": "
                                "\"video/album/%s/album_%02d.npk\", \"size\": 10, \"checksum\": \"\"}}",
                                i == 0 ? "" : ", ", ids[i], language.c_str(), language.c_str(), ids[i]);
    }
    text += "], \"config\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Keys and values go into the JSON unescaped, so entries must not contain quotes or
        // backslashes. The entry {"a", "b"} becomes {"k": "a", "v": "b", "vt": "string"}.
        text += strutil::format("%s{\"k\": \"%s\", \"v\": \"%s\", \"vt\": \"string\"}", i == 0 ? "" : ", ",
                                entries[i].key.c_str(), entries[i].value.c_str());
    }
    return text + "]}";
}

inline std::vector<int> allAlbumIds() {
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
}

// The home scene on the staged assets: a window of the given size, the
// recording host and sound engine, a clock the test moves, the string table,
// a catalogue of the twelve English albums and a fixed random sequence.
// Skips when the build's assets have not been staged.
class HomeSceneFixture : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        m_assetRoot = stagedAssetRoot();
        if (m_assetRoot.empty()) {
            // The skip returns from this SetUp only. A derived SetUp goes on running and must
            // check for it itself, and TearDown still runs, with m_audio null.
            GTEST_SKIP() << "the staged assets (<build>/assets, target \"assets\") are not there";
        }
        resetEngine();
        engine::Clock::install(&m_clock);
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The raw pointer is taken before the move hands ownership to the engine. It is valid only
        // until the backend is replaced or the engine ends in TearDown.
        m_audio = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        engine::FileUtils::getInstance().setResourceRoot(m_assetRoot);
        jvm().setAnswer("EngineHelper.getDPI", "72");
        setPreferredLanguages("en-US");
        storeString("selectedlocale", "en");
        GavoLocalizedString::sharedInstance()->loadXml("strings/strings.xml", "en");
        // The fixed seed makes random choices repeat from run to run.
        GavoRandom::seedFromSeconds(1234);
        setCatalogue(listConfiguration(allAlbumIds(), "en", {}));
        // This static flag would otherwise keep the value an earlier test left in it.
        MainMenuScene::g_hasLeftByBack = false;
        setWindow(1024.f, 768.f);
    }
    void TearDown() override {
        LocalUtil::g_vecPopups.clear();
        LocalUtil::g_LoadingPopupItem = {};
        resetEngine();
        // Drained after the reset, so that objects the reset leaves to the pool go while the sound
        // engine and the clock still exist.
        engine::AutoreleasePool::getInstance().drain();
        engine::AudioEngine::end();
        // The clock is a member of the fixture, so the engine must drop its pointer before the
        // fixture is destroyed.
        engine::Clock::install(nullptr);
        AppTest::TearDown();
    }

    static void resetEngine() {
        engine::RenderSetup::onContextLost();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(nullptr);
        engine::GLView::getInstance().resetForTests();
    }

    static void setWindow(float width, float height) {
        engine::GLView::getInstance().setFrameSize(width, height);
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
    }

    static void setCatalogue(const std::string& text) { DataManager::shareInstance()->parseData(text); }

    // A home scene made and run as the first scene, one frame in.
    MainMenuScene* runHome(int albumIndex = 0, bool fromIntro = false) {
        MainMenuScene* home = MainMenuScene::create(albumIndex, fromIntro);
        EXPECT_NE(home, nullptr);
        if (home != nullptr) {
            engine::Director::getInstance().runWithScene(home);
            // A frame of zero length brings the scene up without moving the clock, so timings in a
            // test count from zero.
            tick(0.f);
        }
        return home;
    }

    void tick(float dt = kHomeFrame) {
        // The clock moves first, so code that reads it during the frame sees the new time. After
        // the drain, an object that only the pool held is gone, and a test that needs it later
        // must hold a reference.
        m_clock.advance(dt);
        engine::Director::getInstance().tick(dt);
        engine::AutoreleasePool::getInstance().drain();
    }
    void tickFor(float seconds) {
        // Time is rounded up to whole frames: 0.02 s runs two. The small tolerance absorbs the
        // rounding error of the repeated sum, so 0.5 s is 30 frames and not sometimes 31.
        for (float done = 0.f; done < seconds - 1e-4f; done += kHomeFrame) {
            tick();
        }
    }

    [[nodiscard]] static float windowHeight() { return engine::Director::getInstance().getWinSize().height; }

    // Touches in GL points (origin bottom-left).
    static void touchDown(int id, const engine::Vec2& at) {
        sendTouch(&engine::TouchDispatcher::touchesBegan, id, at);
    }
    static void touchMove(int id, const engine::Vec2& at) {
        sendTouch(&engine::TouchDispatcher::touchesMoved, id, at);
    }
    static void touchUp(int id, const engine::Vec2& at) {
        sendTouch(&engine::TouchDispatcher::touchesEnded, id, at);
    }
    static void tap(int id, const engine::Vec2& at) {
        // No frame runs between press and release, so a tap takes no time on the clock.
        touchDown(id, at);
        touchUp(id, at);
    }
    static void pressBack() { engine::Director::getInstance().getKeypadDispatcher()->dispatchBackClicked(); }

    // The world point at `fraction` of a node's content.
    static engine::Vec2 worldPointOf(const engine::Node* node, const engine::Vec2& fraction) {
        const engine::Size& size = node->getContentSize();
        // The fraction (0.5, 0.5) is the centre: in a node of 200 by 100 it is the local point
        // (100, 50), which is then carried through the node's transforms.
        return node->convertToWorldSpace(engine::Vec2(size.width * fraction.x, size.height * fraction.y));
    }

    // The button node of `kind` on a tile.
    static engine::Node* buttonOf(MainMenuItem* item, const std::string& kind) {
        std::vector<engine::Node*> buttons;
        // The buttons of a tile share one tag, so the kind is read from the string each carries as
        // a user object. A button without that string is passed over, and null means that none
        // matched.
        GavoUtil::findAllChildsByTag(item->getBackground(), MainMenuItem::kButtonTag, buttons);
        for (engine::Node* button : buttons) {
            auto* type = dynamic_cast<engine::String*>(button->getUserObject(MainMenuItem::kButtonTypeKey));
            if (type != nullptr && type->getText() == kind) {
                return button;
            }
        }
        return nullptr;
    }

    // The effects played since the last clearSounds, by file name without folder and extension.
    [[nodiscard]] std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> names;
        for (const engine::RecordingAudioBackend::Call& call : m_audio->getCalls()) {
            if (call.operation == "playEffect") {
                // "sounds/click.mp3" becomes "click". Order and repeats are kept, so a test can
                // count plays.
                names.push_back(std::filesystem::path(call.path).stem().string());
            }
        }
        return names;
    }
    [[nodiscard]] std::vector<std::string> musicPlayed() const {
        std::vector<std::string> names;
        for (const engine::RecordingAudioBackend::Call& call : m_audio->getCalls()) {
            if (call.operation == "playMusic") {
                names.push_back(std::filesystem::path(call.path).stem().string());
            }
        }
        return names;
    }
    void clearSounds() { m_audio->clearCalls(); }

    // The host calls of the app launcher and the messages sent to the host since the last markCalls.
    [[nodiscard]] std::vector<std::string> launchCalls() const {
        std::vector<std::string> selected;
        for (const std::string& call : callsOf("KdGameAppLaunch.")) {
            // rfind with position 0 matches only at the start of the call. Queries about installed
            // apps are dropped, because they ask about an app and do not launch it.
            if (call.rfind("KdGameAppLaunch.isInstalled", 0) != 0) {
                selected.push_back(call);
            }
        }
        return selected;
    }
    [[nodiscard]] std::vector<std::string> hostMessages() const { return callsOf("HostClientProxy."); }

    std::string m_assetRoot;
    engine::ManualClock m_clock;
    engine::RecordingAudioBackend* m_audio = nullptr; // owned by the sound engine

private:
    using TouchFunction = void (engine::TouchDispatcher::*)(std::size_t, const int*, const float*,
                                                            const float*);
    static void sendTouch(TouchFunction function, int id, const engine::Vec2& at) {
        engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
        const float x = at.x;
        // The dispatcher expects y measured from the top, while tests give it from the bottom: in
        // a window 768 high, y 100 becomes 668. The window must therefore be set before a touch is
        // sent.
        const float viewY = windowHeight() - at.y;
        (touches->*function)(1, &id, &x, &viewY);
    }
};

} // namespace app_test
