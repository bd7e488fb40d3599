#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

// One glyph of a bitmap font: its rectangle in the page picture (pixels, from
// the top-left), where it sits relative to the pen and how far the pen moves.
struct BitmapGlyph {
    Rect rect;
    float xOffset = 0.f;
    float yOffset = 0.f;
    float xAdvance = 0.f;
};

// A bitmap font read from a text ".fnt" description ("common", "page", "char"
// and "kerning" lines) and its page picture, which is loaded through the
// texture cache from beside the description. Only the first page is used;
// glyphs on other pages, or outside the page picture, are skipped with a log
// line. Fonts are cached by path; the font retains its page texture.
// Engine-thread only.
class BitmapFont : public Ref {
public:
    // The cached font, or the file read now; null (logged) when the
    // description or its picture cannot be loaded.
    [[nodiscard]] static BitmapFont* fontForFile(const std::string& fntPath);
    // Parses a description; `pageTexture` overrides the page file when given.
    [[nodiscard]] static BitmapFont* createWithText(const std::string& text, const std::string& nameForLog,
                                                     const std::string& folder, Texture2D* pageTexture = nullptr);
    static void purgeCachedFonts();

    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    [[nodiscard]] float getLineHeight() const { return m_lineHeight; }
    [[nodiscard]] const BitmapGlyph* glyphFor(char32_t code) const;
    [[nodiscard]] float kerningBetween(char32_t first, char32_t second) const;
    [[nodiscard]] std::size_t getGlyphCount() const { return m_glyphs.size(); }

protected:
    BitmapFont() = default;

private:
    bool parse(const std::string& text, const std::string& nameForLog, const std::string& folder,
               Texture2D* pageTexture);

    RefPtr<Texture2D> m_texture;
    float m_lineHeight = 0.f;
    std::unordered_map<char32_t, BitmapGlyph> m_glyphs;
    std::unordered_map<std::uint64_t, float> m_kernings;
};

} // namespace engine
