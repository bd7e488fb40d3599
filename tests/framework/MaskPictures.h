#pragma once

// Pictures for the mask tests: a left-to-right alpha ramp whose column c has
// alpha 4 c (0 to 252), and a solid colour, both cached as textures.

#include "engine/render/GLTestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <string>
#include <vector>

namespace mask_test {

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

} // namespace mask_test
