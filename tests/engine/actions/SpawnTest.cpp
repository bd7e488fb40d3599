/*
 * Plays several actions at once on one node and checks its position, rotation, scale and opacity
 * after hand-fed time steps. The tests that run a Spawn start it on a running node, pass one
 * zero-length frame so that the elements start, then advance by chosen deltas. The expected values
 * follow from each element's share of the elapsed time. The last test covers creation with a null
 * element.
 */
#include "engine/actions/Spawn.h"

#include "ActionTestSupport.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using actions_test::ActionFixture;
using actions_test::Recorder;

class SpawnTest : public ActionFixture {};

TEST_F(SpawnTest, ShorterElementsHoldTheirEndWhileTheLongestGoesOn) {
    auto* node = makeRunningNode();
    // A 0.8 s fling together with six 0.2 s turns.
    RefPtr<Spawn> spawn(Spawn::create({MoveBy::create(0.8f, Vec2(80.f, 0.f)), Repeat::create(RotateBy::create(0.2f, 60.f), 6)}));
    // The longest element sets the duration: six turns of 0.2 s make 1.2 s, against 0.8 s for the
    // move.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.2f);
    node->runAction(spawn.get());
    advance(1, 0.f);
    struct Row {
        float dt;
        float x;
        float rotation;
    };
    // The move covers 100 units per second and the turns 300 degrees per second, so 0.4 s gives x
    // 40 and rotation 120. From 0.8 s on x has to stay at 80 while the turns go on to 360.
    const std::vector<Row> rows = {{0.4f, 40.f, 120.f}, {0.4f, 80.f, 240.f}, {0.2f, 80.f, 300.f}, {0.2f, 80.f, 360.f}};
    float elapsed = 0.f;
    for (const Row& row : rows) {
        elapsed += row.dt;
        SCOPED_TRACE("at " + std::to_string(elapsed) + " s");
        advance(1, row.dt);
        EXPECT_NEAR(node->getPosition().x, row.x, 1e-3f);
        EXPECT_NEAR(node->getRotation(), row.rotation, 1e-3f);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SpawnTest, AllElementsCaptureTheirStartTogether) {
    auto* node = makeRunningNode<NodeRGBA>();
    // A short shake, a scale and a fade of the same node.
    node->runAction(Spawn::create({Sequence::create({MoveBy::create(0.07f, Vec2(5.f, 0.f)), MoveBy::create(0.07f, Vec2(-10.f, 0.f)),
                                                     MoveBy::create(0.07f, Vec2(5.f, 0.f))}),
                                   ScaleBy::create(0.3f, 1.5f), FadeOut::create(0.3f)}));
    advance(1, 0.f);
    advance(1, 0.21f);
    EXPECT_NEAR(node->getPosition().x, 0.f, 1e-4f) << "the shake is over and holds";
    // The scale has run 0.21 s of its 0.3 s, which is 1 + 0.5 * 0.7 = 1.35.
    EXPECT_NEAR(node->getScale(), 1.35f, 1e-4f);
    advance(1, 0.09f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SpawnTest, InstantElementsRunOnceAtTheFirstStep) {
    auto* node = makeRunningNode();
    Recorder recorder;
    node->runAction(Spawn::create({recorder.record("now"), MoveBy::create(1.f, Vec2(10.f, 0.f))}));
    advance(1, 0.f);
    EXPECT_EQ(recorder.events.size(), 1u);
    // Five frames make 1.25 s, past the end of the move, so a repeated call of the instant element
    // would show up here.
    advance(5, 0.25f);
    EXPECT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(node->getPosition().x, 10.f);
}

TEST_F(SpawnTest, ReverseUndoesEveryElementTogether) {
    auto* node = makeRunningNode();
    node->setPosition(10.f, 0.f);
    node->setRotation(90.f);
    RefPtr<Spawn> spawn(Spawn::create({MoveBy::create(1.f, Vec2(10.f, 0.f)), RotateBy::create(0.5f, 90.f)}));
    node->runAction(spawn->reverse());
    advance(1, 0.f);
    // The turn needs half of this second and holds its end while the move uses all of it.
    advance(1, 1.f);
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(node->getRotation(), 0.f);
}

TEST_F(SpawnTest, ANullElementGivesNoSpawn) {
    testing_support::LogCapture logs;
    EXPECT_EQ(Spawn::create({nullptr}), nullptr);
    EXPECT_TRUE(logs.contains("null"));
}

} // namespace
