/*
 * Checks that a resized copy of a sprite shows the same texture rectangle stretched to the asked
 * size, upright, without changing the source sprite or the frame being drawn. The fixture supplies
 * a picture with a different colour in each quadrant, so a flip, a swap or a wrong crop shows up
 * as a wrong pixel. Tables of cases drive both the bake and the refusals, and a successful bake
 * hands its caller one reference to release.
 */
#include "ClipTestSupport.h"
#include "support/LogCapture.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoResizedSprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace clip_test;

const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};

class GavoResizedSpriteTest : public ClipTest {
protected:
    // 32 x 32: red top left, green top right, blue bottom left, white bottom right.
    static engine::Sprite* quadrants(const engine::Rect& rect) {
        engine::Texture2D* texture =
            engine::TextureCache::getInstance().addImage(render_test::quadrantImage(32), "test://quadrants");
        return engine::Sprite::createWithTexture(texture, rect);
    }
};

struct Probe {
    int x;
    int y;
    Rgba colour;
};

// Probes count up from the bottom left of the drawn frame, while rect counts down from the top
// left of the texture. A rect starting at y = 16 therefore takes the blue and white bottom half,
// yet red is probed at y = 30 of the 40 high picture, above its middle.
struct ResizeCase {
    const char* name;
    engine::Rect rect;
    int width;
    int height;
    std::vector<Probe> probes;
};

TEST_F(GavoResizedSpriteTest, BakesTheTextureRectangleStretchedToExactlyTheSizeAndUpright) {
    // The probe at x = 100 lies past the 96 pixel width and must stay black, so a picture baked
    // too wide fails.
    const std::vector<ResizeCase> cases = {
        {"whole picture widened",
         {0.f, 0.f, 32.f, 32.f},
         96,
         40,
         {{20, 30, kRed}, {76, 30, kGreen}, {20, 10, kBlue}, {76, 10, kWhite}, {100, 20, kBlack}}},
        {"top right quadrant enlarged", {16.f, 0.f, 16.f, 16.f}, 50, 50, {{2, 2, kGreen}, {47, 47, kGreen}}},
        {"bottom half shrunk", {0.f, 16.f, 32.f, 16.f}, 8, 4, {{1, 1, kBlue}, {6, 2, kWhite}}},
    };
    for (const ResizeCase& row : cases) {
        SCOPED_TRACE(row.name);
        engine::Sprite* source = quadrants(row.rect);
        engine::RefPtr<engine::Sprite> resized;
        {
            engine::Sprite* made = GavoResizedSprite::newResizedSprite(source, row.width, row.height);
            ASSERT_NE(made, nullptr);
            // The RefPtr has to take its own reference before the release below, or the sprite
            // could be freed while still needed.
            resized = made;
            made->release(); // the reference newResizedSprite handed over
        }
        EXPECT_EQ(resized->getParent(), nullptr);
        EXPECT_FLOAT_EQ(resized->getContentSize().width, static_cast<float>(row.width));
        EXPECT_FLOAT_EQ(resized->getContentSize().height, static_cast<float>(row.height));
        EXPECT_FLOAT_EQ(resized->getScaleY(), 1.f);
        EXPECT_EQ(source->getTextureRect().size.width, row.rect.size.width) << "the source is left as it was";

        resized->setAnchorPoint(engine::Vec2(0.f, 0.f));
        const engine::Image frame = drawFrame(resized.get());
        for (const Probe& probe : row.probes) {
            EXPECT_TRUE(isNear(pixelAt(frame, probe.x, probe.y), probe.colour)) << probe.x << ", " << probe.y;
        }
    }
}

TEST_F(GavoResizedSpriteTest, DrawsNothingIntoTheFrameBeingDrawn) {
    // The bake runs while a window frame is open. The pixels are read back after endFrame, and a
    // bake that drew into the window would leave a quadrant colour there instead of black.
    engine::RenderSetup::beginFrame(engine::Size(render_test::kWindowWidth, render_test::kWindowHeight));
    engine::Sprite* made = GavoResizedSprite::newResizedSprite(quadrants({0.f, 0.f, 32.f, 32.f}), 64, 64);
    engine::RenderSetup::endFrame();
    ASSERT_NE(made, nullptr);
    made->release();
    const engine::Image frame = m_context->readPixels();
    EXPECT_TRUE(isNear(pixelAt(frame, 10, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(isNear(pixelAt(frame, 64, 64), {0, 0, 0, 255}));
}

struct BadInputCase {
    const char* name;
    bool hasSprite;
    bool hasPicture;
    int width;
    int height;
    const char* logged;
};

TEST_F(GavoResizedSpriteTest, GivesNullAndALogLineWhenThereIsNothingToBakeOrNoTarget) {
    const std::vector<BadInputCase> cases = {
        {"no sprite", false, true, 10, 10, "no sprite"},
        {"a sprite without picture", true, false, 10, 10, "shows no picture"},
        {"zero width", true, true, 0, 10, "cannot make a 0 x 10 picture"},
        {"negative height", true, true, 10, -4, "cannot make a 10 x -4 picture"},
    };
    for (const BadInputCase& row : cases) {
        SCOPED_TRACE(row.name);
        testing_support::LogCapture log;
        engine::Sprite* source = nullptr;
        if (row.hasSprite) {
            // An empty sprite and a null one are separate cases, told apart by their log text.
            source = row.hasPicture ? quadrants({0.f, 0.f, 32.f, 32.f}) : engine::Sprite::create();
        }
        EXPECT_EQ(GavoResizedSprite::newResizedSprite(source, row.width, row.height), nullptr);
        EXPECT_TRUE(log.contains(row.logged, "GavoResizedSprite"));
    }
}

} // namespace
