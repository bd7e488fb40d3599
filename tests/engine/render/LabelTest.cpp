/*
 * Draws text labels and judges them by the extent and colour of the inked pixels, not by exact
 * glyph shapes, so small differences in rasterising pass. A helper reduces a frame to the bounding
 * box and pixel counts of one colour channel, and the tests compare that box with where alignment,
 * anchor or line breaks should put the text. Other checks use the label's render count, to show
 * when text is rasterised again, and its resolved font file, to show which fallback was taken.
 */
#include "engine/nodes/Label.h"

#include "KindsDrawing.h"
#include "support/LogCapture.h"

using engine::Label;
using engine::TextAlignment;
using engine::VerticalTextAlignment;
using kinds_drawing::isNear;
using kinds_drawing::Rgb;

namespace {

class LabelTest : public kinds_drawing::DrawingTest {
protected:
    // The limits start inverted so that the first inked pixel sets all four. A frame without ink
    // leaves them so, which is why the pixel count must be checked before the box is used.
    struct Ink {
        int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
        int pixels = 0;
        int offColour = 0; // inked pixels that are not of the expected hue
    };

    // Pixels brighter than half in the channel the text is drawn in (from the bottom-left).
    static Ink inkOf(const engine::Image& image, int channel) {
        Ink ink;
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                const engine::Image::Pixel p = at(image, x, y);
                const int values[3] = {p.r, p.g, p.b};
                // Half brightness drops the faint edges of antialiased glyphs, so the box can be
                // slightly smaller than the text.
                if (values[channel] < 128) {
                    continue;
                }
                ++ink.pixels;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
                for (int other = 0; other < 3; ++other) {
                    if (other != channel && values[other] > 40) {
                        ++ink.offColour;
                        // Counts a pixel once even when both other channels are too bright; white
                        // text would otherwise count double.
                        break;
                    }
                }
            }
        }
        return ink;
    }
};

} // namespace

TEST_F(LabelTest, TextAppearsInItsColourWhereItsAlignmentPutsIt) {
    struct Case {
        const char* name;
        TextAlignment h;
        VerticalTextAlignment v;
        int expectedCentreX; // of the ink, in a 200 x 100 box at (60, 70)
        int expectedCentreY;
    };
    // The box spans x 60 to 260 and y 70 to 170. The 26 is roughly half the width of "HH", so text
    // at the left centres on 86 and at the right on 234. These are estimates, hence the tolerance
    // of 8 below.
    const Case cases[] = {
        {"top left", TextAlignment::Left, VerticalTextAlignment::Top, 60 + 26, 170 - 17},
        {"centre", TextAlignment::Center, VerticalTextAlignment::Center, 160, 120},
        {"bottom right", TextAlignment::Right, VerticalTextAlignment::Bottom, 260 - 26, 70 + 19},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<Label> label =
            Label::create("HH", "Helvetica", 40, engine::Size(200, 100), row.h, row.v);
        ASSERT_TRUE(label);
        label->setColor(engine::Color3B(255, 0, 0));
        label->setAnchorPoint(engine::Vec2());
        label->setPosition(60, 70);
        EXPECT_EQ(label->getContentSize(), engine::Size(200, 100));
        const engine::Image frame = drawFrame(label.get());
        keep(frame, std::string("label-") + row.name);
        const Ink ink = inkOf(frame, 0);
        // Must stop the test on a blank frame, where the box limits mean nothing.
        ASSERT_GT(ink.pixels, 200);
        EXPECT_EQ(ink.offColour, 0);
        EXPECT_GE(ink.minX, 60);
        EXPECT_LE(ink.maxX, 260);
        EXPECT_GE(ink.minY, 70);
        EXPECT_LE(ink.maxY, 170);
        EXPECT_NEAR((ink.minX + ink.maxX) / 2, row.expectedCentreX, 8);
        EXPECT_NEAR((ink.minY + ink.maxY) / 2, row.expectedCentreY, 8);
    }
}

TEST_F(LabelTest, ColourChangesTintWithoutRenderingTheTextAgain) {
    engine::RefPtr<Label> label = Label::create("Dino", "DejaVuSans-Bold", 32);
    ASSERT_TRUE(label);
    label->setPosition(160, 120);
    // Taken after creation, which may already have rendered the text; only the difference counts
    // from here on.
    const unsigned int renders = label->getRenderCount();
    label->setColor(engine::Color3B(0, 255, 0));
    label->setOpacity(255);
    // Setting the string it already has must not cost a render either.
    label->setString("Dino");
    EXPECT_EQ(label->getRenderCount(), renders);
    const engine::Image green = drawFrame(label.get());
    const Ink ink = inkOf(green, 1);
    EXPECT_GT(ink.pixels, 100);
    EXPECT_EQ(ink.offColour, 0);
    // Centred on its position by its anchor.
    EXPECT_NEAR((ink.minX + ink.maxX) / 2, 160, 4);
    // The looser tolerance allows for ink that does not sit in the middle of its line's height.
    EXPECT_NEAR((ink.minY + ink.maxY) / 2, 120, 8);

    label->setString("Dino\nDino");
    // Exactly one more, although a frame was drawn in between: drawing does not rasterise the text
    // again.
    EXPECT_EQ(label->getRenderCount(), renders + 1);
    const Ink twoLines = inkOf(drawFrame(label.get()), 1);
    // Two lines reach over one line spacing plus one ink height. The spacing is larger than the
    // ink of "Dino", so the sum is more than twice that ink height.
    EXPECT_GT(twoLines.maxY - twoLines.minY, (ink.maxY - ink.minY) * 2);
}

TEST_F(LabelTest, FontsResolveAndBrokenOnesFallBack) {
    // Drops the cached faces first, so that fonts are loaded while the log is being captured.
    engine::TextRenderer::getInstance().purgeFaces();
    testing_support::LogCapture capture;
    struct Case {
        const char* name;
        std::string font;
        std::string expectedFile;
    };
    const std::string dejaVu = engine::TextRenderer::defaultFontFile();
    // Keeps the trailing slash. Without any slash, npos + 1 wraps to 0 and the folder is empty.
    const std::string folder = dejaVu.substr(0, dejaVu.rfind('/') + 1);
    // A name that matches no file falls back to the default font, a DejaVu face name finds its
    // file beside the default one, and a path to an existing file is used as it stands.
    const Case cases[] = {
        {"system font name", "Marker Felt", dejaVu},
        {"DejaVu face", "DejaVuSerif-Bold", folder + "DejaVuSerif-Bold.ttf"},
        {"font file among the resources", folder + "DejaVuSansMono.ttf", folder + "DejaVuSansMono.ttf"},
        {"missing font file", "comic andy.ttf", dejaVu},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        engine::RefPtr<Label> label = Label::create("Hi", row.font, 20);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getFontFile(), row.expectedFile);
        EXPECT_GT(label->getContentSize().width, 0.f);
    }
    EXPECT_TRUE(capture.contains("comic andy.ttf"));

    // A file that is no font still gives a label drawn with DejaVu Sans.
    engine::RefPtr<Label> broken = Label::create("Hi", kinds_drawing::kDataDir + "not-a-font.ttf", 20);
    ASSERT_TRUE(broken);
    // The label reports the file it resolved to, not the face that draws it. The fallback shows in
    // the log and in a size equal to that of an "Arial" label.
    EXPECT_EQ(broken->getFontFile(), kinds_drawing::kDataDir + "not-a-font.ttf");
    EXPECT_TRUE(capture.contains("cannot load font"));
    EXPECT_EQ(broken->getContentSize(), Label::create("Hi", "Arial", 20)->getContentSize());

    // Empty text draws nothing and keeps the box.
    engine::RefPtr<Label> empty = Label::create("", "Arial", 20, engine::Size(50, 20), TextAlignment::Left);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getContentSize(), engine::Size(50, 20));
    const engine::Image frame = drawFrame(empty.get());
    EXPECT_EQ(inkOf(frame, 0).pixels, 0);
}
