/*
 * Checks how bitmap font labels lay out their glyphs, cope with bad font data and take a tint.
 * Layout is tested twice: through pixels of a drawn frame, and through the label's size and local
 * quads, which need no drawing. The font cache is emptied around each test by the base fixture, so
 * a font is loaded again in each test and its log messages can be captured there. A capture has to
 * exist before the call whose message it should hold.
 */
#include "engine/nodes/LabelBMFont.h"

#include "KindsDrawing.h"
#include "support/LogCapture.h"

using engine::BitmapFont;
using engine::LabelBMFont;
using engine::TextAlignment;
using kinds_drawing::isNear;
using kinds_drawing::Rgb;

namespace {

// The test font: "A" is a red 10 x 16 block, "B" a green one, both 4 points
// below the top of a 20-point line and 12 points apart; "B" after "A" moves
// 2 points closer. "C" lies on a second page and "D" outside the picture.
const std::string kFont = kinds_drawing::kDataDir + "bitmap-font.fnt";
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlack{0, 0, 0};

class LabelBMFontTest : public kinds_drawing::DrawingTest {};

} // namespace

// The two skipped glyphs are "C" and "D". The label is 12 - 2 + 12 = 22 points wide: two advances
// less the kerning.
TEST_F(LabelBMFontTest, GlyphsSitAtTheirOffsetsAdvancesAndKernings) {
    testing_support::LogCapture capture;
    engine::RefPtr<LabelBMFont> label = LabelBMFont::create("AB", kFont);
    ASSERT_TRUE(label);
    EXPECT_TRUE(capture.contains("2 glyphs skipped"));
    EXPECT_EQ(label->getContentSize(), engine::Size(22, 20));
    // With a zero anchor the position is the label's bottom-left corner, so the line covers y 20
    // to 40.
    label->setAnchorPoint(engine::Vec2());
    label->setPosition(20, 20);
    const engine::Image frame = drawFrame(label.get());
    keep(frame, "bitmap-label");
    struct Probe {
        const char* name;
        int x, y;
        Rgb expected;
    };
    // "A" fills columns 20 to 29 and rows 20 to 35, since 40 - 4 = 36 is its top edge. "B" fills
    // columns 31 to 40, so column 30 stays black; without the kerning it would start at 33.
    const Probe probes[] = {
        {"A", 25, 28, kRed},
        {"A's left edge", 20, 28, kRed},
        {"A's top, 4 points below the line's top", 25, 35, kRed},
        {"above A", 25, 37, kBlack},
        {"between A and B", 30, 28, kBlack},
        {"B, kerned 2 points closer", 31, 28, kGreen},
        {"B's right edge", 40, 28, kGreen},
        {"after B", 41, 28, kBlack},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        EXPECT_TRUE(isNear(at(frame, probe.x, probe.y), probe.expected, 3));
    }
}

TEST_F(LabelBMFontTest, LinesStackAndAlignInTheWidestLine) {
    struct Case {
        const char* name;
        TextAlignment alignment;
        float secondLineA; // x of the lower line's "A" in a label at (0, 0)
    };
    // The lower line is 12 points wide in a label of 22, which leaves 10 spare: none of it goes
    // before "A" at the left, half in the centre and all of it at the right.
    const Case cases[] = {
        {"left", TextAlignment::Left, 0.f},
        {"centre", TextAlignment::Center, 5.f},
        {"right", TextAlignment::Right, 10.f},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<LabelBMFont> label = LabelBMFont::create("AB\nA", kFont, 0.f, row.alignment);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getContentSize(), engine::Size(22, 40));
        const auto& quads = label->getLocalQuads();
        // The line break makes no quad, so index 2 is the lower "A". Its top is 20 - 4 = 16, and
        // the upper line sits 20 points higher, at 36.
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_FLOAT_EQ(quads[0].tl.y, 36.f);
        EXPECT_FLOAT_EQ(quads[2].tl.y, 16.f);
        EXPECT_FLOAT_EQ(quads[2].bl.y, 0.f);
        EXPECT_FLOAT_EQ(quads[2].bl.x, row.secondLineA);
    }
    // Characters the font lacks (or keeps on another page) are skipped.
    engine::RefPtr<LabelBMFont> gaps = LabelBMFont::create("A?C D\xff"
                                                           "B",
                                                           kFont);
    ASSERT_TRUE(gaps);
    // Only "A" and "B" give quads, while the space still adds its 8 points. No kerning applies,
    // because the two letters are not neighbours. The string is split after \xff because a "B"
    // right behind it would be read as one more hex digit.
    EXPECT_EQ(gaps->getLocalQuads().size(), 2u);
    EXPECT_FLOAT_EQ(gaps->getContentSize().width, 12.f + 8.f + 12.f);
}

TEST_F(LabelBMFontTest, BrokenFontFilesLeaveTheLabelEmpty) {
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    // "../data/" leads back to the same folder and an existing picture, so that row fails for its
    // path and not for a missing file. 1e300 is beyond the range of a float and counts as having
    // no line height.
    const Case cases[] = {
        {"no line height", "page id=0 file=\"bitmap-font.png\"\nchar id=65 width=4 height=4",
         "no line height"},
        {"no page", "common lineHeight=20\nchar id=65 width=4 height=4", "cannot load its page picture"},
        {"missing page picture", "common lineHeight=20\npage id=0 file=\"nothing.png\"",
         "cannot load its page picture"},
        {"page outside the folder", "common lineHeight=20\npage id=0 file=\"../data/bitmap-font.png\"",
         "cannot load its page picture"},
        {"garbage", "\x01\x02\x03 lineHeight==== \"", "no line height"},
        {"huge numbers", "common lineHeight=1e300\npage id=0 file=\"bitmap-font.png\"", "no line height"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new capture for each row keeps an earlier row's message from satisfying this one.
        testing_support::LogCapture capture;
        EXPECT_EQ(BitmapFont::createWithText(row.text, row.name, kinds_drawing::kDataDir), nullptr);
        EXPECT_TRUE(capture.contains(row.logged)) << row.logged;
    }
    testing_support::LogCapture capture;
    // The font itself comes back null when it cannot be loaded, but the label is still created: it
    // has zero size and no quads, and drawing it leaves the frame black.
    engine::RefPtr<LabelBMFont> label = LabelBMFont::create("AB", kinds_drawing::kDataDir + "no-such.fnt");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), engine::Size());
    EXPECT_TRUE(label->getLocalQuads().empty());
    EXPECT_TRUE(capture.contains("no-such.fnt"));
    const engine::Image frame = drawFrame(label.get());
    EXPECT_TRUE(isNear(at(frame, 5, 5), kBlack, 0));
}

TEST_F(LabelBMFontTest, ColourAndOpacityTintTheGlyphs) {
    engine::RefPtr<LabelBMFont> label = LabelBMFont::create("A", kFont);
    ASSERT_TRUE(label);
    label->setAnchorPoint(engine::Vec2());
    label->setColor(engine::Color3B(255, 255, 0));
    label->setOpacity(128);
    const engine::Image frame = drawFrame(label.get());
    // The tint multiplies: a red glyph times yellow stays red, as it has no green to keep. Opacity
    // 128 over black then halves it to 128.
    EXPECT_TRUE(isNear(at(frame, 5, 8), {128, 0, 0}, 3));
}
