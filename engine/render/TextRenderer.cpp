/*
 * Turns UTF-8 text into an 8-bit coverage bitmap with FreeType. `render` picks a face, sets its
 * pixel size, decodes the text, lets `layOut` split it into lines and then passes each line to
 * `drawLine`. Faces are cached by path in `m_faces` and shared between calls, so the size set by
 * one call stays on the face until the next call sets its own; measuring and drawing rely on it
 * being set first. Widths and pen positions are in 26.6 fixed point (64 units to a pixel) and
 * become whole pixels only when the box and the glyph positions are worked out.
 */
#include "engine/render/TextRenderer.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#ifndef DINO_DEJAVU_FONT_DIR
#define DINO_DEJAVU_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine {

namespace {

constexpr const char* kTag = "TextRenderer";
constexpr const char* kDefaultFace = "DejaVuSans.ttf";
constexpr float kMaximumFontSize = 512.f;
constexpr char32_t kReplacementCharacter = 0xFFFD;

// The header holds the library and the faces as `void*`, so it needs no FreeType include; this
// cast brings the type back.
FT_Face asFace(void* face) {
    return static_cast<FT_Face>(face);
}

// The lead byte gives the sequence length and the top bits of the code, and each continuation byte
// adds six more. For the bytes C3 A9 the lead gives 0x03, then (0x03 << 6) | 0x29 is 0xE9, which
// is "é".
std::u32string decodeUtf8Text(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            // A stray continuation byte or a lead of 0xF8 and above. Skipping just one byte lets
            // decoding pick up again at the next valid lead.
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        // This check keeps the loop below from reading past the end of the text. One replacement
        // stands for the cut-off tail, and decoding ends there.
        if (i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(kReplacementCharacter);
            break;
        }
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // A code written with more bytes than it needs is refused: C0 80 would decode to 0, which
        // is below 0x80.
        const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                              (length == 4 && code < 0x10000);
        // Surrogates and codes above 0x10FFFF are refused too. Since only the lead byte is
        // skipped, one bad sequence can give several replacements: ED A0 80 decodes to 0xD800,
        // then A0 and 80 are each met as stray bytes, three in all.
        if (!valid || overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// The case of the extension does not matter, so "Title.TTF" passes. The lambda takes an unsigned
// char because `std::tolower` is undefined for negative values.
bool endsWithFontExtension(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    std::string extension = name.substr(name.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ttf" || extension == ".otf";
}

bool fileExists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

// "DejaVu Sans Mono" and "DejaVuSansMono" both name DejaVuSansMono.ttf.
std::string dejaVuFileFor(const std::string& fontName) {
    std::string compact;
    for (const char c : fontName) {
        if (c != ' ') {
            compact.push_back(c);
        }
    }
    // `rfind` with position 0 can match only at the start, which makes this a prefix test.
    if (compact.rfind("DejaVu", 0) != 0) {
        return {};
    }
    if (endsWithFontExtension(compact)) {
        // The extension is taken off because ".ttf" is added again below, so "DejaVuSans.otf" also
        // looks for DejaVuSans.ttf.
        compact.resize(compact.size() - 4);
    }
    // A slash or ".." would let the name reach outside the font directory.
    if (compact.find('/') != std::string::npos || compact.find("..") != std::string::npos) {
        return {};
    }
    const std::string path = std::string(DINO_DEJAVU_FONT_DIR) + "/" + compact + ".ttf";
    return fileExists(path) ? path : std::string();
}

} // namespace

std::u32string TextRenderer::decodeUtf8(const std::string& text) {
    return decodeUtf8Text(text);
}

TextRenderer& TextRenderer::getInstance() {
    static TextRenderer gs_renderer;
    return gs_renderer;
}

// If FreeType does not start, `m_library` stays null; `faceFor` then returns null for any path and
// `render` returns an empty bitmap.
TextRenderer::TextRenderer() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        log(LogPriority::Error, kTag, "cannot start FreeType; text will be empty");
        return;
    }
    m_library = library;
}

// The faces go first because FT_Done_FreeType also destroys the faces of its library, and
// releasing them afterwards would touch freed memory.
TextRenderer::~TextRenderer() {
    purgeFaces();
    if (m_library != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
    }
}

std::string TextRenderer::defaultFontFile() {
    return std::string(DINO_DEJAVU_FONT_DIR) + "/" + kDefaultFace;
}

// The resolved path counts only when the name itself has a font extension; a name such as "Marker
// Felt" goes on to the fallbacks even if a path is given. The warning is likewise kept for names
// with an extension, so system font names fall back silently.
std::string TextRenderer::fontFileFor(const std::string& fontName, const std::string& resolvedResourcePath) {
    if (endsWithFontExtension(fontName) && !resolvedResourcePath.empty()) {
        return resolvedResourcePath;
    }
    const std::string dejaVu = dejaVuFileFor(fontName);
    if (!dejaVu.empty()) {
        return dejaVu;
    }
    if (endsWithFontExtension(fontName)) {
        log(LogPriority::Warn, kTag, "font file \"%s\" not found; using DejaVu Sans", fontName.c_str());
    }
    return defaultFontFile();
}

// Null entries are remembered failures and have nothing to release. Clearing them as well means
// that a file that failed before is tried again.
void TextRenderer::purgeFaces() {
    for (auto& entry : m_faces) {
        if (entry.second != nullptr) {
            FT_Done_Face(asFace(entry.second));
        }
    }
    m_faces.clear();
}

// The returned face belongs to `m_faces` and is valid until `purgeFaces`; callers must not release
// it.
void* TextRenderer::faceFor(const std::string& path) {
    if (m_library == nullptr) {
        return nullptr;
    }
    const auto found = m_faces.find(path);
    if (found != m_faces.end()) {
        return found->second;
    }
    FT_Face face = nullptr;
    // FT_IS_SCALABLE is reached only when the face has loaded. A bitmap-only font is turned down
    // here with a live face, hence the release below.
    if (FT_New_Face(static_cast<FT_Library>(m_library), path.c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
        if (face != nullptr) {
            FT_Done_Face(face);
            face = nullptr;
        }
        log(LogPriority::Error, kTag, "cannot load font \"%s\"", path.c_str());
    }
    // A failed file is remembered as null so it is not retried on every text change.
    m_faces[path] = face;
    return face;
}

// Returns the kerning against `previous` plus the glyph's advance, in 26.6 units at the face's
// current size. A `previous` of 0 marks the start of a line and skips the kerning. `drawLine`
// moves its pen by the same two amounts, so a change here must be made there too or alignment and
// wrapping drift from what is drawn.
long TextRenderer::advanceOf(void* facePointer, char32_t previous, char32_t current) {
    FT_Face face = asFace(facePointer);
    const FT_UInt index = FT_Get_Char_Index(face, current);
    long advance = 0;
    if (previous != 0 && FT_HAS_KERNING(face)) {
        FT_Vector kerning{};
        if (FT_Get_Kerning(face, FT_Get_Char_Index(face, previous), index, FT_KERNING_DEFAULT, &kerning) == 0) {
            advance += kerning.x;
        }
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
        advance += face->glyph->advance.x;
    }
    return advance;
}

// Fills lines greedily and breaks at the last space when the next glyph would pass the limit. The
// limit is converted to 26.6, so 100 pixels become 6400, and 0 turns wrapping off. The result has
// at least one line, even for empty text.
std::vector<TextRenderer::Line> TextRenderer::layOut(void* face, const std::u32string& text, float wrapWidth) {
    const long wrapLimit = wrapWidth > 0.f ? static_cast<long>(wrapWidth * 64.f) : 0;
    std::vector<Line> lines(1);
    // The glyph index in the current line just after the last space, where a wrap may break.
    std::size_t breakAfter = 0;
    for (const char32_t code : text) {
        if (code == U'\n') {
            lines.emplace_back();
            breakAfter = 0;
            continue;
        }
        Line& line = lines.back();
        const char32_t previous = line.glyphs.empty() ? 0 : line.glyphs.back();
        const long advance = advanceOf(face, previous, code);
        // The first glyph of a line is accepted whatever its width, so a box narrower than one
        // glyph still makes progress. A space never starts a wrap; it may run past the limit.
        const bool overflows = wrapLimit > 0 && !line.glyphs.empty() && code != U' ' &&
                               line.width + advance > wrapLimit;
        if (overflows) {
            Line next;
            // With "ab cd" overflowing at "d", `breakAfter` is 3: `next` takes "c", the old line
            // shrinks from "ab " to "ab", and "d" is then added to give "cd". Without a space in
            // the line `breakAfter` is 0, `next` stays empty and the word is split before the
            // current glyph.
            if (breakAfter > 0) {
                // Move the word that overflows to a new line; the spaces before it are dropped.
                next.glyphs.assign(line.glyphs.begin() + static_cast<std::ptrdiff_t>(breakAfter), line.glyphs.end());
                line.glyphs.resize(breakAfter);
                while (!line.glyphs.empty() && line.glyphs.back() == U' ') {
                    line.glyphs.pop_back();
                }
            }
            // Both widths are measured anew, because the dropped spaces no longer count and the
            // first glyph moved to the new line has lost its kerning.
            line.width = 0;
            for (std::size_t i = 0; i < line.glyphs.size(); ++i) {
                line.width += advanceOf(face, i == 0 ? 0 : line.glyphs[i - 1], line.glyphs[i]);
            }
            for (std::size_t i = 0; i < next.glyphs.size(); ++i) {
                next.width += advanceOf(face, i == 0 ? 0 : next.glyphs[i - 1], next.glyphs[i]);
            }
            // `push_back` may move the vector's storage, so `line` must not be used after this;
            // `fresh` refers to the new last line.
            lines.push_back(std::move(next));
            breakAfter = 0;
            Line& fresh = lines.back();
            // `advance` was kerned against the old line's last glyph, so the glyph is measured
            // again against its neighbour here, if there is one.
            const char32_t before = fresh.glyphs.empty() ? 0 : fresh.glyphs.back();
            fresh.width += advanceOf(face, before, code);
            fresh.glyphs.push_back(code);
            continue;
        }
        line.width += advance;
        line.glyphs.push_back(code);
        if (code == U' ') {
            breakAfter = line.glyphs.size();
        }
    }
    return lines;
}

// Draws one line with its origin at `penX` on the row `baseline`, clipping whatever falls outside
// the bitmap. Negative positions are therefore fine, as when the text is larger than its box.
void TextRenderer::drawLine(void* facePointer, const Line& line, int penX, int baseline, TextBitmap& bitmap) {
    FT_Face face = asFace(facePointer);
    long pen = static_cast<long>(penX) * 64;
    char32_t previous = 0;
    for (const char32_t code : line.glyphs) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kerning{};
            if (FT_Get_Kerning(face, FT_Get_Char_Index(face, previous), index, FT_KERNING_DEFAULT, &kerning) == 0) {
                pen += kerning.x;
            }
        }
        previous = code;
        // A glyph that cannot be loaded is skipped without moving the pen, just as `advanceOf`
        // adds no advance for it.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& glyph = slot->bitmap;
        // The shift rounds the pen down to a whole pixel, also for negative values, while `pen`
        // itself keeps its fraction so that rounding does not add up along the line.
        const int left = static_cast<int>(pen >> 6) + slot->bitmap_left;
        // `bitmap_top` counts upwards from the baseline while rows count downwards: with the
        // baseline at 20 and a top of 14, the glyph starts at row 6.
        const int top = baseline - slot->bitmap_top;
        for (unsigned int row = 0; row < glyph.rows; ++row) {
            const int y = top + static_cast<int>(row);
            if (y < 0 || y >= bitmap.height) {
                continue;
            }
            // `pitch` is the distance in bytes between rows and can differ from the width.
            const unsigned char* source = glyph.buffer + static_cast<std::ptrdiff_t>(row) * glyph.pitch;
            for (unsigned int column = 0; column < glyph.width; ++column) {
                const int x = left + static_cast<int>(column);
                if (x < 0 || x >= bitmap.width) {
                    continue;
                }
                std::uint8_t& target = bitmap.coverage[static_cast<std::size_t>(y * bitmap.width + x)];
                // Taking the larger value keeps the box of one glyph from erasing the edge of a
                // neighbour it overlaps.
                target = std::max(target, static_cast<std::uint8_t>(source[column]));
            }
        }
        pen += slot->advance.x;
    }
}

TextBitmap TextRenderer::render(const std::string& utf8Text, const TextStyle& style) {
    void* face = faceFor(style.fontPath.empty() ? defaultFontFile() : style.fontPath);
    // If the default font was the one that failed, this second lookup just finds its remembered
    // null.
    if (face == nullptr) {
        face = faceFor(defaultFontFile());
    }
    if (face == nullptr) {
        return {};
    }
    float fontSize = style.fontSize;
    // Written as a negated comparison so that NaN is caught along with zero and negative sizes.
    if (!(fontSize > 0.f)) {
        log(LogPriority::Warn, kTag, "font size %g is not positive; using 12", static_cast<double>(fontSize));
        fontSize = 12.f;
    }
    fontSize = std::min(fontSize, kMaximumFontSize);
    // FreeType gets whole pixels: 12.6 becomes 13, and 0.3 rounds to 0, which is raised to 1
    // below.
    const auto pixelSize = static_cast<FT_UInt>(std::lround(fontSize));
    if (FT_Set_Pixel_Sizes(asFace(face), 0, std::max<FT_UInt>(pixelSize, 1)) != 0) {
        log(LogPriority::Error, kTag, "cannot set the font size %u", pixelSize);
        return {};
    }
    const std::u32string text = decodeUtf8Text(utf8Text);
    // An infinite or NaN width means no wrapping here and a fitted width in `boxSide`.
    const float wrapWidth = std::isfinite(style.dimensions.width) ? style.dimensions.width : 0.f;
    const std::vector<Line> lines = layOut(face, text, wrapWidth);

    const FT_Size_Metrics& metrics = asFace(face)->size->metrics;
    // Adding 63 before the shift rounds 26.6 values up, so no partial pixel is lost: 909 (about
    // 14.2 pixels) gives 972 >> 6 = 15.
    const int lineHeight = static_cast<int>((metrics.height + 63) >> 6);
    const int ascender = static_cast<int>((metrics.ascender + 63) >> 6);
    long widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    const int textWidth = static_cast<int>((widest + 63) >> 6);
    // `layOut` returns one line even for empty text, so the height is forced to 0 here; unless the
    // style asks for a height, the bitmap is then empty.
    const int textHeight = text.empty() ? 0 : lineHeight * static_cast<int>(lines.size());

    // A requested side is rounded up, so 100.2 gives 101; zero, negative, infinite and NaN
    // requests take the fitted size.
    auto boxSide = [](float requested, int fitted) {
        const bool usesRequest = std::isfinite(requested) && requested > 0.f;
        const int side = usesRequest ? static_cast<int>(std::ceil(requested)) : fitted;
        return std::clamp(side, 0, kMaximumSide);
    };
    TextBitmap bitmap;
    bitmap.width = boxSide(style.dimensions.width, textWidth);
    bitmap.height = boxSide(style.dimensions.height, textHeight);
    // One zero side is enough to be empty; both are reset so that the size agrees with the empty
    // `coverage`.
    if (bitmap.isEmpty()) {
        bitmap.width = 0;
        bitmap.height = 0;
        return bitmap;
    }
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height), 0);

    int top = 0;
    switch (style.verticalAlignment) {
    case VerticalTextAlignment::Top:
        top = 0;
        break;
    case VerticalTextAlignment::Center:
        // Text taller than the box gives a negative top: a box of 20 with 50 rows of text starts
        // at -15, and both ends are clipped evenly.
        top = (bitmap.height - textHeight) / 2;
        break;
    case VerticalTextAlignment::Bottom:
        top = bitmap.height - textHeight;
        break;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each line is aligned by its own width, not by the widest line.
        const int lineWidth = static_cast<int>((lines[i].width + 63) >> 6);
        int penX = 0;
        switch (style.alignment) {
        case TextAlignment::Left:
            penX = 0;
            break;
        case TextAlignment::Center:
            penX = (bitmap.width - lineWidth) / 2;
            break;
        case TextAlignment::Right:
            penX = bitmap.width - lineWidth;
            break;
        }
        // With a top of 0, a line height of 15 and an ascender of 12, the baselines fall on rows
        // 12, 27 and 42.
        const int baseline = top + static_cast<int>(i) * lineHeight + ascender;
        drawLine(face, lines[i], penX, baseline, bitmap);
    }
    return bitmap;
}

} // namespace engine
