/*
 * Draws small node trees with GavoClipLayers into a frame and reads single pixels, so clipping is
 * judged by what reaches the screen; the view rectangle and the hit test are checked by
 * calculation alone. Where a clip holds a bigFill, larger than itself, the colour found at a pixel
 * tells which rectangle let it through. The clips share one global level counter in GavoStencil,
 * so several tests end by checking that it is back at kNoLevel.
 */
#include "ClipTestSupport.h"

#include "engine/nodes/LayerColor.h"
#include "engine/render/GLDepthStencil.h"
#include "framework/GavoClipLayer.h"
#include "framework/GavoStencil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace clip_test;

class GavoClipLayerTest : public ClipTest {};

// A pixel of the drawn frame with y counted upwards, as node positions are, so probes follow from
// the layout without flipping.
struct Point {
    int x;
    int y;
};

struct TransformCase {
    const char* name;
    float rotation;
    float scale;
    // Probes stay at least a full pixel away from the edges, so rounding cannot decide a case: the
    // plain clip spans 44..84 and is probed at 42, 46, 82 and 86.
    std::vector<Point> inside;
    std::vector<Point> outside;
};

// A 40 x 40 clip whose centre sits at the window's centre (64, 64); it turns
// and scales around that centre. Rotated by 45 degrees it is a diamond with
// |dx| + |dy| < 20 * sqrt(2) * scale.
TEST_F(GavoClipLayerTest, ClipsItsChildrenToItsRectangleUnderRotationAndScale) {
    // Worked for 45 degrees: the diamond reaches 20 * 1.414 = 28.3 along the axes, so (64, 89), 25
    // from the centre, is inside although the unturned clip ends at y 84. (82, 82) gives 18 + 18 =
    // 36 and is outside although the unturned clip holds it. Clipping to the unturned rectangle
    // fails the first, clipping to the bounding box the second.
    const std::vector<TransformCase> cases = {
        {"plain", 0.f, 1.f, {{46, 46}, {82, 82}, {64, 64}}, {{42, 64}, {86, 64}, {64, 86}, {64, 42}}},
        {"rotated", 45.f, 1.f, {{64, 89}, {64, 39}, {89, 64}, {64, 64}}, {{82, 82}, {46, 46}, {82, 46}}},
        {"scaled", 0.f, 2.f, {{26, 26}, {101, 101}, {64, 64}}, {{21, 64}, {107, 64}, {64, 107}}},
        {"rotated and scaled", 45.f, 2.f, {{64, 117}, {14, 64}, {84, 84}}, {{100, 100}, {30, 30}, {104, 24}}},
    };
    for (const TransformCase& row : cases) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<engine::Node> root = engine::Node::create();
        // A moving parent, as a scrolling list holds its clips.
        engine::Node* list = engine::Node::create();
        // Adds up with the clip's own position to (-30 + 74, 10 + 34) = (44, 44), which puts the
        // centre at (64, 64). If the parent's offset were lost, the clip would start at (74, 34)
        // and the probes would fail.
        list->setPosition(-30.f, 10.f);
        root->addChild(list);
        // The blue is opaque, yet the probes expect only red and black: without
        // setUseBackgroundColor it must not show.
        GavoClipLayer* clip = GavoClipLayer::create(engine::Color4B(0, 0, 255, 255), 40.f, 40.f);
        clip->setPosition(74.f, 34.f);
        clip->setRotation(row.rotation);
        clip->setScale(row.scale);
        clip->addChild(bigFill(engine::Color4B(255, 0, 0, 255)));
        list->addChild(clip);

        const engine::Image frame = drawFrame(root.get());
        for (const Point& p : row.inside) {
            EXPECT_TRUE(isNear(pixelAt(frame, p.x, p.y), kRed)) << "inside at " << p.x << ", " << p.y;
        }
        for (const Point& p : row.outside) {
            EXPECT_TRUE(isNear(pixelAt(frame, p.x, p.y), kBlack)) << "outside at " << p.x << ", " << p.y;
        }
    }
    // This test does not reset the stencil state between rows, so each draw has to restore it by
    // itself.
    EXPECT_FALSE(engine::GLDepthStencil::isStencilTestEnabled()) << "the stencil test is off again";
    EXPECT_EQ(GavoStencil::getCurrentLevel(), GavoStencil::kNoLevel);
}

// Nested clips must intersect, not replace each other. In the window the inner starts at (50, 20)
// with its centre at (70, 50); the quarter turn swaps its extents, so it covers x 40..100 and y
// 30..70. Cut by the outer's 20..80, red is left at x 40..80, y 30..70.
TEST_F(GavoClipLayerTest, NestedClipLayersShowOnlyTheIntersection) {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    // Outer: x 20..80, y 20..80. Inner, turned by 90 degrees around its centre
    // (70, 50): x 60..80 visible of 40..100, y 20..80 visible of 30..70.
    GavoClipLayer* outer = GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), 60.f, 60.f);
    outer->setPosition(20.f, 20.f);
    root->addChild(outer);
    outer->addChild(bigFill(engine::Color4B(0, 255, 0, 255)));
    GavoClipLayer* inner = GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), 40.f, 60.f);
    inner->setPosition(30.f, 0.f);
    inner->setRotation(90.f);
    inner->addChild(bigFill(engine::Color4B(255, 0, 0, 255)));
    outer->addChild(inner);

    const engine::Image frame = drawFrame(root.get());
    const Rgba green{0, 255, 0, 255};
    EXPECT_TRUE(isNear(pixelAt(frame, 70, 40), kRed)) << "inside both";
    // Shows that the turn counts: the unturned inner would reach up to y 80 and paint this pixel
    // red.
    EXPECT_TRUE(isNear(pixelAt(frame, 70, 75), green))
        << "inside the outer only: the inner is 40 high turned";
    EXPECT_TRUE(isNear(pixelAt(frame, 30, 50), green)) << "inside the outer only";
    // Past the outer's right edge at 80 but within the inner's 40..100, so a test against the
    // inner alone would let red through.
    EXPECT_TRUE(isNear(pixelAt(frame, 90, 50), kBlack)) << "inside the inner only";
    EXPECT_TRUE(isNear(pixelAt(frame, 10, 10), kBlack)) << "inside neither";
}

TEST_F(GavoClipLayerTest, DrawsItsColourOnlyWhenAskedAndBeneathItsChildren) {
    for (const bool useColour : {false, true}) {
        SCOPED_TRACE(useColour ? "colour on" : "colour off");
        engine::RefPtr<GavoClipLayer> clip =
            GavoClipLayer::create(engine::Color4B(0, 0, 255, 255), 60.f, 60.f);
        clip->setPosition(20.f, 20.f);
        clip->setUseBackgroundColor(useColour);
        engine::LayerColor* below = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 10.f, 10.f);
        // Node order usually draws children below zero before their parent. The clip layer's
        // colour has to come before those too, or blue would cover this square at (25, 25).
        below->setZOrder(-1);
        clip->addChild(below);
        engine::LayerColor* above = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 10.f, 10.f);
        above->setPosition(20.f, 0.f);
        clip->addChild(above);

        const engine::Image frame = drawFrame(clip.get());
        const Rgba background = useColour ? Rgba{0, 0, 255, 255} : kBlack;
        // Neither child reaches this pixel: they cover x 20..30 and 40..50, both at y 20..30. The
        // colour passed to create is the same opaque blue in both rounds, so the switch alone
        // decides.
        EXPECT_TRUE(isNear(pixelAt(frame, 50, 50), background));
        EXPECT_TRUE(isNear(pixelAt(frame, 25, 25), kRed)) << "a child below zero still covers the colour";
        EXPECT_TRUE(isNear(pixelAt(frame, 45, 25), Rgba{0, 255, 0, 255}));
        EXPECT_TRUE(isNear(pixelAt(frame, 10, 10), kBlack)) << "the colour is clipped too";
    }
}

// Level i (from 0) is inset by 4 points more than the one around it and fills
// everything with grey 20 + 20 i, so each ring shows the deepest level over it.
engine::Node* nestedClipLayers(int levels) {
    // The root is a plain node and takes no level, so the clips nested on the path are exactly as
    // many as asked for.
    engine::Node* root = engine::Node::create();
    engine::Node* parent = root;
    for (int i = 0; i < levels; ++i) {
        // Level 0 is 120 wide at inset 4, level 8 is 56 wide at inset 36. The side stays above
        // zero up to 15 levels.
        const float inset = 4.f * static_cast<float>(i + 1);
        const float side = 128.f - 2.f * inset;
        GavoClipLayer* clip = GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), side, side);
        // Relative to the enclosing clip, which is already inset, so a step of 4 points adds up to
        // the full inset in the window.
        clip->setPosition(i == 0 ? inset : 4.f, i == 0 ? inset : 4.f);
        // Fits in a byte up to 12 levels (20 + 20 * 11 = 240); a thirteenth would wrap around.
        const auto grey = static_cast<std::uint8_t>(20 + 20 * i);
        clip->addChild(bigFill(engine::Color4B(grey, grey, grey, 255)));
        parent->addChild(clip);
        parent = clip;
    }
    return root;
}

// With all eight levels taken, the ninth clip must skip its content instead of drawing it
// unclipped, which would paint over the rings around it.
TEST_F(GavoClipLayerTest, TheNinthNestedClipDrawsNothingAndTheEightAroundItStillClip) {
    engine::RefPtr<engine::Node> root = nestedClipLayers(9);
    const engine::Image frame = drawFrame(root.get());
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const int grey = 20 + 20 * i;
        // The middle of the ring, which is 4 points wide: level 0 shows from 4 to 8 and is probed
        // at 6; level 7 starts at 32 and is probed at 34, left of the ninth clip's edge at 36.
        const int x = 4 * (i + 1) + 2;
        EXPECT_TRUE(isNear(pixelAt(frame, x, 64), {grey, grey, grey, 255}));
    }
    // The centre lies within the ninth clip's 36..92, so its grey would be seen here if it were
    // drawn.
    EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), {160, 160, 160, 255}))
        << "the ninth level's grey 180 never shows";
    EXPECT_TRUE(isNear(pixelAt(frame, 1, 64), kBlack));
    EXPECT_EQ(GavoStencil::getCurrentLevel(), GavoStencil::kNoLevel) << "every level is given back";

    // The next frame has all eight levels again.
    engine::RefPtr<engine::Node> single = nestedClipLayers(1);
    const engine::Image next = drawFrame(single.get());
    EXPECT_TRUE(isNear(pixelAt(next, 64, 64), {20, 20, 20, 255}));
    EXPECT_TRUE(isNear(pixelAt(next, 2, 64), kBlack));
}

TEST_F(GavoClipLayerTest, AnInvisibleClipLayerDrawsNothingAndTakesNoLevel) {
    engine::RefPtr<engine::Node> root = nestedClipLayers(1);
    // The hidden clip is the root's only child, so both the fill and the level depend on it alone.
    root->getChildren().front()->setVisible(false);
    const engine::Image frame = drawFrame(root.get());
    EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), kBlack));
    EXPECT_EQ(GavoStencil::getCurrentLevel(), GavoStencil::kNoLevel);
}

struct ViewRectCase {
    const char* name;
    engine::Vec2 parentPosition;
    engine::Vec2 parentScale;
    engine::Vec2 position;
    engine::Vec2 scale;
    // In world space, with width and height positive even when an axis is mirrored.
    engine::Rect expected;
};

// The layer is 40 x 40 and keeps the layer's anchor (0.5, 0.5), ignored for
// position: its own scale pivots around its centre.
TEST(GavoClipLayerViewRectTest, IsTheWorldRectangleUnderEveryScaleWithMirroredAxesFlipped) {
    // Own scale 2: the layer at (10, 10) has its centre at (30, 30) and grows to -10..70. Parent
    // mirrored in y: the edges land at 100 - 20 = 80 and 100 - 60 = 40, so the origin has to
    // become the lower one, 40, with height 40 instead of -40.
    const std::vector<ViewRectCase> cases = {
        {"plain", {0.f, 0.f}, {1.f, 1.f}, {10.f, 20.f}, {1.f, 1.f}, {10.f, 20.f, 40.f, 40.f}},
        {"own scale around the centre",
         {0.f, 0.f},
         {1.f, 1.f},
         {10.f, 10.f},
         {2.f, 2.f},
         {-10.f, -10.f, 80.f, 80.f}},
        {"mirrored in x", {0.f, 0.f}, {1.f, 1.f}, {10.f, 10.f}, {-1.f, 1.f}, {10.f, 10.f, 40.f, 40.f}},
        {"halved parent", {4.f, 6.f}, {0.5f, 0.5f}, {20.f, 20.f}, {1.f, 1.f}, {14.f, 16.f, 20.f, 20.f}},
        {"parent mirrored in y",
         {0.f, 100.f},
         {1.f, -1.f},
         {20.f, 20.f},
         {1.f, 1.f},
         {20.f, 40.f, 40.f, 40.f}},
    };
    for (const ViewRectCase& row : cases) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<engine::Node> parent = engine::Node::create();
        parent->setPosition(row.parentPosition);
        parent->setScale(row.parentScale.x, row.parentScale.y);
        GavoClipLayer* clip = GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), 40.f, 40.f);
        clip->setPosition(row.position);
        clip->setScale(row.scale.x, row.scale.y);
        parent->addChild(clip);
        // No frame has been drawn, so the rectangle has to follow from the transforms as they are
        // at the call.
        const engine::Rect rect = clip->getViewRect();
        EXPECT_FLOAT_EQ(rect.origin.x, row.expected.origin.x);
        EXPECT_FLOAT_EQ(rect.origin.y, row.expected.origin.y);
        EXPECT_FLOAT_EQ(rect.size.width, row.expected.size.width);
        EXPECT_FLOAT_EQ(rect.size.height, row.expected.size.height);
    }
}

struct ClippedPointCase {
    const char* name;
    engine::Vec2 pointInChild;
    bool isClipped;
};

TEST(GavoClipLayerHitTest, PointsOfItsChildrenOutsideItsRectangleOrAnEnclosingOneAreClipped) {
    // Outer 100 x 100 at the origin; inner 40 x 40 at (80, 10) in it, turned
    // by 90 degrees around its centre; the child at the inner's (10, 10).
    engine::RefPtr<GavoClipLayer> outer = GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), 100.f, 100.f);
    GavoClipLayer* inner = GavoClipLayer::create(engine::Color4B(0, 0, 0, 0), 40.f, 40.f);
    inner->setPosition(80.f, 10.f);
    inner->setRotation(90.f);
    outer->addChild(inner);
    engine::Node* child = engine::Node::create();
    child->setPosition(10.f, 10.f);
    inner->addChild(child);
    // The child's offset adds (10, 10). (5, 5) becomes the inner's (15, 15), which is (-5, -5)
    // from its centre; the clockwise quarter turn makes that (-5, 5), so the outer's (95, 35),
    // inside both. (-15, 5) becomes (-5, 15), left of the inner, but lands at the outer's (95,
    // 55), so only the inner clips it.
    const std::vector<ClippedPointCase> cases = {
        {"inside both", {5.f, 5.f}, false},
        {"outside the inner", {-15.f, 5.f}, true},
        // The inner's (5, 35) lies at the outer's (115, 45), beyond its right edge.
        {"inside the inner, outside the outer", {-5.f, 25.f}, true},
        {"outside the child itself but inside both", {25.f, 5.f}, false},
    };
    for (const ClippedPointCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Asked of the child, but answered from the clips above it; the child's own extent plays
        // no part.
        EXPECT_EQ(child->checkClipped(row.pointInChild), row.isClipped);
    }
    EXPECT_TRUE(outer->hasClippingArea());
}

} // namespace
