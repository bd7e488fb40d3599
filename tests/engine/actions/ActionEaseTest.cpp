/*
 * Checks the ease actions by wrapping simple moves and comparing the node's position with the
 * matching curve function. One table pairs each ease with its curve and feeds both the stepping
 * test and the copying test; the other tests cover reversal, overshoot around sequences, spawns
 * and a missing inner action. The running tests follow one order: run the action, update once with
 * a zero delta to start it, then advance through its second. Positions along the way are compared
 * with a tolerance, but the end must be hit exactly.
 */
#include "engine/actions/ActionEase.h"

#include "ActionTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceInOut.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/EaseElasticInOut.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialInOut.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/Easing.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "support/LogCapture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using actions_test::ActionFixture;

// Pairs a factory, which puts the ease under test around any given action, with the curve its
// progress should follow from 0 to 1.
struct EaseRow {
    std::string name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    std::function<float(float)> curve;
};

std::vector<EaseRow> easeRows() {
    namespace e = engine::easing;
    // Where create() takes no period, as in the "elastic in" and "elastic in-out" rows, the curve
    // is still given 0.3, which pins down the default. The odd rates and the 0.45 period show that
    // a given value is really used.
    return {
        {"ease in 0.5", [](ActionInterval* a) { return EaseIn::create(a, 0.5f); }, [](float t) { return e::rateIn(t, 0.5f); }},
        {"ease out 5", [](ActionInterval* a) { return EaseOut::create(a, 5.f); }, [](float t) { return e::rateOut(t, 5.f); }},
        {"ease in-out 2", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); }, [](float t) { return e::rateInOut(t, 2.f); }},
        {"exponential in", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, e::exponentialIn},
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, e::exponentialOut},
        {"exponential in-out", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, e::exponentialInOut},
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, e::sineIn},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, e::sineOut},
        {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::create(a); }, e::sineInOut},
        {"elastic in", [](ActionInterval* a) { return EaseElasticIn::create(a); }, [](float t) { return e::elasticIn(t, 0.3f); }},
        {"elastic out 0.45", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); },
         [](float t) { return e::elasticOut(t, 0.45f); }},
        {"elastic in-out", [](ActionInterval* a) { return EaseElasticInOut::create(a); },
         [](float t) { return e::elasticInOut(t, 0.3f); }},
        {"bounce in", [](ActionInterval* a) { return EaseBounceIn::create(a); }, e::bounceIn},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, e::bounceOut},
        {"bounce in-out", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, e::bounceInOut},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }, e::backIn},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, e::backOut},
        {"back in-out", [](ActionInterval* a) { return EaseBackInOut::create(a); }, e::backInOut},
    };
}

class ActionEaseTest : public ActionFixture {};

TEST_F(ActionEaseTest, EveryEaseMovesItsActionAlongItsCurveAndEndsExactly) {
    for (const EaseRow& row : easeRows()) {
        SCOPED_TRACE(row.name);
        // A new node for each row starts at the origin, so the end position of the row before
        // cannot hide a failure.
        auto* node = makeRunningNode();
        node->runAction(row.wrap(MoveTo::create(1.f, Vec2(100.f, 0.f))));
        // The first update only starts the action at progress 0. Spending it here makes the i-th
        // update of the loop fall at t = 0.1 * i.
        advance(1, 0.f);
        for (int i = 1; i < 10; ++i) {
            advance(1, 0.1f);
            const float t = 0.1f * static_cast<float>(i);
            // The distance is 100, so the tolerance allows an error of 0.00002 in progress. Some
            // slack is needed because the action adds up its frames while t is multiplied out.
            EXPECT_NEAR(node->getPosition().x, 100.f * row.curve(t), 2e-3f) << "t = " << t;
        }
        advance(1, 0.1f);
        // Compared without tolerance: the tenth delta must land on the target itself, whatever
        // rounding the curve brings near 1.
        EXPECT_EQ(node->getPosition().x, 100.f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionEaseTest, CopiesKeepTheCurveAndItsRate) {
    for (const EaseRow& row : easeRows()) {
        SCOPED_TRACE(row.name);
        // The original is held here but never run; only its clone reaches the node. The motion
        // therefore shows what the clone itself carries.
        RefPtr<ActionInterval> original(row.wrap(MoveBy::create(1.f, Vec2(100.f, 0.f))));
        auto* node = makeRunningNode();
        node->runAction(original->clone());
        advance(1, 0.f);
        advance(1, 0.3f);
        // A clone that fell back to a default rate or period would leave the curve in rows with a
        // value of their own, such as "elastic out 0.45".
        EXPECT_NEAR(node->getPosition().x, 100.f * row.curve(0.3f), 2e-3f);
    }
}

TEST_F(ActionEaseTest, ReverseIsTheMirroredEaseAroundTheReversedAction) {
    struct Row {
        std::string name;
        ActionInterval* forward;
        // Looks at the class of the reversed ease and, where the ease has one, at its rate or
        // period. The motion check after it sees only the end point, which is the same for all of
        // these curves.
        std::function<bool(const ActionInterval*)> isExpectedKind;
    };
    const std::vector<Row> rows = {
        {"in becomes out with the same rate", EaseIn::create(MoveBy::create(1.f, Vec2(10.f, 0.f)), 3.f),
         [](const ActionInterval* a) {
             // The cast gives null for another class, so a wrong kind fails the row instead of
             // crashing. The rate has to stay 3, not become 1/3.
             const auto* out = dynamic_cast<const EaseOut*>(a);
             return out != nullptr && out->getRate() == 3.f;
         }},
        {"bounce out becomes bounce in", EaseBounceOut::create(MoveBy::create(1.f, Vec2(10.f, 0.f))),
         [](const ActionInterval* a) { return dynamic_cast<const EaseBounceIn*>(a) != nullptr; }},
        {"elastic in keeps its period", EaseElasticIn::create(MoveBy::create(1.f, Vec2(10.f, 0.f)), 0.6f),
         [](const ActionInterval* a) {
             const auto* out = dynamic_cast<const EaseElasticOut*>(a);
             return out != nullptr && out->getPeriod() == 0.6f;
         }},
        {"in-out stays in-out", EaseSineInOut::create(MoveBy::create(1.f, Vec2(10.f, 0.f))),
         [](const ActionInterval* a) { return dynamic_cast<const EaseSineInOut*>(a) != nullptr; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RefPtr<ActionInterval> forward(row.forward);
        RefPtr<ActionInterval> backward(forward->reverse());
        // Fatal, because the lines below use the reversed action.
        ASSERT_NE(backward, nullptr);
        EXPECT_TRUE(row.isExpectedKind(backward.get()));
        auto* node = makeRunningNode();
        node->runAction(backward.get());
        advance(1, 0.f);
        // One step covers the whole second. The inner move by (10, 0) is reversed to (-10, 0), so
        // a node starting at the origin must end at x = -10.
        advance(1, 1.f);
        EXPECT_EQ(node->getPosition(), Vec2(-10.f, 0.f));
    }
}

TEST_F(ActionEaseTest, AnOvershootingEaseAroundASequenceCarriesTheOvershootIntoItsLastElement) {
    auto* node = makeRunningNode();
    // The sequence lasts 1 s and its move fills the second half. Eased progress of 1.1 means 0.6 s
    // into a move of 0.5 s, which is 1.2 of its way and puts x at 120.
    node->runAction(EaseBackOut::create(Sequence::create({ScaleTo::create(0.5f, 2.f), MoveTo::create(0.5f, Vec2(100.f, 0.f))})));
    advance(1, 0.f);
    float highest = 0.f;
    // Stops at 0.9 s, while the ease is still under way, and keeps the largest x because the curve
    // comes back down before its end.
    for (int i = 0; i < 9; ++i) {
        advance(1, 0.1f);
        highest = std::max(highest, node->getPosition().x);
    }
    // Fails if the sequence clamps its last element at progress 1.
    EXPECT_GT(highest, 100.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "going past 1 on the way is not the end";
    advance(1, 0.1f);
    EXPECT_EQ(node->getPosition().x, 100.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionEaseTest, AnOvershootingEaseRunsACallBackOnceWhenItsTimeIsFirstReached) {
    auto* node = makeRunningNode();
    int calls = 0;
    node->runAction(EaseBackOut::create(
        Sequence::create({MoveTo::create(1.f, Vec2(100.f, 0.f)), CallFunc::create([&calls] { ++calls; })})));
    advance(1, 0.f);
    for (int i = 0; i < 10; ++i) {
        advance(1, 0.1f);
    }
    // Counted after all ten steps, so a second call on the final step would show as 2.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPosition().x, 100.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionEaseTest, EasesWrapSpawns) {
    auto* node = makeRunningNode();
    // The spawn lasts as long as its longer member, 1 s, while the scale is done after 0.5 s.
    node->runAction(EaseIn::create(Spawn::create({MoveBy::create(1.f, Vec2(100.f, 0.f)), ScaleTo::create(0.5f, 3.f)}), 2.f));
    advance(1, 0.f);
    advance(1, 0.5f);
    // Ease in with rate 2 turns 0.5 into 0.5 squared, 0.25, so the move has covered 25 of 100. For
    // the scale, 0.25 s is half of its 0.5 s, which is 2 on the way from 1 to 3.
    EXPECT_NEAR(node->getPosition().x, 25.f, 1e-3f);
    EXPECT_NEAR(node->getScale(), 2.f, 1e-3f) << "the scale is half-way through its own second at eased time 0.25";
}

TEST_F(ActionEaseTest, NoActionGivesNoEase) {
    // Must exist before the calls below, so that it can catch what they log.
    testing_support::LogCapture logs;
    // One ease that takes a rate and one that does not, since both forms of create() have to
    // refuse a null action.
    EXPECT_EQ(EaseIn::create(nullptr, 2.f), nullptr);
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
    EXPECT_TRUE(logs.contains("expected an action to ease"));
}

} // namespace
