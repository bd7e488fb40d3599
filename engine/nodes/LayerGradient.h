#pragma once

#include "engine/base/Color3B.h"
#include "engine/base/Color4B.h"
#include "engine/base/Color4F.h"
#include "engine/nodes/LayerColor.h"

namespace engine {

// A layer filled with a linear gradient from a start colour and opacity to an
// end colour and opacity along a direction vector (pointing from the start
// towards the end; (0, -1) runs from the top down). With compressed
// interpolation (the default) the corners reach the full start and end
// colours for every direction. The layer's own opacity scales both
// opacities. Engine-thread only.
class LayerGradient : public LayerColor {
public:
    [[nodiscard]] static LayerGradient* create();
    // From the top (start) down to the bottom (end).
    [[nodiscard]] static LayerGradient* create(const Color4B& start, const Color4B& end);
    [[nodiscard]] static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    [[nodiscard]] const Color3B& getStartColor() const { return m_startColor; }
    void setStartColor(const Color3B& color) { m_startColor = color; }
    [[nodiscard]] const Color3B& getEndColor() const { return m_endColor; }
    void setEndColor(const Color3B& color) { m_endColor = color; }
    [[nodiscard]] std::uint8_t getStartOpacity() const { return m_startOpacity; }
    void setStartOpacity(std::uint8_t opacity) { m_startOpacity = opacity; }
    [[nodiscard]] std::uint8_t getEndOpacity() const { return m_endOpacity; }
    void setEndOpacity(std::uint8_t opacity) { m_endOpacity = opacity; }
    [[nodiscard]] const Vec2& getVector() const { return m_vector; }
    void setVector(const Vec2& vector) { m_vector = vector; }
    [[nodiscard]] bool isCompressedInterpolation() const { return m_isCompressedInterpolation; }
    void setCompressedInterpolation(bool isCompressed) { m_isCompressedInterpolation = isCompressed; }

    // The straight-alpha colours of the corners as drawn: bottom-left,
    // bottom-right, top-left, top-right.
    struct Corners {
        Color4F bottomLeft, bottomRight, topLeft, topRight;
    };
    [[nodiscard]] Corners computeCornerColors() const;

    void draw() override;

protected:
    LayerGradient() = default;
    bool init() override;
    virtual bool initWithColors(const Color4B& start, const Color4B& end, const Vec2& vector);

private:
    Color3B m_startColor = Color3B::black();
    Color3B m_endColor = Color3B::black();
    std::uint8_t m_startOpacity = 255;
    std::uint8_t m_endOpacity = 255;
    Vec2 m_vector{0.f, -1.f};
    bool m_isCompressedInterpolation = true;
};

} // namespace engine
