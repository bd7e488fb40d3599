// The overlay and video painter in a headless context: where its picture
// lands, over or under the frame, and that the GL state the core caches is
// left as it was.

#include "QuadPainter.h"
#include "PbufferSurface.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {
// Both the side of the square surface and the target size given to draw(), so one unit of a
// rectangle is one pixel.
constexpr int kSize = 64;

class QuadPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_surface = PbufferSurface::create(kSize, kSize);
        // Skipping in SetUp keeps the test body from running, so the tests can use m_surface
        // without a null check.
        if (!m_surface) {
            GTEST_SKIP() << "no EGL pbuffer here";
        }
    }

    // The pixel at (x, y) counted from the top-left, as RGBA.
    std::array<int, 4> pixel(int x, int y) const {
        const std::vector<std::uint8_t> pixels = m_surface->readPixels();
        // GL hands rows back from the bottom up, hence the flip. For (20, 10) the row is 64 - 1 -
        // 10 = 53 and the byte offset (53 * 64 + 20) * 4 = 13648.
        const std::size_t at =
            (static_cast<std::size_t>(kSize - 1 - y) * kSize + static_cast<std::size_t>(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    // Plays the part of the frame the core has drawn. Alpha matters as much as colour, because
    // drawing under the frame depends on it.
    static void clear(float r, float g, float b, float a) {
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Four equal RGBA pixels, 16 bytes in all, to match the 2 by 2 size the tests pass to
    // upload(). With one colour throughout, filtering cannot change the expected result.
    static std::vector<std::uint8_t> solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 4; ++i) {
            rgba.insert(rgba.end(), {r, g, b, a});
        }
        return rgba;
    }

    // Outlives the painters, which are locals of the test bodies, so their destructors run while
    // the surface still exists.
    std::unique_ptr<PbufferSurface> m_surface;
};

TEST_F(QuadPainterTest, APictureDrawnOverCoversItsRectangleOnly) {
    clear(0.f, 0.f, 1.f, 1.f);
    QuadPainter painter;
    // The vector is a temporary that dies at the end of this statement, so its pointer is good
    // only during the call.
    painter.upload(solid(255, 0, 0, 255).data(), 2, 2);
    // Covers x from 16 to 48 and y from 8 to 24, counted from the top. If y were taken from the
    // bottom the picture would land on rows 40 to 56 and the check at (20, 10) would see blue.
    painter.draw(16.f, 8.f, 32.f, 16.f, kSize, kSize, QuadPainter::Placement::Over);
    EXPECT_EQ((std::array<int, 4>{255, 0, 0, 255}), pixel(20, 10)) << "inside, measured from the top-left";
    EXPECT_EQ((std::array<int, 4>{0, 0, 255, 255}), pixel(20, 30)) << "below the rectangle";
    EXPECT_EQ((std::array<int, 4>{0, 0, 255, 255}), pixel(8, 10)) << "left of it";
}

TEST_F(QuadPainterTest, APictureDrawnUnderShowsOnlyWhereTheFrameIsTransparent) {
    struct Row {
        const char* name;
        float clearAlpha;
        std::array<int, 4> expected;
    };
    const Row rows[] = {
        {"opaque frame hides the video", 1.f, {0, 0, 255, 255}},
        {"transparent frame shows it", 0.f, {0, 255, 0, 255}},
    };
    QuadPainter painter;
    painter.upload(solid(0, 255, 0, 255).data(), 2, 2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Blue follows alpha, so the transparent row is cleared to all zeros, as premultiplied
        // colour requires. Nothing of the frame is then left to tint the green that shows through.
        clear(0.f, 0.f, row.clearAlpha, row.clearAlpha);
        painter.draw(0.f, 0.f, kSize, kSize, kSize, kSize, QuadPainter::Placement::Under);
        EXPECT_EQ(row.expected, pixel(32, 32));
    }
}

TEST_F(QuadPainterTest, TheGlStateIsAsItWasAfterDrawing) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Scissor, blending, blend factors, viewport and texture binding all get values other than
    // those of a fresh context. A painter that merely reset them to GL's defaults would fail.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 2, 3, 4);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, 32, 32);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

    QuadPainter painter;
    painter.upload(solid(1, 2, 3, 4).data(), 2, 2);
    painter.draw(0.f, 0.f, 8.f, 8.f, kSize, kSize, QuadPainter::Placement::Over);

    GLint value = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(static_cast<GLint>(texture), value);
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    // The test never bound a program, so the painter has to put back none rather than leave its
    // own in use.
    EXPECT_EQ(0, value);
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_BLEND));
    glGetIntegerv(GL_BLEND_SRC_RGB, &value);
    EXPECT_EQ(GL_ONE, value);
    glGetIntegerv(GL_BLEND_DST_RGB, &value);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, value);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ((std::array<GLint, 4>{0, 0, 32, 32}), viewport);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(4, value);
    glDeleteTextures(1, &texture);
}

} // namespace
