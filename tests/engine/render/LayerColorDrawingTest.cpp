/*
 * Checks the blending arithmetic of colour layers and sprites against an opaque blue background.
 * Each test draws a small node tree once and compares pixels inside the shape, and mostly outside
 * it too, with values worked out by hand. Blue is the clear colour so that whatever a blend keeps
 * of the background shows in a channel that the red fills do not touch.
 */
#include "GLTestSupport.h"

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::BlendFunc;
using render_test::isNear;
using render_test::pixelAt;
using render_test::Rgba;

class LayerColorDrawingTest : public render_test::GLTest {
protected:
    void SetUp() override {
        render_test::GLTest::SetUp();
        // Set after the base SetUp and relied on by each expected value below.
        engine::RenderSetup::setClearColor(engine::Color4F(0.f, 0.f, 1.f, 1.f));
    }
};

TEST_F(LayerColorDrawingTest, FillsItsRectangleWithItsColourAndOpacity) {
    struct Row {
        const char* name;
        engine::Color4B color;
        std::function<void(engine::LayerColor&)> change;
        Rgba inside;
    };
    // Alpha 128 gives red 128 and leaves 255 * 127 / 255 = 127 of the blue; opacity 64 leaves 191.
    // The premultiplied row expects the same result as the plain half-transparent one: its source
    // factor is one, so the layer has to supply red as 128 already, or the pixel would come out at
    // 255.
    const std::vector<Row> rows = {
        {"an opaque fill", {255, 0, 0, 255}, [](engine::LayerColor&) {}, {255, 0, 0, 255}},
        {"a half-transparent fill blends over the background",
         {255, 0, 0, 128},
         [](engine::LayerColor&) {},
         {128, 0, 127, 255}},
        {"opacity set later is the fill's alpha",
         {255, 0, 0, 255},
         [](engine::LayerColor& l) { l.setOpacity(64); },
         {64, 0, 191, 255}},
        {"colour set later replaces the fill's colour",
         {255, 0, 0, 255},
         [](engine::LayerColor& l) { l.setColor(engine::Color3B(0, 255, 0)); },
         {0, 255, 0, 255}},
        {"a premultiplied blend takes the colour premultiplied",
         {255, 0, 0, 128},
         [](engine::LayerColor& l) { l.setBlendFunc(BlendFunc::alphaPremultiplied()); },
         {128, 0, 127, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::LayerColor* layer = engine::LayerColor::create(row.color, 40.f, 20.f);
        layer->setPosition(10.f, 30.f);
        // Applied after creation and before drawing, so the setters must affect a layer that
        // already exists.
        row.change(*layer);
        const engine::Image frame = drawFrame(layer);
        // The layer covers x 10 to 50 and y 30 to 50. Two probes lie 2 points inside opposite
        // corners, the other two 2 points beyond the right and top edges.
        EXPECT_TRUE(isNear(pixelAt(frame, 12, 32), row.inside));
        EXPECT_TRUE(isNear(pixelAt(frame, 48, 48), row.inside));
        EXPECT_TRUE(isNear(pixelAt(frame, 52, 40), {0, 0, 255, 255})) << "right of the rectangle";
        EXPECT_TRUE(isNear(pixelAt(frame, 20, 52), {0, 0, 255, 255})) << "above the rectangle";
    }
}

// A layer's opacity must not pass to its children. If the popup inherited 128, the dimmed blue
// would show through and give about (128, 128, 191) in place of white.
TEST_F(LayerColorDrawingTest, ADimmingLayerLeavesWhatItHoldsOpaque) {
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), 128.f, 128.f);
    engine::Sprite* popup = engine::Sprite::createWithTexture(
        engine::Texture2D::createWithImage(render_test::solidImage(20, 20, {255, 255, 255, 255})));
    popup->setPosition(64.f, 64.f);
    dim->addChild(popup);
    const engine::Image frame = drawFrame(dim);
    EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), {255, 255, 255, 255}));
    // Black at alpha 128 leaves 127 of the background's blue.
    EXPECT_TRUE(isNear(pixelAt(frame, 10, 10), {0, 0, 127, 255}));
}

TEST_F(LayerColorDrawingTest, SpriteBlendFunctionsCombineWithTheBackgroundAsGLDefinesThem) {
    constexpr unsigned int kZero = 0;
    constexpr unsigned int kOne = 1;
    constexpr unsigned int kSrcAlpha = 0x0302;
    constexpr unsigned int kOneMinusSrcAlpha = 0x0303;
    // Additive multiplies the premultiplied 128 by its alpha once more, 128 * 128 / 255 = 64,
    // while (one, one) adds the full 128; in both, blue stops at 255. Erasing adds nothing and
    // scales the target, alpha included, by 127 / 255, so 255 becomes 127.
    struct Row {
        const char* name;
        BlendFunc blend;
        Rgba expected;
    };
    // Premultiplied white at alpha 128 (128, 128, 128, 128) over opaque blue;
    // alpha written to the target accumulates coverage.
    const std::vector<Row> rows = {
        {"the default (one, one minus source alpha)", BlendFunc::alphaPremultiplied(), {128, 128, 255, 255}},
        {"additive (source alpha, one)", {kSrcAlpha, kOne}, {64, 64, 255, 255}},
        {"erasing (zero, one minus source alpha)", {kZero, kOneMinusSrcAlpha}, {0, 0, 127, 127}},
        {"replacing (one, zero)", BlendFunc::disable(), {128, 128, 128, 128}},
        {"adding (one, one)", {kOne, kOne}, {128, 128, 255, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(
            engine::Texture2D::createWithImage(render_test::solidImage(16, 16, {255, 255, 255, 128})));
        sprite->setPosition(64.f, 64.f);
        sprite->setBlendFunc(row.blend);
        const engine::Image frame = drawFrame(sprite);
        EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), row.expected));
        // The sprite covers only 56 to 72 on both axes, so even replacing and erasing must leave
        // this pixel blue.
        EXPECT_TRUE(isNear(pixelAt(frame, 10, 10), {0, 0, 255, 255}));
    }
}

} // namespace
