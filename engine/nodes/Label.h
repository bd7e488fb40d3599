#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextRenderer.h"

#include <string>

namespace engine {

// A sprite showing text rendered with FreeType. The font name is a font file
// among the resources (".ttf"/".otf"), a DejaVu face name, or a system font
// name, which falls back to DejaVu Sans (as do missing and broken font files).
// Line feeds break lines; a dimensions width wraps words; zero dimensions fit
// the text. The text is rendered white into the label's own texture once per
// change of text, font, size, dimensions or alignment, and tinted by the
// label's colour when drawn. The content size is the rendered box. The label
// owns its texture. Engine-thread only.
class Label : public Sprite {
public:
    [[nodiscard]] static Label* create();
    [[nodiscard]] static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    [[nodiscard]] static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions, TextAlignment alignment,
                                       VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top);

    [[nodiscard]] const std::string& getString() const { return m_text; }
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getFontName() const { return m_fontName; }
    void setFontName(const std::string& fontName);
    [[nodiscard]] float getFontSize() const { return m_fontSize; }
    void setFontSize(float fontSize);
    [[nodiscard]] const Size& getDimensions() const { return m_dimensions; }
    void setDimensions(const Size& dimensions);
    [[nodiscard]] TextAlignment getHorizontalAlignment() const { return m_alignment; }
    void setHorizontalAlignment(TextAlignment alignment);
    [[nodiscard]] VerticalTextAlignment getVerticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);

    // The font file the font name resolved to.
    [[nodiscard]] const std::string& getFontFile() const { return m_fontFile; }
    // How many times the text was rendered (once per change), for tests.
    [[nodiscard]] unsigned int getRenderCount() const { return m_renderCount; }

    void draw() override;

protected:
    Label() = default;
    bool init() override;
    virtual bool initWithText(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment alignment,
                              VerticalTextAlignment verticalAlignment);

private:
    void resolveFontFile();
    void renderText();

    std::string m_text;
    std::string m_fontName;
    std::string m_fontFile;
    float m_fontSize = 12.f;
    Size m_dimensions;
    TextAlignment m_alignment = TextAlignment::Left;
    VerticalTextAlignment m_verticalAlignment = VerticalTextAlignment::Top;
    RefPtr<Texture2D> m_textTexture;
    bool m_isTextEmpty = true;
    bool m_isInitialised = false;
    unsigned int m_renderCount = 0;
};

} // namespace engine
