#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color3B.h"

namespace engine {

class NodeRGBA;

// Tints a node to a colour over the duration, each channel from its value when
// the action starts. It acts on colour-and-opacity nodes; on any other node it
// does nothing. It has no reverse.
class TintTo : public ActionInterval {
public:
    [[nodiscard]] static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    [[nodiscard]] TintTo* clone() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;

    virtual bool initWithDuration(float duration, const Color3B& color);

private:
    Color3B m_endColor;
    Color3B m_startColor;
    NodeRGBA* m_coloured = nullptr;  // not owned; the target when it has a colour
};

} // namespace engine
