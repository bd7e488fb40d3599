/*
 * Runs GavoCommandActions on a scene that records its logs and checks both the effect and the
 * messages. An action ties a command set to a scene; text is parsed when the action is created,
 * while the commands run with a later tick.
 */
#include "GavoSceneTestSupport.h"

#include "framework/GavoCommandAction.h"
#include "framework/GavoCommandSet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using framework_testing::Events;
using framework_testing::RecordingScene;
using framework_testing::SceneTest;

class GavoCommandActionTest : public SceneTest {};

TEST_F(GavoCommandActionTest, RunningTheActionOnAnyNodeRunsTheSetOnTheScene) {
    RecordingScene* scene = RecordingScene::create("");
    engine::Node* target = engine::Node::create();
    engine::Node* runner = engine::Node::create();
    scene->addChild(target);
    scene->addChild(runner);
    runScene(scene);

    GavoCommandAction* action = GavoCommandAction::create(scene, "@tag(one);nonsense", target);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getScene(), scene);
    ASSERT_NE(action->getCommandSet(), nullptr);
    // Only the broken piece is reported, already at creation; the good command before it stays in
    // the set.
    const Events parseErrors = {"Failed to parse command : \"nonsense\""};
    EXPECT_EQ(scene->logs, parseErrors);

    // A copy runs the same set on the same scene.
    GavoCommandAction* copy = action->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getScene(), scene);
    EXPECT_EQ(copy->getCommandSet(), action->getCommandSet());

    runner->runAction(copy);
    // runAction only schedules. The tag appears with the tick, on the node given to create and not
    // on the one that runs the action.
    EXPECT_FALSE(target->hasTagStr("one"));
    tick(0.016f);
    EXPECT_TRUE(target->hasTagStr("one"));
    EXPECT_FALSE(runner->hasTagStr("one"));
}

TEST_F(GavoCommandActionTest, AnActionWithoutASetReportsItWhenItRuns) {
    RecordingScene* scene = RecordingScene::create("");
    runScene(scene);
    // Text without a leading @ is no command text, so it yields neither a set nor a parse error.
    GavoCommandAction* action = GavoCommandAction::create(scene, "notACommand", scene);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getCommandSet(), nullptr);
    EXPECT_TRUE(scene->logs.empty());
    scene->runAction(action);
    tick(0.016f);
    const Events expected = {"!!! runGavoCommandSet : pCmdSet is null!!"};
    EXPECT_EQ(scene->logs, expected);
    // A null scene, unlike a null set, prevents creation in both overloads.
    EXPECT_EQ(GavoCommandAction::create(nullptr, GavoCommandSet::create()), nullptr);
    EXPECT_EQ(GavoCommandAction::create(nullptr, "@tag(x)", nullptr), nullptr);
}

TEST_F(GavoCommandActionTest, TheActionHoldsItsSet) {
    RecordingScene* scene = RecordingScene::create("");
    GavoCommandSet* set = GavoCommandSet::create();
    set->retain();
    GavoCommandAction* action = GavoCommandAction::create(scene, set);
    action->retain();
    engine::AutoreleasePool::getInstance().drain();
    // Ours and the action's, the pool's being gone; our own retain keeps the action alive through
    // the drain.
    EXPECT_EQ(set->getReferenceCount(), 2u);
    action->release();
    EXPECT_EQ(set->getReferenceCount(), 1u);
    set->release();
}

} // namespace
