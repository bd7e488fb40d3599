/*
 * Steps Animate by hand, without the action manager, and checks which sprite frame shows after
 * each step. The frames are cut from one small texture and put into the shared frame cache under
 * fixed names; a shown frame is recognised by asking the sprite about each name in turn. The last
 * tests build animations from file names and from property lists instead. Because the caches are
 * shared by the whole program, each test fills them before it runs and empties them afterwards.
 */
#include "engine/actions/Animate.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Animate;
using engine::Animation;
using engine::AnimationFrame;
using engine::RefPtr;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

// "head" is the frame the sprite starts with, so the animation's frame i is entry i + 1. The order
// also fixes each frame's place in the texture.
const char* const kFrameNames[] = {"head", "eyes-0", "eyes-1", "eyes-2"};

class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Four bytes for each of 64 x 16 pixels, all with the same value. The frames differ only
        // in their rectangles, which start at x = 0, 16, 32 and 48.
        std::vector<unsigned char> pixels(64 * 16 * 4, 255);
        engine::Image image;
        image.initWithRawData(pixels.data(), 64, 16, true);
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(image, "animate-test");
        for (int i = 0; i < 4; ++i) {
            SpriteFrameCache::getInstance().addSpriteFrame(
                SpriteFrame::createWithTexture(texture, engine::Rect(16.f * static_cast<float>(i), 0.f, 16.f, 16.f)),
                kFrameNames[i]);
        }
        m_sprite = Sprite::createWithSpriteFrameName("head");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // sprite without checking it.
        ASSERT_TRUE(m_sprite);
    }

    void TearDown() override {
        // The sprite and the pooled objects give up their references first, before the caches that
        // supplied their frames are emptied.
        m_sprite = nullptr;
        engine::AutoreleasePool::getInstance().drain();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::AnimationCache::getInstance().removeAllAnimations();
        engine::TextureCache::getInstance().removeAllTextures();
    }

    static SpriteFrame* frame(const char* name) { return SpriteFrameCache::getInstance().spriteFrameByName(name); }

    // The name of the frame the sprite shows now.
    std::string shown() const {
        for (const char* name : kFrameNames) {
            if (m_sprite->isFrameDisplayed(frame(name))) {
                return name;
            }
        }
        // Stands for a frame that is none of the four, so a wrong frame shows up as a mismatch in
        // the expected list.
        return "?";
    }

    // Steps the action frame by frame and records the frame shown after each step.
    std::vector<std::string> play(Animate* action, float dt, int steps) {
        std::vector<std::string> seen;
        // The action is started here but not stopped, so the caller decides when stop runs and can
        // look at the sprite before and after it. The step count is an upper limit: the loop ends
        // early once the action is done.
        action->startWithTarget(m_sprite.get());
        for (int i = 0; i < steps && !action->isDone(); ++i) {
            action->step(dt);
            seen.push_back(shown());
        }
        return seen;
    }

    RefPtr<Sprite> m_sprite;
};

} // namespace

TEST_F(AnimateTest, ShowsEachFrameForItsShareOfTheLoopAndRestoresTheOriginalWhenAsked) {
    struct Case {
        const char* name;
        // One weight per frame, at most three, because the frames are taken from the names after
        // "head".
        std::vector<float> delayUnits;
        unsigned int loops;
        bool restore;
        std::vector<std::string> expectedSteps;
        std::string expectedAfterStop;
    };
    // The first step counts as time 0, so the tenth, at 0.315 s, ends the run. With weights 1, 2,
    // 1 the frames change at 0.075 and 0.225 s, which gives 3, 4 and 3 steps. With two loops each
    // frame lasts 0.05 s and the second round begins at 0.15 s, between the fifth and sixth steps.
    const std::vector<Case> cases = {
        {"even frames", {1, 1, 1}, 1, false,
         {"eyes-0", "eyes-0", "eyes-0", "eyes-1", "eyes-1", "eyes-1", "eyes-2", "eyes-2", "eyes-2", "eyes-2"},
         "eyes-2"},
        {"even frames restored", {1, 1, 1}, 1, true,
         {"eyes-0", "eyes-0", "eyes-0", "eyes-1", "eyes-1", "eyes-1", "eyes-2", "eyes-2", "eyes-2", "eyes-2"},
         "head"},
        {"long middle frame", {1, 2, 1}, 1, false,
         {"eyes-0", "eyes-0", "eyes-0", "eyes-1", "eyes-1", "eyes-1", "eyes-1", "eyes-2", "eyes-2", "eyes-2"},
         "eyes-2"},
        {"two loops", {1, 1, 1}, 2, true,
         {"eyes-0", "eyes-0", "eyes-1", "eyes-2", "eyes-2", "eyes-0", "eyes-1", "eyes-1", "eyes-2", "eyes-2"},
         "head"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The row before may have left another frame showing, and the frame shown at the start is
        // the one a restoring animation goes back to.
        m_sprite->setDisplayFrame(frame("head"));
        std::vector<AnimationFrame> frames;
        for (std::size_t i = 0; i < row.delayUnits.size(); ++i) {
            frames.push_back({frame(kFrameNames[i + 1]), row.delayUnits[i]});
        }
        float units = 0.f;
        for (float u : row.delayUnits) {
            units += u;
        }
        // The run lasts 0.3 s; steps of 0.035 s never land on a frame change.
        Animation* animation = Animation::createWithFrames(frames, 0.3f / units / static_cast<float>(row.loops),
                                                           row.loops);
        // Set before the Animate is created, as part of the animation it plays.
        animation->setRestoreOriginalFrame(row.restore);
        Animate* action = Animate::create(animation);
        ASSERT_NE(action, nullptr);
        EXPECT_FLOAT_EQ(action->getDuration(), 0.3f);
        EXPECT_EQ(play(action, 0.035f, 20), row.expectedSteps);
        EXPECT_TRUE(action->isDone());
        // The original frame comes back on stop, not on the last step: the restored rows still
        // show "eyes-2" when they are done and "head" only after this call.
        action->stop();
        EXPECT_EQ(shown(), row.expectedAfterStop);
    }
}

// Four steps of 0.04 s reach 0.12 s of the 0.3 s run, so the action is stopped in its second frame
// and must restore the original all the same.
TEST_F(AnimateTest, RemovingARunningAnimationRestoresTheOriginalFrame) {
    Animation* animation =
        Animation::createWithSpriteFrames({frame("eyes-0"), frame("eyes-1"), frame("eyes-2")}, 0.1f);
    animation->setRestoreOriginalFrame(true);
    Animate* action = Animate::create(animation);
    EXPECT_EQ(play(action, 0.04f, 4), (std::vector<std::string>{"eyes-0", "eyes-0", "eyes-0", "eyes-1"}));
    action->stop();
    EXPECT_EQ(shown(), "head");
}

TEST_F(AnimateTest, ReverseAndCloneKeepTheTiming) {
    Animation* animation =
        Animation::createWithSpriteFrames({frame("eyes-0"), frame("eyes-1"), frame("eyes-2")}, 0.1f);
    // Only the order of the frames turns round. Each still lasts 0.1 s, so the steps split 3, 3
    // and 4 as they do forwards.
    Animate* reversed = Animate::create(animation)->reverse();
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 0.3f);
    EXPECT_EQ(play(reversed, 0.035f, 20),
              (std::vector<std::string>{"eyes-2", "eyes-2", "eyes-2", "eyes-1", "eyes-1", "eyes-1", "eyes-0",
                                        "eyes-0", "eyes-0", "eyes-0"}));
    Animate* copy = Animate::create(animation)->clone();
    ASSERT_NE(copy, nullptr);
    // A copied action plays the same Animation object, not a copy of it, so a change to that
    // animation concerns both.
    EXPECT_EQ(copy->getAnimation(), animation);
}

// A null animation and one without frames are refused when the action is created. A target that is
// not a sprite is accepted: the action shows nothing but still runs out its 0.1 s, which the
// second step passes.
TEST_F(AnimateTest, AnimationsWithoutFramesOrOnOtherNodesDoNothing) {
    testing_support::LogCapture capture;
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    EXPECT_TRUE(capture.contains("an animation with frames is needed"));

    Animate* action = Animate::create(Animation::createWithSpriteFrames({frame("eyes-0")}, 0.1f));
    RefPtr<engine::Node> plain = engine::Node::create();
    action->startWithTarget(plain.get());
    action->step(0.f);
    action->step(0.2f);
    EXPECT_TRUE(action->isDone());
    action->stop();
}

TEST_F(AnimateTest, FramesByNameComeFromTheFrameCacheOrAPicture) {
    testing_support::LogCapture capture;
    Animation* animation = Animation::create();
    // A name known to the frame cache gives that very frame object, as the pointer comparison
    // below shows. Otherwise the name is taken as a picture file. If that fails too, the call
    // returns false, adds no frame and logs the name.
    EXPECT_TRUE(animation->addSpriteFrameWithFileName("eyes-1"));
    const std::string picture = std::string(DINO_SOURCE_DIR) + "/tests/engine/render/data/item-normal.png";
    EXPECT_TRUE(animation->addSpriteFrameWithFileName(picture));
    EXPECT_FALSE(animation->addSpriteFrameWithFileName("no-such-frame.png"));
    ASSERT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(animation->getFrames()[0].spriteFrame.get(), frame("eyes-1"));
    EXPECT_EQ(animation->getFrames()[1].spriteFrame->getRect(), engine::Rect(0, 0, 40, 20));
    EXPECT_TRUE(capture.contains("no-such-frame.png"));
}

TEST_F(AnimateTest, AnimationListsLoadByFormat) {
    testing_support::LogCapture capture;
    // This list names no format and gives one delay for all frames. The unknown frame is logged
    // and skipped, leaving 2 x 0.2 = 0.4 s. The entry without frames is not counted, so the result
    // is 1.
    const auto list = engine::PropertyList::parse(
        std::string("<plist><dict><key>animations</key><dict>"
                    "<key>blink</key><dict><key>frames</key><array><string>eyes-0</string><string>eyes-1</string>"
                    "<string>missing</string></array><key>delay</key><real>0.2</real></dict>"
                    "<key>empty</key><dict><key>frames</key><array/></dict>"
                    "</dict></dict></plist>"),
        "format 1");
    ASSERT_TRUE(list);
    EXPECT_EQ(engine::AnimationCache::getInstance().addAnimationsWithDictionary(*list, "format 1"), 1u);
    Animation* blink = engine::AnimationCache::getInstance().animationByName("blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(blink->getDuration(), 0.4f);
    EXPECT_TRUE(capture.contains("missing"));

    // Format 2 weights each frame. The second names no units and counts as 1, so the total is 3 +
    // 1 = 4 units of 0.1 s. The duration of 0.4 s covers a single loop, although four are asked
    // for.
    const auto list2 = engine::PropertyList::parse(
        std::string("<plist><dict><key>properties</key><dict><key>format</key><integer>2</integer></dict>"
                    "<key>animations</key><dict><key>wave</key><dict><key>frames</key><array>"
                    "<dict><key>spriteframe</key><string>eyes-2</string><key>delayUnits</key><real>3</real></dict>"
                    "<dict><key>spriteframe</key><string>eyes-0</string></dict></array>"
                    "<key>delayPerUnit</key><real>0.1</real><key>loops</key><integer>4</integer>"
                    "<key>restoreOriginalFrame</key><true/></dict></dict></dict></plist>"),
        "format 2");
    ASSERT_TRUE(list2);
    EXPECT_EQ(engine::AnimationCache::getInstance().addAnimationsWithDictionary(*list2, "format 2"), 1u);
    Animation* wave = engine::AnimationCache::getInstance().animationByName("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->getTotalDelayUnits(), 4.f);
    EXPECT_FLOAT_EQ(wave->getDuration(), 0.4f);
    EXPECT_EQ(wave->getLoops(), 4u);
    EXPECT_TRUE(wave->isRestoreOriginalFrame());

    // A list that parses but has no "animations" entry adds nothing and is reported in the log.
    const auto bad = engine::PropertyList::parse(std::string("<plist><dict/></plist>"), "bad list");
    EXPECT_EQ(engine::AnimationCache::getInstance().addAnimationsWithDictionary(*bad, "bad list"), 0u);
    EXPECT_TRUE(capture.contains("no \"animations\""));
}
