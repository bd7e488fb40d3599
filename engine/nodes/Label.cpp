/*
 * Turns a string and its style into a white text image that the sprite base draws tinted. Each
 * setter ignores an unchanged value, otherwise stores it and calls renderText(), which gets a
 * coverage bitmap, converts it to RGBA and puts it in the label's single texture. A new font name
 * must be resolved to a file before rendering, because rendering reads the resolved path and not
 * the name. Text that yields no bitmap leaves the old texture in place and sets a flag that makes
 * draw() skip it.
 */
#include "engine/nodes/Label.h"

#include "engine/render/Image.h"
#include "engine/render/ResourceFiles.h"
#include "engine/render/Texture2D.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kDefaultFontSize = 12.f;

Size sanitisedDimensions(const Size& dimensions) {
    // Negative, infinite and NaN sides become 0, which sets no limit on that side: (-5, 40)
    // becomes (0, 40).
    auto side = [](float value) { return std::isfinite(value) && value > 0.f ? value : 0.f; };
    return {side(dimensions.width), side(dimensions.height)};
}

// White text with premultiplied alpha: every channel carries the coverage.
Image imageFromCoverage(const TextBitmap& bitmap) {
    std::vector<unsigned char> rgba(bitmap.coverage.size() * 4);
    for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) {
        const unsigned char value = bitmap.coverage[i];
        rgba[i * 4 + 0] = value;
        rgba[i * 4 + 1] = value;
        rgba[i * 4 + 2] = value;
        rgba[i * 4 + 3] = value;
    }
    Image image;
    image.initWithRawData(rgba.data(), bitmap.width, bitmap.height, true);
    return image;
}

} // namespace

Label* Label::create() {
    auto* label = new Label();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Left, VerticalTextAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                     TextAlignment alignment, VerticalTextAlignment verticalAlignment) {
    auto* label = new Label();
    // A label that fails here has not been autoreleased yet, so it is deleted directly; doing both
    // would release it twice.
    if (!label->initWithText(text, fontName, fontSize, dimensions, alignment, verticalAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::init() {
    return initWithText("", "", kDefaultFontSize, Size(), TextAlignment::Left, VerticalTextAlignment::Top);
}

bool Label::initWithText(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextAlignment alignment, VerticalTextAlignment verticalAlignment) {
    if (!Sprite::init()) {
        return false;
    }
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = sanitisedDimensions(dimensions);
    m_alignment = alignment;
    m_verticalAlignment = verticalAlignment;
    resolveFontFile();
    // Set only once the fields and the font file are in place, since renderText() does nothing
    // before this.
    m_isInitialised = true;
    renderText();
    return true;
}

void Label::resolveFontFile() {
    m_fontFile = TextRenderer::fontFileFor(m_fontName, ResourceFiles::fullPathFor(m_fontName));
}

void Label::setString(const std::string& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    renderText();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == m_fontName) {
        return;
    }
    m_fontName = fontName;
    resolveFontFile();
    renderText();
}

void Label::setFontSize(float fontSize) {
    if (fontSize == m_fontSize) {
        return;
    }
    m_fontSize = fontSize;
    renderText();
}

void Label::setDimensions(const Size& dimensions) {
    const Size sanitised = sanitisedDimensions(dimensions);
    if (sanitised == m_dimensions) {
        return;
    }
    m_dimensions = sanitised;
    renderText();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment == m_alignment) {
        return;
    }
    m_alignment = alignment;
    renderText();
}

void Label::setVerticalAlignment(VerticalTextAlignment alignment) {
    if (alignment == m_verticalAlignment) {
        return;
    }
    m_verticalAlignment = alignment;
    renderText();
}

void Label::renderText() {
    if (!m_isInitialised) {
        return;
    }
    TextStyle style;
    style.fontPath = m_fontFile;
    style.fontSize = m_fontSize;
    style.dimensions = m_dimensions;
    style.alignment = m_alignment;
    style.verticalAlignment = m_verticalAlignment;
    const TextBitmap bitmap = TextRenderer::getInstance().render(m_text, style);
    ++m_renderCount;
    m_isTextEmpty = bitmap.isEmpty();
    if (m_isTextEmpty) {
        // The requested box still counts without a bitmap: an empty label with dimensions 200 by
        // 50 keeps that rect, and one without dimensions shrinks to zero.
        setTextureRect(Rect(Vec2(), m_dimensions));
        return;
    }
    Image image = imageFromCoverage(bitmap);
    // Later renders refill the same texture object, so the sprite needs setTexture() only when its
    // current texture is a different one.
    if (m_textTexture) {
        m_textTexture->updateWithImage(image);
    } else {
        m_textTexture = Texture2D::createWithImage(std::move(image));
    }
    if (getTexture() != m_textTexture.get()) {
        setTexture(m_textTexture.get());
    }
    // Needed on every render, because the bitmap's size can change while the texture pointer stays
    // the same.
    setTextureRect(Rect(0.f, 0.f, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)));
}

void Label::draw() {
    // The texture may still hold the previous text's glyphs, which would otherwise reappear after
    // the string is cleared.
    if (m_isTextEmpty) {
        return;
    }
    Sprite::draw();
}

} // namespace engine
