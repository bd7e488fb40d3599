#pragma once

#include <cstdint>

// Draws RGBA pictures as screen rectangles over (or under) what the core drew
// this frame: the toast overlay and the video picture. Every piece of GL state
// it changes is saved first and restored after, because the core keeps its own
// cache of that state. GL objects are made on first use in the current context.
// Engine thread only.
class QuadPainter {
public:
    // Over: normal alpha blending on top. Under: drawn only where the frame
    // is not yet opaque, as if behind it.
    enum class Placement { Over, Under };

    QuadPainter() = default;
    ~QuadPainter();
    QuadPainter(const QuadPainter&) = delete;
    QuadPainter& operator=(const QuadPainter&) = delete;

    // Replaces the picture (RGBA bytes, top row first, straight alpha).
    void upload(const std::uint8_t* rgba, int width, int height);
    // The rectangle in view pixels, origin top-left, on a view of the given size.
    void draw(float x, float y, float width, float height, int viewWidth, int viewHeight,
              Placement placement);
    [[nodiscard]] bool hasPicture() const { return m_textureWidth > 0; }

private:
    bool ensureProgram();

    unsigned int m_program = 0;
    unsigned int m_texture = 0;
    int m_positionLocation = -1;
    int m_texCoordLocation = -1;
    int m_samplerLocation = -1;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
};
