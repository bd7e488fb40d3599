/*
 * Checks that a scene added to a running scene enters at once, takes the window size and scales
 * about its centre.
 */
#include "engine/nodes/Scene.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"

#include "LifecycleRecorder.h"

#include <gtest/gtest.h>

namespace {

using engine::RefPtr;
using scenegraph_test::Journal;
using RecordingScene = scenegraph_test::Recording<engine::Scene>;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().resetForTests(); }
    void TearDown() override { engine::Director::getInstance().resetForTests(); }
};

TEST_F(SceneTest, ASceneShownAsAChildEntersInsideTheAddAndCoversItsParentsOrigin) {
    engine::Director::getInstance().setWinSizeForTests({400.f, 300.f});
    Journal journal;
    RefPtr<RecordingScene> host = RecordingScene::create("host", &journal);
    // The host is entered by hand, without the Director running it, so the add below meets a
    // running parent.
    host->onEnter();
    host->onEnterTransitionDidFinish();
    journal.clear();
    RecordingScene* popup = RecordingScene::create("popup", &journal);

    host->addChild(popup, 500);

    EXPECT_EQ(journal, (Journal{"popup:enter", "popup:etdf"}));
    EXPECT_EQ(popup->getContentSize(), engine::Size(400.f, 300.f));
    // Anchor (0.5, 0.5), ignored for position: the scene's box starts at its position.
    EXPECT_TRUE(popup->convertToWorldSpace({0.f, 0.f}).fuzzyEquals({0.f, 0.f}, 1e-4f));
    popup->setScale(0.5f);
    // The anchor lies at 0.5 * (400, 300) = (200, 150), and scaling about it leaves that point
    // where it was.
    EXPECT_TRUE(popup->convertToWorldSpace({200.f, 150.f}).fuzzyEquals({200.f, 150.f}, 1e-4f));
    host->onExit();
}

} // namespace
