/*
 * Drives AppLifecycle through launch, background, foreground and patch completion against a
 * scripted Java host, a manual clock and a recording audio backend. Director, view, audio and
 * notification centre are process-wide singletons, so the fixture resets or empties them around a
 * test. A test acts on the application object, or calls the native entry points as the host's Java
 * classes would. It then reads the outcome from the engine singletons, the host's recorded calls
 * and a journal of posted notifications. launch() has to run before m_application is used.
 */
#include "AppTest.h"

#include "core/AppLifecycle.h"
#include "core/UserDataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/ManualClock.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/core/RenderSetup.h"
#include "framework/GavoLocalizedString.h"
#include "framework/GavoMaskSprite.h"
#include "framework/GavoSoundManager.h"
#include "host/KdGamePatcher.h"
#include "scenes/MainMenuScene.h"
#include "scenes/WeloInitScene.h"

#include <memory>

namespace app_test {
namespace {

using Calls = std::vector<std::string>;

// JNI class name in slash form; the tests call its natives as the Java side would.
constexpr const char* kPatcherClass = "io/dinoland/app/KdGamePatcher";

// A home scene (without its layouts) that counts the patch completions it is told of.
class RecordingHome : public MainMenuScene {
public:
    // Two-step creation: a scene whose init fails is deleted by hand, because it has not been
    // handed to the autorelease pool yet. A caller that keeps the scene past the pool's next drain
    // must hold its own reference.
    static RecordingHome* create() {
        auto* home = new RecordingHome();
        if (!home->init()) {
            delete home;
            return nullptr;
        }
        home->autorelease();
        return home;
    }
    // Does not call the base method, so a completion is counted without the home scene's own
    // reaction to it.
    void onKdPatcherPatchComplete() override { ++completions; }

    int completions = 0;

private:
    RecordingHome() = default;
};

// Another scripted scene.
class OtherScene : public GavoScene {
public:
    static OtherScene* create() {
        auto* scene = new OtherScene();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }

private:
    OtherScene() = default;
};

// Owns the application under test and the test doubles. The clock and the observers are known to
// engine singletons by plain pointer, so TearDown has to detach them before the members are
// destroyed.
class AppLifecycleTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        resetEngine();
        engine::Clock::install(&m_clock);
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The plain pointer is taken before the move below, which leaves `backend` empty.
        m_audio = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        // Replaces the writable folder chosen by AppTest::SetUp with a known one, from which
        // initPatcherCall builds the expected path. makeResourceTree also moves the resource root
        // to this new tree.
        m_writable = makeResourceTree("lifecycle-root", {}) + "writable/";
        engine::FileUtils::getInstance().setWritablePath(m_writable);
        setPreferredLanguages("ko-KR");
        // The lambda copies `name`, since the loop variable changes with each pass. Registering
        // under `this` lets TearDown remove both observers with one call.
        for (const char* name : {"come_to_background", "come_to_foreground"}) {
            engine::NotificationCenter::getInstance().addObserver(this, name, [this, name](engine::Ref*) {
                m_journal.push_back(std::string("posted ") + name);
            });
        }
    }
    void TearDown() override {
        // The observers write to m_journal, so they go first. The application is destroyed next,
        // while audio engine and clock are still there for it, and the manual clock is uninstalled
        // before the member it points to dies.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        m_application.reset();
        engine::AudioEngine::end();
        engine::Clock::install(nullptr);
        resetEngine();
        AppTest::TearDown();
    }

    // Also called between the rows of a table test, so that a second launch in one test starts
    // from an engine without a view or scenes.
    static void resetEngine() {
        engine::RenderSetup::onContextLost();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(nullptr);
        engine::GLView::getInstance().resetForTests();
    }

    // A new application on a device frame of the given size, launched.
    AppLifecycle& launch(float width, float height) {
        // The frame size has to be set before run(), because the launch picks the design
        // resolution and the resource folders from it.
        engine::GLView::getInstance().setFrameSize(width, height);
        m_application = std::make_unique<AppLifecycle>();
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function
        // returning void.
        EXPECT_TRUE(m_application->run());
        return *m_application;
    }

    // The patcher's host calls since the last mark, and the notifications, in one journal.
    Calls journal() {
        // Notifications come first and host calls after them, whatever their real order was. An
        // entry list of "posted come_to_foreground" and then initPatcher therefore proves that
        // both happened, but not which came first.
        Calls entries = m_journal;
        for (const std::string& call : callsOf("KdGamePatcher.")) {
            entries.push_back(call);
        }
        // Both sources are emptied together, so the next journal() holds just what happened after
        // this one.
        m_journal.clear();
        markCalls();
        return entries;
    }

    // The text under which the recording host lists the call. m_writable ends with a slash, so the
    // folder name can be appended directly.
    [[nodiscard]] std::string initPatcherCall() const {
        return "KdGamePatcher.initPatcher(\"" + m_writable + "localdata\")";
    }

    // Installed by address into engine::Clock; it moves when a test calls advance().
    engine::ManualClock m_clock;
    engine::RecordingAudioBackend* m_audio = nullptr; // owned by the sound engine
    std::string m_writable;
    // Holds the notifications alone; journal() adds the host calls when it is read.
    Calls m_journal;
    std::unique_ptr<AppLifecycle> m_application;
};

// --- Launch ----------------------------------------------------------------------

TEST_F(AppLifecycleTest, LaunchSetsUpTheDisplayOnePixelPerUnitAtSixtyFrames) {
    // The design size is expected to equal the frame, 1280 x 800, which is why both scales come
    // out as 1.
    launch(1280, 800);

    engine::Director& director = engine::Director::getInstance();
    EXPECT_EQ(director.getOpenGLView(), &engine::GLView::getInstance());
    const engine::Size design = engine::GLView::getInstance().getDesignResolutionSize();
    EXPECT_FLOAT_EQ(design.width, 1280.f);
    EXPECT_FLOAT_EQ(design.height, 800.f);
    EXPECT_FLOAT_EQ(engine::GLView::getInstance().getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(engine::GLView::getInstance().getScaleY(), 1.f);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director.isDepthTestEnabled());
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 1.35f);
}

TEST_F(AppLifecycleTest, LaunchTakesTheDeviceLanguageAndSavesItOnTheFirstRun) {
    // Overrides the Korean default of SetUp. The first tag decides, and its region is dropped:
    // "ja-JP,ko-KR" gives "ja".
    setPreferredLanguages("ja-JP,ko-KR");
    // Set to false beforehand, so the true checked below can come only from the launch.
    g_UseStencilByDefault = false;

    launch(1024, 768);

    EXPECT_EQ(GavoLanguageCode::getCurrentLanguageCode(), "ja");
    // The read finds nothing stored, and the write that follows saves the device language. Both
    // calls are compared in order, so an extra read or write would fail too.
    EXPECT_EQ(callsOf("KdGameProperty."), (Calls{"KdGameProperty.getString(\"selectedlocale\", \"\")",
                                                 "KdGameProperty.setString(\"selectedlocale\", \"ja\")"}));
    EXPECT_TRUE(g_UseStencilByDefault);
    EXPECT_TRUE(m_log.contains("starting the start-up video", "AppLifecycle"));
    // A frame of zero length puts the first scene up without letting any time pass.
    engine::Director::getInstance().tick(0.f);
    engine::Scene* first = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getChildren().size(), 1u);
    // The init scene is expected as the single child of the running scene, not as the running
    // scene itself.
    EXPECT_NE(dynamic_cast<WeloInitScene*>(first->getChildren().front()), nullptr);
}

TEST_F(AppLifecycleTest, ALaterLaunchKeepsTheSelectedLocaleButUsesTheDeviceLanguageForResources) {
    // storeString ends with markCalls, so its own setString is not counted by the check below that
    // the launch stores nothing. The stored "en" differs from the device's "ko", which keeps the
    // two sources apart.
    storeString("selectedlocale", "en");

    launch(1024, 768);

    EXPECT_EQ(GavoLanguageCode::getCurrentLanguageCode(), "ko");
    EXPECT_EQ(callsOf("KdGameProperty.set"), Calls{});
    EXPECT_EQ(UserDataManager::it()->getSelectedLocale(), "en");
}

TEST_F(AppLifecycleTest, ResolutionFoldersDependOnAFrameWidthOf1536) {
    struct Row {
        const char* name;
        float width;
        float height;
        bool isHighResolution;
        // Where each file is found (relative to the root) and its scale; "-" for nowhere.
        std::vector<std::pair<const char*, float>> found;
    };
    // The rows sit on both sides of the limit: 1536 counts as high resolution, 1535 does not. The
    // heights 1152 and 1152 are equal there, so the width alone makes the difference.
    const Row rows[] = {
        {"retina tablet",
         2048,
         1536,
         true,
         {{"res-ko-ipadhd/both.png", 2.f},
          {"res-ko/plain.png", 1.f},
          {"res-ipadhd/hd.png", 2.f},
          {"root.png", 1.f},
          {"res-ko-ipadhd/langhd.png", 2.f}}},
        {"exactly 1536 wide",
         1536,
         1152,
         true,
         {{"res-ko-ipadhd/both.png", 2.f},
          {"res-ko/plain.png", 1.f},
          {"res-ipadhd/hd.png", 2.f},
          {"root.png", 1.f},
          {"res-ko-ipadhd/langhd.png", 2.f}}},
        {"1535 wide",
         1535,
         1152,
         false,
         {{"res-ko/both.png", 1.f}, {"res-ko/plain.png", 1.f}, {"-", 1.f}, {"root.png", 1.f}, {"-", 1.f}}},
        {"phone",
         1280,
         720,
         false,
         {{"res-ko/both.png", 1.f}, {"res-ko/plain.png", 1.f}, {"-", 1.f}, {"root.png", 1.f}, {"-", 1.f}}},
    };
    // Each name tests one step of the look-up. "plain.png" lies in res-ko and res-ipadhd and must
    // come from res-ko, so language goes before resolution. "root.png" also lies in res-en, which
    // a Korean device must not search, and "hd.png" and "langhd.png" exist only in high-resolution
    // folders.
    const char* asked[] = {"both.png", "plain.png", "hd.png", "root.png", "langhd.png"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string root = makeResourceTree(
            "resolution", {"res-ko-ipadhd/both.png", "res-ko/both.png", "res-ko/plain.png",
                           "res-ipadhd/hd.png", "res-ipadhd/plain.png", "root.png", "res-en/root.png",
                           "res-ko-ipadhd/langhd.png", "res-ja/plain.png"});
        launch(row.width, row.height);

        EXPECT_EQ(AppLifecycle::g_IsHighResolution, row.isHighResolution);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        for (std::size_t i = 0; i < row.found.size(); ++i) {
            SCOPED_TRACE(asked[i]);
            // A file that is not found comes back under the name it was asked by, so "-" turns
            // into the bare name and not into an empty path.
            const std::string expected =
                std::string(row.found[i].first) == "-" ? std::string(asked[i]) : root + row.found[i].first;
            EXPECT_EQ(files.fullPathForFilename(asked[i]), expected);
            EXPECT_FLOAT_EQ(files.getContentScaleForFile(asked[i]), row.found[i].second);
        }
        // The application goes before the engine is reset, and the next row then launches from
        // scratch with its own frame size.
        m_application.reset();
        resetEngine();
    }
}

TEST_F(AppLifecycleTest, LaunchLoadsTheStringTableOfTheDeviceLanguage) {
    makeResourceTree("strings", {});
    const std::string root = engine::FileUtils::getInstance().getResourceRoot();
    writeFile(
        root + "strings/strings.xml",
        R"(<resources><string name="app">Dino</string><string name="hello">Hello</string></resources>)");
    // This table holds "hello" but not "app". The checks below thus show that the language's text
    // replaces the general one, and that a text it lacks is still taken from strings.xml.
    writeFile(root + "strings/strings-ko.xml",
              R"(<resources><string name="hello">annyeong</string></resources>)");

    launch(1024, 768);

    const GavoLocalizedString* strings = GavoLocalizedString::sharedInstance();
    ASSERT_NE(strings->getString("hello"), nullptr);
    EXPECT_STREQ(strings->getString("hello"), "annyeong");
    ASSERT_NE(strings->getString("app"), nullptr);
    EXPECT_STREQ(strings->getString("app"), "Dino");
}

TEST_F(AppLifecycleTest, TheRendererEntryCreatesAndLaunchesTheApplicationOnTheFirstSurface) {
    // Precondition: an application left from an earlier test would make it impossible to tell who
    // created the one found below.
    ASSERT_EQ(engine::Application::getInstance(), nullptr);

    // Passes width and height as the two ints of "(II)V". A width of 1600 is above the 1536 limit,
    // hence the high resolution expected below.
    jvm().callStaticVoid("io/dinoland/engine/EngineRenderer", "nativeInit", "(II)V", 1600, 1200);

    auto* application = dynamic_cast<AppLifecycle*>(engine::Application::getInstance());
    ASSERT_NE(application, nullptr);
    EXPECT_TRUE(application->hasLaunched());
    EXPECT_TRUE(AppLifecycle::g_IsHighResolution);
    EXPECT_EQ(GavoLanguageCode::getCurrentLanguageCode(), "ko");
    // The application created by the renderer entry lives for the process; this
    // test hands the shared pointer back so later tests start without one.
    delete application;
}

// --- Background and foreground -------------------------------------------------------

TEST_F(AppLifecycleTest, BackgroundStopsFramesAndMusicAndForegroundResumesThem) {
    makeResourceTree("music", {});
    writeFile(engine::FileUtils::getInstance().getResourceRoot() + "sound/bgm.ogg", "OggS music");
    launch(1024, 768);
    GavoSoundManager::playBackgroundMusic("sound/bgm.ogg");
    ASSERT_TRUE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
    // Drops what starting the music recorded, so the operations compared later are just the pause
    // and the resume.
    m_audio->clearCalls();

    m_application->enterBackground();
    EXPECT_FALSE(engine::Director::getInstance().isAnimating());
    EXPECT_FALSE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());

    // Five seconds away stay below the patch limit of sixty, so the journal at the end must hold
    // no patcher call.
    m_clock.advance(5);
    m_application->enterForeground();
    EXPECT_TRUE(engine::Director::getInstance().isAnimating());
    EXPECT_TRUE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
    EXPECT_EQ(m_audio->getOperations(), (Calls{"pauseMusic", "resumeMusic"}));
    EXPECT_EQ(journal(), (Calls{"posted come_to_background", "posted come_to_foreground"}));
}

TEST_F(AppLifecycleTest, APatchRunStartsOnlyAfterMoreThanSixtySecondsAway) {
    launch(1024, 768);
    // The first return ever: the stored time is still 0.
    m_application->enterForeground();
    EXPECT_EQ(journal(), (Calls{"posted come_to_foreground", initPatcherCall()}));

    struct Step {
        const char* name;
        double secondsAway;
        bool startsPatch;
    };
    // The limit is exclusive: 60.0 starts nothing, 61.0 does. The 60.5 row shows that fractions
    // count, since cut down to whole seconds it would be 60 and start nothing. The two absences of
    // 50 seconds would make 100 together, so they show that absences are not added up.
    const Step steps[] = {
        {"one minute exactly", 60.0, false}, {"sixty-one seconds", 61.0, true},
        {"a short absence", 50.0, false},    {"another short absence", 50.0, false},
        {"just over a minute", 60.5, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        m_application->enterBackground();
        m_clock.advance(step.secondsAway);
        m_application->enterForeground();

        Calls expected = {"posted come_to_background", "posted come_to_foreground"};
        if (step.startsPatch) {
            // Appended last because journal() lists host calls after the notifications.
            expected.push_back(initPatcherCall());
        }
        EXPECT_EQ(journal(), expected);
        // The return itself overwrites the time stored on leaving, so the getter gives the present
        // moment. The clock counts milliseconds and the application seconds, hence the division by
        // 1000.
        EXPECT_DOUBLE_EQ(m_application->getLastBackgroundTime(),
                         static_cast<double>(m_clock.wallMilliseconds()) / 1000.0);
    }
}

TEST_F(AppLifecycleTest, ForegroundTimeIsStoredOnEveryReturnSoTimeInFrontDoesNotCount) {
    launch(1024, 768);
    m_application->enterBackground();
    m_application->enterForeground(); // at t = 0: away for no time
    // Called just to empty the journal; the result is not needed.
    journal();

    // Going to the background must store the time as well. Measured from the last return, the
    // absence would be 600 + 30 = 630 seconds and start a patch; measured from leaving it is 30
    // and does not.
    m_clock.advance(600); // ten minutes in front
    m_application->enterBackground();
    m_clock.advance(30);
    m_application->enterForeground();

    EXPECT_EQ(journal(), (Calls{"posted come_to_background", "posted come_to_foreground"}));
}

// --- Content patcher ----------------------------------------------------------------

TEST_F(AppLifecycleTest, StartPatchRegistersAsHandlerAndPassesTheLocalDataFolder) {
    launch(1024, 768);
    // Leaves the launch's own host calls out of the comparison below.
    markCalls();

    m_application->startPatch();

    EXPECT_EQ(KdGamePatcher::sharedInstance()->getHandlerImpl(), m_application.get());
    EXPECT_EQ(callsOf("KdGamePatcher."), Calls{initPatcherCall()});
}

TEST_F(AppLifecycleTest, PatcherQuestionIsAnsweredThroughTheHostsNative) {
    launch(1024, 768);
    m_application->startPatch();
    // The value of "v" is itself JSON kept as a text, which is why its inner quotes are escaped.
    const char* list = R"({"config":[{"k":"pack","vt":"file","v":"{\"url\":\"p.zip\"}"},)"
                       R"({"k":"pack-ko","vt":"file","v":"{\"url\":\"k.zip\"}"}]})";

    host::LocalRef<jstring> text = jvm().newString(list);
    const std::string answer = jvm().callStaticString(kPatcherClass, "onCheckToBeUpdatedFile",
                                                      "(Ljava/lang/String;)Ljava/lang/String;", text.get());
    // The device language is Korean, so "pack-ko" stands in for "pack" and k.zip is the one file
    // asked for.
    EXPECT_EQ(answer, "[\n   {\n      \"url\" : \"k.zip\"\n   }\n]");

    // Cut off inside the array: a list that cannot be parsed has to give an empty JSON array,
    // which the Java side can still read.
    host::LocalRef<jstring> broken = jvm().newString("{\"config\":[");
    EXPECT_EQ(jvm().callStaticString(kPatcherClass, "onCheckToBeUpdatedFile",
                                     "(Ljava/lang/String;)Ljava/lang/String;", broken.get()),
              "[]");
    // Called directly on the application to pass a null pointer instead of a text.
    EXPECT_STREQ(m_application->onKdPatcherCheckToBeUpdatedFile(nullptr), "[]");
}

TEST_F(AppLifecycleTest, PatchCompletionFillsTheCatalogueFromTheHostsListConfiguration) {
    launch(1024, 768);
    m_application->startPatch();
    markCalls();
    // Scripted before the completion is reported, because the list is fetched from the host during
    // that call.
    jvm().setAnswer("KdGamePatcher.getListConfig",
                    R"({"album_list":[{"album_item_id":1,"lang":"ko","data":{"url":"ko/1.zip"}}],)"
                    R"("config":[{"k":"show_banner","v":"false"}]})");
    EXPECT_FALSE(m_application->isPatchComplete());

    jvm().callStaticVoid(kPatcherClass, "onPatchComplete", "()V");

    EXPECT_TRUE(m_application->isPatchComplete());
    EXPECT_EQ(callsOf("KdGamePatcher."), Calls{"KdGamePatcher.getListConfig()"});
    const AlbumData* album = DataManager::shareInstance()->getAlbumData(1);
    ASSERT_NE(album, nullptr);
    EXPECT_TRUE(album->ready);
    // The default asked for is "true", so "false" can come only from the host's list.
    EXPECT_EQ(DataManager::shareInstance()->getConfigDataAsString("show_banner", "true"), "false");
}

TEST_F(AppLifecycleTest, OnlyARunningHomeSceneIsToldOfACompletedPatch) {
    launch(1024, 768);
    m_application->startPatch();
    engine::Director& director = engine::Director::getInstance();
    // Holds a reference for the whole test, because the scene is not in the director's hands until
    // replaceScene below.
    const engine::RefPtr<RecordingHome> home(RecordingHome::create());

    // The intro (another scene) is still showing: only the catalogue is filled.
    director.runWithScene(OtherScene::create());
    // The director is ticked after each scene change so that the new scene is the running one when
    // the completion arrives.
    director.tick(0.f);
    jvm().callStaticVoid(kPatcherClass, "onPatchComplete", "()V");
    EXPECT_TRUE(m_application->isPatchComplete());
    EXPECT_EQ(home->completions, 0);

    director.replaceScene(home.get());
    director.tick(0.f);
    jvm().callStaticVoid(kPatcherClass, "onPatchComplete", "()V");
    // Exactly one: the completion reported while the other scene was showing is not delivered
    // afterwards.
    EXPECT_EQ(home->completions, 1);
}

TEST_F(AppLifecycleTest, ANullOrFailedListConfigurationKeepsTheCatalogueButCompletesTheRun) {
    struct Row {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*script)();
    };
    const Row rows[] = {
        {"host answers null", [] { jvm().setNullAnswer("KdGamePatcher.getListConfig"); }},
        {"host answers empty", [] { jvm().setAnswer("KdGamePatcher.getListConfig", ""); }},
        {"host throws", [] { jvm().setThrowing("KdGamePatcher.getListConfig"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts the row with a fresh host, so the languages and the stored locale have to be
        // given again before the launch.
        jvm().reset();
        markCalls();
        setPreferredLanguages("ko-KR");
        storeString("selectedlocale", "ko");
        launch(1024, 768);
        m_application->startPatch();
        // Gives the catalogue an album that the failed fetch below must leave in place.
        DataManager::shareInstance()->parseData(R"({"album_list":[{"album_item_id":1,"lang":"ko"}]})");
        row.script();

        jvm().callStaticVoid(kPatcherClass, "onPatchComplete", "()V");

        // The run counts as complete even though no list arrived, so a failing host does not leave
        // it open.
        EXPECT_TRUE(m_application->isPatchComplete());
        EXPECT_NE(DataManager::shareInstance()->getAlbumData(1), nullptr);
    }
}

} // namespace
} // namespace app_test
