#pragma once

namespace engine {
class Sprite;
}

// Bakes a resized copy of a sprite's picture.
class GavoResizedSprite {
public:
    GavoResizedSprite() = delete;

    // A new sprite of exactly width × height pixels showing `sprite`'s current
    // texture rectangle stretched to that size, upright. The caller owns the
    // returned reference (it is not autoreleased) and releases it. Null with a
    // log line for a null sprite, a sprite without a picture, or when the
    // picture cannot be made (a size that is not positive, no render target).
    // `sprite` is not changed and no reference to it is kept. Engine-thread only.
    [[nodiscard]] static engine::Sprite* newResizedSprite(engine::Sprite* sprite, int width, int height);
};
