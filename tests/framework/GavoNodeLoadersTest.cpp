/*
 * Checks that GavoNodeLoaders adds the framework's classes to a table of node loaders and that
 * scenes build these classes from their layouts. The first test uses a table of its own, the
 * second goes through the shared one with a whole scene, from layout to touches. Registration has
 * to follow registerDefaultNodeLoaders, which drops the framework's loaders.
 */
#include "GavoSceneTestSupport.h"

#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoNodeLoaders.h"
#include "framework/GavoUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using framework_testing::RecordingScene;
using framework_testing::SceneTest;

const std::vector<std::string> kFrameworkClasses = {"GavoClipLayer", "GavoClipNode", "GavoMaskSprite"};

TEST(GavoNodeLoadersTest, RegisteringTwiceKeepsTheFirstLoadersAndAResetTableGetsThemAgain) {
    engine::NodeLoaderLibrary library;
    for (const std::string& name : kFrameworkClasses) {
        EXPECT_EQ(library.getNodeLoader(name), nullptr) << name;
    }
    GavoNodeLoaders::registerWith(library);
    // The pointers are kept because a loader replaced by the second registration would still be
    // non-null.
    std::vector<engine::NodeLoader*> first;
    for (const std::string& name : kFrameworkClasses) {
        first.push_back(library.getNodeLoader(name));
        EXPECT_NE(first.back(), nullptr) << name;
    }
    GavoNodeLoaders::registerWith(library);
    for (std::size_t i = 0; i < kFrameworkClasses.size(); ++i) {
        EXPECT_EQ(library.getNodeLoader(kFrameworkClasses[i]), first[i]) << kFrameworkClasses[i];
    }
    library.registerDefaultNodeLoaders();
    EXPECT_EQ(library.getNodeLoader("GavoClipLayer"), nullptr);
    GavoNodeLoaders::registerWith(library);
    EXPECT_NE(library.getNodeLoader("GavoClipLayer"), nullptr);
    // The engine's own classes are left as they were.
    EXPECT_NE(library.getNodeLoader("CCSprite"), nullptr);
}

class GavoNodeLoadersSceneTest : public SceneTest {};

// A scene's layouts are read with the framework's classes even when the
// shared table was reset to the standard loaders before.
TEST_F(GavoNodeLoadersSceneTest, ScenesReadTheFrameworksClassesFromTheirLayouts) {
    // The shared table may still hold loaders from earlier tests. After this reset, only creating
    // the scene can have registered them.
    engine::NodeLoaderLibrary::getInstance().registerDefaultNodeLoaders();
    RecordingScene* scene = RecordingScene::create("scene_clipped.ccbi");
    ASSERT_NE(scene->getMainRootCCBNode(), nullptr);
    engine::Node* window = GavoUtil::findFirstChildByTag(scene->getMainRootCCBNode(), "window", true);
    ASSERT_NE(dynamic_cast<GavoClipLayer*>(window), nullptr);
    runScene(scene);
    // The button spans 100..300 but its clip layer only 100..200.
    tap(1, 150.f, 150.f);
    // x = 250 is on the button but beyond the clip layer's edge at 200, so touch 2 must leave no
    // event.
    tap(2, 250.f, 150.f);
    const framework_testing::Events expected = {"touch inside 0 #1", "touch inside 2 #1", "click inside"};
    EXPECT_EQ(scene->events, expected);
}

} // namespace
