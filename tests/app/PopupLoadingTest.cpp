/*
 * Checks the loading indicator that LocalUtil puts over the running scene: one per scene, blocking
 * touches and the Back key until hidden, with a dimmed screen and an animated picture. The fixture
 * writes fourteen files with the same one-pixel content into a temporary resource tree, so the
 * frames can be told apart by file path but not by what they show. The tests read the outcome from
 * the scene's children, from the events the scene records and from LocalUtil::g_LoadingPopupItem,
 * which remembers the scene that was frozen.
 */
#include "AppSceneTest.h"

#include "core/PopupLoading.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/strutil.h"

#include <array>

namespace app_test {
namespace {

// A picture of one transparent pixel.
constexpr std::array<unsigned char, 70> kPixelPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
    0xda, 0x63, 0x64, 0x60, 0xf8, 0x5f, 0x0f, 0x00, 0x02, 0x87, 0x01, 0x80, 0xeb, 0x47,
    0xba, 0x92, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The loading pictures on a temporary resource tree.
class PopupLoadingTest : public AppSceneTest {
protected:
    void SetUp() override {
        AppSceneTest::SetUp();
        const std::string root = makeResourceTree("loading", {});
        // The iterator pair carries the length along. Built from a bare pointer, the string would
        // end at the first zero byte, after eight bytes.
        const std::string pixel(kPixelPng.begin(), kPixelPng.end());
        for (int frame = 1; frame <= 14; ++frame) {
            writeFile(root + strutil::format("popup/loading/loading%04d.png", frame), pixel);
        }
    }

    // The loading indicators on a node.
    static std::vector<PopupLoading*> indicatorsOn(engine::Node* node) {
        std::vector<PopupLoading*> found;
        for (engine::Node* child : node->getChildren()) {
            if (auto* indicator = dynamic_cast<PopupLoading*>(child)) {
                found.push_back(indicator);
            }
        }
        return found;
    }

    // The file of the picture a sprite shows, without the resource root.
    static std::string pictureOf(const engine::Sprite* sprite) {
        const std::string& path = sprite->getTexture()->getFilePath();
        // Keeps the path from "popup/" on. A path without it makes find return npos, and substr
        // then throws, which fails the test.
        return path.substr(path.find("popup/"));
    }
};

TEST_F(PopupLoadingTest, OneIndicatorPerSceneFreezesItUntilHidden) {
    LocalUtil::showLoading();
    LocalUtil::showLoading();

    const std::vector<PopupLoading*> indicators = indicatorsOn(m_scene);
    ASSERT_EQ(indicators.size(), 1u);
    EXPECT_EQ(indicators.front()->getZOrder(), 500);
    EXPECT_EQ(LocalUtil::g_LoadingPopupItem.scene, m_scene);
    EXPECT_FALSE(m_scene->isTouchEnabled());
    // The same point is tapped again after hiding and then gives "click under", so the silence
    // here comes from the freeze and not from a tap on an empty spot.
    tap(1, 150.f, 150.f);
    EXPECT_EQ(m_scene->events, Events{});

    LocalUtil::hideLoading();
    EXPECT_TRUE(indicatorsOn(m_scene).empty());
    EXPECT_EQ(LocalUtil::g_LoadingPopupItem.scene, nullptr);
    EXPECT_TRUE(m_scene->isTouchEnabled());
    LocalUtil::hideLoading(); // nothing left to hide
    tick();
    tap(2, 150.f, 150.f);
    EXPECT_TRUE(mentions(m_scene->events, "click under"));
}

TEST_F(PopupLoadingTest, TheBackKeyReachesNeitherTheIndicatorNorTheSceneBeneath) {
    LocalUtil::showLoading();
    tick();

    engine::Director::getInstance().getKeypadDispatcher()->dispatchBackClicked();

    EXPECT_EQ(indicatorsOn(m_scene).size(), 1u);
    EXPECT_EQ(m_scene->events, Events{});
}

TEST_F(PopupLoadingTest, TheIndicatorDimsTheScreenAndTurnsItsPictureInTheCentre) {
    engine::GLView::getInstance().setFrameSize(2048.f, 1536.f);
    LocalUtil::showLoading();
    PopupLoading* indicator = indicatorsOn(m_scene).front();

    ASSERT_EQ(indicator->getChildrenCount(), 2u);
    auto* dim = dynamic_cast<engine::LayerColor*>(indicator->getChildren()[0]);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 128);
    EXPECT_EQ(dim->getColor(), engine::Color3B(0, 0, 0));
    auto* picture = dynamic_cast<engine::Sprite*>(indicator->getChildren()[1]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(1024.f, 768.f));
    EXPECT_FLOAT_EQ(picture->getScale(), 2.f);
    EXPECT_EQ(pictureOf(picture), "popup/loading/loading0001.png");

    // Frames 2 to 14 at 1/14 s each, then the sprite's own frame again, for ever.
    std::vector<std::string> shown;
    // Seventy ticks of 1/28 s make 2.5 s, or 35 frame times of 1/14 s. Two loops of 13 frames need
    // 26, so there is slack, and two samples per frame keep a frame from being missed.
    for (int frame = 0; frame < 70; ++frame) {
        tick(1.f / 28.f);
        if (shown.empty() || shown.back() != pictureOf(picture)) {
            shown.push_back(pictureOf(picture));
        }
    }
    std::vector<std::string> expected;
    for (int loop = 0; loop < 2; ++loop) {
        // Frame 14 is followed directly by frame 2: the first picture is not expected to be seen
        // between two loops.
        for (int frame = 2; frame <= 14; ++frame) {
            expected.push_back(strutil::format("popup/loading/loading%04d.png", frame));
        }
    }
    ASSERT_GE(shown.size(), expected.size());
    // Cuts off what the third loop has added by the end of the run.
    shown.resize(expected.size());
    EXPECT_EQ(shown, expected);
}

TEST_F(PopupLoadingTest, AnIndicatorOfAReplacedSceneGoesWithItAndTheNextSceneGetsItsOwn) {
    LocalUtil::showLoading();
    RecordingScene* next = makeScene("next");
    engine::Director::getInstance().replaceScene(next);
    tick();

    LocalUtil::hideLoading(); // the recorded scene is gone: nothing happens
    // The record still holds the old address, which is compared here but not followed, as that
    // scene has been replaced.
    EXPECT_EQ(LocalUtil::g_LoadingPopupItem.scene, m_scene);
    LocalUtil::showLoading();
    EXPECT_EQ(indicatorsOn(next).size(), 1u);
    LocalUtil::hideLoading();
    EXPECT_TRUE(indicatorsOn(next).empty());
}

TEST_F(PopupLoadingTest, LeavingTheStageRemovesWhatTheIndicatorBuilt) {
    LocalUtil::showLoading();
    PopupLoading* indicator = indicatorsOn(m_scene).front();
    // Keeps the indicator alive once hideLoading has taken it off the scene, so that its children
    // can still be counted.
    const engine::RefPtr<PopupLoading> hold(indicator);

    LocalUtil::hideLoading();

    EXPECT_EQ(indicator->getChildrenCount(), 0u);
}

} // namespace
} // namespace app_test
