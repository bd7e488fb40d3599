/*
 * Calls the static methods of the Java renderer class through the test VM and checks what reaches
 * the application, the view and the director. A recording application and a recording input
 * delegate write what they receive into the fixture's one journal, so comparing the journal checks
 * order as well as content. The director, the view and the notification center are shared by the
 * whole process, so the fixture clears its traces from them before and after a test. The
 * application factory has to be installed before the first nativeInit, since that call creates and
 * launches the application.
 */
#include "HostBridgeTest.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/core/RenderSetup.h"
#include "host/RendererEntry.h"

#include <memory>

namespace host_test {
namespace {

constexpr const char* kRendererClass = "io/dinoland/engine/EngineRenderer";

// Holds the journal by reference, so the fixture's journal has to outlive this object.
class RecordingApplication : public engine::Application {
public:
    explicit RecordingApplication(std::vector<std::string>& journal) : m_journal(journal) {}

    bool onLaunchFinished() override {
        m_journal.push_back("launch");
        return true;
    }
    void onEnteredBackground() override { m_journal.push_back("background"); }
    void onEnteringForeground() override { m_journal.push_back("foreground"); }

private:
    std::vector<std::string>& m_journal;
};

// Journals every touch event as "phase id@x,y" in view pixels, and every Back press.
class RecordingInput : public engine::StandardTouchDelegate, public engine::KeypadDelegate {
public:
    explicit RecordingInput(std::vector<std::string>& journal) : m_journal(journal) {}

    void onTouchesBegan(const engine::TouchList& touches) override { record("began", touches); }
    void onTouchesMoved(const engine::TouchList& touches) override { record("moved", touches); }
    void onTouchesEnded(const engine::TouchList& touches) override { record("ended", touches); }
    void onTouchesCancelled(const engine::TouchList& touches) override { record("cancelled", touches); }
    void keyBackClicked() override { m_journal.push_back("back"); }

private:
    // Writes one journal entry per callback, however many touches it carries. Touches 3 and 7
    // arriving together give "began 3@10,30 7@20,40", so a batch that was split up would show as
    // two entries.
    void record(const char* phase, const engine::TouchList& touches) {
        std::string text = phase;
        for (const engine::Touch* touch : touches) {
            const engine::Vec2 at = touch->getLocationInView();
            // The cast drops the fraction, so 10.9 would read as 10. The tests send whole numbers
            // to keep the text exact.
            text += " " + std::to_string(touch->getId()) + "@" + std::to_string(static_cast<int>(at.x)) + "," +
                    std::to_string(static_cast<int>(at.y));
        }
        m_journal.push_back(text);
    }

    std::vector<std::string>& m_journal;
};

class RendererEntryTest : public HostBridgeTest {
protected:
    void SetUp() override {
        HostBridgeTest::SetUp();
        // The application layer installs its own factory when the library loads.
        RendererEntry::setApplicationFactory({});
        // Starting without a view lets the first test prove that nativeInit is what hands the view
        // to the director.
        engine::Director::getInstance().setOpenGLView(nullptr);
        engine::GLView::getInstance().resetForTests();
        // The callback captures this and is registered under this as its key; TearDown uses the
        // same key to remove it before the fixture dies.
        engine::NotificationCenter::getInstance().addObserver(this, "event_come_to_foreground", [this](engine::Ref*) {
            m_journal.push_back("event_come_to_foreground");
        });
    }
    void TearDown() override {
        // The observer and the factory both capture the fixture, so they go first. Nothing set off
        // by the later steps can then write to the journal through them.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        RendererEntry::setApplicationFactory({});
        engine::RenderSetup::onContextLost();
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(nullptr);
        engine::GLView::getInstance().resetForTests();
        // The application refers to m_journal, so it is destroyed here while the fixture is still
        // whole, and before the base class takes down its own part.
        m_application.reset();
        HostBridgeTest::TearDown();
    }

    void installFactory() {
        // The factory returns nothing: the fixture keeps the object in m_application. The "create"
        // entry is written before construction, so it must come ahead of "launch" in the journal.
        RendererEntry::setApplicationFactory([this] {
            m_journal.push_back("create");
            m_application = std::make_unique<RecordingApplication>(m_journal);
        });
    }

    static void nativeInit(jint width, jint height) {
        // "(II)V" is the JNI signature for two ints and no result. It has to match the Java
        // declaration exactly, or the method lookup fails.
        jvm().callStaticVoid(kRendererClass, "nativeInit", "(II)V", width, height);
    }
    static void callRenderer(const char* method) { jvm().callStaticVoid(kRendererClass, method, "()V"); }
    // Copies the three lists into Java arrays and passes them to the named method. Each array
    // takes its length from its own list, so a test can send lists that disagree on purpose.
    static void sendTouches(const char* method, const std::vector<jint>& ids, const std::vector<jfloat>& xs,
                            const std::vector<jfloat>& ys) {
        JNIEnv* env = jvm().env();
        host::LocalRef<jintArray> idArray(env, env->NewIntArray(static_cast<jsize>(ids.size())));
        host::LocalRef<jfloatArray> xArray(env, env->NewFloatArray(static_cast<jsize>(xs.size())));
        host::LocalRef<jfloatArray> yArray(env, env->NewFloatArray(static_cast<jsize>(ys.size())));
        env->SetIntArrayRegion(idArray.get(), 0, static_cast<jsize>(ids.size()), ids.data());
        env->SetFloatArrayRegion(xArray.get(), 0, static_cast<jsize>(xs.size()), xs.data());
        env->SetFloatArrayRegion(yArray.get(), 0, static_cast<jsize>(ys.size()), ys.data());
        // "([I[F[F)V" stands for one int array, two float arrays and no result; the ids come
        // first, then x, then y.
        jvm().callStaticVoid(kRendererClass, method, "([I[F[F)V", idArray.get(), xArray.get(), yArray.get());
    }

    std::vector<std::string> m_journal;
    // Declared after m_journal, so even without the reset in TearDown it would be destroyed before
    // the journal it refers to.
    std::unique_ptr<RecordingApplication> m_application;
};

TEST_F(RendererEntryTest, FirstSurfaceSizesTheViewCreatesAndStartsTheApplication) {
    installFactory();

    nativeInit(1280, 720);

    EXPECT_EQ(m_journal, (std::vector<std::string>{"create", "launch"}));
    EXPECT_EQ(logged("main"), std::vector<std::string>{"nativeInit : first.."});
    const engine::Size frame = engine::GLView::getInstance().getFrameSize();
    EXPECT_FLOAT_EQ(frame.width, 1280.f);
    EXPECT_FLOAT_EQ(frame.height, 720.f);
    // Compares addresses: the director must hold the shared view itself, not merely one of equal
    // size.
    EXPECT_EQ(engine::Director::getInstance().getOpenGLView(), &engine::GLView::getInstance());
}

// Three surfaces must give one "create", one "launch" and two foreground events, because a later
// surface rebuilds for the application that is already running.
TEST_F(RendererEntryTest, LaterSurfaceRebuildsWithoutASecondApplication) {
    installFactory();

    nativeInit(1280, 720);
    nativeInit(1280, 720);
    nativeInit(1280, 720);

    const std::vector<std::string> expected = {"create", "launch", "event_come_to_foreground",
                                               "event_come_to_foreground"};
    EXPECT_EQ(m_journal, expected);
    EXPECT_EQ(logged("main"),
              (std::vector<std::string>{"nativeInit : first..", "nativeInit : second..", "nativeInit : second.."}));
}

// SetUp leaves the factory empty and this test installs none, so nativeInit has nothing to launch
// and must log that and return.
TEST_F(RendererEntryTest, FirstSurfaceWithoutAnApplicationFactoryIsLogged) {
    nativeInit(800, 480);

    EXPECT_TRUE(m_journal.empty());
    EXPECT_EQ(logged("main"),
              (std::vector<std::string>{"nativeInit : first..", "nativeInit : no application object to start"}));
}

TEST_F(RendererEntryTest, PauseAndResumeReachTheApplicationOnceLaunched) {
    installFactory();
    // The factory is installed but has not run yet, so this early pause finds no application and
    // must leave no entry. Only the second pause shows up as "background".
    callRenderer("nativeOnPause");
    nativeInit(800, 480);
    callRenderer("nativeOnPause");
    callRenderer("nativeOnResume");

    EXPECT_EQ(m_journal, (std::vector<std::string>{"create", "launch", "background", "foreground"}));
}

TEST_F(RendererEntryTest, TouchesAndBackReachTheDispatchers) {
    // No factory is installed here: touches and Back have to reach the dispatchers even when there
    // is no application.
    nativeInit(800, 480);
    RecordingInput input(m_journal);
    engine::Director& director = engine::Director::getInstance();
    director.getTouchDispatcher()->addStandardDelegate(&input, 0);
    director.getKeypadDispatcher()->addDelegate(&input);

    sendTouches("nativeTouchesBegan", {3, 7}, {10.f, 20.f}, {30.f, 40.f});
    sendTouches("nativeTouchesMoved", {3}, {15.f}, {35.f});
    sendTouches("nativeTouchesEnded", {3}, {16.f}, {36.f});
    sendTouches("nativeTouchesCancelled", {7}, {21.f}, {41.f});
    // Refused: the arrays disagree.
    sendTouches("nativeTouchesBegan", {1, 2}, {1.f}, {1.f, 2.f});
    callRenderer("nativeKeyBack");

    // The dispatchers were given the address of a local object, so it is taken out of both before
    // it goes out of scope.
    director.getTouchDispatcher()->removeDelegate(&input);
    director.getKeypadDispatcher()->removeDelegate(&input);
    const std::vector<std::string> expected = {
        "began 3@10,30 7@20,40", "moved 3@15,35", "ended 3@16,36", "cancelled 7@21,41", "back",
    };
    EXPECT_EQ(m_journal, expected);
    // nativeInit has already logged under the same tag, so only the last line is compared.
    EXPECT_EQ(logged("main").back(), "touch arrays of different lengths ignored");
}

TEST_F(RendererEntryTest, EachRenderCallRunsOneFrame) {
    nativeInit(800, 480);
    // Read after nativeInit, so frames counted before this point do not matter; the test looks at
    // the difference of two.
    const std::uint64_t framesBefore = engine::Director::getInstance().getTotalFrames();

    callRenderer("nativeRender");
    callRenderer("nativeRender");

    EXPECT_EQ(engine::Director::getInstance().getTotalFrames(), framesBefore + 2);
}

} // namespace
} // namespace host_test
