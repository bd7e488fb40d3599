/*
 * Lays out a string as quads cut from a bitmap font's texture and draws them through the renderer.
 * Changes of text, font, width or alignment rebuild the stored quads and the content size in
 * layOut(); draw() only transforms and tints those quads. Font metrics are in texture pixels, so
 * positions are divided by the texture's content scale, while texture coordinates are divided by
 * its pixel size. Finished quads have y pointing up, with the bottom of the text box at 0.
 */
#include "engine/nodes/LabelBMFont.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/ShaderCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

LabelBMFont* LabelBMFont::create() {
    auto* label = new LabelBMFont();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment) {
    auto* label = new LabelBMFont();
    if (!label->initWithText(text, fntFile, width, alignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelBMFont::init() {
    return initWithText("", "", 0.f, TextAlignment::Left);
}

bool LabelBMFont::initWithText(const std::string& text, const std::string& fntFile, float width,
                               TextAlignment alignment) {
    if (!NodeRGBA::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_text = text;
    // Unusable widths become 0, so the widest line alone sets the box. A NaN let through would
    // survive the std::max calls in layOut() and spoil the content size.
    m_width = std::isfinite(width) && width > 0.f ? width : 0.f;
    m_alignment = alignment;
    if (!fntFile.empty()) {
        setFntFile(fntFile);
    }
    layOut();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    layOut();
}

bool LabelBMFont::setFntFile(const std::string& fntFile) {
    // The name is kept even when loading fails, so getFntFile() returns what was asked for while
    // the null font empties the label.
    m_fntFile = fntFile;
    BitmapFont* font = BitmapFont::fontForFile(fntFile);
    setFont(font);
    return font != nullptr;
}

void LabelBMFont::setFont(BitmapFont* font) {
    m_font = font;
    if (font != nullptr && font->getTexture() != nullptr) {
        // Follows the new texture's alpha and replaces the current blend function, so a custom one
        // must be set after the font.
        m_blendFunc = font->getTexture()->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                                  : BlendFunc::alphaNonPremultiplied();
    }
    layOut();
}

void LabelBMFont::setWidth(float width) {
    m_width = std::isfinite(width) && width > 0.f ? width : 0.f;
    layOut();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    layOut();
}

// Two passes are needed because the box width and line count are known only once the whole text
// has been read. Until the second pass, the first line's top is at y 0 and later lines lie below
// it.
void LabelBMFont::layOut() {
    m_quads.clear();
    if (!m_font || m_font->getTexture() == nullptr) {
        setContentSize(Size());
        return;
    }
    Texture2D* texture = m_font->getTexture();
    // With a content scale of 2, a glyph 40 pixels wide becomes 20 units wide; a scale of zero or
    // less counts as 1.
    const float scale = texture->getContentScale() > 0.f ? texture->getContentScale() : 1.f;
    const auto wide = static_cast<float>(std::max(texture->getPixelsWide(), 1));
    const auto high = static_cast<float>(std::max(texture->getPixelsHigh(), 1));
    const float lineHeight = m_font->getLineHeight() / scale;
    const std::u32string text = TextRenderer::decodeUtf8(m_text);

    // First pass: each line's quads at pen positions from 0, and its width.
    struct Line {
        std::size_t firstQuad = 0;
        float width = 0.f;
    };
    // Starting with one line keeps lines.back() valid even for empty text.
    std::vector<Line> lines(1);
    float pen = 0.f;
    char32_t previous = 0;
    for (const char32_t code : text) {
        if (code == U'\n') {
            lines.back().width = pen;
            // The new line starts at the current quad count, which also marks where the line
            // before it ends.
            lines.push_back({m_quads.size(), 0.f});
            pen = 0.f;
            previous = 0;
            continue;
        }
        const BitmapGlyph* glyph = m_font->glyphFor(code);
        // Skipped before `previous` changes, so the glyphs on either side of a missing character
        // are kerned as neighbours.
        if (glyph == nullptr) {
            continue;
        }
        pen += m_font->kerningBetween(previous, code) / scale;
        previous = code;
        if (glyph->rect.size.width <= 0.f || glyph->rect.size.height <= 0.f) {
            // Spaces only move the pen.
            pen += glyph->xAdvance / scale;
            continue;
        }
        // With a line height of 20, the third line's top is at -40.
        const float lineTop = -lineHeight * static_cast<float>(lines.size() - 1);
        const float left = pen + glyph->xOffset / scale;
        const float top = lineTop - glyph->yOffset / scale;
        Quad quad;
        quad.bl.x = quad.tl.x = left;
        quad.br.x = quad.tr.x = left + glyph->rect.size.width / scale;
        quad.tl.y = quad.tr.y = top;
        quad.bl.y = quad.br.y = top - glyph->rect.size.height / scale;
        const float u0 = glyph->rect.origin.x / wide;
        const float u1 = glyph->rect.getMaxX() / wide;
        // Texture rows run downwards, so the smaller v goes to the top corners: a glyph in rows 32
        // to 64 of a texture 128 high gets v 0.25 at the top and 0.5 at the bottom.
        const float v0 = glyph->rect.origin.y / high;
        const float v1 = glyph->rect.getMaxY() / high;
        quad.tl.u = quad.bl.u = u0;
        quad.tr.u = quad.br.u = u1;
        quad.tl.v = quad.tr.v = v0;
        quad.bl.v = quad.br.v = v1;
        m_quads.push_back(quad);
        pen += glyph->xAdvance / scale;
    }
    lines.back().width = pen;

    // The given width is a minimum and does not wrap: with a width of 100, a line of 140 widens
    // the box to 140.
    float boxWidth = m_width;
    for (const Line& line : lines) {
        boxWidth = std::max(boxWidth, line.width);
    }
    const float boxHeight = lineHeight * static_cast<float>(lines.size());
    // Second pass: align each line and move the block so its top is the box's top.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t end = i + 1 < lines.size() ? lines[i + 1].firstQuad : m_quads.size();
        float shift = 0.f;
        // In a box of 100, a line of 60 moves right by 20 when centred and by 40 when
        // right-aligned.
        if (m_alignment == TextAlignment::Center) {
            shift = (boxWidth - lines[i].width) / 2.f;
        } else if (m_alignment == TextAlignment::Right) {
            shift = boxWidth - lines[i].width;
        }
        for (std::size_t q = lines[i].firstQuad; q < end; ++q) {
            for (QuadVertex* vertex : {&m_quads[q].bl, &m_quads[q].br, &m_quads[q].tl, &m_quads[q].tr}) {
                vertex->x += shift;
                // Two lines of height 20 make a box of 40, so their tops move from 0 and -20 to 40
                // and 20.
                vertex->y += boxHeight;
            }
        }
    }
    // Empty text still counts as one line, so its height is set to zero here; a given width is
    // kept.
    setContentSize(Size(boxWidth, text.empty() ? 0.f : boxHeight));
}

void LabelBMFont::draw() {
    if (m_quads.empty() || !m_font || m_font->getTexture() == nullptr) {
        return;
    }
    GLProgram* program = getShaderProgram();
    if (program == nullptr) {
        program = ShaderCache::getInstance().getProgram(ShaderCache::kPositionTextureColor);
    }
    Quad* target = Renderer::getInstance().allocateQuads(m_font->getTexture(), program, m_blendFunc, m_quads.size());
    if (target == nullptr) {
        return;
    }
    const Color3B& color = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    const bool premultiply = m_font->getTexture()->hasPremultipliedAlpha();
    auto channel = [&](std::uint8_t value) {
        // Adding 127 rounds to the nearest value: 201 at opacity 128 gives 101, where plain
        // division would give 100.
        return premultiply ? static_cast<std::uint8_t>((value * opacity + 127) / 255) : value;
    };
    const Color4B vertexColor(channel(color.r), channel(color.g), channel(color.b), opacity);
    const AffineTransform& modelView = MatrixStack::getInstance().getModelView();
    auto place = [&](const QuadVertex& from, QuadVertex& to) {
        // Only the renderer's copy is transformed; the stored quads stay in label space and can be
        // reused when the label moves.
        const Vec2 point = modelView.apply(Vec2(from.x, from.y));
        to.x = point.x;
        to.y = point.y;
        to.u = from.u;
        to.v = from.v;
        to.color = vertexColor;
    };
    for (std::size_t i = 0; i < m_quads.size(); ++i) {
        place(m_quads[i].bl, target[i].bl);
        place(m_quads[i].br, target[i].br);
        place(m_quads[i].tl, target[i].tl);
        place(m_quads[i].tr, target[i].tr);
    }
}

} // namespace engine
