/*
 * Draws masked sprites and reads single pixels back to tell two kinds of mask apart: a stencil,
 * which cuts hard, and a render target, which keeps the partial alpha of the picture. Picture
 * tests build a sprite, set its switches, draw a frame with drawFrame and compare pixels, often
 * with a tolerance for rounding. rampWith supplies a ramp whose alpha grows by 4 per column, so
 * the expected red follows from the column. Further tests cover when the render target is made,
 * shared and released, and how the mask clips touches.
 */
#include "ClipTestSupport.h"
#include "engine/render/GLTestSupport.h"
#include "support/LogCapture.h"

#include "engine/core/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoMaskSprite.h"
#include "framework/GavoStencil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace clip_test;

// The sprite's left edge in the frame. Ramp column c is therefore sampled at x = kLeft + c.
constexpr int kLeft = 32;
// The sprite covers 32 to 96 vertically, so this row runs through its middle, well away from both
// edges.
constexpr int kRow = 64;

class GavoMaskSpriteTest : public ClipTest {};

// The kind of child matters as well as the look: a single sprite child is masked by the stencil
// even when the soft mask is asked for. The variant with a clip layer also has one direct child,
// but it still takes the render target.
enum class Content { TwoLayers, OneSprite, TwoLayersInAClipLayer };

// The ramp at (32, 32) holding red content over its whole rectangle.
engine::RefPtr<GavoMaskSprite> rampWith(Content content) {
    engine::RefPtr<GavoMaskSprite> sprite = GavoMaskSprite::createWithTexture(clip_test::rampTexture());
    sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    sprite->setPosition(static_cast<float>(kLeft), 32.f);
    if (content == Content::OneSprite) {
        engine::Sprite* red = engine::Sprite::createWithTexture(clip_test::solidTexture(kRed, "test://red"));
        red->setAnchorPoint(engine::Vec2(0.f, 0.f));
        sprite->addChild(red);
        return sprite;
    }
    engine::Node* holder = sprite.get();
    if (content == Content::TwoLayersInAClipLayer) {
        // Transparent and as large as the sprite, so it adds no colour and cuts nothing away. It
        // just puts a second user of the stencil inside the mask.
        holder = GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), 64.f, 64.f);
        sprite->addChild(holder);
    }
    holder->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 32.f, 64.f));
    // Two layers, 32 wide each, side by side give the same red as one of 64, but as two children.
    engine::LayerColor* right = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 32.f, 64.f);
    right->setPosition(32.f, 0.f);
    holder->addChild(right);
    return sprite;
}

struct EdgeCase {
    const char* name;
    bool useStencilMask;
    bool useMask;
    Content content;
    // Red seen at ramp columns 0, 16 and 48 (alpha 0, 64 and 192).
    int atColumn0;
    int atColumn16;
    int atColumn48;
};

TEST_F(GavoMaskSpriteTest, TheStencilGivesAHardEdgeAndTheRenderTargetTheSoftEdgeOfThePicture) {
    // On a black frame the soft mask leaves red equal to the alpha: column 16 gives 16 x 4 = 64
    // and column 48 gives 192. The stencil knows just in or out, so both become 255, and column 0
    // with alpha 0 is out. The second row shows that the stencil switch is enough without the mask
    // switch.
    const std::vector<EdgeCase> cases = {
        {"stencil", true, true, Content::TwoLayers, 0, 255, 255},
        {"stencil without use mask", true, false, Content::TwoLayers, 0, 255, 255},
        {"soft", false, true, Content::TwoLayers, 0, 64, 192},
        {"one sprite child takes the stencil", false, true, Content::OneSprite, 0, 255, 255},
        // A plain sprite: its white ramp beneath, the red content over all of it.
        {"soft without use mask", false, false, Content::TwoLayers, 255, 255, 255},
    };
    for (const EdgeCase& row : cases) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<GavoMaskSprite> sprite = rampWith(row.content);
        sprite->setUseStencilMask(row.useStencilMask);
        sprite->setUseMask(row.useMask);
        sprite->setClearStart(true);
        const engine::Image frame = drawFrame(sprite.get());
        EXPECT_TRUE(isNear(pixelAt(frame, kLeft + 0, kRow), {row.atColumn0, 0, 0, 255}, 4));
        EXPECT_TRUE(isNear(pixelAt(frame, kLeft + 16, kRow), {row.atColumn16, 0, 0, 255}, 4));
        EXPECT_TRUE(isNear(pixelAt(frame, kLeft + 48, kRow), {row.atColumn48, 0, 0, 255}, 4));
        // The sprite ends at x = 96, so 110 lies to the right of it.
        EXPECT_TRUE(isNear(pixelAt(frame, 110, kRow), kBlack)) << "outside the sprite";
        // The level has to be given back after the frame, in the rows without a stencil too.
        // Otherwise the next case would start inside a mask that is already closed.
        EXPECT_EQ(GavoStencil::getCurrentLevel(), GavoStencil::kNoLevel);
    }
}

TEST_F(GavoMaskSpriteTest, ChildrenBelowZeroAreDrawnBeneathAndUnmasked) {
    struct Row {
        const char* name;
        bool useStencil;
        // At ramp column 48 (alpha 192) over the blue strip.
        Rgba atColumn48;
    };
    // The soft value at alpha 192 is red 192 plus the blue that remains, 255 - 192 = 63. The
    // stencil lets column 48 through whole, so there the red hides the blue completely.
    const Row rows[] = {
        {"stencil", true, kRed},
        {"soft: three quarters of the red over a quarter of the blue", false, {192, 0, 63, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<GavoMaskSprite> sprite = rampWith(Content::TwoLayers);
        sprite->setUseStencilMask(row.useStencil);
        sprite->setUseMask(true);
        sprite->setClearStart(true);
        // The order -1 places the strip beneath the picture. It starts at x = 32 and is 100 wide,
        // so it passes the sprite's right edge at 96. Being 8 high, it covers 32 to 40 vertically,
        // which is why row 36 is sampled here and not kRow.
        sprite->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 100.f, 8.f), -1);
        const engine::Image frame = drawFrame(sprite.get());
        EXPECT_TRUE(isNear(pixelAt(frame, 110, 36), {0, 0, 255, 255})) << "beyond the picture, still drawn";
        EXPECT_TRUE(isNear(pixelAt(frame, kLeft + 48, 36), row.atColumn48, 4));
    }
}

// Draws its children inside a scissor box, as a scrolling view does.
class ScissorBox : public engine::Node {
public:
    static ScissorBox* create(const engine::Rect& box) {
        auto* node = new ScissorBox(box);
        node->init();
        // The pool gives up its reference later, so the caller has to retain the node, as the
        // RefPtr in the test below does.
        node->autorelease();
        return node;
    }
    void visit() override {
        // The box has to be on before the children are visited and off afterwards, or it would cut
        // nodes drawn later. It is switched off, not set back to an earlier box, so this node is
        // for use without another scissor box around it.
        engine::GLView::getInstance().setScissorInPoints(m_box.origin.x, m_box.origin.y, m_box.size.width,
                                                         m_box.size.height);
        engine::Node::visit();
        engine::GLView::getInstance().disableScissor();
    }

private:
    explicit ScissorBox(const engine::Rect& box) : m_box(box) {}
    engine::Rect m_box;
};

struct EnclosingCase {
    const char* name;
    bool isClipLayer;
    Content content;
    // At ramp column 16 (alpha 64): left of the scissor box's edge at x 64.
    Rgba atColumn16;
};

TEST_F(GavoMaskSpriteTest, ASoftMaskRendersItsChildrenAlsoInsideAClipLayerAndAScissorBox) {
    // Column 16 lies at x = 48, left of the scissor box, and is black in that row; columns 48 and
    // 62 lie at 80 and 94 and show their alpha, 192 and 248. The children are first rendered into
    // a target 64 wide, where a box starting at x = 64 could cut all of them away. The enclosing
    // clip must therefore apply to the finished picture and not to the filling of the target.
    const EnclosingCase cases[] = {
        {"clip layer", true, Content::TwoLayers, {64, 0, 0, 255}},
        {"clip layers around and inside", true, Content::TwoLayersInAClipLayer, {64, 0, 0, 255}},
        {"scissor box over the window's right half", false, Content::TwoLayers, kBlack},
    };
    for (const EnclosingCase& row : cases) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<engine::Node> enclosing;
        if (row.isClipLayer) {
            enclosing = GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), 128.f, 128.f);
        } else {
            enclosing = ScissorBox::create(engine::Rect(64.f, 0.f, 64.f, 128.f));
        }
        engine::RefPtr<GavoMaskSprite> sprite = rampWith(row.content);
        sprite->setUseStencilMask(false);
        sprite->setUseMask(true);
        sprite->setClearStart(true);
        enclosing->addChild(sprite.get());
        const engine::Image frame = drawFrame(enclosing.get());
        EXPECT_TRUE(isNear(pixelAt(frame, kLeft + 48, kRow), {192, 0, 0, 255}, 4));
        EXPECT_TRUE(isNear(pixelAt(frame, kLeft + 62, kRow), {248, 0, 0, 255}, 4));
        EXPECT_TRUE(isNear(pixelAt(frame, kLeft + 16, kRow), row.atColumn16, 4));
        EXPECT_EQ(GavoStencil::getCurrentLevel(), GavoStencil::kNoLevel);
        EXPECT_FALSE(engine::GLView::getInstance().isScissorEnabled());
    }
}

TEST_F(GavoMaskSpriteTest, ReleasesItsTargetWhenTheMaskOrTheRenderTargetModeIsSwitchedOff) {
    engine::RefPtr<GavoMaskSprite> sprite = rampWith(Content::TwoLayers);
    sprite->setUseStencilMask(false);
    sprite->setUseMask(true);
    (void)drawFrame(sprite.get());
    // The target comes into being while drawing, so it is asked for after a frame. The reference
    // keeps it alive for the checks that follow.
    engine::RefPtr<engine::RenderTexture> target = sprite->getMaskRenderTexture();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getPixelsWide(), 64);
    EXPECT_EQ(target->getUserData(), nullptr) << "free again once the mask is rendered";

    // Switching the mask off drops the target at once, without another frame. Switching it on
    // again does not bring one back until the sprite is drawn, hence the second frame.
    sprite->setUseMask(false);
    EXPECT_EQ(sprite->getMaskRenderTexture(), nullptr);
    sprite->setUseMask(true);
    (void)drawFrame(sprite.get());
    EXPECT_NE(sprite->getMaskRenderTexture(), nullptr);
    // The stencil needs no target, so changing to it releases the target although the mask stays
    // in use.
    sprite->setUseStencilMask(true);
    EXPECT_EQ(sprite->getMaskRenderTexture(), nullptr);
}

TEST_F(GavoMaskSpriteTest, SpritesOfOneSizeShareThePooledTargetWithoutSeeingEachOthersPictures) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    // The pool of targets is kept on the running scene as a user object, so a scene has to be
    // running before the sprites are drawn. The tick makes the scene the running one. The sprites
    // themselves need not be part of it.
    engine::Director::getInstance().runWithScene(scene.get());
    engine::Director::getInstance().tick(0.f);
    ASSERT_EQ(engine::Director::getInstance().getRunningScene(), scene.get());

    // An opaque picture: the mask keeps every colour as it is.
    engine::Texture2D* opaque = clip_test::solidTexture({255, 255, 255, 255}, "test://opaque");
    auto makeSprite = [&](float x, const engine::Color4B& colour, float contentWidth) {
        GavoMaskSprite* sprite = GavoMaskSprite::createWithTexture(opaque);
        sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
        sprite->setPosition(x, 32.f);
        sprite->setUseStencilMask(false);
        sprite->setUseMask(true);
        sprite->addChild(engine::LayerColor::create(colour, contentWidth, 64.f));
        // A transparent second child, which changes no pixel but keeps the sprite from having a
        // single child.
        sprite->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 1.f, 1.f));
        return sprite;
    };
    engine::RefPtr<engine::Node> root = engine::Node::create();
    GavoMaskSprite* full = makeSprite(0.f, engine::Color4B(255, 0, 0, 255), 64.f);
    // Its content covers x 64 to 96, the left half of the sprite. At x = 112 nothing of its own is
    // drawn, so red there could only be left over from the other sprite in the shared target.
    GavoMaskSprite* half = makeSprite(64.f, engine::Color4B(0, 255, 0, 255), 32.f);
    root->addChild(full);
    root->addChild(half);

    // In the second frame the target already exists and still holds a picture from the first, so
    // clearing it on reuse is tested as well.
    for (int frameIndex = 0; frameIndex < 2; ++frameIndex) {
        SCOPED_TRACE("frame " + std::to_string(frameIndex));
        const engine::Image frame = drawFrame(root.get());
        EXPECT_TRUE(isNear(pixelAt(frame, 32, kRow), kRed));
        EXPECT_TRUE(isNear(pixelAt(frame, 80, kRow), {0, 255, 0, 255}));
        EXPECT_TRUE(isNear(pixelAt(frame, 112, kRow), kBlack))
            << "the other sprite's red must not show through";
    }
    EXPECT_EQ(full->getMaskRenderTexture(), half->getMaskRenderTexture()) << "one pooled target of that size";
    EXPECT_NE(scene->getUserObject(GavoMaskSprite::kSharedRenderTexturesKey), nullptr);
}

TEST_F(GavoMaskSpriteTest, ASpriteWithoutSizeLogsAndDrawsItsChildrenPlainly) {
    testing_support::LogCapture log;
    // Without a texture the size is 0 x 0 and there is nothing to make a target from. The children
    // are then drawn unmasked instead of being lost.
    engine::RefPtr<GavoMaskSprite> sprite = GavoMaskSprite::create();
    sprite->setUseStencilMask(false);
    sprite->setUseMask(true);
    sprite->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 16.f, 16.f));
    sprite->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 16.f, 16.f));
    const engine::Image frame = drawFrame(sprite.get());
    EXPECT_TRUE(isNear(pixelAt(frame, 8, 8), kRed));
    EXPECT_TRUE(log.contains("no mask for a sprite of size 0 x 0", "GavoMaskSprite"));
    EXPECT_EQ(sprite->getMaskRenderTexture(), nullptr);
}

struct ClippedCase {
    const char* name;
    bool useMask;
    engine::Vec2 pointInChild;
    bool isClipped;
};

TEST_F(GavoMaskSpriteTest, TouchesOnChildrenOutsideTheSpriteAreClippedOnlyWhileTheMaskIsUsed) {
    // The child sits at (48, 48) in the 64 x 64 sprite: its (10, 10) is inside,
    // its (20, 4) is right of the sprite.
    const std::vector<ClippedCase> cases = {
        {"mask inside", true, {10.f, 10.f}, false},
        {"mask outside", true, {20.f, 4.f}, true},
        {"no mask outside", false, {20.f, 4.f}, false},
    };
    // Point (10, 10) of the child is (58, 58) in the sprite and inside; (20, 4) is (68, 52), and
    // 68 is beyond the width of 64. The child is asked, but the area of its parent decides. No
    // frame is drawn, so touch clipping does not depend on rendering.
    for (const ClippedCase& row : cases) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<GavoMaskSprite> sprite = GavoMaskSprite::createWithTexture(clip_test::rampTexture());
        sprite->setUseMask(row.useMask);
        engine::Node* child = engine::Node::create();
        child->setPosition(48.f, 48.f);
        sprite->addChild(child);
        EXPECT_EQ(sprite->hasClippingArea(), row.useMask);
        EXPECT_EQ(child->checkClipped(row.pointInChild), row.isClipped);
    }
}

} // namespace
