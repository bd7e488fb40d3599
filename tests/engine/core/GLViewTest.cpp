/*
 * Checks how the view maps a frame in pixels onto a design resolution in points, with ExactFit
 * scaling width and height independently. The fixture works on one shared view and resets it
 * around each test, so every test starts by setting the frame or design it needs. Conversions and
 * scales are compared with numbers worked out by hand, and the scissor test listens through a
 * hook, so it needs no drawing to see what would be applied.
 */
#include "engine/render/GLView.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::GLView;
using engine::Rect;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

class GLViewTest : public ::testing::Test {
protected:
    void SetUp() override { m_view.resetForTests(); }
    void TearDown() override { m_view.resetForTests(); }

    GLView& m_view = GLView::getInstance();
};

// The tolerance is absolute. From 1024 upwards neighbouring floats lie more than 1e-4 apart, so
// large sizes must match exactly.
bool sameRect(const Rect& a, const Rect& b) {
    constexpr float kTolerance = 1e-4f;
    return a.origin.fuzzyEquals(b.origin, kTolerance) && std::fabs(a.size.width - b.size.width) <= kTolerance &&
           std::fabs(a.size.height - b.size.height) <= kTolerance;
}

TEST_F(GLViewTest, ExactFitScalesEachAxisAndFillsTheFrame) {
    struct Case {
        const char* name;
        Size frame;
        Size design; // zero: none set
        float scaleX;
        float scaleY;
        Size visible;
    };
    // Scale is frame divided by design on each axis: 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625.
    // The visible size stays the design size however uneven the stretch is.
    const std::vector<Case> cases = {
        {"no design resolution: one point per pixel", {1280.f, 800.f}, {}, 1.f, 1.f, {1280.f, 800.f}},
        {"design equal to the frame", {2048.f, 1536.f}, {2048.f, 1536.f}, 1.f, 1.f, {2048.f, 1536.f}},
        {"half-size design", {2048.f, 1536.f}, {1024.f, 768.f}, 2.f, 2.f, {1024.f, 768.f}},
        {"stretched axes", {1920.f, 1080.f}, {1024.f, 768.f}, 1.875f, 1.40625f, {1024.f, 768.f}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // SetUp runs once for the whole table, so without this reset a row would inherit the frame
        // and design of the row before it.
        m_view.resetForTests();
        m_view.setFrameSize(row.frame.width, row.frame.height);
        if (row.design.width > 0.f) {
            m_view.setDesignResolutionSize(row.design.width, row.design.height, ResolutionPolicy::ExactFit);
        }
        EXPECT_FLOAT_EQ(m_view.getScaleX(), row.scaleX);
        EXPECT_FLOAT_EQ(m_view.getScaleY(), row.scaleY);
        EXPECT_EQ(m_view.getVisibleSize(), row.visible);
        EXPECT_EQ(m_view.getVisibleOrigin(), Vec2::zero());
        EXPECT_TRUE(sameRect(m_view.getViewPortRect(), Rect(0.f, 0.f, row.frame.width, row.frame.height)));
    }
}

TEST_F(GLViewTest, FrameChangeAfterTheDesignResolutionRescales) {
    // The design comes first here, with no frame set, so the scale has to stay at 1 until there is
    // a frame to divide by it.
    m_view.setDesignResolutionSize(1024.f, 768.f, ResolutionPolicy::ExactFit);
    // Before the surface exists conversions stay finite.
    EXPECT_FLOAT_EQ(m_view.getScaleX(), 1.f);
    EXPECT_TRUE(std::isfinite(m_view.convertViewToGL(Vec2(10.f, 10.f)).y));
    // The stored design is applied again without a second call: 2048 / 1024 = 2 and 768 / 768 = 1.
    m_view.setFrameSize(2048.f, 768.f);
    EXPECT_FLOAT_EQ(m_view.getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(m_view.getScaleY(), 1.f);
    EXPECT_EQ(m_view.getDesignResolutionSize(), Size(1024.f, 768.f));
}

TEST_F(GLViewTest, UnusableDesignResolutionIsRefusedWithALogLine) {
    m_view.setFrameSize(800.f, 600.f);
    m_view.setDesignResolutionSize(400.f, 300.f, ResolutionPolicy::ExactFit);
    testing_support::LogCapture logs;
    m_view.setDesignResolutionSize(0.f, 300.f, ResolutionPolicy::ExactFit);
    m_view.setDesignResolutionSize(400.f, -1.f, ResolutionPolicy::ExactFit);
    // A refused call leaves the earlier design and its scale of 800 / 400 = 2 in force; neither
    // axis is taken over alone.
    EXPECT_EQ(m_view.getDesignResolutionSize(), Size(400.f, 300.f));
    EXPECT_FLOAT_EQ(m_view.getScaleX(), 2.f);
    EXPECT_TRUE(logs.contains("setDesignResolutionSize", "GLView"));
}

TEST_F(GLViewTest, ConvertsViewPixelsToPointsWithTheYAxisFlipped) {
    m_view.setFrameSize(2048.f, 1536.f);
    m_view.setDesignResolutionSize(1024.f, 768.f, ResolutionPolicy::ExactFit);
    struct Case {
        const char* name;
        Vec2 view;
        Vec2 expected;
    };
    // View y grows downwards and point y upwards, so y is divided by the scale and then taken from
    // the design height: 768 - 384 / 2 = 576, while x is just 512 / 2 = 256.
    const std::vector<Case> cases = {
        {"top-left corner", {0.f, 0.f}, {0.f, 768.f}},
        {"bottom-right corner", {2048.f, 1536.f}, {1024.f, 0.f}},
        {"inside", {512.f, 384.f}, {256.f, 576.f}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_view.convertViewToGL(row.view), row.expected);
    }
}

TEST_F(GLViewTest, ScissorIsKeptInPointsAndHandedToTheHookInPixels) {
    m_view.setFrameSize(2048.f, 1536.f);
    m_view.setDesignResolutionSize(1024.f, 768.f, ResolutionPolicy::ExactFit);
    struct Call {
        bool isEnabled;
        Rect box;
    };
    std::vector<Call> calls;
    m_view.setScissorHook([&](bool isEnabled, const Rect& box) { calls.push_back({isEnabled, box}); });

    EXPECT_FALSE(m_view.isScissorEnabled());
    m_view.setScissorInPoints(10.f, 20.f, 100.f, 50.f);
    EXPECT_TRUE(m_view.isScissorEnabled());
    EXPECT_TRUE(sameRect(m_view.getScissorRect(), Rect(10.f, 20.f, 100.f, 50.f)));
    m_view.disableScissor();
    EXPECT_FALSE(m_view.isScissorEnabled());

    // Stops the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].isEnabled);
    // The points are doubled on both axes, and y is scaled but not flipped: 20 becomes 40.
    EXPECT_TRUE(sameRect(calls[0].box, Rect(20.f, 40.f, 200.f, 100.f)));
    EXPECT_FALSE(calls[1].isEnabled);
}

} // namespace
