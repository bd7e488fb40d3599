/*
 * Runs ADHelper's requests and banner geometry against the recording host and the Director. The
 * request test calls each function after a reset and reads back which message reached the host,
 * while the size test sets a window size on the Director and compares the values ADHelper derives
 * from it. The Director is shared by the whole process, so the fixture saves its view, clears it
 * for the test, and puts view and window size back afterwards.
 */
#include "HostBridgeTest.h"

#include "engine/core/Director.h"
#include "host/ADHelper.h"

#include <functional>

namespace host_test {
namespace {

class ADHelperTest : public HostBridgeTest {
protected:
    void SetUp() override {
        HostBridgeTest::SetUp();
        m_previousView = engine::Director::getInstance().getOpenGLView();
        engine::Director::getInstance().setOpenGLView(nullptr);
    }
    void TearDown() override {
        engine::Director::getInstance().setWinSizeForTests(
            {engine::Director::kDefaultWinWidth, engine::Director::kDefaultWinHeight});
        engine::Director::getInstance().setOpenGLView(m_previousView);
        HostBridgeTest::TearDown();
    }

    engine::GLView* m_previousView = nullptr; // not owned
};

TEST_F(ADHelperTest, EachRequestSendsItsMessageWithEmptyData) {
    struct Row {
        const char* name;
        std::function<void()> request;
        std::string expectedCall;
    };
    const Row rows[] = {
        {"show banner", ADHelper::showAD, R"(HostClientProxy.onMessageFromClient("showad", ""))"},
        {"hide banner", ADHelper::hideAD, R"(HostClientProxy.onMessageFromClient("hidead", ""))"},
        {"load interstitial", ADHelper::loadADInterstitial,
         R"(HostClientProxy.onMessageFromClient("loadadinterstitial", ""))"},
        {"show interstitial", ADHelper::showADInterstitial,
         R"(HostClientProxy.onMessageFromClient("showadinterstitial", ""))"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jvm().reset();
        row.request();
        // The whole list is compared, so a second or stray host call fails the row as well as a
        // wrong one.
        EXPECT_EQ(calls(), std::vector<std::string>{row.expectedCall});
    }
}

// The height is cut, not rounded: 15% of 799 is 119.85 and gives 119, leaving 680 for the game,
// and 15% of 6 is 0.9 and gives 0, leaving the window at its full height.
TEST_F(ADHelperTest, BannerTakesFifteenPercentOfTheHeightTruncated) {
    struct Row {
        const char* name;
        engine::Size winSize;
        int expectedHeight;
    };
    const Row rows[] = {
        {"design height", {1024.f, 768.f}, 115},
        {"fraction truncated", {1280.f, 799.f}, 119},
        {"tiny window", {10.f, 6.f}, 0},
        {"exact multiple", {1920.f, 1000.f}, 150},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Director::getInstance().setWinSizeForTests(row.winSize);
        EXPECT_EQ(ADHelper::getADHeight(), row.expectedHeight);
        const engine::Size considered = ADHelper::getWinSizeConsiderAD();
        EXPECT_FLOAT_EQ(considered.width, row.winSize.width);
        EXPECT_FLOAT_EQ(considered.height, row.winSize.height - static_cast<float>(row.expectedHeight));
    }
}

} // namespace
} // namespace host_test
