#include "HostBridgeTest.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/RenderSetup.h"
#include "host/RendererEntry.h"

#include <memory>

namespace host_test {
namespace {

constexpr const char* kRendererClass = "io/dinoland/engine/EngineRenderer";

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

class RendererEntryTest : public HostBridgeTest {
protected:
    void SetUp() override {
        HostBridgeTest::SetUp();
        engine::Director::getInstance().setOpenGLView(nullptr);
        engine::GLView::getInstance().resetForTests();
        engine::NotificationCenter::getInstance().addObserver(this, "event_come_to_foreground", [this](engine::Ref*) {
            m_journal.push_back("event_come_to_foreground");
        });
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        RendererEntry::setApplicationFactory({});
        engine::RenderSetup::onContextLost();
        engine::Director::getInstance().setOpenGLView(nullptr);
        engine::GLView::getInstance().resetForTests();
        m_application.reset();
        HostBridgeTest::TearDown();
    }

    void installFactory() {
        RendererEntry::setApplicationFactory([this] {
            m_journal.push_back("create");
            m_application = std::make_unique<RecordingApplication>(m_journal);
        });
    }

    static void nativeInit(jint width, jint height) {
        jvm().callStaticVoid(kRendererClass, "nativeInit", "(II)V", width, height);
    }

    std::vector<std::string> m_journal;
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
    EXPECT_EQ(engine::Director::getInstance().getOpenGLView(), &engine::GLView::getInstance());
}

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

TEST_F(RendererEntryTest, FirstSurfaceWithoutAnApplicationFactoryIsLogged) {
    nativeInit(800, 480);

    EXPECT_TRUE(m_journal.empty());
    EXPECT_EQ(logged("main"),
              (std::vector<std::string>{"nativeInit : first..", "nativeInit : no application object to start"}));
}

} // namespace
} // namespace host_test
