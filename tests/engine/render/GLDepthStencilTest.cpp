/*
 * Checks the engine's stencil state calls by drawing clips inside clips and reading pixels back,
 * from the window and from a render texture. A clip node marks its rectangle in one stencil bit,
 * lets its children draw where that bit and the enclosing ones are set, then puts the earlier
 * state back. `nestedClips` chains such nodes with a different grey per level, so a pixel's colour
 * tells which level drew it. The current level is a static shared by the nodes, so visits must
 * leave it balanced.
 */
#include "GLTestSupport.h"

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/GLDepthStencil.h"
#include "engine/render/MatrixStack.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace {

using engine::GLDepthStencil;
using render_test::isNear;
using render_test::pixelAt;
using render_test::Rgba;

// A clipping node built the way the app's clip layers use the stencil: each
// nesting level owns one stencil bit; children draw only where this level's
// bit and every enclosing level's bit are set. A ninth level finds no bit
// left and draws nothing of its content.
class StencilClip : public engine::Node {
public:
    static constexpr int kLevels = 8;

    // The clip is autoreleased, so a caller has to add it to a parent or hold it in a RefPtr to
    // keep it.
    static StencilClip* create(const engine::Size& size) {
        auto* clip = new (std::nothrow) StencilClip();
        clip->init();
        clip->setContentSize(size);
        clip->autorelease();
        return clip;
    }

    // -1 means that no clip is open. Returning a reference lets the fixture set the level
    // directly.
    static int& currentLevel() {
        static int gs_level = -1;
        return gs_level;
    }

    void visit() override {
        if (!isVisible()) {
            return;
        }
        beginVisit();
        // When no bit is left, beginStencil has changed neither the level nor the GL state, so
        // endStencil must be skipped as well. beginVisit and endVisit pair up either way.
        if (beginStencil()) {
            drawMask();
            prepareChildren();
            visitChildrenBelowZero();
            visitChildrenFromZero();
            endStencil();
        }
        endVisit();
    }

private:
    // Takes the next bit, saves the state and clears the bit, leaving everything ready for
    // drawMask. With the level at 7 the sum is 8, so a ninth clip is turned away before anything
    // changes.
    bool beginStencil() {
        if (currentLevel() + 1 >= kLevels) {
            return false;
        }
        ++currentLevel();
        m_bit = 1u << currentLevel();
        // At level 2 the bit is 4 and this becomes 4 | 3 = 7, the bits of levels 0 to 2.
        m_bitAndBelow = m_bit | (m_bit - 1);
        // Saved in the node because an enclosing clip may be halfway through its children and
        // needs its own settings back.
        m_wasTestOn = GLDepthStencil::isStencilTestEnabled();
        m_writeMask = GLDepthStencil::getStencilWriteMask();
        m_func = GLDepthStencil::getStencilFunc();
        m_op = GLDepthStencil::getStencilOp();
        m_depthWrite = GLDepthStencil::isDepthWriteEnabled();
        GLDepthStencil::setStencilTestEnabled(true);
        // Clearing and marking now touch this level's bit alone, so the enclosing clips' marks
        // survive.
        GLDepthStencil::setStencilWriteMask(m_bit);
        GLDepthStencil::setDepthWriteEnabled(false);
        // Clear this level's bit over the whole target.
        GLDepthStencil::setStencilFunc(GL_NEVER, static_cast<int>(m_bit), m_bit);
        GLDepthStencil::setStencilOp(GL_ZERO, GL_KEEP, GL_KEEP);
        engine::DrawPrimitives::drawSolidQuadInClipSpace(engine::Color4F(1.f, 1.f, 1.f, 1.f));
        GLDepthStencil::setStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
        return true;
    }

    // The enclosing clips do not limit this mark, as the stencil function ignores what is stored.
    // prepareChildren makes up for it by testing their bits too.
    void drawMask() {
        const engine::Size& size = getContentSize();
        engine::DrawPrimitives::drawSolidRect(engine::Vec2(0.f, 0.f), engine::Vec2(size.width, size.height),
                                              engine::Color4F(1.f, 1.f, 1.f, 1.f));
    }

    void prepareChildren() {
        GLDepthStencil::setDepthWriteEnabled(m_depthWrite);
        // At level 2 a stored 7 passes, while 5 lacks level 1's bit and fails. Bits of deeper
        // levels are masked out of the comparison.
        GLDepthStencil::setStencilFunc(GL_EQUAL, static_cast<int>(m_bitAndBelow), m_bitAndBelow);
        GLDepthStencil::setStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

    // Gives an enclosing clip its test back, so siblings drawn later are clipped as before. The
    // test is switched off only if it was off on entry. Depth writing was already restored in
    // prepareChildren.
    void endStencil() {
        GLDepthStencil::setStencilFunc(m_func);
        GLDepthStencil::setStencilOp(m_op);
        GLDepthStencil::setStencilWriteMask(m_writeMask);
        if (!m_wasTestOn) {
            GLDepthStencil::setStencilTestEnabled(false);
        }
        --currentLevel();
    }

    unsigned int m_bit = 0;
    unsigned int m_bitAndBelow = 0;
    bool m_wasTestOn = false;
    unsigned int m_writeMask = 0;
    GLDepthStencil::StencilFunc m_func;
    GLDepthStencil::StencilOp m_op;
    bool m_depthWrite = true;
};

// Level i (from 0) clips to the square [4i, 128 - 4i] and fills everything
// with grey 20 + 20i, so each ring between two squares shows the grey of the
// deepest level that covers it.
engine::Node* nestedClips(int levels) {
    engine::Node* root = engine::Node::create();
    engine::Node* parent = root;
    for (int i = 0; i < levels; ++i) {
        // Level 0 has inset 4 and size 120, covering 4 to 124; level 7 has inset 32 and size 64,
        // covering 32 to 96.
        const float inset = 4.f * static_cast<float>(i + 1);
        StencilClip* clip = StencilClip::create(engine::Size(128.f - 2.f * inset, 128.f - 2.f * inset));
        // Positions are relative to the parent clip's origin.
        clip->setPosition(i == 0 ? inset : 4.f, i == 0 ? inset : 4.f);
        const auto grey = static_cast<std::uint8_t>(20 + 20 * i);
        engine::LayerColor* fill =
            engine::LayerColor::create(engine::Color4B(grey, grey, grey, 255), 512.f, 512.f);
        // From -256 to 256 about the clip's origin, the fill covers the whole window at these
        // insets, so the clip alone decides the visible edge.
        fill->setPosition(-256.f, -256.f);
        // The fill goes in before the next deeper clip, which therefore draws over it.
        clip->addChild(fill);
        parent->addChild(clip);
        parent = clip;
    }
    return root;
}

class GLDepthStencilTest : public render_test::GLTest {
protected:
    void TearDown() override {
        // The static outlives the test; a level left open would take bits from the next one.
        StencilClip::currentLevel() = -1;
        render_test::GLTest::TearDown();
    }
};

TEST_F(GLDepthStencilTest, TheWindowSurfaceHasEightStencilBits) {
    EXPECT_EQ(GLDepthStencil::getStencilBits(), 8);
}

TEST_F(GLDepthStencilTest, EightNestedClipsEachCutTheirChildrenToTheirRectangle) {
    engine::RefPtr<engine::Node> root = nestedClips(8);
    const engine::Image frame = drawFrame(root.get());
    EXPECT_TRUE(isNear(pixelAt(frame, 1, 64), {0, 0, 0, 255})) << "outside every clip";
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const int grey = 20 + 20 * i;
        // Two points inside the level's square, left of the next one.
        const int x = 4 * (i + 1) + 2;
        EXPECT_TRUE(isNear(pixelAt(frame, x, 64), {grey, grey, grey, 255}));
        EXPECT_TRUE(isNear(pixelAt(frame, 127 - x, 64), {grey, grey, grey, 255}));
    }
    EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), {160, 160, 160, 255})) << "the centre shows the eighth level";
    EXPECT_FALSE(GLDepthStencil::isStencilTestEnabled()) << "the stencil test is off again afterwards";
}

TEST_F(GLDepthStencilTest, ANinthNestedClipDrawsNothingAndLeavesTheOthersIntact) {
    // The ninth fill would be grey 180, well apart from the eighth's 160.
    engine::RefPtr<engine::Node> root = nestedClips(9);
    const engine::Image frame = drawFrame(root.get());
    EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), {160, 160, 160, 255}))
        << "the ninth level's fill never appears; the eighth shows through";
    EXPECT_TRUE(isNear(pixelAt(frame, 6, 64), {20, 20, 20, 255}));
    EXPECT_EQ(StencilClip::currentLevel(), -1);

    // The next frame starts clean.
    engine::RefPtr<engine::Node> single = nestedClips(1);
    const engine::Image next = drawFrame(single.get());
    EXPECT_TRUE(isNear(pixelAt(next, 64, 64), {20, 20, 20, 255}));
    EXPECT_TRUE(isNear(pixelAt(next, 2, 64), {0, 0, 0, 255}));
}

TEST_F(GLDepthStencilTest, ClipsNestInsideARenderTextureWithDepthAndStencil) {
    // The texture is as large as the window, so the same points apply, and its format supplies the
    // eight stencil bits the levels need.
    engine::RefPtr<engine::RenderTexture> target =
        engine::RenderTexture::create(128, 128, engine::Texture2D::PixelFormat::RGBA8888,
                                      engine::RenderTexture::DepthStencilFormat::Depth24Stencil8);
    engine::RefPtr<engine::Node> root = nestedClips(8);
    target->beginWithClear(0.f, 0.f, 0.f, 1.f, 1.f, 0);
    root->visit();
    target->end();
    const engine::Image picture = target->newImage();
    EXPECT_TRUE(isNear(pixelAt(picture, 64, 64), {160, 160, 160, 255}));
    EXPECT_TRUE(isNear(pixelAt(picture, 6, 64), {20, 20, 20, 255}));
    EXPECT_TRUE(isNear(pixelAt(picture, 1, 64), {0, 0, 0, 255}));
}

TEST_F(GLDepthStencilTest, StateChangesDoNotReachQuadsQueuedBeforeThem) {
    // A fill queued before the stencil test is switched on must not be clipped.
    engine::RenderSetup::beginFrame(engine::Size(render_test::kWindowWidth, render_test::kWindowHeight));
    engine::LayerColor* fill = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 128.f, 128.f);
    fill->visit();
    // The queued red quad has to be drawn before the state changes. Drawn later, it would be
    // rejected by GL_NEVER like the green one, and the centre would stay black.
    GLDepthStencil::setStencilTestEnabled(true);
    GLDepthStencil::setStencilFunc(GL_NEVER, 0, 0xFF);
    engine::LayerColor* hidden = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 128.f, 128.f);
    hidden->visit();
    engine::RenderSetup::endFrame();
    // Restored only after endFrame, since the green quad may wait in the queue until then and must
    // still meet GL_NEVER.
    GLDepthStencil::setStencilTestEnabled(false);
    GLDepthStencil::setStencilFunc(GL_ALWAYS, 0, 0xFF);
    const engine::Image frame = m_context->readPixels();
    EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), {255, 0, 0, 255}));
}

} // namespace
