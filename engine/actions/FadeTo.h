#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

class NodeRGBA;

// Fades a node to an opacity over the duration: opacity = start + (end − start)·f,
// truncated to 0–255, from its opacity when the action starts. It acts on
// colour-and-opacity nodes; on any other node it does nothing. It has no reverse.
class FadeTo : public ActionInterval {
public:
    [[nodiscard]] static FadeTo* create(float duration, std::uint8_t opacity);

    [[nodiscard]] FadeTo* clone() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;

    virtual bool initWithDuration(float duration, std::uint8_t opacity);

    [[nodiscard]] std::uint8_t getEndOpacity() const { return m_endOpacity; }

private:
    std::uint8_t m_endOpacity = 255;
    std::uint8_t m_startOpacity = 255;
    NodeRGBA* m_coloured = nullptr;  // not owned; the target when it has a colour
};

} // namespace engine
