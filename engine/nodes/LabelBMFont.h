#pragma once

#include "engine/base/BlendFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/NodeRGBA.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

#include <string>
#include <vector>

namespace engine {

// Text drawn from the glyph pictures of a bitmap font. Line feeds break
// lines; each line is aligned in the width of the widest line (or the given
// width). Characters the font lacks are skipped. The glyph quads are laid out
// once per change of text, font or alignment and drawn in one batch, tinted
// by the displayed colour and opacity. A missing or broken font file is
// logged and leaves the label empty. Retains its font. Engine-thread only.
class LabelBMFont : public NodeRGBA {
public:
    [[nodiscard]] static LabelBMFont* create();
    [[nodiscard]] static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0.f,
                                             TextAlignment alignment = TextAlignment::Left);

    [[nodiscard]] const std::string& getString() const { return m_text; }
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getFntFile() const { return m_fntFile; }
    // Returns false (logged) when the font cannot be loaded; the label is then empty.
    bool setFntFile(const std::string& fntFile);
    void setFont(BitmapFont* font);
    [[nodiscard]] BitmapFont* getFont() const { return m_font.get(); }
    void setWidth(float width);
    void setAlignment(TextAlignment alignment);
    void setBlendFunc(const BlendFunc& blendFunc) { m_blendFunc = blendFunc; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // The glyph quads in the label's own space (before tinting).
    [[nodiscard]] const std::vector<Quad>& getLocalQuads() const { return m_quads; }

    void draw() override;

protected:
    LabelBMFont() = default;
    bool init() override;
    virtual bool initWithText(const std::string& text, const std::string& fntFile, float width,
                              TextAlignment alignment);

private:
    void layOut();

    std::string m_text;
    std::string m_fntFile;
    RefPtr<BitmapFont> m_font;
    float m_width = 0.f;
    TextAlignment m_alignment = TextAlignment::Left;
    BlendFunc m_blendFunc = BlendFunc::alphaPremultiplied();
    std::vector<Quad> m_quads;
};

} // namespace engine
