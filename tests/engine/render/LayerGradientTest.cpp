#include "engine/nodes/LayerGradient.h"

#include "KindsDrawing.h"

using engine::Color4B;
using engine::LayerGradient;
using engine::Vec2;
using kinds_drawing::isNear;
using kinds_drawing::Rgb;

namespace {

class LayerGradientTest : public kinds_drawing::DrawingTest {};

} // namespace

TEST_F(LayerGradientTest, RunsFromTheStartToTheEndColourAlongItsVector) {
    struct Probe {
        int x, y; // in the 100 x 100 layer at (40, 40)
        Rgb expected;
    };
    struct Case {
        const char* name;
        Vec2 vector;
        bool compressed;
        std::uint8_t layerOpacity;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"top down",
         {0, -1},
         true,
         255,
         {{50, 99, {255, 0, 0}}, {50, 0, {0, 0, 255}}, {50, 50, {128, 0, 128}}}},
        {"left to right",
         {1, 0},
         true,
         255,
         {{0, 50, {255, 0, 0}}, {99, 50, {0, 0, 255}}, {50, 50, {128, 0, 128}}}},
        {"diagonal corners",
         {1, 1},
         true,
         255,
         {{0, 0, {255, 0, 0}}, {99, 99, {0, 0, 255}}, {0, 99, {128, 0, 128}}}},
        {"shallow compressed", {1, 0.2f}, true, 255, {{0, 0, {255, 0, 0}}, {99, 99, {0, 0, 255}}}},
        // Without compression the corners stop short of the full colours.
        {"shallow uncompressed",
         {1, 0.2f},
         false,
         255,
         {{0, 0, {234, 0, 21}}, {99, 99, {21, 0, 234}}, {50, 50, {128, 0, 128}}}},
        {"half opacity", {0, -1}, true, 128, {{50, 99, {128, 0, 0}}, {50, 0, {0, 0, 128}}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<LayerGradient> layer =
            LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255), row.vector);
        ASSERT_TRUE(layer);
        layer->changeWidthAndHeight(100, 100);
        layer->setPosition(40, 40);
        layer->setCompressedInterpolation(row.compressed);
        layer->setOpacity(row.layerOpacity);
        const engine::Image frame = drawFrame(layer.get());
        keep(frame, std::string("gradient-") + row.name);
        for (const Probe& probe : row.probes) {
            SCOPED_TRACE(testing::Message() << "at " << probe.x << ", " << probe.y);
            EXPECT_TRUE(isNear(at(frame, 40 + probe.x, 40 + probe.y), probe.expected, 10));
        }
        EXPECT_TRUE(isNear(at(frame, 30, 30), {0, 0, 0}, 0));
    }
}

TEST_F(LayerGradientTest, StartAndEndOpacitiesFadeTheColours) {
    engine::RefPtr<LayerGradient> layer =
        LayerGradient::create(Color4B(255, 255, 255, 255), Color4B(255, 255, 255, 0));
    ASSERT_TRUE(layer);
    layer->changeWidthAndHeight(100, 100);
    const engine::Image frame = drawFrame(layer.get());
    EXPECT_TRUE(isNear(at(frame, 50, 99), {255, 255, 255}, 10));
    EXPECT_TRUE(isNear(at(frame, 50, 50), {128, 128, 128}, 10));
    EXPECT_TRUE(isNear(at(frame, 50, 0), {0, 0, 0}, 10));

    // Without a direction the layer shows its start colour.
    layer->setVector(Vec2());
    const LayerGradient::Corners corners = layer->computeCornerColors();
    EXPECT_EQ(corners.bottomLeft, corners.topRight);
    EXPECT_FLOAT_EQ(corners.bottomLeft.a, 1.f);
}
