#include "GavoSceneTestSupport.h"

#include "framework/GavoScrollView.h"
#include "framework/GavoUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using framework_testing::Events;
using framework_testing::RecordingScene;

class GavoScrollViewSceneTest : public framework_testing::SceneTest {};

// The whole stack: a scene's layout holds a scroll view whose embedded
// content has a button; the button is clicked only where the view shows it.
TEST_F(GavoScrollViewSceneTest, AButtonInAScrolledListIsClickedOnlyWhereTheListShowsIt) {
    RecordingScene* scene = RecordingScene::create("scroll_scene.ccbi");
    runScene(scene);
    auto* list =
        dynamic_cast<GavoScrollView*>(GavoUtil::findFirstChildByTag(scene, std::string("list"), true));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(GavoUtil::findFirstChildByTag(list, std::string("item"), true), nullptr);
    EXPECT_EQ(list->getContentSize(), engine::Size(200.f, 400.f));

    // The view shows content y 0 to 100 at window y 100 to 200; the button
    // sits at content y 150 to 200, above the view.
    tap(1, 200.f, 275.f);
    tap(2, 200.f, 175.f);
    EXPECT_EQ(scene->events, Events{}) << "hidden above the view, and nothing where the tap lands in it";

    list->setContentOffset(engine::Vec2(0.f, -100.f), false);
    tap(3, 200.f, 175.f);
    EXPECT_EQ(scene->events, (Events{"touch item 0 #3", "touch item 2 #3", "click item"}));
}

} // namespace
