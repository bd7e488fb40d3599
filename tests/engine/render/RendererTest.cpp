/*
 * Checks how the renderer gathers queued quads into draw calls and when it has to send them off
 * early. Tests build sprites over two small textures, draw a frame, and then compare the draw call
 * and quad counts or the pixels. Consecutive quads share a call while texture, program, blending
 * and projection stay the same. Drawing order is kept, so equal quads separated by a different one
 * are not joined.
 */
#include "GLTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/ShaderCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::BlendFunc;
using engine::Node;
using engine::Sprite;
using engine::Texture2D;

// The members are public because the build functions in the table reach them through a
// RendererTest reference. Inside a test body, which belongs to a derived class, protected members
// could not be used that way.
class RendererTest : public render_test::GLTest {
public:
    void SetUp() override {
        render_test::GLTest::SetUp();
        // Both textures have the same size and differ in colour, so it is the texture object that
        // decides whether quads can be joined.
        m_first = Texture2D::createWithImage(render_test::solidImage(4, 4, {255, 0, 0, 255}));
        m_second = Texture2D::createWithImage(render_test::solidImage(4, 4, {0, 255, 0, 255}));
    }

    Sprite* spriteOf(Texture2D* texture, float x) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(x, 10.f);
        return sprite;
    }

    engine::RefPtr<Texture2D> m_first;
    engine::RefPtr<Texture2D> m_second;
};

TEST_F(RendererTest, ConsecutiveQuadsWithTheSameTextureProgramAndBlendShareOneDrawCall) {
    struct Row {
        const char* name;
        // Receives the fixture as an argument, which lets the table entries work without capturing
        // anything.
        std::function<void(RendererTest&, Node&)> build;
        unsigned int drawCalls;
    };
    // The expected number is the count of unbroken runs. Ten sprites with alternating textures
    // make ten runs, while the same ten sorted into two halves make two.
    const std::vector<Row> rows = {
        {"ten sprites of one texture",
         [](RendererTest& t, Node& root) {
             for (int i = 0; i < 10; ++i) {
                 root.addChild(t.spriteOf(t.m_first.get(), static_cast<float>(i * 5)));
             }
         },
         1},
        {"textures alternating on every sprite",
         [](RendererTest& t, Node& root) {
             for (int i = 0; i < 10; ++i) {
                 root.addChild(
                     t.spriteOf(i % 2 == 0 ? t.m_first.get() : t.m_second.get(), static_cast<float>(i * 5)));
             }
         },
         10},
        {"two runs of two textures",
         [](RendererTest& t, Node& root) {
             for (int i = 0; i < 10; ++i) {
                 root.addChild(
                     t.spriteOf(i < 5 ? t.m_first.get() : t.m_second.get(), static_cast<float>(i * 5)));
             }
         },
         2},
        {"another blend function in the middle",
         [](RendererTest& t, Node& root) {
             for (int i = 0; i < 9; ++i) {
                 Sprite* sprite = t.spriteOf(t.m_first.get(), static_cast<float>(i * 5));
                 // One sprite in the middle differs, giving three runs: sprites 0 to 3, sprite 4,
                 // and sprites 5 to 8.
                 if (i == 4) {
                     sprite->setBlendFunc(BlendFunc::additive());
                 }
                 root.addChild(sprite);
             }
         },
         3},
        {"another program in the middle",
         [](RendererTest& t, Node& root) {
             for (int i = 0; i < 9; ++i) {
                 Sprite* sprite = t.spriteOf(t.m_first.get(), static_cast<float>(i * 5));
                 // Texture and blending stay the same here, so the program alone splits the row
                 // into three runs.
                 if (i == 4) {
                     sprite->setShaderProgram(engine::ShaderCache::getInstance().getProgram(
                         engine::ShaderCache::kPositionTextureColorAlphaTest));
                 }
                 root.addChild(sprite);
             }
         },
         3},
        {"a colour layer between sprites",
         [](RendererTest& t, Node& root) {
             root.addChild(t.spriteOf(t.m_first.get(), 5.f));
             // The layer uses no texture and so cannot join the sprites. The sprites on either
             // side cannot be joined across it either, as that would change the drawing order.
             root.addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 8.f, 8.f));
             root.addChild(t.spriteOf(t.m_first.get(), 20.f));
         },
         3},
        {"colour layers in a row",
         [](RendererTest&, Node& root) {
             for (int i = 0; i < 4; ++i) {
                 root.addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 128), 8.f, 8.f));
             }
         },
         1},
        {"invisible sprites draw nothing",
         [](RendererTest& t, Node& root) {
             // The hidden sprite has the other texture on purpose. If it were queued, it would
             // split the run and give three calls instead of one.
             Sprite* hidden = t.spriteOf(t.m_second.get(), 5.f);
             hidden->setVisible(false);
             root.addChild(t.spriteOf(t.m_first.get(), 0.f));
             root.addChild(hidden);
             root.addChild(t.spriteOf(t.m_first.get(), 10.f));
         },
         1},
        {"more quads than one index buffer holds",
         [](RendererTest& t, Node& root) {
             // Ten quads over the limit: the first call is full and the second draws the remaining
             // ten. The remainder i % 100 keeps the sprites within the window's width.
             for (std::size_t i = 0; i < engine::Renderer::kMaxQuadsPerDraw + 10; ++i) {
                 root.addChild(t.spriteOf(t.m_first.get(), static_cast<float>(i % 100)));
             }
         },
         2},
        {"a sprite batch of 29 stamps",
         [](RendererTest& t, Node& root) {
             engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(t.m_first.get());
             for (int i = 0; i < 29; ++i) {
                 Sprite* stamp = t.spriteOf(t.m_first.get(), static_cast<float>(i * 4));
                 // The stamps alternate their blend functions, yet one call is expected, because a
                 // batch draws its children with its own blending.
                 stamp->setBlendFunc(i % 2 == 0 ? BlendFunc::additive() : BlendFunc::alphaPremultiplied());
                 batch->addChild(stamp);
             }
             root.addChild(batch);
         },
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets an empty root, so its count does not include nodes from the row before.
        engine::RefPtr<Node> root = Node::create();
        row.build(*this, *root);
        drawFrame(root.get());
        EXPECT_EQ(drawCallsOfLastFrame(), row.drawCalls);
    }
}

TEST_F(RendererTest, AQuadQueuedWithATextureIsDrawnBeforeTheTextureGoesAway) {
    engine::Sprite* sprite =
        spriteOf(Texture2D::createWithImage(render_test::solidImage(8, 8, {0, 255, 0, 255})), 20.f);
    // This reference keeps the sprite alive through the drain below, which gives up the pool's
    // references.
    sprite->retain();
    engine::AutoreleasePool::getInstance().drain(); // the sprite is the texture's only holder now
    engine::RenderSetup::beginFrame(engine::Size(render_test::kWindowWidth, render_test::kWindowHeight));
    sprite->visit();
    // Drops the last reference between queuing and the end of the frame, which frees the sprite
    // and with it the texture. The quad must be drawn by then, or it would refer to a texture that
    // no longer exists.
    sprite->release();
    engine::RenderSetup::endFrame();
    EXPECT_TRUE(render_test::isNear(render_test::pixelAt(m_context->readPixels(), 20, 10), {0, 255, 0, 255}));
}

TEST_F(RendererTest, CountsQuadsPerFrameAndStartsEachFrameAtZero) {
    engine::RefPtr<Node> root = Node::create();
    for (int i = 0; i < 7; ++i) {
        root->addChild(spriteOf(m_first.get(), static_cast<float>(i)));
    }
    drawFrame(root.get());
    EXPECT_EQ(engine::Renderer::getInstance().getQuadsLastFrame(), 7u);
    // An empty frame is the real check: counters that were added up, or reset only when something
    // is drawn, would still show 7.
    drawFrame(nullptr);
    EXPECT_EQ(engine::Renderer::getInstance().getQuadsLastFrame(), 0u);
    EXPECT_EQ(drawCallsOfLastFrame(), 0u);
}

TEST_F(RendererTest, TheDirectorDrawsTheRunningSceneEachTick) {
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    Sprite* sprite = Sprite::createWithTexture(m_first.get());
    // The 4x4 sprite grows to 16x16 and covers 12 to 28, so (20, 20) is inside and (40, 40) is
    // background.
    sprite->setScale(4.f);
    sprite->setPosition(20.f, 20.f);
    scene->addChild(sprite);
    director.runWithScene(scene);
    // The tick does the whole frame here, with no beginFrame or drawFrame call from the test, and
    // the pixels are read straight afterwards.
    director.tick(1.f / 60.f);
    const engine::Image frame = m_context->readPixels();
    EXPECT_TRUE(render_test::isNear(render_test::pixelAt(frame, 20, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(render_test::isNear(render_test::pixelAt(frame, 40, 40), {0, 0, 0, 255}));
    EXPECT_EQ(drawCallsOfLastFrame(), 1u);
}

} // namespace

namespace {

// The first and last sprites share a texture but are queued on either side of a projection change.
// The renderer must therefore not draw all quads with whichever projection is current at the end
// of the frame.
TEST_F(RendererTest, QuadsAreDrawnWithTheProjectionTheyWereQueuedUnder) {
    using render_test::isNear;
    using render_test::pixelAt;
    const render_test::Rgba red{255, 0, 0, 255};
    const render_test::Rgba green{0, 255, 0, 255};
    const render_test::Rgba black{0, 0, 0, 255};
    engine::MatrixStack& matrices = engine::MatrixStack::getInstance();
    engine::RefPtr<Sprite> before(spriteOf(m_first.get(), 20.f));
    engine::RefPtr<Sprite> inside(spriteOf(m_second.get(), 20.f));
    inside->setPositionY(40.f);
    engine::RefPtr<Sprite> after(spriteOf(m_first.get(), 100.f));

    engine::RenderSetup::beginFrame(engine::Size(render_test::kWindowWidth, render_test::kWindowHeight));
    before->visit();
    // Push and pop have to be paired, since the last sprite relies on the outer projection being
    // back.
    matrices.pushProjection();
    // Half the points across the same window: everything twice as large and far.
    matrices.loadProjection(engine::Mat4::orthographic(0.f, 64.f, 0.f, 64.f, -1024.f, 1024.f));
    // With 64 points across 128 pixels the scale is 2, so the sprite at (20, 40) appears at (40,
    // 80) and measures 8x8 pixels.
    inside->visit();
    matrices.popProjection();
    after->visit();
    engine::RenderSetup::endFrame();

    const engine::Image frame = m_context->readPixels();
    EXPECT_TRUE(isNear(pixelAt(frame, 20, 10), red)) << "queued before the push";
    EXPECT_TRUE(isNear(pixelAt(frame, 40, 80), green)) << "queued under the pushed projection";
    // This is where the middle sprite would show at one pixel per point, so black proves that the
    // pushed projection was used.
    EXPECT_TRUE(isNear(pixelAt(frame, 20, 40), black)) << "not drawn with the outer projection";
    EXPECT_TRUE(isNear(pixelAt(frame, 100, 10), red)) << "queued after the pop";
    // At normal size the last sprite covers rows 8 to 12, so row 20 stays empty.
    EXPECT_TRUE(isNear(pixelAt(frame, 100, 20), black)) << "at its own size after the pop";
}

} // namespace
