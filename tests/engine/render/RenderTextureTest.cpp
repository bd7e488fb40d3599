/*
 * Draws sprites into off-screen RenderTexture targets and checks the resulting pictures, either
 * through newImage or by drawing the target in the window. A picture is made by clearing, calling
 * begin, visiting nodes and calling end, and it is read after end. Erasing, nesting, automatic
 * drawing, detaching the sprite, saving and refused sizes are covered. Target pixels count from
 * the bottom left, and colours are stored multiplied by alpha.
 */
#include "GLTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/GLDepthStencil.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::BlendFunc;
using engine::RenderTexture;
using engine::Sprite;
using render_test::isNear;
using render_test::pixelAt;
using render_test::Rgba;

constexpr unsigned int kGLZero = 0;
constexpr unsigned int kGLOneMinusSrcAlpha = 0x0303;
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlack{0, 0, 0, 255};

class RenderTextureTest : public render_test::GLTest {
protected:
    // The sprite holds on to its texture, so callers need to keep just the sprite.
    static Sprite* solidSprite(int width, int height, const Rgba& color) {
        return Sprite::createWithTexture(
            engine::Texture2D::createWithImage(render_test::solidImage(width, height, color)));
    }
};

TEST_F(RenderTextureTest, ErasingSpritesRemoveTheirOpacityShareOfThePicture) {
    // The eraser of the cleaning game and the sand stamps: blend (zero, one
    // minus source alpha) keeps dst × (1 − opacity).
    struct Row {
        const char* name;
        std::uint8_t opacity;
        int remainingAlpha;
    };
    // The share that stays is 1 − opacity / 255. Opacity 51 keeps 0.8, and 255 × 0.8 = 204, while
    // opacity 128 keeps 127 / 255, which leaves 127.
    const std::vector<Row> rows = {
        {"a full eraser clears to transparent", 255, 0},
        {"a stamp at opacity 51 removes a fifth", 51, 204},
        {"a stamp at opacity 128 removes about half", 128, 127},
        {"a stamp at opacity 0 removes nothing", 0, 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<RenderTexture> target = RenderTexture::create(32, 32);
        ASSERT_NE(target, nullptr);
        target->clear(1.f, 0.f, 0.f, 1.f);
        Sprite* eraser = solidSprite(16, 16, {255, 255, 255, 255});
        // The zero source factor keeps the eraser's white out of the picture; its alpha alone
        // decides how much is left.
        eraser->setBlendFunc(BlendFunc{kGLZero, kGLOneMinusSrcAlpha});
        eraser->setOpacity(row.opacity);
        eraser->setPosition(8.f, 8.f); // covers the bottom-left 16x16
        target->begin();
        eraser->visit();
        target->end();
        const engine::Image picture = target->newImage();
        ASSERT_EQ(picture.getWidth(), 32);
        const int a = row.remainingAlpha;
        // Red falls together with alpha because the blend scales all four channels. Red left at
        // 255 with a lower alpha would not be a valid premultiplied colour.
        EXPECT_TRUE(isNear(pixelAt(picture, 4, 4), {a, 0, 0, a}));
        EXPECT_TRUE(isNear(pixelAt(picture, 24, 24), kRed)) << "outside the eraser nothing changes";
    }
}

TEST_F(RenderTextureTest, ABatchOfOverlappingStampsRemovesAFifthPerStampWhereTheyOverlap) {
    engine::RefPtr<RenderTexture> sand = RenderTexture::create(32, 32);
    sand->clear(1.f, 0.f, 0.f, 1.f);
    engine::Texture2D* stampTexture =
        engine::Texture2D::createWithImage(render_test::solidImage(8, 8, {255, 255, 255, 255}));
    engine::SpriteBatchNode* stamps = engine::SpriteBatchNode::createWithTexture(stampTexture, 29);
    // The blend function is set on the batch, as its children are drawn with the batch's blending
    // and not their own. Opacity stays a matter of each stamp.
    stamps->setBlendFunc(BlendFunc{kGLZero, kGLOneMinusSrcAlpha});
    // The 8 pixel wide stamps cover 4 to 12 and 8 to 16, so they overlap from 8 to 12. Column 5
    // sees the first stamp, column 15 the second and column 10 both.
    for (float x : {8.f, 12.f}) {
        Sprite* stamp = Sprite::createWithTexture(stampTexture);
        stamp->setOpacity(51);
        stamp->setPosition(x, 8.f);
        stamps->addChild(stamp);
    }
    sand->begin();
    stamps->visit();
    sand->end();
    const engine::Image picture = sand->newImage();
    EXPECT_TRUE(isNear(pixelAt(picture, 5, 8), {204, 0, 0, 204})) << "one stamp";
    // The second stamp works on what the first one left: 255 × 0.8 = 204, then 204 × 0.8 = 163.2.
    // Quads in one draw call must still blend one after the other.
    EXPECT_TRUE(isNear(pixelAt(picture, 10, 8), {163, 0, 0, 163})) << "two stamps";
    EXPECT_TRUE(isNear(pixelAt(picture, 15, 8), {204, 0, 0, 204}));
    EXPECT_TRUE(isNear(pixelAt(picture, 24, 24), kRed));
}

TEST_F(RenderTextureTest, ItsSpriteShowsThePictureUprightCentredOnTheNode) {
    engine::RefPtr<RenderTexture> target = RenderTexture::create(32, 32);
    Sprite* picture =
        Sprite::createWithTexture(engine::Texture2D::createWithImage(render_test::quadrantImage(32)));
    // With its corner as anchor the 32x32 picture fills the target exactly. Centred on the origin,
    // only a quarter of it would be inside.
    picture->setAnchorPoint(engine::Vec2(0.f, 0.f));
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    picture->visit();
    target->end();
    target->setPosition(64.f, 64.f);
    const engine::Image frame = drawFrame(target.get());
    // The target is centred on (64, 64) and spans 48 to 80, so (56, 72) is in its upper left
    // quarter and (44, 64) just outside it. A picture shown upside down would have blue here.
    EXPECT_TRUE(isNear(pixelAt(frame, 56, 72), kRed)) << "top left stays top left";
    EXPECT_TRUE(isNear(pixelAt(frame, 72, 72), {0, 255, 0, 255}));
    EXPECT_TRUE(isNear(pixelAt(frame, 56, 56), {0, 0, 255, 255}));
    EXPECT_TRUE(isNear(pixelAt(frame, 44, 64), kBlack));
}

TEST_F(RenderTextureTest, NodesDrawnBetweenBeginAndEndUseTheirOwnTransformOnly) {
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    parent->setPosition(100.f, 100.f);
    parent->setScale(3.f);
    Sprite* dot = solidSprite(4, 4, kRed);
    dot->setAnchorPoint(engine::Vec2(0.f, 0.f));
    dot->setPosition(2.f, 2.f);
    parent->addChild(dot);
    engine::RefPtr<RenderTexture> target = RenderTexture::create(16, 16);
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    // Visiting the child directly applies its own position and skips the parent. The dot covers 2
    // to 6; with the parent's offset it would be at 106 and miss the 16x16 target altogether.
    dot->visit();
    target->end();
    const engine::Image picture = target->newImage();
    EXPECT_TRUE(isNear(pixelAt(picture, 3, 3), kRed));
    EXPECT_TRUE(isNear(pixelAt(picture, 7, 7), {0, 0, 0, 0})) << "the parent's scale does not apply";
    EXPECT_TRUE(isNear(pixelAt(picture, 1, 1), {0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, BeginAndEndNestAndRestoreTheOuterTarget) {
    engine::RefPtr<RenderTexture> outer = RenderTexture::create(32, 32);
    engine::RefPtr<RenderTexture> inner = RenderTexture::create(8, 8);
    outer->beginWithClear(0.f, 0.f, 1.f, 1.f);
    Sprite* first = solidSprite(8, 8, kRed);
    first->setPosition(4.f, 4.f);
    first->visit();
    // The inner target is opened while the outer one is still open, and its end has to bring back
    // the outer target together with its drawing area. Otherwise the second sprite, covering 24 to
    // 32, would not land in the outer corner.
    inner->beginWithClear(0.f, 1.f, 0.f, 1.f);
    inner->end();
    Sprite* second = solidSprite(8, 8, kRed);
    second->setPosition(28.f, 28.f);
    second->visit();
    outer->end();
    const engine::Image picture = outer->newImage();
    EXPECT_TRUE(isNear(pixelAt(picture, 4, 4), kRed));
    EXPECT_TRUE(isNear(pixelAt(picture, 28, 28), kRed))
        << "drawing after the inner end goes to the outer target";
    EXPECT_TRUE(isNear(pixelAt(picture, 16, 16), {0, 0, 255, 255}));
    EXPECT_TRUE(isNear(pixelAt(inner->newImage(), 4, 4), {0, 255, 0, 255}));
    // The window is the target again.
    const engine::Image frame = drawFrame(solidSprite(8, 8, kRed));
    // Centred on the origin, the 8x8 sprite shows only its upper right quarter, which covers
    // pixels 0 to 3 each way.
    EXPECT_TRUE(isNear(pixelAt(frame, 0, 0), kRed));
}

TEST_F(RenderTextureTest, AutoDrawRendersItsOtherChildrenIntoThePictureOnEveryVisit) {
    engine::RefPtr<RenderTexture> target = RenderTexture::create(32, 32);
    // With automatic drawing the visit itself clears the target and renders the children, so the
    // test makes no begin or end call.
    target->setAutoDraw(true);
    target->setClearFlags(RenderTexture::kClearColor);
    target->setClearColor(engine::Color4F(0.f, 0.f, 1.f, 1.f));
    Sprite* child = solidSprite(16, 16, kRed);
    child->setPosition(8.f, 8.f);
    target->addChild(child);
    target->setPosition(64.f, 64.f);
    const engine::Image frame = drawFrame(target.get());
    // The picture spans 48..80; the child sits in its bottom-left quarter.
    EXPECT_TRUE(isNear(pixelAt(frame, 52, 52), kRed));
    EXPECT_TRUE(isNear(pixelAt(frame, 76, 76), {0, 0, 255, 255}));
    EXPECT_TRUE(isNear(pixelAt(frame, 8, 8), kBlack)) << "the child is not drawn in the window itself";

    // The child now covers 16 to 32 in the picture, which is 64 to 80 in the window. Its old place
    // turns blue only if the target is cleared on this visit too.
    child->setPosition(24.f, 24.f);
    const engine::Image moved = drawFrame(target.get());
    EXPECT_TRUE(isNear(pixelAt(moved, 52, 52), {0, 0, 255, 255})) << "cleared again before the next draw";
    EXPECT_TRUE(isNear(pixelAt(moved, 76, 76), kRed));
}

TEST_F(RenderTextureTest, ADetachedSpriteKeepsThePictureAfterTheTargetIsGone) {
    engine::RefPtr<Sprite> snapshot;
    {
        engine::RefPtr<RenderTexture> target = RenderTexture::create(32, 32);
        target->clear(1.f, 0.f, 0.f, 1.f);
        // The reference is taken before the child is removed, so that the sprite outlives its
        // removal from the target.
        snapshot = target->getSprite();
        target->removeChild(snapshot.get(), false);
    }
    // Objects from create are also held by the autorelease pool until it is drained. Without this
    // step the target could still be alive, and the test would not show that the sprite keeps the
    // texture by itself.
    engine::AutoreleasePool::getInstance().drain();
    snapshot->setPosition(64.f, 64.f);
    const engine::Image frame = drawFrame(snapshot.get());
    EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), kRed));
}

TEST_F(RenderTextureTest, TargetsWithDepthAndStencilHaveEightStencilBits) {
    engine::RefPtr<RenderTexture> target = RenderTexture::create(
        16, 16, engine::Texture2D::PixelFormat::RGBA8888, RenderTexture::DepthStencilFormat::Depth24Stencil8);
    target->begin();
    // The count is asked for while the target is bound and again after end, when the window is
    // bound, so both surfaces are checked.
    EXPECT_EQ(engine::GLDepthStencil::getStencilBits(), 8);
    target->end();
    EXPECT_EQ(engine::GLDepthStencil::getStencilBits(), 8) << "the window surface has them too";
}

TEST_F(RenderTextureTest, SavesItsPictureAsAPngThatDecodesToTheSamePixels) {
    engine::RefPtr<RenderTexture> target = RenderTexture::create(32, 32);
    Sprite* picture =
        Sprite::createWithTexture(engine::Texture2D::createWithImage(render_test::quadrantImage(32)));
    picture->setAnchorPoint(engine::Vec2(0.f, 0.f));
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    picture->visit();
    target->end();
    const std::string path = outputPath("render-texture.png");
    ASSERT_TRUE(target->saveToFile(path));
    engine::Image decoded;
    ASSERT_TRUE(decoded.initWithFile(path));
    EXPECT_EQ(decoded.getWidth(), 32);
    // Row 28 is near the top, as rows count from the bottom. Checking two opposite corners catches
    // an image flipped in either direction.
    EXPECT_TRUE(isNear(pixelAt(decoded, 4, 28), kRed)) << "the file's top left is red";
    EXPECT_TRUE(isNear(pixelAt(decoded, 28, 4), {255, 255, 255, 255}));

    testing_support::LogCapture logs;
    EXPECT_FALSE(target->saveToFile("/no/such/folder/picture.png"));
    EXPECT_TRUE(logs.contains("/no/such/folder/picture.png"));
}

TEST_F(RenderTextureTest, RefusesSizesThatAreNotPositive) {
    testing_support::LogCapture logs;
    // Zero and negative sizes give null instead of an object with no usable target, so callers
    // must check the result.
    EXPECT_EQ(RenderTexture::create(0, 16), nullptr);
    EXPECT_EQ(RenderTexture::create(16, -1), nullptr);
    EXPECT_TRUE(logs.contains("positive size"));
}

} // namespace
