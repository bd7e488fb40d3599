/*
 * Renders short strings to coverage bitmaps and judges them by where their ink lies, not against
 * stored pictures. Most tests build a style, pass it with the text to the shared renderer, then
 * measure the bitmap: its size, the box around its ink, or the number of inked bands.
 * Pixel-by-pixel comparison is kept for bitmaps made by the same renderer, as with the fallback
 * font and clipped text. The renderer is a singleton that keeps loaded fonts between tests, so the
 * test that expects a load error purges them first.
 */
#include "engine/render/TextRenderer.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using engine::TextAlignment;
using engine::TextBitmap;
using engine::TextRenderer;
using engine::TextStyle;
using engine::VerticalTextAlignment;

namespace {

// The box around the inked pixels, both ends included. It starts inside out, with minima far too
// large and maxima at -1, so the first pixel found sets all four sides.
struct Ink {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    // Must hold before the sides are used: without ink they still have their starting values, and
    // a centre worked out from them means nothing.
    [[nodiscard]] bool any() const { return maxX >= 0; }
};

// The default threshold counts pixels at least about half covered, which leaves out the faint rims
// of smoothed letters. A threshold of 1 takes in every touched pixel.
Ink inkOf(const TextBitmap& bitmap, int threshold = 128) {
    Ink ink;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.at(x, y) >= threshold) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
    }
    return ink;
}

// Runs of rows that hold ink, separated by empty rows: the visible text lines.
int inkBands(const TextBitmap& bitmap) {
    // A band is counted where an inked row follows an empty one: empty, ink, ink, empty, ink gives
    // 2. Lines must have a clear row between them, so the tests that count use capital H, which
    // has nothing below the baseline to bridge the gap.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < bitmap.height; ++y) {
        bool rowHasInk = false;
        for (int x = 0; x < bitmap.width && !rowHasInk; ++x) {
            rowHasInk = bitmap.at(x, y) > 0;
        }
        if (rowHasInk && !inBand) {
            ++bands;
        }
        inBand = rowHasInk;
    }
    return bands;
}

// A zero in the box leaves that direction to be fitted to the text, so the default box gives a
// bitmap sized by the text in both directions. Tests that wrap set the width alone.
TextStyle style(float size, engine::Size box = {}, TextAlignment h = TextAlignment::Left,
                VerticalTextAlignment v = VerticalTextAlignment::Top) {
    TextStyle s;
    s.fontPath = TextRenderer::defaultFontFile();
    s.fontSize = size;
    s.dimensions = box;
    s.alignment = h;
    s.verticalAlignment = v;
    return s;
}

} // namespace

TEST(TextRenderer, FittedTextIsOneLineHighAndWiderForLongerText) {
    const TextBitmap shortText = TextRenderer::getInstance().render("Hi", style(20));
    const TextBitmap longText = TextRenderer::getInstance().render("Hi there", style(20));
    ASSERT_FALSE(shortText.isEmpty());
    // The height comes from the line and not from the letters in it, so more text on one line must
    // not change it.
    EXPECT_EQ(shortText.height, longText.height);
    EXPECT_GE(shortText.height, 20);
    EXPECT_LT(shortText.height, 30);
    EXPECT_GT(longText.width, shortText.width * 2);
    const Ink ink = inkOf(shortText);
    ASSERT_TRUE(ink.any());
    EXPECT_LE(ink.minX, 3);
}

TEST(TextRenderer, PlacesTheTextInTheBoxByItsAlignments) {
    struct Case {
        const char* name;
        TextAlignment h;
        VerticalTextAlignment v;
        int expectedCentreX; // of the ink, in a 200 x 100 box
        int expectedCentreY;
    };
    // For the corners, 12 is roughly half the ink's size counted from the near edge, and the far
    // sides mirror it: 200 - 12 = 188 and 100 - 12 = 88. The tolerances of 6 and 8 pixels leave
    // room for the font's own spacing.
    const Case cases[] = {
        {"top left", TextAlignment::Left, VerticalTextAlignment::Top, 12, 12},
        {"centre", TextAlignment::Center, VerticalTextAlignment::Center, 100, 50},
        {"bottom right", TextAlignment::Right, VerticalTextAlignment::Bottom, 188, 88},
        {"top right", TextAlignment::Right, VerticalTextAlignment::Top, 188, 12},
        {"bottom centre", TextAlignment::Center, VerticalTextAlignment::Bottom, 100, 88},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const TextBitmap bitmap =
            TextRenderer::getInstance().render("HH", style(20, {200, 100}, row.h, row.v));
        ASSERT_EQ(bitmap.width, 200);
        ASSERT_EQ(bitmap.height, 100);
        const Ink ink = inkOf(bitmap);
        ASSERT_TRUE(ink.any());
        EXPECT_NEAR((ink.minX + ink.maxX) / 2, row.expectedCentreX, 6);
        EXPECT_NEAR((ink.minY + ink.maxY) / 2, row.expectedCentreY, 8);
    }
}

TEST(TextRenderer, LineFeedsAndBoxWidthsBreakLines) {
    struct Case {
        const char* name;
        const char* text;
        float boxWidth;
        int lines;
    };
    // Width 0 turns wrapping off, so only line feeds break the text. In the last row 12 letters on
    // 3 lines mean that 4 or 5 fit into 50 pixels; the text has no spaces, so the break must fall
    // inside the word.
    const Case cases[] = {
        {"one line", "HHH HHH HHH", 0, 1},
        {"line feeds", "HHH\nHHH\nHHH", 0, 3},
        {"wrapped words", "HHH HHH HHH", 60, 3},
        {"two words per line", "HH HH HH HH", 70, 2},
        {"a long word breaks inside", "HHHHHHHHHHHH", 50, 3},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const TextBitmap bitmap = TextRenderer::getInstance().render(row.text, style(16, {row.boxWidth, 0}));
        EXPECT_EQ(inkBands(bitmap), row.lines);
        // With width 0 the bitmap is as wide as the text, and there is no given number to compare
        // with. With a box it keeps the box's width even when its lines are shorter.
        if (row.boxWidth > 0) {
            EXPECT_EQ(bitmap.width, static_cast<int>(row.boxWidth));
            EXPECT_LT(inkOf(bitmap, 1).maxX, bitmap.width);
        }
    }
}

TEST(TextRenderer, BrokenFontFilesAndTextStillRender) {
    // A broken file is reported once, when it is first loaded.
    TextRenderer::getInstance().purgeFaces();
    testing_support::LogCapture capture;
    TextStyle broken = style(18);
    // A file that exists but holds no font, so the load fails on the content and not on the path.
    broken.fontPath = std::string(DINO_SOURCE_DIR) + "/CMakeLists.txt";
    const TextBitmap fallback = TextRenderer::getInstance().render("Hi", broken);
    const TextBitmap normal = TextRenderer::getInstance().render("Hi", style(18));
    EXPECT_TRUE(capture.contains("cannot load font"));
    EXPECT_EQ(fallback.width, normal.width);
    // Equal coverage shows that the default font stood in, at the requested size, not just some
    // font of similar width.
    EXPECT_EQ(fallback.coverage, normal.coverage);

    // Three kinds of bad UTF-8: 0xff, which is valid nowhere; 0xc3, whose follow-up byte is a
    // plain bracket; and a three-byte sequence cut off after two. The valid letters around them
    // still have to leave ink.
    const TextBitmap invalidUtf8 = TextRenderer::getInstance().render("a\xff\xc3(b\xe2\x82", style(18));
    EXPECT_TRUE(inkOf(invalidUtf8).any());
    const TextBitmap zeroSize = TextRenderer::getInstance().render("Hi", style(0));
    EXPECT_TRUE(inkOf(zeroSize).any());
    EXPECT_TRUE(TextRenderer::getInstance().render("", style(18)).isEmpty());
    // Taken literally this box would need 10^18 pixels. The side is cut down to kMaximumSide
    // instead.
    const TextBitmap huge = TextRenderer::getInstance().render("x", style(18, {1e9f, 1e9f}));
    EXPECT_EQ(huge.width, TextRenderer::kMaximumSide);
}

TEST(TextRenderer, FontNamesResolveToFilesWithDejaVuSansAsTheFallback) {
    const std::string defaultFile = TextRenderer::defaultFontFile();
    // The expected files are named relative to the default font's folder, so the table holds
    // wherever the fonts are installed.
    const std::string dir = defaultFile.substr(0, defaultFile.rfind('/'));
    struct Case {
        const char* name;
        std::string fontName;
        // The path already found for the font name; empty stands for a name that was not found
        // among the resources.
        std::string resolved;
        std::string expected;
    };
    // A path that was found comes back as given. Otherwise a DejaVu name loses its spaces and
    // picks the file of that name beside the default font, and whatever matches no such file,
    // including a name with path parts in it, gets DejaVuSans.ttf.
    const Case cases[] = {
        {"system font", "Helvetica", "", dir + "/DejaVuSans.ttf"},
        {"DejaVu face", "DejaVuSans-Bold", "", dir + "/DejaVuSans-Bold.ttf"},
        {"DejaVu with spaces", "DejaVu Serif", "", dir + "/DejaVuSerif.ttf"},
        {"resource font file", "comic andy.ttf", "/res/comic andy.ttf", "/res/comic andy.ttf"},
        {"missing font file", "comic andy.ttf", "", dir + "/DejaVuSans.ttf"},
        {"path escape", "DejaVu/../../etc/passwd", "", dir + "/DejaVuSans.ttf"},
        {"unknown DejaVu", "DejaVuNothing", "", dir + "/DejaVuSans.ttf"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TextRenderer::fontFileFor(row.fontName, row.resolved), row.expected);
    }
}

TEST(TextRenderer, EachLineIsAlignedOnItsOwn) {
    struct Case {
        const char* name;
        TextAlignment alignment;
        // Where the short and the long line must agree: 0 left edges, 1 centres, 2 right edges.
        int agreeing;
    };
    const Case cases[] = {
        {"left", TextAlignment::Left, 0},
        {"centre", TextAlignment::Center, 1},
        {"right", TextAlignment::Right, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const TextBitmap bitmap =
            TextRenderer::getInstance().render("H\nHHHHH", style(20, {200, 0}, row.alignment));
        // Splitting the bitmap in half below relies on exactly two lines of equal height.
        ASSERT_EQ(inkBands(bitmap), 2);
        // Ink of each line: the upper and the lower half of the bitmap.
        Ink lines[2];
        for (int half = 0; half < 2; ++half) {
            // Multiplying before dividing makes the halves meet without a gap when the height is
            // odd: 47 rows split into 0..22 and 23..46.
            for (int y = half * bitmap.height / 2; y < (half + 1) * bitmap.height / 2; ++y) {
                for (int x = 0; x < bitmap.width; ++x) {
                    if (bitmap.at(x, y) >= 128) {
                        lines[half].minX = std::min(lines[half].minX, x);
                        lines[half].maxX = std::max(lines[half].maxX, x);
                    }
                }
            }
            ASSERT_TRUE(lines[half].any());
        }
        // Left edge, centre and right edge in the order that `agreeing` indexes, for the
        // one-letter line here and the five-letter line next.
        const int shortValue[3] = {lines[0].minX, (lines[0].minX + lines[0].maxX) / 2, lines[0].maxX};
        const int longValue[3] = {lines[1].minX, (lines[1].minX + lines[1].maxX) / 2, lines[1].maxX};
        EXPECT_NEAR(shortValue[row.agreeing], longValue[row.agreeing], 3);
        // Five letters must be well over three times as wide as one. This proves that the halves
        // hold different lines, so agreement on one edge is not just two equal lines.
        EXPECT_GT(lines[1].maxX - lines[1].minX, (lines[0].maxX - lines[0].minX) * 3);
    }
}

TEST(TextRenderer, CentredTextOfSeveralLinesSitsInTheMiddleOfItsBox) {
    // The ink of capital letters stands almost symmetrically in its lines, so
    // the ink's middle row is the box's middle row whatever the line count.
    struct Case {
        const char* name;
        const char* text;
        int lines;
    };
    const Case cases[] = {
        {"one line", "HHH", 1},
        {"two lines", "HHH\nHHH", 2},
        {"three lines", "HHH\nHHH\nHHH", 3},
        {"four lines", "HHH\nHHH\nHHH\nHHH", 4},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const TextBitmap bitmap = TextRenderer::getInstance().render(
            row.text, style(16, {120, 140}, TextAlignment::Center, VerticalTextAlignment::Center));
        ASSERT_EQ(bitmap.height, 140);
        EXPECT_EQ(inkBands(bitmap), row.lines);
        const Ink ink = inkOf(bitmap);
        ASSERT_TRUE(ink.any());
        // The targets are half of the 140 by 120 box. Dividing by 2.0 keeps half rows, which
        // matter with a tolerance this small.
        EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 70.0, 3.0);
        EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 60.0, 3.0);
    }
}

// True when `window` equals the rows first..first + window.height of `whole`.
bool isWindowOf(const TextBitmap& window, const TextBitmap& whole, int first) {
    // Sizes are checked before pixels, so `whole` is not read outside its rows. A 40-row window of
    // a 115-row text fits for first values from 0 to 75.
    if (window.width != whole.width || first < 0 || first + window.height > whole.height) {
        return false;
    }
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            if (window.at(x, y) != whole.at(x, first + y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(TextRenderer, TextTallerThanItsBoxIsClippedToTheBoxAndKeepsItsAlignment) {
    // Six lines of 16-pixel text in a box 40 rows high: the box keeps its size
    // and shows the rows of the whole text that its alignment puts there.
    const char* text = "HHH\nHHH\nHHH\nHHH\nHHH\nHHH";
    // Rendered at the same width as the clipped version but with free height, so each clipped row
    // can be compared with a full row of this bitmap.
    const TextBitmap whole = TextRenderer::getInstance().render(text, style(16, {80, 0}));
    // Over 100 rows against a box of 40 leaves a surplus above 60, which keeps the three expected
    // windows at least 30 rows apart.
    ASSERT_GT(whole.height, 100);
    struct Case {
        const char* name;
        VerticalTextAlignment v;
        int firstRow; // of the whole text, at the box's top
    };
    // For a text 115 rows high the windows start at 0, at 75 / 2 = 37 and at 75. The true middle
    // would be 37.5, so the check below also accepts the next row.
    const Case cases[] = {
        {"top: the first rows", VerticalTextAlignment::Top, 0},
        {"centre: the middle rows", VerticalTextAlignment::Center, (whole.height - 40) / 2},
        {"bottom: the last rows", VerticalTextAlignment::Bottom, whole.height - 40},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const TextBitmap bitmap =
            TextRenderer::getInstance().render(text, style(16, {80, 40}, TextAlignment::Left, row.v));
        ASSERT_EQ(bitmap.width, 80);
        ASSERT_EQ(bitmap.height, 40);
        // Makes sure that the window holds lines of text, since a blank bitmap could match blank
        // rows.
        EXPECT_GE(inkBands(bitmap), 2);
        // An odd surplus may put the middle half a row either way.
        EXPECT_TRUE(isWindowOf(bitmap, whole, row.firstRow) || isWindowOf(bitmap, whole, row.firstRow + 1));
    }
}
