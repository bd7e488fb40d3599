/*
 * Checks rectangle containment and overlap against worked values, and affine transforms against
 * point-by-point application. The transform tests compare with a tolerance because rotation brings
 * rounding.
 */
#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kTolerance = 1e-3f;

TEST(RectTest, ContainmentIncludesEdgesAndIntersectionFindsTheOverlap) {
    // The arguments are x, y, width and height, so it spans 10 to 40 across and 20 to 60 up.
    const engine::Rect rect(10, 20, 30, 40);
    struct Row {
        const char* name;
        engine::Vec2 point;
        bool inside;
    } rows[] = {
        {"corner bottom-left", {10, 20}, true}, {"corner top-right", {40, 60}, true},
        {"centre", {25, 40}, true},             {"just left", {9.99f, 40}, false},
        {"just above", {25, 60.01f}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rect.containsPoint(row.point), row.inside);
    }
    // The overlap runs from 30 to 40 and from 50 to 60.
    EXPECT_EQ(rect.intersection({30, 50, 100, 100}), engine::Rect(30, 50, 10, 10));
    EXPECT_FALSE(rect.intersectsRect({41, 20, 5, 5}));
    // Sharing just the corner (40, 60) counts as intersecting, in line with the inclusive edges
    // above.
    EXPECT_TRUE(rect.intersectsRect({40, 60, 5, 5}));
    EXPECT_EQ(rect.intersection({41, 20, 5, 5}), engine::Rect());
}

// Reference: compose by applying one transform to the result of the other.
TEST(AffineTransformTest, ConcatAndInverseMatchPointByPointApplication) {
    // The negative scale adds a mirror flip, so the comparison covers more than turns and shifts.
    const auto first = engine::AffineTransform::identity().translated(5, -3).rotated(0.7f).scaled(2, -0.5f);
    const auto second = engine::AffineTransform::make(0.3f, 1.2f, -0.8f, 0.9f, 12, 4);
    const auto both = first.concat(second);
    for (float x = -50; x <= 50; x += 25) {
        for (float y = -50; y <= 50; y += 25) {
            const engine::Vec2 p(x, y);
            // The order matters: first.concat(second) means first is applied, then second.
            const engine::Vec2 expected = second.apply(first.apply(p));
            EXPECT_TRUE(both.apply(p).fuzzyEquals(expected, kTolerance));
            // The inverse exists because neither transform has a zero determinant; second has 0.3
            // * 0.9 + 1.2 * 0.8 = 1.23.
            EXPECT_TRUE(both.inverted().apply(both.apply(p)).fuzzyEquals(p, kTolerance));
        }
    }
}

TEST(AffineTransformTest, RotationIsCounterClockwiseAndBoundingBoxesEncloseTheCorners) {
    const auto quarterTurn = engine::AffineTransform::identity().rotated(static_cast<float>(M_PI / 2));
    EXPECT_TRUE(quarterTurn.apply(engine::Vec2(1, 0)).fuzzyEquals({0, 1}, kTolerance));
    // A quarter turn sends (x, y) to (-y, x), so the 10 by 20 box comes to span -20 to 0 across
    // and 0 to 10 up.
    const engine::Rect box = quarterTurn.apply(engine::Rect(0, 0, 10, 20));
    EXPECT_NEAR(box.getMinX(), -20, kTolerance);
    EXPECT_NEAR(box.getMaxX(), 0, kTolerance);
    EXPECT_NEAR(box.getMinY(), 0, kTolerance);
    EXPECT_NEAR(box.getMaxY(), 10, kTolerance);
}

} // namespace
