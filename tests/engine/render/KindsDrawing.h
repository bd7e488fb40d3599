#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color4F.h"
#include "engine/nodes/Node.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"
#include "engine/core/RenderSetup.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace kinds_drawing {

inline const std::string kDataDir = std::string(DINO_SOURCE_DIR) + "/tests/engine/render/data/";

// A headless GL frame of kWidth x kHeight points cleared to black: draws a
// node tree once and reads the pixels back. Tests skip when no EGL display
// is available.
class DrawingTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        m_context = engine::HeadlessEGLContext::create(kWidth, kHeight);
        if (!m_context) {
            GTEST_SKIP() << "no headless EGL context";
        }
        // Programs and buffers of an earlier test's context are gone with it.
        engine::RenderSetup::onContextRecreated();
        engine::BitmapFont::purgeCachedFonts();
    }

    void TearDown() override {
        engine::AutoreleasePool::getInstance().drain();
        engine::BitmapFont::purgeCachedFonts();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        m_context.reset();
    }

    engine::Image drawFrame(engine::Node* root) {
        engine::RenderSetup::setClearColor(engine::Color4F(0.f, 0.f, 0.f, 1.f));
        engine::RenderSetup::beginFrame(engine::Size(kWidth, kHeight));
        root->visit();
        engine::RenderSetup::endFrame();
        return engine::FrameCapture::readPixels(0, 0, kWidth, kHeight);
    }

    // The pixel at (x, y) counted from the bottom-left, like points.
    static engine::Image::Pixel at(const engine::Image& image, int x, int y) {
        return image.getPixel(x, image.getHeight() - 1 - y);
    }

    // Writes a picture of the frame for people to look at into this test
    // process's temporary folder (kept with DINO_KEEP_TEST_FILES=1).
    static void keep(const engine::Image& image, const std::string& name) {
        image.saveToPNG(testing_support::uniqueTempPath("renderkinds-" + name + ".png"));
    }

    std::unique_ptr<engine::HeadlessEGLContext> m_context;
};

struct Rgb {
    int r, g, b;
};

inline ::testing::AssertionResult isNear(const engine::Image::Pixel& pixel, const Rgb& expected,
                                         int tolerance) {
    const bool near = std::abs(pixel.r - expected.r) <= tolerance &&
                      std::abs(pixel.g - expected.g) <= tolerance &&
                      std::abs(pixel.b - expected.b) <= tolerance;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ") is not near ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

} // namespace kinds_drawing
