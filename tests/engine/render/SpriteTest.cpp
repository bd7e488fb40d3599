/*
 * Draws sprites and checks single pixels of the finished frame against expected colours. Most
 * tests take the same path: pixels built in memory become a texture, the texture or a frame of it
 * becomes a sprite, the sprite is placed and drawn, and points of the result are compared with
 * some tolerance. Further tests load pictures and sheets from files the tests write themselves,
 * and check the log text when loading fails. The sprite frame cache and the texture cache are
 * singletons that outlive a single row, so the sheet test empties both before each row and again
 * at its end.
 */
#include "GLTestSupport.h"

#include "engine/nodes/NodeRGBA.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using engine::Sprite;
using engine::Vec2;
using render_test::isNear;
using render_test::pixelAt;
using render_test::Rgba;

// The first four are the quadrant picture's colours. kBlack is what a probe expects where nothing
// was drawn, but also the result of tinting red with pure green, so a black reading alone does not
// tell the two apart.
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

// A point of the drawn frame and the colour it must have. Points are chosen a few units away from
// colour borders, so blending at the edges does not decide a result.
struct Probe {
    int x;
    int y; // from the bottom
    Rgba expected;
};

class SpriteTest : public render_test::GLTest {
protected:
    // With a side of 32 each quadrant is 16 wide and its middle lies 8 from the centre. A sprite
    // centred on 64 therefore has its quadrant middles at 64 - 8 = 56 and 64 + 8 = 72, the numbers
    // used by most rows below.
    engine::Texture2D* quadrantTexture() {
        return engine::Texture2D::createWithImage(render_test::quadrantImage(32));
    }
};

// Each row changes a new sprite through setUp and lists the probes that tell the right result from
// a plausible wrong one. To add a row, work out where the quadrant middles land and probe there.
TEST_F(SpriteTest, DrawsTheQuadrantPictureWhereTransformsPutIt) {
    struct Row {
        const char* name;
        std::function<void(Sprite&)> setUp;
        std::vector<Probe> probes;
    };
    // The 32-point picture: red top left, green top right, blue bottom left,
    // white bottom right. Probes sit in the middle of quadrants.
    const std::vector<Row> rows = {
        {"the default anchor centres the picture on the position",
         [](Sprite& s) { s.setPosition(64.f, 64.f); },
         {{56, 72, kRed},
          {72, 72, kGreen},
          {56, 56, kBlue},
          {72, 56, kWhite},
          {44, 64, kBlack},
          {84, 64, kBlack}}},
        {"anchor at the origin puts the bottom-left corner on the position",
         [](Sprite& s) {
             // The picture now spans x 10..42 and y 20..52, so the quadrant middles are 10 + 8 =
             // 18 and 10 + 24 = 34 across, 28 and 44 up. The black probes at x 8 and y 18 lie two
             // points outside the left and bottom edges.
             s.setAnchorPoint(Vec2(0.f, 0.f));
             s.setPosition(10.f, 20.f);
         },
         {{18, 44, kRed},
          {34, 44, kGreen},
          {18, 28, kBlue},
          {34, 28, kWhite},
          {8, 30, kBlack},
          {30, 18, kBlack}}},
        {"scale 2 doubles the picture around the anchor",
         [](Sprite& s) {
             s.setPosition(64.f, 64.f);
             // The side grows to 64 and the picture spans 32..96. Probes at 40 and 88 would miss
             // the unscaled picture, which ends at 48 and 80, while 30 lies just outside the
             // scaled one.
             s.setScale(2.f);
         },
         {{40, 88, kRed}, {88, 88, kGreen}, {40, 40, kBlue}, {88, 40, kWhite}, {30, 64, kBlack}}},
        {"rotation is clockwise: 90 degrees turns top left to top right",
         [](Sprite& s) {
             s.setPosition(64.f, 64.f);
             // A clockwise quarter turn takes an offset (x, y) from the centre to (y, -x). Red's
             // middle at (-8, 8) goes to (8, 8), which is the point (72, 72), and green's at (8,
             // 8) goes to (8, -8), which is (72, 56).
             s.setRotation(90.f);
         },
         {{72, 72, kRed}, {72, 56, kGreen}, {56, 56, kWhite}, {56, 72, kBlue}}},
        {"flip x mirrors left and right",
         [](Sprite& s) {
             s.setPosition(64.f, 64.f);
             s.setFlipX(true);
         },
         {{56, 72, kGreen}, {72, 72, kRed}, {56, 56, kWhite}, {72, 56, kBlue}}},
        {"flip y mirrors top and bottom",
         [](Sprite& s) {
             s.setPosition(64.f, 64.f);
             s.setFlipY(true);
         },
         {{56, 72, kBlue}, {72, 72, kWhite}, {56, 56, kRed}, {72, 56, kGreen}}},
        {"flip x and negative scale x cancel out",
         [](Sprite& s) {
             s.setPosition(64.f, 64.f);
             s.setFlipX(true);
             // The anchor is the centre, so both mirrors work about the same axis and undo each
             // other. If just one of them took effect, red and green would change places.
             s.setScaleX(-1.f);
         },
         {{56, 72, kRed}, {72, 72, kGreen}}},
        {"opacity scales the picture's alpha over the background",
         [](Sprite& s) {
             s.setPosition(64.f, 64.f);
             // Over black, each channel becomes 255 * 128 / 255 = 128, so red turns to half red
             // and white to mid grey. The frame's own alpha is still expected to be 255.
             s.setOpacity(128);
         },
         {{56, 72, {128, 0, 0, 255}}, {72, 56, {128, 128, 128, 255}}}},
        {"colour tints the picture",
         [](Sprite& s) {
             s.setPosition(64.f, 64.f);
             // The tint multiplies channel by channel: white keeps only its green, and red (255,
             // 0, 0) times (0, 255, 0) leaves nothing.
             s.setColor(engine::Color3B(0, 255, 0));
         },
         {{72, 56, kGreen}, {56, 72, kBlack}}},
        {"a texture rectangle shows only that part of the picture",
         [](Sprite& s) {
             // The rectangle is measured from the picture's top left corner, so x 16, y 0 picks
             // the green quadrant. The sprite shrinks to 16 by 16 with it, which is why the probes
             // at 20 must find background.
             s.setTextureRect(engine::Rect(16.f, 0.f, 16.f, 16.f));
             s.setAnchorPoint(Vec2(0.f, 0.f));
             s.setPosition(0.f, 0.f);
         },
         {{8, 8, kGreen}, {20, 8, kBlack}, {8, 20, kBlack}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new sprite for each row keeps one row's flips, tints and opacity from reaching the
        // next. The null check has to come before setUp, which is given a reference.
        Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
        ASSERT_NE(sprite, nullptr);
        row.setUp(*sprite);
        // All probes of a row read the same frame, so the sprite is drawn once per row.
        const engine::Image frame = drawFrame(sprite);
        for (const Probe& probe : row.probes) {
            SCOPED_TRACE("at (" + std::to_string(probe.x) + ", " + std::to_string(probe.y) + ")");
            EXPECT_TRUE(isNear(pixelAt(frame, probe.x, probe.y), probe.expected));
        }
    }
}

TEST_F(SpriteTest, ParentTransformsAndCascadedOpacityReachChildSprites) {
    engine::NodeRGBA* parent = engine::NodeRGBA::create();
    parent->setPosition(32.f, 32.f);
    parent->setScale(0.5f);
    // Only the parent is given an opacity. The child is white and left at its own default, so the
    // grey read below has to come down from the parent.
    parent->setOpacity(128);
    Sprite* child = Sprite::createWithTexture(
        engine::Texture2D::createWithImage(render_test::solidImage(32, 32, kWhite)));
    child->setPosition(64.f, 64.f); // (64, 64) in the parent is (64, 64) in the window
    parent->addChild(child);
    const engine::Image frame = drawFrame(parent);
    // Half size: 16 points wide around (64, 64); half opacity.
    EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), {128, 128, 128, 255}));
    EXPECT_TRUE(isNear(pixelAt(frame, 70, 64), {128, 128, 128, 255}));
    // The child spans 56..72 at half size, so 70 is inside and 76 is outside. If the parent's
    // scale did not reach it, it would span 48..80 and cover this point.
    EXPECT_TRUE(isNear(pixelAt(frame, 76, 64), kBlack));
}

TEST_F(SpriteTest, ChildrenWithNegativeZDrawBeneathTheirParent) {
    Sprite* parent =
        Sprite::createWithTexture(engine::Texture2D::createWithImage(render_test::solidImage(32, 32, kRed)));
    parent->setPosition(64.f, 64.f);
    // A bar 64 wide and 8 high. Child positions count from the parent's bottom left corner, here
    // (48, 48), so (16, 16) is the parent's centre and the bar spans x 32..96 and y 60..68,
    // sticking out on both sides.
    Sprite* below =
        Sprite::createWithTexture(engine::Texture2D::createWithImage(render_test::solidImage(64, 8, kGreen)));
    below->setPosition(16.f, 16.f);
    // The same bar standing upright, x 60..68 and y 32..96. The three shapes all overlap at (64,
    // 64), so the colour there shows which was drawn last.
    Sprite* above =
        Sprite::createWithTexture(engine::Texture2D::createWithImage(render_test::solidImage(8, 64, kBlue)));
    above->setPosition(16.f, 16.f);
    // The sign of the z value decides the side: children below zero are drawn before the parent's
    // own picture, the others after it.
    parent->addChild(below, -1);
    parent->addChild(above, 1);
    const engine::Image frame = drawFrame(parent);
    // The point lies inside the parent and the lower bar but left of the upper bar, which starts
    // at 60. Green here would mean the lower bar was drawn after its parent.
    EXPECT_TRUE(isNear(pixelAt(frame, 56, 64), kRed)) << "the parent covers the child beneath it";
    EXPECT_TRUE(isNear(pixelAt(frame, 84, 64), kGreen))
        << "the part of the lower child outside the parent shows";
    EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), kBlue)) << "the upper child covers the parent";
}

TEST_F(SpriteTest, TrimmedRotatedFramesShowTheUprightPictureInTheirUntrimmedBox) {
    // The 32x32 quadrant picture stored turned 90 degrees clockwise in a
    // 64x32 sheet whose left half is empty.
    engine::Image sheet;
    // The zero fill leaves the left half fully transparent, so a frame that reads the wrong half
    // shows the black background instead of a quadrant colour.
    std::vector<unsigned char> rgba(64 * 32 * 4, 0);
    const engine::Image upright = render_test::quadrantImage(32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Turning clockwise sends (x, y) of the upright picture to (31 - y, x).
            const engine::Image::Pixel p = upright.getPixel(x, y);
            // The upright x becomes the sheet row, and 32 skips the empty half. The upright top
            // left pixel (0, 0) lands in column 32 + 31 = 63 of row 0, at byte offset 63 * 4 =
            // 252.
            unsigned char* out = rgba.data() + (x * 64 + 32 + (31 - y)) * 4;
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = p.a;
        }
    }
    sheet.initWithRawData(rgba.data(), 64, 32, true);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(sheet);
    // Untrimmed 48x48 with the picture offset 8 points right of centre.
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(32.f, 0.f, 32.f, 32.f), true, Vec2(8.f, 0.f), engine::Size(48.f, 48.f));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    // The untrimmed size, not the 32 by 32 picture, gives the content size and so the anchor
    // point. Centred on 64 the box spans 40..88, and the offset of 8 moves the picture's centre to
    // 72.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(48.f, 48.f));
    sprite->setPosition(64.f, 64.f);
    const engine::Image image = drawFrame(sprite);
    // The picture spans x 56..88 and y 48..80.
    EXPECT_TRUE(isNear(pixelAt(image, 64, 72), kRed));
    EXPECT_TRUE(isNear(pixelAt(image, 80, 72), kGreen));
    EXPECT_TRUE(isNear(pixelAt(image, 64, 56), kBlue));
    EXPECT_TRUE(isNear(pixelAt(image, 80, 56), kWhite));
    // This point is inside the untrimmed box, which starts at 40, but left of the picture, which
    // starts at 56: the trimmed margin takes up room and draws nothing.
    EXPECT_TRUE(isNear(pixelAt(image, 50, 64), kBlack));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
}

TEST_F(SpriteTest, SettingTheTextureFromAFileTakesTheWholeNewPicture) {
    const std::string path = outputPath("sprite-texture-64x16.png");
    ASSERT_TRUE(render_test::solidImage(64, 16, kGreen).saveToPNG(path));
    // Starting from an 8 by 8 part of another texture makes a leftover rectangle visible:
    // setTexture with a path must replace both the texture and the rectangle, and the content size
    // follows.
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture(), engine::Rect(0.f, 0.f, 8.f, 8.f));
    sprite->setTexture(path);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0.f, 0.f, 64.f, 16.f));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(64.f, 16.f));

    // Created after the successful load, so the text checked below belongs to the failing one.
    testing_support::LogCapture logs;
    engine::Texture2D* before = sprite->getTexture();
    sprite->setTexture(outputPath("no-such-picture.png"));
    EXPECT_EQ(sprite->getTexture(), before) << "a missing file keeps the current texture";
    EXPECT_TRUE(logs.contains("no-such-picture.png"));
}

TEST_F(SpriteTest, BothAlphaConventionsShowTheSamePictureAtEveryOpacity) {
    // Red at alpha 128, stored straight and premultiplied.
    const unsigned char straight[4] = {255, 0, 0, 128};
    // The same colour with red already multiplied by alpha: 255 * 128 / 255 = 128.
    const unsigned char premultiplied[4] = {128, 0, 0, 128};
    engine::Image straightImage;
    engine::Image premultipliedImage;
    ASSERT_TRUE(straightImage.initWithRawData(straight, 1, 1, false));
    ASSERT_TRUE(premultipliedImage.initWithRawData(premultiplied, 1, 1, true));
    for (const std::uint8_t opacity : {std::uint8_t{255}, std::uint8_t{128}}) {
        SCOPED_TRACE("opacity " + std::to_string(opacity));
        // Stored alpha and opacity multiply. Opacity 255 gives 128, and opacity 128 gives 128 *
        // 128 / 255 = 64 after integer division; isNear absorbs the rounding.
        const int expectedRed = 128 * opacity / 255;
        for (engine::Image* image : {&straightImage, &premultipliedImage}) {
            SCOPED_TRACE(image == &straightImage ? "straight" : "premultiplied");
            Sprite* sprite = Sprite::createWithTexture(engine::Texture2D::createWithImage(*image));
            // The one-pixel picture grows to 16 by 16 and spans 56..72, which leaves the probed
            // centre well away from its edges.
            sprite->setScale(16.f);
            sprite->setPosition(64.f, 64.f);
            sprite->setOpacity(opacity);
            // Premultiplied colour is not multiplied by alpha again when it is blended, so opacity
            // must scale its RGB as well. Without that, half opacity would still show red 128
            // instead of 64.
            EXPECT_EQ(sprite->isOpacityModifyRGB(), image == &premultipliedImage);
            EXPECT_TRUE(isNear(pixelAt(drawFrame(sprite), 64, 64), {expectedRed, 0, 0, 255}));
        }
    }
}

TEST_F(SpriteTest, MissingOrBrokenFilesGiveNullAndALogLine) {
    const std::string broken = outputPath("broken-sprite.png");
    {
        std::FILE* file = std::fopen(broken.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // The text starts with the PNG signature and goes on with junk, so the file looks like a
        // PNG at first and fails when it is decoded. Binary mode keeps the line endings in the
        // signature unchanged.
        std::fputs("\x89PNG\r\n\x1a\n not really", file);
        // Closing writes out the buffered bytes before any row below opens the file.
        std::fclose(file);
    }
    struct Row {
        const char* name;
        // Kept as a function so that the sprite is created inside the loop, while that row's log
        // capture is in place.
        std::function<Sprite*()> create;
        const char* logged;
    };
    const std::vector<Row> rows = {
        {"a missing file", [] { return Sprite::create("does/not/exist.png"); }, "does/not/exist.png"},
        {"a broken file", [&] { return Sprite::create(broken); }, "broken-sprite.png"},
        {"a missing file with a rectangle",
         [] { return Sprite::create("missing.png", engine::Rect(0.f, 0.f, 4.f, 4.f)); }, "missing.png"},
        {"an unknown frame name", [] { return Sprite::createWithSpriteFrameName("nothing-by-this-name"); },
         "nothing-by-this-name"},
        {"a null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }, "null sprite frame"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One capture per row, so a line logged by an earlier row cannot satisfy this row's check.
        testing_support::LogCapture logs;
        EXPECT_EQ(row.create(), nullptr);
        EXPECT_TRUE(logs.contains(row.logged));
    }
}

} // namespace

namespace {

// A 64x64 sheet holding the 32x16 quadrant picture twice: upright at (2, 40)
// and turned 90 degrees clockwise (16 across, 32 down) at (40, 8). Everything
// else is opaque magenta, so a frame that samples the wrong place shows it.
engine::Image quadrantSheet() {
    constexpr int kSheet = 64;
    constexpr int kWidth = 32;
    constexpr int kHeight = 16;
    std::vector<unsigned char> rgba(kSheet * kSheet * 4);
    // Writes one pixel, four bytes each, rows running from the top. The point (2, 40) starts at
    // byte (40 * 64 + 2) * 4 = 10248.
    auto put = [&rgba](int x, int y, const Rgba& c) {
        unsigned char* out = rgba.data() + (y * kSheet + x) * 4;
        out[0] = static_cast<unsigned char>(c.r);
        out[1] = static_cast<unsigned char>(c.g);
        out[2] = static_cast<unsigned char>(c.b);
        out[3] = static_cast<unsigned char>(c.a);
    };
    // The fill must come before the two copies, or it would paint over them.
    for (int y = 0; y < kSheet; ++y) {
        for (int x = 0; x < kSheet; ++x) {
            put(x, y, Rgba{255, 0, 255, 255});
        }
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba c = render_test::quadrantColor(x, y, kWidth, kHeight);
            // The upright copy takes columns 2..33 and rows 40..55, the turned one columns 40..55
            // and rows 8..39, so they do not overlap. The upright corner (0, 0) goes to (55, 8) in
            // the turned copy, and (31, 15) to (40, 39).
            put(2 + x, 40 + y, c);
            // Turning clockwise sends (x, y) of the upright picture to (15 - y, x).
            put(40 + (kHeight - 1 - y), 8 + x, c);
        }
    }
    engine::Image image;
    image.initWithRawData(rgba.data(), kSheet, kSheet, true);
    return image;
}

// The sheet's two frames, "upright.png" and "turned.png", as written in `format`.
std::string quadrantSheetPlist(int format) {
    auto entry = [format](const char* name, int x, int y, bool rotated) {
        // The size stays 32 by 16 for the turned frame too, although it covers 16 by 32 on the
        // sheet: x and y give the corner on the sheet, width and height the upright picture. The
        // turned entry reads {{40,8},{32,16}}.
        const std::string rect = "{{" + std::to_string(x) + "," + std::to_string(y) + "},{32,16}}";
        const std::string turned = rotated ? "<true/>" : "<false/>";
        std::string body;
        // The formats differ in key names and in how values are written: separate numbers in 0,
        // brace strings from 1 on, a rotation flag from 2 on, and other key names in the default
        // branch, which serves format 3.
        switch (format) {
        case 0:
            body = "<key>x</key><real>" + std::to_string(x) + "</real><key>y</key><real>" +
                   std::to_string(y) +
                   "</real><key>width</key><real>32</real><key>height</key><real>16</real>"
                   "<key>originalWidth</key><real>32</real><key>originalHeight</key><real>16</real>";
            break;
        case 1:
            body = "<key>frame</key><string>" + rect +
                   "</string><key>offset</key><string>{0,0}</string>"
                   "<key>sourceSize</key><string>{32,16}</string>";
            break;
        case 2:
            body = "<key>frame</key><string>" + rect +
                   "</string><key>offset</key><string>{0,0}</string>"
                   "<key>rotated</key>" +
                   turned + "<key>sourceSize</key><string>{32,16}</string>";
            break;
        default:
            body = "<key>textureRect</key><string>" + rect +
                   "</string><key>spriteOffset</key><string>{0,0}</string>"
                   "<key>textureRotated</key>" +
                   turned + "<key>spriteSourceSize</key><string>{32,16}</string><key>aliases</key><array/>";
            break;
        }
        return std::string("<key>") + name + "</key><dict>" + body + "</dict>";
    };
    // Formats 0 and 1 cannot say that a frame is turned.
    const bool canTurn = format >= 2;
    // The texture is named without a folder, so the sheet picture has to lie beside the plist for
    // the load to find it.
    return "<plist><dict><key>frames</key><dict>" + entry("upright.png", 2, 40, false) +
           (canTurn ? entry("turned.png", 40, 8, true) : std::string()) +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
}

TEST_F(SpriteTest, SheetFramesOfEveryFormatShowTheirOwnRegionUprightAtTheirSize) {
    const std::string folder = outputPath("sheet-formats/");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(quadrantSheet().saveToPNG(folder + "sheet.png"));
    struct Row {
        const char* name;
        int format;
        const char* frame;
    };
    // Formats 0 and 1 have no turned row because their plists leave that frame out, and the lookup
    // by name would fail.
    const std::vector<Row> rows = {
        {"format 0, upright", 0, "upright.png"}, {"format 1, upright", 1, "upright.png"},
        {"format 2, upright", 2, "upright.png"}, {"format 2, turned", 2, "turned.png"},
        {"format 3, upright", 3, "upright.png"}, {"format 3, turned", 3, "turned.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every format uses the same frame names. Frames left from the previous row could answer
        // the lookup below even if this row's plist added nothing.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        const std::string plist = folder + "sheet-" + std::to_string(row.format) + ".plist";
        // The stream is a temporary that closes at the end of this statement, so the plist is
        // complete before the cache reads it.
        std::ofstream(plist) << quadrantSheetPlist(row.format);
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist));
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(row.frame);
        ASSERT_NE(frame, nullptr);
        engine::RefPtr<Sprite> sprite(Sprite::createWithSpriteFrame(frame));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), engine::Size(32.f, 16.f));
        sprite->setPosition(40.f, 40.f);
        // The picture spans x 24..56 and y 32..48.
        const engine::Image image = drawFrame(sprite.get());
        // The first four probes sit inside the quadrants, the last four 3 points beyond each edge.
        // A turned frame drawn without being set upright would be 16 wide and 32 high, span y
        // 24..56, and cover (40, 51) and (40, 29).
        const std::vector<Probe> probes = {
            {28, 45, kRed},   {52, 45, kGreen}, {28, 35, kBlue},  {52, 35, kWhite},
            {40, 51, kBlack}, {40, 29, kBlack}, {21, 40, kBlack}, {59, 40, kBlack},
        };
        for (const Probe& probe : probes) {
            EXPECT_TRUE(isNear(pixelAt(image, probe.x, probe.y), probe.expected))
                << "at (" << probe.x << ", " << probe.y << ")";
        }
    }
    // Leaves the shared caches empty, so later tests in the same process do not find this sheet's
    // frames.
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
}

} // namespace
