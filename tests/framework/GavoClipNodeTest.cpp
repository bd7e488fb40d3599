/*
 * Draws a GavoClipNode masked by a sprite with an alpha ramp and reads pixels to see where its
 * content comes through. In makeClip the z order sets the roles: below zero is drawn unclipped,
 * zero is the mask, above zero is the content. The ramp's alpha grows by 4 a column, so a
 * threshold maps to the column where red begins. Drawing borrows the mask's shader programs and a
 * stencil level, and the tests check that both are given back.
 */
#include "ClipTestSupport.h"
#include "engine/render/GLTestSupport.h"

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ShaderCache.h"
#include "framework/GavoClipNode.h"
#include "framework/GavoStencil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace clip_test;

constexpr int kMaskLeft = 32;
constexpr int kRow = 64;

class GavoClipNodeTest : public ClipTest {
protected:
    // A clip node masked by the alpha ramp at (32, 32), its content a red fill
    // over the whole window, and a green square below zero at the bottom left.
    engine::RefPtr<GavoClipNode> makeClip(float threshold) {
        engine::RefPtr<GavoClipNode> clip = GavoClipNode::create();
        clip->setAlphaThreshold(threshold);
        engine::LayerColor* beneath = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 16.f, 16.f);
        clip->addChild(beneath, -1);
        // The mask sits in a group, so the switch of programs must reach down.
        engine::Node* maskGroup = engine::Node::create();
        engine::Sprite* mask = engine::Sprite::createWithTexture(clip_test::rampTexture());
        mask->setAnchorPoint(engine::Vec2(0.f, 0.f));
        mask->setPosition(static_cast<float>(kMaskLeft), 32.f);
        maskGroup->addChild(mask);
        clip->addChild(maskGroup, 0);
        // Covers the whole window, so black pixels come from the mask and not from a gap in the
        // content.
        clip->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 128.f, 128.f), 1);
        return clip;
    }
};

struct ThresholdCase {
    const char* name;
    float threshold;
    // The first ramp column whose alpha 4 c is above the threshold × 255.
    int firstShownColumn;
};

TEST_F(GavoClipNodeTest, ShowsItsContentOnlyWhereTheMaskAlphaIsAboveTheThreshold) {
    // For 0.5 the limit is 127.5: column 31 has alpha 124 and column 32 has 128, so red starts at
    // 32. For 0.75 it is 191.25, between 188 and 192. For 0 the first column stays hidden, as
    // alpha 0 is not above 0.
    const std::vector<ThresholdCase> cases = {
        {"any alpha", 0.f, 1},
        {"half", 0.5f, 32},
        {"three quarters", 0.75f, 48},
    };
    for (const ThresholdCase& row : cases) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<GavoClipNode> clip = makeClip(row.threshold);
        const engine::Image frame = drawFrame(clip.get());
        const int edge = kMaskLeft + row.firstShownColumn;
        // The two columns at the edge itself, edge - 1 and edge, are not probed.
        EXPECT_TRUE(isNear(pixelAt(frame, edge - 2, kRow), kBlack)) << "just below the threshold";
        EXPECT_TRUE(isNear(pixelAt(frame, edge + 1, kRow), kRed)) << "just above the threshold";
        EXPECT_TRUE(isNear(pixelAt(frame, kMaskLeft + 62, kRow), kRed)) << "the opaque end";
        EXPECT_TRUE(isNear(pixelAt(frame, 110, kRow), kBlack)) << "right of the mask";
        EXPECT_TRUE(isNear(pixelAt(frame, 64, 100), kBlack)) << "above the mask";
        EXPECT_TRUE(isNear(pixelAt(frame, 4, 4), kGreen)) << "children below zero are not clipped";
    }
}

TEST_F(GavoClipNodeTest, GivesTheMaskItsOwnProgramsBackAfterDrawing) {
    engine::RefPtr<GavoClipNode> clip = makeClip(0.5f);
    // Child 1 is the mask group, after the square at -1; the sprite within it is what the switch
    // has to reach.
    engine::Node* mask = clip->getChildren()[1]->getChildren().front();
    engine::GLProgram* plain =
        engine::ShaderCache::getInstance().getProgram(engine::ShaderCache::kPositionTextureColor);
    ASSERT_EQ(mask->getShaderProgram(), plain);
    (void)drawFrame(clip.get());
    EXPECT_EQ(mask->getShaderProgram(), plain);
    EXPECT_EQ(GavoStencil::getCurrentLevel(), GavoStencil::kNoLevel);
}

TEST_F(GavoClipNodeTest, WithoutAStencilLevelLeftOnlyTheChildrenBelowZeroAreDrawn) {
    // Eight plain clip nodes masked by a full-window square take every level.
    engine::RefPtr<engine::Node> root = engine::Node::create();
    engine::Node* parent = root.get();
    for (int i = 0; i < GavoStencil::kLevelCount; ++i) {
        GavoClipNode* level = GavoClipNode::create();
        engine::Sprite* square =
            engine::Sprite::createWithTexture(clip_test::solidTexture({255, 255, 255, 255}, "test://white"));
        square->setAnchorPoint(engine::Vec2(0.f, 0.f));
        // Scaled from its corner anchor, the square grows away from the window's origin and leaves
        // no strip uncovered there.
        square->setScale(2.f);
        level->addChild(square);
        parent->addChild(level);
        parent = level;
    }
    // The ninth level. Column 40 of its ramp has alpha 160 and would pass threshold 0, so black
    // there means skipped content; the green square needs no level.
    engine::RefPtr<GavoClipNode> innermost = makeClip(0.f);
    parent->addChild(innermost.get());
    const engine::Image frame = drawFrame(root.get());
    EXPECT_TRUE(isNear(pixelAt(frame, kMaskLeft + 40, kRow), kBlack))
        << "the ninth level's content never shows";
    EXPECT_TRUE(isNear(pixelAt(frame, 4, 4), kGreen));
    EXPECT_EQ(GavoStencil::getCurrentLevel(), GavoStencil::kNoLevel);
}

} // namespace
