#pragma once

// Shared pieces of the drawing tests: one headless GL context for the test
// program, a fixture that resets engine state around each test, and helpers
// that draw a node tree and read back what a person would see.

#include "engine/base/Color4B.h"
#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/nodes/Node.h"
#include "engine/context/HeadlessEGLContext.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/MatrixStack.h"
#include "engine/core/RenderSetup.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace render_test {

constexpr int kWindowWidth = 128;
constexpr int kWindowHeight = 128;

// Never destroyed: the engine's singletons may already be gone at exit.
inline std::unique_ptr<engine::HeadlessEGLContext>& contextSlot() {
    static auto* gs_context = new std::unique_ptr<engine::HeadlessEGLContext>();
    return *gs_context;
}

// The program's headless context, created on first use.
inline engine::HeadlessEGLContext* context() {
    auto& slot = contextSlot();
    if (slot == nullptr) {
        slot = engine::HeadlessEGLContext::create(kWindowWidth, kWindowHeight);
    }
    return slot.get();
}

// Throws the context away and makes a new one, as a phone does when the app
// comes back from the background; the engine is told the surface is new.
inline engine::HeadlessEGLContext* recreateContext() {
    auto& slot = contextSlot();
    slot.reset();
    slot = engine::HeadlessEGLContext::create(kWindowWidth, kWindowHeight);
    if (slot != nullptr) {
        engine::RenderSetup::onContextRecreated();
    }
    return slot.get();
}

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::string describe(const Rgba& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// The pixel at (x, y) with y counted from the bottom, as points are.
inline Rgba pixelAt(const engine::Image& image, int x, int y) {
    const engine::Image::Pixel p = image.getPixel(x, image.getHeight() - 1 - y);
    return {p.r, p.g, p.b, p.a};
}

inline ::testing::AssertionResult isNear(const Rgba& actual, const Rgba& expected, int tolerance = 3) {
    const bool near =
        std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel " << describe(actual) << ", expected " << describe(expected);
}

// The colour of the quadrant picture at (x, y) of a width x height picture,
// y counted from the top: red top left, green top right, blue bottom left,
// white bottom right.
inline Rgba quadrantColor(int x, int y, int width, int height) {
    const bool top = y < height / 2;
    const bool left = x < width / 2;
    return top ? (left ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255})
               : (left ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255});
}

// A picture with four coloured quadrants (straight alpha, opaque): red top
// left, green top right, blue bottom left, white bottom right.
inline engine::Image quadrantImage(int size) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool top = y < size / 2;
            const bool left = x < size / 2;
            unsigned char* p = rgba.data() + (y * size + x) * 4;
            const Rgba c = top ? (left ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255})
                               : (left ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255});
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
            p[3] = static_cast<unsigned char>(c.a);
        }
    }
    engine::Image image;
    image.initWithRawData(rgba.data(), size, size, true);
    return image;
}

// One colour (premultiplied by its alpha as engine textures are).
inline engine::Image solidImage(int width, int height, const Rgba& straight) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<unsigned char>(straight.r * straight.a / 255);
        rgba[i + 1] = static_cast<unsigned char>(straight.g * straight.a / 255);
        rgba[i + 2] = static_cast<unsigned char>(straight.b * straight.a / 255);
        rgba[i + 3] = static_cast<unsigned char>(straight.a);
    }
    engine::Image image;
    image.initWithRawData(rgba.data(), width, height, true);
    return image;
}

// Resets the director, matrices and GL defaults around each drawing test.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_context = context();
        ASSERT_NE(m_context, nullptr) << "the headless EGL context is needed for drawing tests";
        ASSERT_TRUE(m_context->makeCurrent());
        engine::Director::getInstance().resetForTests();
        engine::Director::getInstance().setOpenGLView(&engine::GLView::getInstance());
        engine::RenderSetup::setClearColor(engine::Color4F(0.f, 0.f, 0.f, 1.f));
        engine::MatrixStack::getInstance().reset();
    }

    void TearDown() override {
        engine::Renderer::getInstance().flush();
        engine::Director::getInstance().resetForTests();
    }

    // Draws `root` as the frame's only content and reads the window back.
    engine::Image drawFrame(engine::Node* root) {
        engine::RenderSetup::beginFrame(engine::Size(kWindowWidth, kWindowHeight));
        if (root != nullptr) {
            root->visit();
        }
        engine::RenderSetup::endFrame();
        engine::Image frame = m_context->readPixels();
        saveSnapshotIfAsked(frame);
        return frame;
    }

    // With DINO_RENDER_SNAPSHOT_DIR set, every drawn frame is also written
    // there as a PNG named after the test, so a person can look at it.
    void saveSnapshotIfAsked(const engine::Image& frame) {
        const char* folder = std::getenv("DINO_RENDER_SNAPSHOT_DIR");
        if (folder == nullptr || frame.isEmpty()) {
            return;
        }
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(info->test_suite_name()) + "." + info->name() + "-" +
                                 std::to_string(m_snapshotCount++) + ".png";
        frame.saveToPNG(std::string(folder) + "/" + name);
    }

    [[nodiscard]] unsigned int drawCallsOfLastFrame() const {
        return engine::Renderer::getInstance().getDrawCallsLastFrame();
    }

    // Where tests may write files (removed by nobody; the build folder is scratch).
    static std::string outputPath(const std::string& name) { return testing_support::uniqueTempPath(name); }

    engine::HeadlessEGLContext* m_context = nullptr;
    int m_snapshotCount = 0;
};

} // namespace render_test
