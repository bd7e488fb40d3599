/*
 * Draws small scenes into a 128x128 window and reads pixels back to check how rendering survives a
 * lost or rebuilt GL context, foreign GL state, missing files and scissoring. Each test builds
 * nodes, draws them through drawFrame or an explicit beginFrame and endFrame pair, and compares
 * chosen pixels with flat colours. After a rebuild the new context has to be stored in m_context,
 * because later reads go through it. Pixel coordinates count from the bottom left.
 */
#include "GLTestSupport.h"
#include "support/TempPath.h"

#include "engine/core/NotificationCenter.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

namespace {

using render_test::isNear;
using render_test::pixelAt;
using render_test::Rgba;

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

// Gives each test its own resource folder holding a green 16x16 image, so sprites can be created
// from a real file by its short name.
class RenderSetupTest : public render_test::GLTest {
protected:
    void SetUp() override {
        render_test::GLTest::SetUp();
        m_folder = std::filesystem::path(testing_support::uniqueTempPath("render-setup"));
        std::filesystem::create_directories(m_folder);
        // The image must exist before a test asks for it. A failed write is fatal, and the test
        // body is then not run.
        ASSERT_TRUE(render_test::solidImage(16, 16, kGreen).saveToPNG((m_folder / "green.png").string()));
        // The reset comes before the new root is set, so that paths left from an earlier test do
        // not take part in finding green.png.
        engine::FileUtils::getInstance().resetForTests();
        engine::FileUtils::getInstance().setResourceRoot(m_folder.string());
    }

    // The texture cache and FileUtils are shared by the whole process, so both are emptied here to
    // keep textures and search paths out of the next test. The base class goes last, mirroring
    // SetUp.
    void TearDown() override {
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().resetForTests();
        render_test::GLTest::TearDown();
    }

    std::filesystem::path m_folder;
};

// Covers four kinds of content with different ways back: a texture from a file, a texture from
// memory, an untextured layer and a render texture. Sprites are centred on their position, so the
// one at (20, 20) covers 12 to 28. The layer starts at its position and covers 92 to 108 across,
// which puts (100, 20) at its centre.
TEST_F(RenderSetupTest, AfterTheSurfaceIsRecreatedEveryTextureAndProgramDrawsAgainWithTheSameObjects) {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    engine::Sprite* fromFile = engine::Sprite::create("green.png");
    ASSERT_NE(fromFile, nullptr);
    fromFile->setPosition(20.f, 20.f);
    engine::Sprite* fromData = engine::Sprite::createWithTexture(
        engine::Texture2D::createWithImage(render_test::solidImage(16, 16, kRed)));
    fromData->setPosition(60.f, 20.f);
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 16.f, 16.f);
    layer->setPosition(92.f, 12.f);
    engine::RenderTexture* target = engine::RenderTexture::create(16, 16);
    target->clear(1.f, 0.f, 0.f, 1.f);
    target->setPosition(20.f, 80.f);
    root->addChild(fromFile);
    root->addChild(fromData);
    root->addChild(layer);
    root->addChild(target);
    // These plain pointers serve for the identity checks after the rebuild. Other code may hold
    // the same addresses, so a rebuild has to renew the GL objects behind them without replacing
    // the texture or program objects.
    engine::Texture2D* fileTexture = fromFile->getTexture();
    engine::GLProgram* program = fromFile->getShaderProgram();

    const engine::Image before = drawFrame(root.get());
    // Checking the first frame shows that the scene drew correctly beforehand, so a wrong pixel
    // later is due to the rebuild.
    ASSERT_TRUE(isNear(pixelAt(before, 20, 20), kGreen));
    ASSERT_TRUE(isNear(pixelAt(before, 20, 80), kRed));

    m_context = render_test::recreateContext();
    ASSERT_NE(m_context, nullptr);
    const engine::Image after = drawFrame(root.get());
    EXPECT_TRUE(isNear(pixelAt(after, 20, 20), kGreen)) << "the file texture was decoded again";
    EXPECT_TRUE(isNear(pixelAt(after, 60, 20), kRed)) << "the data texture was uploaded from its copy";
    EXPECT_TRUE(isNear(pixelAt(after, 100, 20), kBlue)) << "the colour program was rebuilt";
    EXPECT_TRUE(isNear(pixelAt(after, 20, 80), kBlack)) << "render-texture contents are cleared";
    EXPECT_EQ(fromFile->getTexture(), fileTexture);
    EXPECT_EQ(fromFile->getShaderProgram(), program);

    // The picture drawn into the target is not brought back by the rebuild, so whoever owns a
    // render texture has to draw it anew. This clear stands for that redraw and shows that the
    // target can still be drawn into.
    target->clear(0.f, 1.f, 0.f, 1.f);
    EXPECT_TRUE(isNear(pixelAt(drawFrame(root.get()), 20, 80), kGreen)) << "the render texture works again";
}

TEST_F(RenderSetupTest, GLStateThatAForegroundObserverChangesDoesNotReachTheNextFrame) {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    engine::Sprite* sprite = engine::Sprite::create("green.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(20.f, 20.f);
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 32.f, 32.f);
    layer->setPosition(80.f, 80.f);
    root->addChild(sprite);
    root->addChild(layer);
    ASSERT_TRUE(isNear(pixelAt(drawFrame(root.get()), 20, 20), kGreen));

    // The host's order after a new surface: rebuild, then the foreground
    // notice, whose observer leaves GL state of its own behind.
    m_context = render_test::recreateContext();
    ASSERT_NE(m_context, nullptr);
    // Only the address of this integer matters: it identifies the observer when adding and
    // removing it.
    int observer = 0;
    engine::NotificationCenter::getInstance().addObserver(
        &observer, "event_come_to_foreground", [](engine::Ref*) {
            // These are direct GL calls that the engine is not told about. Several would blank the
            // frame on their own: the 1x1 scissor box, a stencil test that never passes, a blend
            // function that keeps only the destination, and culling of both faces. The next frame
            // must therefore set this state itself instead of relying on what it last set.
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 1, 1);
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_NEVER, 1, 0xFF);
            glBlendFunc(GL_ZERO, GL_ONE);
            glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
            glUseProgram(0);
            glActiveTexture(GL_TEXTURE3);
            glBindTexture(GL_TEXTURE_2D, 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, 0);
            glDisableVertexAttribArray(engine::kVertexAttribColor);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT_AND_BACK);
        });
    engine::NotificationCenter::getInstance().postNotification("event_come_to_foreground");
    // The observer is keyed by the address of a local variable, so it has to be gone before the
    // test returns.
    engine::NotificationCenter::getInstance().removeObserver(&observer, "event_come_to_foreground");

    const engine::Image after = drawFrame(root.get());
    EXPECT_TRUE(isNear(pixelAt(after, 20, 20), kGreen)) << "the sprite draws with its texture and blending";
    EXPECT_TRUE(isNear(pixelAt(after, 90, 90), kBlue))
        << "the colour layer draws outside the old scissor box";
    // This point lies between the sprite, which ends at 28, and the layer, which starts at 80. It
    // must show the cleared background.
    EXPECT_TRUE(isNear(pixelAt(after, 60, 60), kBlack));
}

TEST_F(RenderSetupTest, AFileThatVanishedBeforeTheReloadLeavesItsSpriteUndrawnInsteadOfBlack) {
    const std::string path = (m_folder / "vanishing.png").string();
    ASSERT_TRUE(render_test::solidImage(16, 16, kGreen).saveToPNG(path));
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(path);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(64.f, 64.f);
    // A blue background tells the two outcomes apart: a sprite drawn with an empty texture would
    // show black, a skipped sprite leaves blue.
    engine::RenderSetup::setClearColor(engine::Color4F(0.f, 0.f, 1.f, 1.f));
    ASSERT_TRUE(isNear(pixelAt(drawFrame(sprite.get()), 64, 64), kGreen));
    // The file goes away only after it has been drawn once, so the texture was loaded and just its
    // reload can fail.
    std::filesystem::remove(path);
    m_context = render_test::recreateContext();
    ASSERT_NE(m_context, nullptr);
    // The capture starts after the rebuild, so the line naming the file has to be logged while the
    // frame is drawn, when the texture is needed again.
    testing_support::LogCapture logs;
    EXPECT_TRUE(isNear(pixelAt(drawFrame(sprite.get()), 64, 64), kBlue));
    EXPECT_TRUE(logs.contains("vanishing.png"));
}

TEST_F(RenderSetupTest, WithoutAContextNodesUpdateAndNothingIsDrawn) {
    // Marks the context as unavailable while m_context still exists, so the test can make the same
    // context current again further down.
    engine::RenderSetup::onContextLost();
    EXPECT_FALSE(engine::GLStateCache::isContextAvailable());
    engine::Texture2D* texture = engine::Texture2D::createWithImage(render_test::solidImage(8, 4, kRed));
    EXPECT_EQ(texture->getName(), 0u) << "no upload without a context";
    EXPECT_EQ(texture->getContentSize(), engine::Size(8.f, 4.f)) << "the size is known at once";
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    engine::RenderTexture* target = engine::RenderTexture::create(8, 8);
    ASSERT_NE(target, nullptr);
    // Drawing calls have to be harmless without a context: the target takes begin, visit and end,
    // and then returns an empty image.
    target->begin();
    sprite->visit();
    target->end();
    EXPECT_TRUE(target->newImage().isEmpty());
    engine::RenderSetup::beginFrame(engine::Size(64.f, 64.f));
    sprite->visit();
    engine::RenderSetup::endFrame();
    EXPECT_EQ(drawCallsOfLastFrame(), 0u);

    // Making the context current ends the unavailable state. The texture, which had name 0 until
    // now, is uploaded when the sprite is next drawn.
    ASSERT_TRUE(m_context->makeCurrent());
    const engine::Image frame = drawFrame(sprite);
    // The 8x4 sprite is centred on the origin, so only its upper right quarter is in the window,
    // and pixel (0, 0) lies in it.
    EXPECT_TRUE(isNear(pixelAt(frame, 0, 0), kRed)) << "uploaded once the context is there";
}

TEST_F(RenderSetupTest, AScreenshotOfTheFrameDecodesToWhatWasDrawn) {
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 32.f, 16.f);
    drawFrame(layer);
    const std::string path = (m_folder / "screenshot.png").string();
    ASSERT_TRUE(m_context->saveScreenshot(path));
    engine::Image shot;
    ASSERT_TRUE(shot.initWithFile(path));
    EXPECT_EQ(shot.getWidth(), render_test::kWindowWidth);
    EXPECT_EQ(shot.getHeight(), render_test::kWindowHeight);
    // The layer covers 32x16 pixels from the bottom left, so row 14 is inside and row 18 is above
    // it. A file with its rows upside down would swap the outcome.
    EXPECT_TRUE(isNear(pixelAt(shot, 30, 14), kRed))
        << "the bottom-left corner of the window is the file's bottom left";
    EXPECT_TRUE(isNear(pixelAt(shot, 30, 18), kBlack));

    testing_support::LogCapture logs;
    // A path that cannot be written gives false and a log line with the path.
    EXPECT_FALSE(m_context->saveScreenshot("/no/such/folder/shot.png"));
    EXPECT_TRUE(logs.contains("/no/such/folder/shot.png"));
}

TEST_F(RenderSetupTest, TheViewScissorInPointsLimitsDrawingToItsBoxInPixels) {
    struct Row {
        const char* name;
        engine::Size designSize; // the frame is 128x128 pixels
        Rgba insideBox;          // at (12, 12) pixels
        Rgba outsideBox;         // at (40, 40) pixels
    };
    // The box (4, 4, 12, 12) in points: pixels 4..16 at one pixel per point,
    // 8..32 at two.
    const std::vector<Row> rows = {
        {"one pixel per point", {128.f, 128.f}, kRed, kBlack},
        {"two pixels per point", {64.f, 64.f}, kRed, kBlack},
    };
    engine::GLView& view = engine::GLView::getInstance();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view.setDesignResolutionSize(row.designSize.width, row.designSize.height,
                                     engine::ResolutionPolicy::ExactFit);
        // The fill is far larger than the frame, so any edge seen in the picture comes from the
        // scissor box.
        engine::LayerColor* fill = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 512.f, 512.f);
        engine::RenderSetup::beginFrame(row.designSize);
        view.setScissorInPoints(4.f, 4.f, 12.f, 12.f);
        fill->visit();
        // The scissor is switched off before the frame ends, yet the fill must still be clipped.
        // Quads queued under a scissor box therefore have to be drawn before the box changes.
        view.disableScissor();
        engine::RenderSetup::endFrame();
        const engine::Image frame = m_context->readPixels();
        // Pixel (12, 12) is inside the box at both scales, while (40, 40) is beyond both and (2,
        // 2) is before both.
        EXPECT_TRUE(isNear(pixelAt(frame, 12, 12), row.insideBox));
        EXPECT_TRUE(isNear(pixelAt(frame, 40, 40), row.outsideBox));
        EXPECT_TRUE(isNear(pixelAt(frame, 2, 2), kBlack));
    }
    // The view is shared, so the design size goes back to one point per pixel for this last frame
    // and for later tests.
    view.setDesignResolutionSize(128.f, 128.f, engine::ResolutionPolicy::ExactFit);
    const engine::Image unclipped =
        drawFrame(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 512.f, 512.f));
    EXPECT_TRUE(isNear(pixelAt(unclipped, 100, 100), kRed)) << "switched off, the scissor clips nothing";
}

} // namespace

namespace {

// The smallest box of pixels that holds every pixel near `colour`, as
// (left, bottom, width, height) with y from the bottom; all -1 when none does.
std::array<int, 4> boxOf(const engine::Image& frame, const Rgba& colour) {
    // The minimums start above any pixel position and the maximums at -1, so the first match
    // replaces all four. If right is still -1 after the loops, no pixel matched.
    int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;
    for (int y = 0; y < frame.getHeight(); ++y) {
        for (int x = 0; x < frame.getWidth(); ++x) {
            if (isNear(pixelAt(frame, x, y), colour)) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
    }
    if (right < 0) {
        return {-1, -1, -1, -1};
    }
    // Both ends are pixels that matched, hence the added one: columns 8 to 31 are 24 wide.
    return {left, bottom, right - left + 1, top - bottom + 1};
}

TEST_F(RenderSetupTest, TheViewScissorUnderUnequalScalesHasTheRightWidthAndHeightInPixels) {
    struct Row {
        const char* name;
        engine::Size designSize;     // the frame is 128x128 pixels, stretched to fit exactly
        std::array<int, 4> expected; // the box (4, 4, 12, 12) in points, in pixels
    };
    // Each axis is scaled by 128 divided by its design size. For 32x64 that is 4 across and 2 up,
    // so x is 4 × 4 = 16, y is 4 × 2 = 8, the width 12 × 4 = 48 and the height 12 × 2 = 24.
    const std::vector<Row> rows = {
        {"twice as wide", {64.f, 128.f}, {8, 4, 24, 12}},
        {"twice as high", {128.f, 64.f}, {4, 8, 12, 24}},
        {"four times as wide, twice as high", {32.f, 64.f}, {16, 8, 48, 24}},
    };
    engine::GLView& view = engine::GLView::getInstance();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view.setDesignResolutionSize(row.designSize.width, row.designSize.height,
                                     engine::ResolutionPolicy::ExactFit);
        engine::RefPtr<engine::LayerColor> fill =
            engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 512.f, 512.f);
        engine::RenderSetup::beginFrame(row.designSize);
        view.setScissorInPoints(4.f, 4.f, 12.f, 12.f);
        fill->visit();
        view.disableScissor();
        engine::RenderSetup::endFrame();
        // Measuring the whole red area, and not single points, shows a width and height that were
        // swapped or scaled by the wrong axis.
        EXPECT_EQ(boxOf(m_context->readPixels(), kRed), row.expected);
    }
    view.setDesignResolutionSize(128.f, 128.f, engine::ResolutionPolicy::ExactFit);
}

} // namespace
