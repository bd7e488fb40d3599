#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color3B.h"

#include <cstdint>

namespace engine {

class NodeRGBA;

// Tints a node by adding the given amounts to its colour channels over the
// duration; each channel stays within 0–255. It acts on colour-and-opacity
// nodes; on any other node it does nothing.
class TintBy : public ActionInterval {
public:
    [[nodiscard]] static TintBy* create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                                        std::int16_t deltaBlue);

    [[nodiscard]] TintBy* clone() const override;
    // Tints back by the opposite amounts.
    [[nodiscard]] TintBy* reverse() const override;

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintBy() = default;

    virtual bool initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);

private:
    std::int16_t m_deltaRed = 0;
    std::int16_t m_deltaGreen = 0;
    std::int16_t m_deltaBlue = 0;
    Color3B m_startColor;
    NodeRGBA* m_coloured = nullptr;  // not owned; the target when it has a colour
};

} // namespace engine
