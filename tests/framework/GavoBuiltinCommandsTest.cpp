/*
 * Runs command texts against scenes built from layout files and checks what they did to the nodes
 * and to the scene's logs and events. A test loads a layout with runLayout, passes a text and a
 * starting node to run, ticks the engine so that timelines advance, and then finds nodes by tag to
 * read their state. Timelines move only during ticks, so positions are read after enough time has
 * been ticked through. RecordingScene keeps the messages, which lets a test prove that a command
 * stayed silent as well as that it complained.
 */
#include "GavoSceneTestSupport.h"

#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutPlaceholder.h"
#include "framework/GavoCommandSet.h"
#include "framework/GavoUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using framework_testing::Events;
using framework_testing::RecordingScene;
using framework_testing::SceneTest;

class GavoBuiltinCommandsTest : public SceneTest {
protected:
    RecordingScene* runLayout(const std::string& file) {
        RecordingScene* scene = RecordingScene::create(file);
        runScene(scene);
        return scene;
    }

    // Runs a command-set text with `node` as the commands' node.
    static void run(RecordingScene* scene, const std::string& text, engine::Node* node) {
        // Parse errors are collected here and shown on the scene before the set runs. The set runs
        // whether or not there were errors, so good commands in a partly bad text still take
        // effect.
        std::vector<std::string> errors;
        GavoCommandSet* set = GavoCommandSet::createFromGavoCommandText(text, &errors, node);
        scene->showParseErrors(errors);
        scene->runGavoCommandSet(set);
    }

    // Gives null when no node has the tag. Calls are nested, as in find(find(root, "left"),
    // "panel"), because each door has its own node tagged "panel".
    static engine::Node* find(engine::Node* root, const std::string& tag) {
        return GavoUtil::findFirstChildByTag(root, tag, true);
    }
};

// --- play ----------------------------------------------------------------------------------

TEST_F(GavoBuiltinCommandsTest, PlayRunsTheTimelineOnEveryLayoutCarryingTheTag) {
    struct Row {
        const char* name;
        std::string text;
        float leftX; // the panel of each door after 1 s
        float rightX;
        float windowX;
        Events logs;
    };
    // "open" moves a door's panel from 0 to 100, "close" from 100 to 40.
    const std::vector<Row> rows = {
        {"named timeline", "@play(door,close)", 40, 40, 0, {}},
        {"the first timeline when none is named", "@play(door)", 100, 100, 0, {}},
        {"one door by its own tag", "@play(right, close)", 0, 40, 0, {}},
        {"unknown timeline skips silently", "@play(door,slam)", 0, 0, 0, {}},
        {"case does not matter for the command", "@PLAY(window,open)", 0, 0, 100, {}},
        {"no parameters", "@play()", 0, 0, 0, {"error: play has no params. ex) play(tag,[timeline name]) "}},
        {"no node has the tag",
         "@play(garage,open)",
         0,
         0,
         0,
         {"error: play(garage) : no node has the tag \"garage\""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from a fresh Director and a newly loaded layout, so panel positions and
        // logs of the row before cannot leak in.
        engine::Director::getInstance().resetForTests();
        RecordingScene* scene = runLayout("scene_play.ccbi");
        engine::Node* root = scene->getMainRootCCBNode();
        run(scene, row.text, root);
        // Two half-second steps make up the 1 s that the expected positions refer to.
        tick(0.5f);
        tick(0.5f);
        // For "@play(door,close)" both doors end at 40 and the window stays at 0, since it does
        // not answer to "door". For "@play(right, close)" only the right panel reaches 40.
        EXPECT_FLOAT_EQ(find(find(root, "left"), "panel")->getPositionX(), row.leftX);
        EXPECT_FLOAT_EQ(find(find(root, "right"), "panel")->getPositionX(), row.rightX);
        EXPECT_FLOAT_EQ(find(find(root, "window"), "panel")->getPositionX(), row.windowX);
        EXPECT_EQ(scene->logs, row.logs);
    }
}

TEST_F(GavoBuiltinCommandsTest, PlaySearchesOnlyBelowTheCommandsNode) {
    RecordingScene* scene = runLayout("scene_play.ccbi");
    engine::Node* root = scene->getMainRootCCBNode();
    engine::Node* left = find(root, "left");
    // The starting node is the left door instead of the root. The right door answers to the same
    // tag but lies outside that subtree, so its panel stays at 0.
    run(scene, "@play(door,open)", left);
    tick(1.f);
    EXPECT_FLOAT_EQ(find(left, "panel")->getPositionX(), 100.f);
    EXPECT_FLOAT_EQ(find(find(root, "right"), "panel")->getPositionX(), 0.f);
}

// --- motion --------------------------------------------------------------------------------

TEST_F(GavoBuiltinCommandsTest, MotionMovesTheAnimationOntoEveryTaggedNodeRelativeToWhereItStands) {
    RecordingScene* scene = runLayout("scene_movers.ccbi");
    engine::Node* root = scene->getMainRootCCBNode();
    // Taken before the command runs, to show afterwards that the motion layout added no child to
    // the scene.
    const std::size_t childrenBefore = scene->getChildrenCount();
    run(scene, "@motion(scene_motion.ccbi#nudge, mover)", root);
    EXPECT_TRUE(scene->logs.empty());
    tick(0.5f);
    tick(0.5f);
    engine::Node* a = find(root, "a");
    engine::Node* b = find(root, "b");
    // The nudge adds (10, 5) and 90 degrees to each mover's own values.
    EXPECT_FLOAT_EQ(a->getPositionX(), 310.f);
    EXPECT_FLOAT_EQ(a->getPositionY(), 305.f);
    EXPECT_FLOAT_EQ(a->getRotation(), 90.f);
    // The second mover starts at (600, 200) with rotation 30, so the same nudge gives 600 + 10,
    // 200 + 5 and 30 + 90. An animation that wrote absolute values would bring both movers to the
    // same place.
    EXPECT_FLOAT_EQ(b->getPositionX(), 610.f);
    EXPECT_FLOAT_EQ(b->getPositionY(), 205.f);
    EXPECT_FLOAT_EQ(b->getRotation(), 120.f);
    // Does not carry the "mover" tag, so the nudge must leave it at 50.
    engine::Node* still = find(root, "still");
    EXPECT_FLOAT_EQ(still->getPositionX(), 50.f);
    // The motion layout's own nodes are never shown.
    EXPECT_EQ(scene->getChildrenCount(), childrenBefore);
    EXPECT_EQ(root->getChildrenCount(), 3u);
}

TEST_F(GavoBuiltinCommandsTest, MotionFailuresAreReportedAndLeaveTheNodesAsTheyWere) {
    struct Row {
        const char* name;
        std::string text;
        Events logs;
    };
    const std::vector<Row> rows = {
        {"missing motion file",
         "@motion(scene_nothing.ccbi#nudge,a)",
         {"scene_nothing.ccbi#nudge : not exist"}},
        {"unknown timeline",
         "@motion(scene_motion.ccbi#hop,a)",
         {"scene_motion.ccbi has no \"hop\" timeline"}},
        {"two animated nodes",
         "@motion(scene_motion_two.ccbi#nudge,a)",
         {"scene_motion_two.ccbi motion map failed"}},
        {"one parameter",
         "@motion(scene_motion.ccbi#nudge)",
         {"error: motion needs two params. ex) motion(file[#timeline name],tag) "}},
        {"no node has the tag",
         "@motion(scene_motion.ccbi#nudge,nobody)",
         {"error: motion(scene_motion.ccbi#nudge,nobody) : no node has the tag \"nobody\""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Director::getInstance().resetForTests();
        RecordingScene* scene = runLayout("scene_movers.ccbi");
        engine::Node* root = scene->getMainRootCCBNode();
        run(scene, row.text, root);
        // Ticks through the same second as the successful case, so a motion that started in spite
        // of the error would show in the position.
        tick(0.5f);
        tick(0.5f);
        engine::Node* a = find(root, "a");
        // (300, 300) and rotation 0 are the values that the layout gives this node.
        EXPECT_FLOAT_EQ(a->getPositionX(), 300.f);
        EXPECT_FLOAT_EQ(a->getPositionY(), 300.f);
        EXPECT_FLOAT_EQ(a->getRotation(), 0.f);
        // Compares the whole list, so a second message for the same failure would also fail the
        // row.
        EXPECT_EQ(scene->logs, row.logs);
    }
}

TEST_F(GavoBuiltinCommandsTest, AMotionsCallbacksStillFindTheirLayoutAfterItWasSetAside) {
    RecordingScene* scene = runLayout("scene_movers.ccbi");
    engine::Node* a = find(scene->getMainRootCCBNode(), "a");
    // The command's own node is the one that carries the tag "a", and it is still found as the
    // target.
    run(scene, "@motion(scene_motion_callback.ccbi#nudge,a)", a);
    // The frames let the motion layout's own reference go before the callback.
    tick(0.25f);
    // The three steps add up to 1.05 s, enough for the nudge to finish, so the final position can
    // be checked as well.
    tick(0.3f);
    tick(0.5f);
    // The moved node keeps the motion layout's root as a user object under this key, which is how
    // the callback can still reach it. The cast gives null both when nothing is stored and when
    // the object is not a node.
    auto* motionRoot = dynamic_cast<engine::Node*>(a->getUserObject(GavoScene::kMotionLayoutKey));
    ASSERT_NE(motionRoot, nullptr);
    // The callback tags the motion layout's root and not the node being moved, although the
    // animation plays on the latter.
    EXPECT_TRUE(motionRoot->hasTagStr("halfway"));
    EXPECT_FALSE(a->hasTagStr("halfway"));
    EXPECT_FLOAT_EQ(a->getPositionX(), 310.f);
    EXPECT_TRUE(scene->logs.empty());
}

// --- removeself, tag and the rest ------------------------------------------------------------

TEST_F(GavoBuiltinCommandsTest, RemoveSelfTakesTheNodeOrItsEmbeddedLayoutAway) {
    // No command is run by hand before the first checks: the removals come from the layout itself
    // and are done by the time runLayout returns.
    RecordingScene* scene = runLayout("scene_remove.ccbi");
    engine::Node* root = scene->getMainRootCCBNode();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_TRUE(root->getChildren()[0]->hasTagStr("keeper"));
    EXPECT_EQ(find(root, "embeddedGone"), nullptr);
    EXPECT_TRUE(scene->logs.empty());

    // A node without a parent, and a command without a node, are left alone.
    engine::Node* loose = engine::Node::create();
    run(scene, "@removeself()", loose);
    run(scene, "@removeself()", nullptr);
    EXPECT_TRUE(scene->logs.empty());
}

TEST_F(GavoBuiltinCommandsTest, TagAddsEveryParameterButNeverTagsTheScene) {
    RecordingScene* scene = runLayout("scene_movers.ccbi");
    engine::Node* still = find(scene->getMainRootCCBNode(), "still");
    run(scene, "@tag(one, two words,one)", still);
    // The node's own tag stays in front. The repeated "one" is added once, and "two words" loses
    // its leading space but keeps the inner one.
    const std::vector<std::string> expected = {"still", "one", "two words"};
    EXPECT_EQ(still->getTagStrs(), expected);
    // The scene is passed as the command's node here, and the tag is dropped.
    run(scene, "@tag(sceneTag)", scene);
    EXPECT_FALSE(scene->hasTagStr("sceneTag"));
}

TEST_F(GavoBuiltinCommandsTest, UnknownCommandsAreReportedAndTheRestStillRun) {
    RecordingScene* scene = runLayout("scene_movers.ccbi");
    engine::Node* still = find(scene->getMainRootCCBNode(), "still");
    // The unknown command stands between two good ones, so "second" proves that the run goes on
    // after it. "Tag" also shows that case is ignored.
    run(scene, "@tag(first);jump(high);Tag(second)", still);
    EXPECT_TRUE(still->hasTagStr("first"));
    EXPECT_TRUE(still->hasTagStr("second"));
    const Events expected = {"Unknown command : jump"};
    EXPECT_EQ(scene->logs, expected);
}

TEST_F(GavoBuiltinCommandsTest, AnEventCommandReplacesTheEarlierOneOfItsKind) {
    RecordingScene* scene = runLayout("scene_movers.ccbi");
    engine::Node* still = find(scene->getMainRootCCBNode(), "still");
    // "onClick" and "ONCLICK" count as the same kind, so the later one wins, while onFling is
    // another kind and stays.
    run(scene, "@onClick(first);onFling(f);ONCLICK(second)", still);
    // Registering an event command is what marks the node as touchable; the text contains no tag
    // command.
    EXPECT_TRUE(still->hasTagStr(GavoScene::kTouchableTag));
    tap(1, 55.f, 55.f);
    // One tap gives the two touch events first, then the click, then the fling. There is no "click
    // first", because that command was replaced.
    const Events expected = {"touch still 0 #1", "touch still 2 #1", "click second", "fling f"};
    EXPECT_EQ(scene->events, expected);
    // An event command needs its node.
    run(scene, "@onClick(x)", nullptr);
    const Events logs = {"error: onClick needs a node"};
    EXPECT_EQ(scene->logs, logs);
}

} // namespace
