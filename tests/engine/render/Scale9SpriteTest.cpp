/*
 * Draws nine-slice sprites into a frame and compares single pixels with the colours of the
 * picture's parts. A test sets insets and a preferred size, puts the sprite's bottom-left corner
 * at a known point and calls drawFrame; a table of probes then gives the colour expected at each
 * point. Since the corners differ in colour, one that is stretched, swapped or turned shows up.
 * The shrinking test reads the computed quads instead, and the last test holds a sprite set up in
 * code and one read from a layout to the same probes.
 */
#include "engine/nodes/Scale9Sprite.h"

#include "KindsDrawing.h"
#include "engine/layout/LayoutTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempPath.h"

#include <functional>
#include <vector>

using engine::Scale9Sprite;
using kinds_drawing::isNear;
using kinds_drawing::Rgb;

namespace {

class Scale9SpriteTest : public kinds_drawing::DrawingTest {};

// Black doubles as the background: a probe that expects it says that nothing was drawn there, or
// that a tint took all the colour away.
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kGrey{128, 128, 128},
    kWhite{255, 255, 255}, kBlack{0, 0, 0};

} // namespace

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    // The picture is 30 x 30: 10-point corners red (top left), green (top
    // right), blue (bottom left), yellow (bottom right), grey edges, white centre.
    engine::RefPtr<Scale9Sprite> sprite = Scale9Sprite::create(kinds_drawing::kDataDir + "nine-slice.png");
    ASSERT_TRUE(sprite);
    sprite->setInsetLeft(10);
    sprite->setInsetRight(10);
    sprite->setInsetTop(10);
    sprite->setInsetBottom(10);
    // The corners keep 10 points at each end, so the 10 x 10 centre has to cover 140 x 80: x from
    // 10 to 150 and y from 10 to 90.
    sprite->setPreferredSize(engine::Size(160, 100));
    // With the anchor at the bottom-left corner, the position below is where that corner lands, so
    // a probe's offset can simply be added to 20, 30.
    sprite->setAnchorPoint(engine::Vec2());
    sprite->setPosition(20, 30);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(160, 100));
    const engine::Image frame = drawFrame(sprite.get());
    keep(frame, "scale9");
    struct Probe {
        const char* name;
        int x, y; // from the sprite's bottom-left corner
        Rgb expected;
    };
    // If the whole picture were scaled instead, its corners would be about 53 x 33, and the points
    // at 15, 5 and 15, 15 would be blue rather than grey and white.
    const Probe probes[] = {
        {"bottom-left corner", 5, 5, kBlue},
        {"bottom-left corner's inner edge", 8, 8, kBlue},
        {"bottom-right corner", 155, 5, kYellow},
        {"bottom-right corner's inner edge", 151, 8, kYellow},
        {"top-left corner", 5, 95, kRed},
        {"top-left corner's inner edge", 8, 91, kRed},
        {"top-right corner", 155, 95, kGreen},
        {"bottom edge past the corner", 15, 5, kGrey},
        {"bottom edge", 80, 5, kGrey},
        {"left edge", 5, 50, kGrey},
        {"right edge", 155, 50, kGrey},
        {"top edge", 80, 95, kGrey},
        {"centre", 80, 50, kWhite},
        {"centre near a corner", 15, 15, kWhite},
        {"centre beside the left edge", 11, 50, kWhite},
        {"centre below the top edge", 80, 89, kWhite},
        {"outside on the left", -3, 50, kBlack},
        {"outside above", 80, 103, kBlack},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        // A tolerance of 24 still keeps the colours apart: the nearest two, grey and white, differ
        // by 127 in each channel.
        EXPECT_TRUE(isNear(at(frame, 20 + probe.x, 30 + probe.y), probe.expected, 24));
    }
}

TEST_F(Scale9SpriteTest, AFrameStoredTurnedInItsSheetDrawsUpright) {
    // The same kind of picture, 40 x 30, lies turned clockwise in a sheet.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kinds_drawing::kDataDir +
                                                                                "nine-sheet.plist"));
    engine::RefPtr<Scale9Sprite> sprite = Scale9Sprite::createWithSpriteFrameName("panel.png");
    ASSERT_TRUE(sprite);
    // The original size is that of the upright picture; in the sheet the frame covers 30 x 40, as
    // a quarter turn swaps width and height.
    EXPECT_EQ(sprite->getOriginalSize(), engine::Size(40, 30));
    sprite->setInsetLeft(10);
    sprite->setInsetRight(10);
    sprite->setInsetTop(10);
    sprite->setInsetBottom(10);
    sprite->setPreferredSize(engine::Size(160, 100));
    sprite->setAnchorPoint(engine::Vec2());
    sprite->setPosition(20, 30);
    const engine::Image frame = drawFrame(sprite.get());
    keep(frame, "scale9-rotated");
    struct Probe {
        const char* name;
        int x, y;
        Rgb expected;
    };
    // Four corners of different colours tell which way the picture ends up: a frame drawn as it
    // lies in the sheet would show each colour at a neighbouring corner.
    const Probe probes[] = {
        {"bottom-left corner", 5, 5, kBlue}, {"bottom-right corner", 155, 5, kYellow},
        {"top-left corner", 5, 95, kRed},    {"top-right corner", 155, 95, kGreen},
        {"bottom edge", 80, 5, kGrey},       {"left edge", 5, 50, kGrey},
        {"centre", 80, 50, kWhite},          {"centre beside the left edge", 11, 50, kWhite},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        EXPECT_TRUE(isNear(at(frame, 20 + probe.x, 30 + probe.y), probe.expected, 24));
    }
}

TEST_F(Scale9SpriteTest, APreferredSizeSmallerThanTheCornersShrinksThem) {
    engine::RefPtr<Scale9Sprite> sprite = Scale9Sprite::create(kinds_drawing::kDataDir + "nine-slice.png");
    ASSERT_TRUE(sprite);
    sprite->setInsetLeft(10);
    sprite->setInsetRight(10);
    sprite->setInsetTop(10);
    sprite->setInsetBottom(10);
    // Left and right insets ask for 20 points but only 10 are there, so both shrink by 10 / 20,
    // from 10 to 5.
    sprite->setPreferredSize(engine::Size(10, 10));
    // The quads can be read without drawing. They run row by row from the bottom, left to right: 0
    // to 2 form the bottom row and 6 is the top left one.
    const auto& quads = sprite->getLocalQuads();
    // Left column 5 wide, no middle column, right column 5 wide.
    EXPECT_FLOAT_EQ(quads[0].br.x, 5.f);
    EXPECT_FLOAT_EQ(quads[1].br.x, 5.f);
    EXPECT_FLOAT_EQ(quads[2].br.x, 10.f);
    EXPECT_FLOAT_EQ(quads[6].tl.y, 10.f);
}

TEST_F(Scale9SpriteTest, ZeroInsetsCutThePictureInThirdsAndColourTintsIt) {
    engine::RefPtr<Scale9Sprite> sprite = Scale9Sprite::create(kinds_drawing::kDataDir + "nine-slice.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(30, 30));
    // A third of the picture is 10 points. With corners of that size the centre covers 10 to 80
    // across and 10 to 50 up, so 45, 30 lies in it and 85, 55 in the top right corner.
    sprite->setPreferredSize(engine::Size(90, 60));
    sprite->setAnchorPoint(engine::Vec2());
    // The tint multiplies channel by channel: white (255, 255, 255) becomes (255, 0, 0), while
    // blue (0, 0, 255) has no red to keep and becomes black.
    sprite->setColor(engine::Color3B(255, 0, 0));
    sprite->setOpacity(255);
    const engine::Image frame = drawFrame(sprite.get());
    EXPECT_TRUE(isNear(at(frame, 5, 5), kBlack, 24)) << "blue corner tinted red is black";
    EXPECT_TRUE(isNear(at(frame, 45, 30), kRed, 24)) << "white centre tinted red";
    EXPECT_TRUE(isNear(at(frame, 85, 55), kBlack, 24)) << "green corner tinted red is black";
    EXPECT_TRUE(isNear(at(frame, 5, 55), kRed, 24)) << "red corner stays red";
}

TEST_F(Scale9SpriteTest, MissingPicturesGiveNoSprite) {
    testing_support::LogCapture capture;
    EXPECT_EQ(Scale9Sprite::create(kinds_drawing::kDataDir + "no-such.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("no-such-frame"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_TRUE(capture.contains("no-such-frame"));
    // An empty one (as a layout makes it before its frame is set) draws nothing.
    engine::RefPtr<Scale9Sprite> empty = Scale9Sprite::create();
    ASSERT_TRUE(empty);
    empty->setPreferredSize(engine::Size(50, 50));
    const engine::Image frame = drawFrame(empty.get());
    // Tolerance 0: the background has to be untouched, not just nearly so.
    EXPECT_TRUE(isNear(at(frame, 10, 10), kBlack, 0));
}

namespace {

// With the colours above these make nine, one for each slice, so a probe can't mistake one slice
// for another.
const Rgb kCyan{0, 255, 255}, kMagenta{255, 0, 255}, kOrange{255, 128, 0};

// A 40 x 30 picture cut by four different insets: left 4, right 12, top 6,
// bottom 10. Each border and corner has its own colour, the centre is white.
engine::Image unevenBorderPicture() {
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    std::vector<unsigned char> rgba(kWidth * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) { // y from the top
        for (int x = 0; x < kWidth; ++x) {
            // Columns change at x = 4 and x = 28, rows at y = 6 and y = 20. Pixel 30, 3 gives
            // column 2 and row 0, which is magenta.
            const int column = x < 4 ? 0 : (x < kWidth - 12 ? 1 : 2);
            const int row = y < 6 ? 0 : (y < kHeight - 10 ? 1 : 2);
            const Rgb slices[3][3] = {
                {kCyan, kBlue, kMagenta}, {kRed, kWhite, kGreen}, {kOrange, kYellow, kGrey}};
            const Rgb c = slices[row][column];
            unsigned char* p = rgba.data() + (y * kWidth + x) * 4;
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
            p[3] = 255;
        }
    }
    engine::Image image;
    image.initWithRawData(rgba.data(), kWidth, kHeight, true);
    return image;
}

} // namespace

TEST_F(Scale9SpriteTest, FourDifferentInsetsKeepEachBorderItsOwnSizeAndSideInCodeAndFromALayout) {
    using engine::LayoutPropertyType;
    using layout_support::property;
    const std::string picture = testing_support::uniqueTempPath("uneven-borders.png");
    ASSERT_TRUE(unevenBorderPicture().saveToPNG(picture));
    auto made = [&picture]() -> engine::Node* {
        Scale9Sprite* sprite = Scale9Sprite::create(picture);
        if (sprite == nullptr) {
            return nullptr;
        }
        sprite->setInsetLeft(4);
        sprite->setInsetRight(12);
        sprite->setInsetTop(6);
        sprite->setInsetBottom(10);
        sprite->setPreferredSize(engine::Size(160, 100));
        sprite->setAnchorPoint(engine::Vec2());
        sprite->setPosition(20, 30);
        return sprite;
    };
    // Describes the same sprite as a layout, encodes it to bytes and reads those back. The
    // document gives no anchor, yet the shared probes expect the bottom-left corner at 20, 30 here
    // too.
    auto loaded = [&picture]() -> engine::Node* {
        engine::LayoutDocument document;
        document.root = layout_support::node(
            "CCNode", {},
            {layout_support::node(
                "CCScale9Sprite",
                {property(LayoutPropertyType::Position, "position", {20.f, 30.f}, {0}),
                 property(LayoutPropertyType::SpriteFrame, "spriteFrame", {}, {}, {"", picture}),
                 property(LayoutPropertyType::Size, "preferedSize", {160.f, 100.f}, {0}),
                 property(LayoutPropertyType::Float, "insetLeft", {4.f}),
                 property(LayoutPropertyType::Float, "insetTop", {6.f}),
                 property(LayoutPropertyType::Float, "insetRight", {12.f}),
                 property(LayoutPropertyType::Float, "insetBottom", {10.f})})});
        const auto bytes = engine::LayoutEncoder::encode(document, "nine");
        if (!bytes) {
            return nullptr;
        }
        engine::RefPtr<engine::LayoutReader> reader(engine::LayoutReader::create());
        // These kWidth and kHeight aren't the 40 and 30 of unevenBorderPicture, which are local to
        // that function.
        return reader->readNodeGraphFromData(*bytes, "nine", nullptr, engine::Size(kWidth, kHeight));
    };
    struct Source {
        const char* name;
        std::function<engine::Node*()> make;
    };
    const std::vector<Source> sources = {{"set in code", made}, {"loaded from a layout", loaded}};
    struct Probe {
        const char* name;
        int x, y; // from the sprite's bottom-left corner; the borders are 4, 12, 6 and 10 wide
        Rgb expected;
    };
    // Each border is probed on both sides of its cut: 160 - 12 = 148 parts green at 150 from white
    // at 146, and 100 - 6 = 94 parts blue at 97 from white at 92. Mixed-up insets show: with left
    // and right swapped, the point at 6 would be red.
    const std::vector<Probe> probes = {
        {"left border", 2, 50, kRed},          {"just inside the left border", 6, 50, kWhite},
        {"right border", 150, 50, kGreen},     {"just inside the right border", 146, 50, kWhite},
        {"top border", 80, 97, kBlue},         {"just inside the top border", 80, 92, kWhite},
        {"bottom border", 80, 8, kYellow},     {"just inside the bottom border", 80, 12, kWhite},
        {"bottom-left corner", 2, 5, kOrange}, {"bottom-right corner", 154, 5, kGrey},
        {"top-left corner", 2, 97, kCyan},     {"top-right corner", 154, 97, kMagenta},
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        engine::RefPtr<engine::Node> sprite(source.make());
        ASSERT_TRUE(sprite);
        // The source set in code returns the sprite itself; a layout's root can be a plain node
        // with the sprite as its only child, so that is tried next.
        Scale9Sprite* nine = dynamic_cast<Scale9Sprite*>(sprite.get());
        if (nine == nullptr && sprite->getChildrenCount() == 1) {
            nine = dynamic_cast<Scale9Sprite*>(sprite->getChildren()[0]);
        }
        ASSERT_NE(nine, nullptr);
        EXPECT_EQ(nine->getContentSize(), engine::Size(160, 100));
        const engine::Image frame = drawFrame(sprite.get());
        for (const Probe& probe : probes) {
            SCOPED_TRACE(probe.name);
            EXPECT_TRUE(isNear(at(frame, 20 + probe.x, 30 + probe.y), probe.expected, 24));
        }
    }
}
