#pragma once

// Shared pieces of the clip and mask drawing tests: the colours they read
// back, a fill larger than any clip, pictures (a left-to-right alpha ramp whose
// column c has alpha 4 c, 0 to 252, and solid colours) cached as textures, and
// a fixture that gives back every stencil level and cached texture.

#include "engine/nodes/LayerColor.h"
#include "engine/render/GLTestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "framework/GavoStencil.h"

#include <string>
#include <vector>

namespace clip_test {

using render_test::isNear;
using render_test::pixelAt;
using render_test::Rgba;

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};

constexpr int kRampSize = 64;
constexpr int kRampAlphaStep = 4;

// White, premultiplied as engine textures are.
inline engine::Texture2D* rampTexture() {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(kRampSize * kRampSize * 4));
    for (int y = 0; y < kRampSize; ++y) {
        for (int x = 0; x < kRampSize; ++x) {
            unsigned char* p = rgba.data() + (y * kRampSize + x) * 4;
            const auto alpha = static_cast<unsigned char>(kRampAlphaStep * x);
            p[0] = p[1] = p[2] = p[3] = alpha;
        }
    }
    engine::Image image;
    image.initWithRawData(rgba.data(), kRampSize, kRampSize, true);
    return engine::TextureCache::getInstance().addImage(image, "test://alpha-ramp");
}

inline engine::Texture2D* solidTexture(const render_test::Rgba& colour, const std::string& key) {
    engine::Image image = render_test::solidImage(kRampSize, kRampSize, colour);
    return engine::TextureCache::getInstance().addImage(image, key);
}

// A fill far larger than any clip, so whatever shows of it is the clip's shape.
inline engine::LayerColor* bigFill(const engine::Color4B& color) {
    engine::LayerColor* fill = engine::LayerColor::create(color, 512.f, 512.f);
    fill->setPosition(-256.f, -256.f);
    return fill;
}

class ClipTest : public render_test::GLTest {
protected:
    void TearDown() override {
        GavoStencil::resetCurrentLevel();
        engine::TextureCache::getInstance().removeAllTextures();
        render_test::GLTest::TearDown();
    }
};

} // namespace clip_test
