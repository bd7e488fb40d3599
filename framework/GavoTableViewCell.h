#pragma once

#include "engine/nodes/NodeRGBA.h"

#include <limits>

// One cell of a `GavoTableView`: a colour-and-opacity node that knows the
// index it shows. Resetting it makes the index invalid; the table resets a
// cell when it goes out of view and keeps it for reuse. Data sources derive
// from it for cells with content of their own. Engine-thread only.
class GavoTableViewCell : public engine::NodeRGBA {
public:
    static constexpr unsigned int kInvalidIndex = std::numeric_limits<unsigned int>::max();

    [[nodiscard]] static GavoTableViewCell* create();

    [[nodiscard]] unsigned int getIdx() const { return m_idx; }
    void setIdx(unsigned int idx) { m_idx = idx; }
    // The index becomes invalid.
    virtual void reset() { m_idx = kInvalidIndex; }

protected:
    GavoTableViewCell() = default;

private:
    unsigned int m_idx = kInvalidIndex;
};
