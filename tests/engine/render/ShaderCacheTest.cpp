/*
 * Checks shader programs by the pixels they leave in a frame and the lines they leave in the log.
 * Several tests draw a texture of four alpha columns over a blue background and read one pixel in
 * a column: pure blue means that the fragment was dropped. The programs are shared through the
 * ShaderCache, so the fixture saves the alpha threshold before a test and puts it back afterwards.
 * Two tests begin and end the frame by hand, because they change something between queueing a quad
 * and drawing it.
 */
#include "GLTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ShaderCache.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ShaderCache;
using render_test::isNear;
using render_test::pixelAt;
using render_test::Rgba;

// Four columns, 8 points wide each: premultiplied white with alpha 64, 128 and
// 255, and first a column of colour without alpha (255, 255, 255, 0), which a
// blend adds in full unless the alpha test drops it.
engine::Texture2D* alphaColumnsTexture() {
    const int alphas[4] = {0, 64, 128, 255};
    std::vector<unsigned char> rgba(32 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 32; ++x) {
            const auto a = static_cast<unsigned char>(alphas[x / 8]);
            unsigned char* p = rgba.data() + (y * 32 + x) * 4;
            // Column 0 keeps full colour at alpha 0; in the others colour equals alpha, as in
            // premultiplied white: alpha 64 is stored as (64, 64, 64, 64).
            p[0] = p[1] = p[2] = x < 8 ? 255 : a;
            p[3] = a;
        }
    }
    engine::Image image;
    image.initWithRawData(rgba.data(), 32, 8, true);
    return engine::Texture2D::createWithImage(image);
}

class ShaderCacheTest : public render_test::GLTest {
protected:
    void SetUp() override {
        render_test::GLTest::SetUp();
        // A blue background shows whether a fragment was blended or dropped.
        engine::RenderSetup::setClearColor(engine::Color4F(0.f, 0.f, 1.f, 1.f));
        m_alphaTest = ShaderCache::getInstance().getProgram(ShaderCache::kPositionTextureColorAlphaTest);
        ASSERT_NE(m_alphaTest, nullptr);
        // A threshold set by one test would otherwise stay on the shared program for the next.
        m_previousThreshold = m_alphaTest->getUniformFloat(ShaderCache::kAlphaValueUniform);
    }

    void TearDown() override {
        m_alphaTest->setUniformFloat(ShaderCache::kAlphaValueUniform, m_previousThreshold);
        render_test::GLTest::TearDown();
    }

    // The four columns drawn at the bottom left, four times enlarged.
    engine::Image drawColumns(engine::GLProgram* program) {
        // The 32 x 8 texture becomes 128 x 32 points, so each column is 32 wide and column 3 runs
        // from 96 to 128.
        engine::Sprite* sprite = engine::Sprite::createWithTexture(alphaColumnsTexture());
        sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
        sprite->setScale(4.f);
        sprite->setShaderProgram(program);
        return drawFrame(sprite);
    }

    // The pixel in the middle of column `column`.
    static Rgba column(const engine::Image& frame, int column) {
        // Column 3 is read at 3 * 32 + 16 = 112, well away from the borders, where neighbouring
        // columns could mix.
        return pixelAt(frame, column * 32 + 16, 16);
    }

    engine::GLProgram* m_alphaTest = nullptr;
    float m_previousThreshold = 0.f;
};

TEST_F(ShaderCacheTest, HoldsTheProgramsTheSystemNames) {
    for (const char* name : {ShaderCache::kPositionTextureColor, ShaderCache::kPositionTextureColorAlphaTest,
                             ShaderCache::kPositionColor}) {
        SCOPED_TRACE(name);
        engine::GLProgram* program = ShaderCache::getInstance().getProgram(name);
        ASSERT_NE(program, nullptr);
        EXPECT_TRUE(program->use()) << "the program builds on this GL";
    }
    testing_support::LogCapture logs;
    EXPECT_EQ(ShaderCache::getInstance().getProgram("ShaderNobodyWrote"), nullptr);
    EXPECT_TRUE(logs.contains("ShaderNobodyWrote"));
}

TEST_F(ShaderCacheTest, AProgramThatDoesNotCompileIsLoggedOnceAndDrawsNothing) {
    testing_support::LogCapture logs;
    engine::RefPtr<engine::GLProgram> broken =
        engine::GLProgram::createWithSources("this is not a shader", "nor is this");
    ASSERT_NE(broken, nullptr) << "sources are only checked once a context builds them";
    EXPECT_FALSE(broken->use());
    EXPECT_TRUE(logs.contains("failed to compile"));
    const std::size_t linesAfterFirstTry = logs.count();
    EXPECT_FALSE(broken->use());
    EXPECT_EQ(logs.count(), linesAfterFirstTry) << "no second attempt, no second line";
    const engine::Image frame = drawColumns(broken.get());
    // Column 3 is opaque white in the texture, so blue here means that the quad left no trace.
    EXPECT_TRUE(isNear(column(frame, 3), {0, 0, 255, 255})) << "nothing is drawn with it";
    EXPECT_EQ(engine::GLProgram::createWithSources("", "x"), nullptr);
}

TEST_F(ShaderCacheTest, QuadsQueuedWithAProgramAreDrawnBeforeTheProgramGoesAway) {
    const char* vertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
})";
    // Ignores both the texture and the vertex colour, so a green pixel can only come from this
    // program.
    const char* green = R"(
precision lowp float;
varying vec4 v_color;
void main() {
    gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0);
})";
    engine::Sprite* sprite = engine::Sprite::createWithTexture(alphaColumnsTexture());
    // This reference survives the drain below; without it the sprite would go with the pool.
    sprite->retain();
    sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    sprite->setShaderProgram(engine::GLProgram::createWithSources(vertex, green));
    engine::AutoreleasePool::getInstance().drain(); // the sprite is the program's only holder now
    engine::RenderSetup::beginFrame(engine::Size(render_test::kWindowWidth, render_test::kWindowHeight));
    sprite->visit();
    sprite->release(); // the program goes with it while its quad is still queued
    engine::RenderSetup::endFrame();
    const engine::Image frame = m_context->readPixels();
    // Unscaled, the sprite covers 32 x 8 points, so 4, 4 is inside it, in the column with alpha 0.
    EXPECT_TRUE(isNear(pixelAt(frame, 4, 4), {0, 255, 0, 255}));
}

TEST_F(ShaderCacheTest, TheAlphaTestDiscardsFragmentsWhoseAlphaIsNotAboveTheThreshold) {
    const Rgba blue{0, 0, 255, 255};
    struct Row {
        const char* name;
        float threshold;
        bool kept[4];
    };
    // An alpha must be strictly above the threshold: 0 is not above 0, 64 / 255 = 0.251 fails at
    // 0.3, and 128 / 255 = 0.502 passes at 0.5 but fails at 0.6.
    const std::vector<Row> rows = {
        {"threshold 0 drops alpha 0 and keeps the rest", 0.f, {false, true, true, true}},
        {"threshold 0.3 drops alpha 64", 0.3f, {false, false, true, true}},
        {"threshold 0.5 keeps alpha 128, just above a half", 0.5f, {false, false, true, true}},
        {"threshold 0.6 keeps only opaque fragments", 0.6f, {false, false, false, true}},
    };
    const int alphas[4] = {0, 64, 128, 255};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_alphaTest->setUniformFloat(ShaderCache::kAlphaValueUniform, row.threshold);
        const engine::Image frame = drawColumns(m_alphaTest);
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE("alpha " + std::to_string(alphas[c]));
            // The blend adds the source to what (1 - alpha) leaves of the background: at alpha 64
            // the blue channel gets 64 + 191 = 255.
            const int a = alphas[c];
            // Premultiplied white at alpha a over blue: (a, a, 255).
            const Rgba expected = row.kept[c] ? Rgba{a, a, 255, 255} : blue;
            EXPECT_TRUE(isNear(column(frame, c), expected));
        }
    }
}

TEST_F(ShaderCacheTest, ThePlainProgramBlendsEveryAlphaAndIgnoresTheThreshold) {
    // Set on the alpha-test program alone; the plain one drawn below must not be touched by it.
    m_alphaTest->setUniformFloat(ShaderCache::kAlphaValueUniform, 0.6f);
    const engine::Image frame =
        drawColumns(ShaderCache::getInstance().getProgram(ShaderCache::kPositionTextureColor));
    // Colour (255, 255, 255) with alpha 0 is added to the blue in full, which gives white; with
    // the alpha test this column would stay blue.
    EXPECT_TRUE(isNear(column(frame, 0), {255, 255, 255, 255}));
    EXPECT_TRUE(isNear(column(frame, 1), {64, 64, 255, 255}));
    EXPECT_TRUE(isNear(column(frame, 2), {128, 128, 255, 255}));
}

TEST_F(ShaderCacheTest, TheThresholdStaysOnTheSharedProgramAcrossAReload) {
    m_alphaTest->setUniformFloat(ShaderCache::kAlphaValueUniform, 0.6f);
    // Linking a GL program resets its uniforms to 0, so a rebuild has to set the threshold again;
    // at 0, alpha 128 would pass. The test goes on with the pointer it got before the reload, so
    // the program must stay the same object.
    ShaderCache::getInstance().reloadDefaultShaders();
    const engine::Image frame = drawColumns(m_alphaTest);
    EXPECT_TRUE(isNear(column(frame, 2), {0, 0, 255, 255})) << "alpha 128 is still dropped after the rebuild";
    EXPECT_TRUE(isNear(column(frame, 3), {255, 255, 255, 255}));
}

TEST_F(ShaderCacheTest, ChangingTheThresholdBetweenTwoSpritesAppliesToEachSeparately) {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    engine::Sprite* first = engine::Sprite::createWithTexture(alphaColumnsTexture());
    first->setAnchorPoint(engine::Vec2(0.f, 0.f));
    first->setScale(4.f);
    first->setShaderProgram(m_alphaTest);
    root->addChild(first);
    engine::RenderSetup::beginFrame(engine::Size(render_test::kWindowWidth, render_test::kWindowHeight));
    m_alphaTest->setUniformFloat(ShaderCache::kAlphaValueUniform, 0.f);
    first->visit();
    // A node that changes the threshold for its own drawing must not change it
    // for quads already queued.
    m_alphaTest->setUniformFloat(ShaderCache::kAlphaValueUniform, 0.6f);
    engine::RenderSetup::endFrame();
    const engine::Image frame = m_context->readPixels();
    // Under 0.6 this column would be dropped and read (0, 0, 255); 64 in red and green shows that
    // the queued quad was drawn with threshold 0.
    EXPECT_TRUE(isNear(column(frame, 1), {64, 64, 255, 255}));
}

} // namespace
