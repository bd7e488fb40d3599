#pragma once

#include "engine/base/Size.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

// A rendered block of text: one coverage byte per pixel, rows from the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;

    [[nodiscard]] bool isEmpty() const { return width == 0 || height == 0; }
    [[nodiscard]] std::uint8_t at(int x, int y) const { return coverage[static_cast<std::size_t>(y * width + x)]; }
};

// What to render: the font file, its size in points (one point is one pixel),
// the box (zero width or height: fit the text) and the alignments in the box.
struct TextStyle {
    std::string fontPath;
    float fontSize = 12.f;
    Size dimensions;
    TextAlignment alignment = TextAlignment::Left;
    VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top;
};

// Lays out and rasterises UTF-8 text with FreeType into a coverage bitmap:
// line feeds break lines, and a box width wraps words. Faces are loaded once
// per file and kept until `purgeFaces`. A font file that cannot be loaded is
// logged and DejaVu Sans is used instead. Engine-thread only.
class TextRenderer {
public:
    [[nodiscard]] static TextRenderer& getInstance();

    // The font file for a label's font name: `resolvedResourcePath` when the
    // name was a font file found among the resources, a DejaVu face when the
    // name is one ("DejaVuSans-Bold", "DejaVu Serif"), DejaVu Sans otherwise
    // (system font names such as "Helvetica" or "Marker Felt").
    [[nodiscard]] static std::string fontFileFor(const std::string& fontName, const std::string& resolvedResourcePath);
    [[nodiscard]] static std::string defaultFontFile();
    // UTF-8 to code points; malformed sequences become U+FFFD.
    [[nodiscard]] static std::u32string decodeUtf8(const std::string& text);

    [[nodiscard]] TextBitmap render(const std::string& utf8Text, const TextStyle& style);

    void purgeFaces();

    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The largest bitmap side; larger boxes are clipped to it.
    static constexpr int kMaximumSide = 4096;

private:
    TextRenderer();
    ~TextRenderer();

    struct Line {
        std::vector<char32_t> glyphs;
        long width = 0; // 26.6 fixed point
    };

    void* faceFor(const std::string& path);
    std::vector<Line> layOut(void* face, const std::u32string& text, float wrapWidth);
    long advanceOf(void* face, char32_t previous, char32_t current);
    void drawLine(void* face, const Line& line, int penX, int baseline, TextBitmap& bitmap);

    void* m_library = nullptr;
    std::map<std::string, void*> m_faces;
};

} // namespace engine
