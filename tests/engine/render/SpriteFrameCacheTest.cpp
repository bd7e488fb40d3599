/*
 * Loads sprite sheets into the SpriteFrameCache and checks which frames come out, what is refused
 * and logged, and how long frames and textures live. Sheets come from a file, from small property
 * lists built by sheetText and paired with a blank 64 x 64 texture, or from damaged copies of the
 * file. Both caches are singletons, so the fixture empties them before and after a test. Frames
 * hold their texture, which is why frames are removed before textures throughout.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using engine::AutoreleasePool;
using engine::PropertyList;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::TextureCache;
using engine::Vec2;

namespace {

const std::string kDataDir = std::string(DINO_SOURCE_DIR) + "/tests/engine/render/data/";
const std::string kSheet = kDataDir + "figure-sheet.plist";

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override { clearCaches(); }
    void TearDown() override { clearCaches(); }

    static void clearCaches() {
        // The drain comes first so that references waiting in the pool are gone, then the frames
        // go, and the textures last, when no cached frame holds them any more.
        AutoreleasePool::getInstance().drain();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }

    // A 64 x 64 texture in the cache, made without a file.
    static engine::Texture2D* blankTexture(const std::string& key) {
        // The bytes are all 255, opaque white. The content doesn't matter here, but the size does:
        // frames are checked against these 64 x 64 pixels.
        std::vector<unsigned char> pixels(64 * 64 * 4, 255);
        engine::Image image;
        image.initWithRawData(pixels.data(), 64, 64, true);
        return TextureCache::getInstance().addImage(image, key);
    }

    // Wraps frame entries in a minimal sheet; the format number decides which keys are read for a
    // frame.
    static std::string sheetText(const std::string& frames, int format) {
        return "<plist><dict><key>frames</key><dict>" + frames +
               "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
               "</integer></dict></dict></plist>";
    }
};

struct ExpectedFrame {
    const char* name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size originalSize;
};

void expectFrame(const ExpectedFrame& expected) {
    SCOPED_TRACE(expected.name);
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(expected.name);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), expected.rect);
    EXPECT_EQ(frame->isRotated(), expected.rotated);
    EXPECT_EQ(frame->getOffset(), expected.offset);
    EXPECT_EQ(frame->getOriginalSize(), expected.originalSize);
}

} // namespace

TEST_F(SpriteFrameCacheTest, LoadsEveryValidFrameOfASheetWithItsGeometry) {
    testing_support::LogCapture capture;
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet));
    // A rect keeps the upright size even for a rotated frame: figure-body.png is 20 x 40 but lies
    // in the sheet as 40 x 20, from x 32 to 72, and so stays clear of figure-eyes-2.png at y 32.
    // figure-head.png is trimmed: 32 x 32 are stored of 36 x 36, and the offset tells where they
    // belong.
    const ExpectedFrame expected[] = {
        {"figure-head.png", {0, 0, 32, 32}, false, {1, -2}, {36, 36}},
        {"figure-body.png", {32, 0, 20, 40}, true, {0, 0}, {20, 40}},
        {"figure-eyes-0.png", {0, 32, 16, 16}, false, {0, 0}, {16, 16}},
        {"figure-eyes-1.png", {16, 32, 16, 16}, false, {0, 0}, {16, 16}},
        {"figure-eyes-2.png", {32, 32, 16, 16}, false, {0, 0}, {16, 16}},
    };
    for (const ExpectedFrame& frame : expected) {
        expectFrame(frame);
    }
    EXPECT_EQ(SpriteFrameCache::getInstance().getFrameNames(),
              (std::vector<std::string>{"figure-body.png", "figure-eyes-0.png", "figure-eyes-1.png",
                                        "figure-eyes-2.png", "figure-head.png"}));
    // The frame that reaches past the 128 x 64 picture is refused.
    EXPECT_EQ(SpriteFrameCache::getInstance().spriteFrameByName("figure-broken.png"), nullptr);
    EXPECT_TRUE(capture.contains("figure-broken.png"));
    engine::Texture2D* texture =
        SpriteFrameCache::getInstance().spriteFrameByName("figure-head.png")->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 128);
    EXPECT_EQ(texture->getPixelsHigh(), 64);
    EXPECT_EQ(texture->getFilePath(), kDataDir + "figure-sheet.png");
}

TEST_F(SpriteFrameCacheTest, LoadingASheetAgainKeepsTheSameFrames) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet));
    SpriteFrame* first = SpriteFrameCache::getInstance().spriteFrameByName("figure-head.png");
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet));
    // The same pointer shows that the second load kept the frame instead of building a new one.
    EXPECT_EQ(SpriteFrameCache::getInstance().spriteFrameByName("figure-head.png"), first);
    EXPECT_EQ(SpriteFrameCache::getInstance().getFrameCount(), 5u);

    SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kSheet);
    EXPECT_EQ(SpriteFrameCache::getInstance().getFrameCount(), 0u);
    // Removing by file also takes back the mark that the sheet is loaded; otherwise a later load
    // could be skipped and leave the cache empty.
    EXPECT_FALSE(SpriteFrameCache::getInstance().isSheetLoaded(kSheet));
}

TEST_F(SpriteFrameCacheTest, EveryGeometryFormatGivesTheSameFrame) {
    struct Case {
        const char* name;
        int format;
        std::string entry;
    };
    // The four entries say the same thing in different keys: a 10 x 12 rectangle at 4, 6, offset
    // 1, -1 and original size 14 x 16. Format 0 spells out single numbers, and its original height
    // of -16 has to come out as 16. The entries for formats 0 and 1 say nothing of rotation and
    // must give an unrotated frame.
    const Case cases[] = {
        {"format 0", 0,
         "<key>f.png</key><dict><key>x</key><real>4</real><key>y</key><real>6</real><key>width</key>"
         "<real>10</real><key>height</key><real>12</real><key>offsetX</key><real>1</real><key>offsetY</key>"
         "<real>-1</real><key>originalWidth</key><real>14</real><key>originalHeight</key><real>-16</real></"
         "dict>"},
        {"format 1", 1,
         "<key>f.png</key><dict><key>frame</key><string>{{4,6},{10,12}}</string><key>offset</key>"
         "<string>{1,-1}</string><key>sourceSize</key><string>{14,16}</string></dict>"},
        {"format 2", 2,
         "<key>f.png</key><dict><key>frame</key><string>{{4,6},{10,12}}</string><key>offset</key>"
         "<string>{1,-1}</string><key>rotated</key><false/><key>sourceSize</key><string>{14,16}</string></"
         "dict>"},
        {"format 3", 3,
         "<key>f.png</key><dict><key>textureRect</key><string>{{4,6},{10,12}}</string><key>spriteOffset</key>"
         "<string>{1,-1}</string><key>textureRotated</key><false/><key>spriteSourceSize</key>"
         "<string>{14,16}</string><key>aliases</key><array/></dict>"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // f.png comes back in each round; a frame left over from the previous format could hide a
        // failure in this one.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        const auto sheet = PropertyList::parse(sheetText(row.entry, row.format), row.name);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithDictionary(*sheet, blankTexture("blank"),
                                                                                row.name),
                  1u);
        expectFrame({"f.png", {4, 6, 10, 12}, false, {1, -1}, {14, 16}});
    }
}

TEST_F(SpriteFrameCacheTest, HostileSheetsAddNothingAndSayWhy) {
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    // Rectangles are judged against the 64 x 64 blank texture. The rotated one would fit if it
    // were upright, ending at x 48, but turned it is 30 wide and ends at 40 + 30 = 70. A malformed
    // or negative rectangle is refused as not valid, so its log line differs from that of one that
    // reaches outside.
    const Case cases[] = {
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no \"frames\""},
        {"frames is an array", "<plist><dict><key>frames</key><array/></dict></plist>", "no \"frames\""},
        {"unknown format", sheetText("<key>f</key><dict/>", 7), "unsupported sheet format"},
        {"entry not a dictionary", sheetText("<key>f</key><string>x</string>", 2), "not a dictionary"},
        {"malformed rectangle",
         sheetText("<key>f</key><dict><key>frame</key><string>{{1,2},{3}}</string></dict>", 2),
         "no valid rectangle"},
        {"negative size",
         sheetText("<key>f</key><dict><key>frame</key><string>{{0,0},{-8,8}}</string></dict>", 2),
         "no valid rectangle"},
        {"negative origin",
         sheetText("<key>f</key><dict><key>frame</key><string>{{-4,0},{8,8}}</string></dict>", 2),
         "no valid rectangle"},
        {"huge rectangle",
         sheetText("<key>f</key><dict><key>frame</key><string>{{0,0},{1e30,8}}</string></dict>", 2),
         "outside"},
        {"rotated past the edge",
         sheetText(
             "<key>f</key><dict><key>frame</key><string>{{40,0},{8,30}}</string><key>rotated</key><true/>"
             "</dict>",
             2),
         "outside"},
        {"format 0 without numbers", sheetText("<key>f</key><dict><key>x</key><string>a</string></dict>", 0),
         "no valid rectangle"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing_support::LogCapture capture;
        const auto sheet = PropertyList::parse(row.text, row.name);
        // The text itself has to parse: the refusal under test is the cache's, not the parser's.
        ASSERT_TRUE(sheet);
        EXPECT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithDictionary(*sheet, blankTexture("blank"),
                                                                                row.name),
                  0u);
        EXPECT_EQ(SpriteFrameCache::getInstance().getFrameCount(), 0u);
        EXPECT_TRUE(capture.contains(row.logged)) << row.logged;
    }
}

TEST_F(SpriteFrameCacheTest, MissingSheetsAndTexturesFailWithALogLine) {
    struct Case {
        const char* name;
        std::string plist;
    };
    // The second file exists but holds no property list, so finding a file is not enough.
    const Case cases[] = {
        {"missing sheet", kDataDir + "no-such-sheet.plist"},
        {"sheet that is a picture", kDataDir + "figure-sheet.png"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing_support::LogCapture capture;
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(row.plist));
        EXPECT_GT(capture.count(), 0u);
        EXPECT_EQ(SpriteFrameCache::getInstance().getFrameCount(), 0u);
    }
    testing_support::LogCapture capture;
    // The sheet is good and only the picture named for it is missing; that alone has to make the
    // load fail.
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet, kDataDir + "no-such.png"));
    EXPECT_TRUE(capture.contains("cannot load its texture"));
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(
        kSheet, static_cast<engine::Texture2D*>(nullptr)));
}

TEST_F(SpriteFrameCacheTest, AliasesNameTheSameFrameAndGoWithIt) {
    const auto sheet = PropertyList::parse(
        sheetText(
            "<key>a.png</key><dict><key>textureRect</key><string>{{0,0},{8,8}}</string><key>aliases</key>"
            "<array><string>b.png</string><string>c.png</string></array></dict>",
            3),
        "aliases");
    ASSERT_TRUE(sheet);
    SpriteFrameCache::getInstance().addSpriteFramesWithDictionary(*sheet, blankTexture("blank"), "aliases");
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName("a.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance().spriteFrameByName("b.png"), frame);
    EXPECT_EQ(SpriteFrameCache::getInstance().spriteFrameByName("c.png"), frame);
    // Removing one name takes the frame and its other names with it, even though b.png is only an
    // alias. The pointer in frame must not be used after this.
    SpriteFrameCache::getInstance().removeSpriteFrameByName("b.png");
    EXPECT_EQ(SpriteFrameCache::getInstance().spriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance().spriteFrameByName("c.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, UnusedFramesGoFirstSoTheirTextureCanGoAfterThem) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet));
    const std::size_t texturesWithSheet = TextureCache::getInstance().getTextureCount();
    // References still waiting in the pool would make unused frames look used.
    AutoreleasePool::getInstance().drain();

    // One holder outside the cache keeps this frame alive, and through it the sheet's texture.
    RefPtr<SpriteFrame> held = SpriteFrameCache::getInstance().spriteFrameByName("figure-eyes-1.png");
    // The frames still hold the sheet's texture.
    TextureCache::getInstance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance().getTextureCount(), texturesWithSheet);

    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    EXPECT_EQ(SpriteFrameCache::getInstance().getFrameNames(),
              (std::vector<std::string>{"figure-eyes-1.png"}));
    TextureCache::getInstance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance().getTextureCount(), texturesWithSheet);

    held = nullptr;
    // Frames first: in the other order the frame would still hold the texture when unused textures
    // are removed, and the count would not drop.
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    TextureCache::getInstance().removeUnusedTextures();
    EXPECT_EQ(SpriteFrameCache::getInstance().getFrameCount(), 0u);
    EXPECT_EQ(TextureCache::getInstance().getTextureCount(), texturesWithSheet - 1);

    // The sheet is no longer complete, so it loads again.
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet));
    EXPECT_EQ(SpriteFrameCache::getInstance().getFrameCount(), 5u);
}

TEST_F(SpriteFrameCacheTest, DamagedCopiesOfTheSheetNeverAddBrokenFrames) {
    const std::vector<unsigned char> original = engine::FileUtils::getInstance().getFileData(kSheet);
    ASSERT_FALSE(original.empty());
    engine::Texture2D* texture = blankTexture("damaged");
    // A fixed seed gives the same 300 rounds of damage on each run, and the traced round number
    // finds a failing one again.
    std::uint32_t state = 12345;
    auto nextRandom = [&state]() {
        // Unsigned overflow wraps by definition, so the state stays within 32 bits. The lowest
        // bits of such a generator repeat after short cycles, which is why the result leaves out
        // the last 8.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<unsigned char> damaged = original;
        // Every third round, starting with 0, cuts the data short, to anything from 0 bytes to one
        // less than the whole; the others overwrite up to 7 bytes, for example 2 in round 8.
        if (round % 3 == 0) {
            damaged.resize(nextRandom() % damaged.size());
        } else {
            for (int flips = 0; flips < 1 + round % 7; ++flips) {
                // The string has 12 characters, so the index runs from 0 to 11 and never reaches
                // the closing zero. Braces, commas and digits upset the rectangles, angle brackets
                // and slashes the XML, and the byte 0x80 isn't valid UTF-8 by itself.
                damaged[nextRandom() % damaged.size()] =
                    static_cast<unsigned char>("{}<>/,-09x \x80"[nextRandom() % 12]);
            }
        }
        testing_support::LogCapture capture;
        SpriteFrameCache::getInstance().removeSpriteFrames();
        const auto sheet = PropertyList::parse(damaged, "damaged");
        if (!sheet) {
            // A damaged sheet may fail to parse, but not in silence.
            EXPECT_GT(capture.count(), 0u);
            continue;
        }
        // How many frames come through doesn't matter, and none is fine; only those that do are
        // checked.
        SpriteFrameCache::getInstance().addSpriteFramesWithDictionary(*sheet, texture, "damaged");
        for (const std::string& name : SpriteFrameCache::getInstance().getFrameNames()) {
            const Rect rect = SpriteFrameCache::getInstance().spriteFrameByName(name)->getRect();
            EXPECT_GT(rect.size.width, 0.f) << name;
            EXPECT_GT(rect.size.height, 0.f) << name;
            EXPECT_GE(rect.origin.x, 0.f) << name;
            // The limit is the 64 x 64 blank texture, not the 128 x 64 picture of the sheet, with
            // half a point of slack. Even undamaged, figure-body.png reaches x 72 when turned and
            // has to be refused.
            EXPECT_LE(rect.getMaxX(), 64.5f) << name;
            EXPECT_LE(rect.getMaxY(), 64.5f) << name;
        }
    }
}
