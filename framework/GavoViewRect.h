#pragma once

#include "engine/base/Rect.h"

namespace engine {
class Node;
}

// The world rectangle of a node as the framework's clipping nodes and views
// use it: the world position of the node's origin and its content size times
// the scales of the node and of every ancestor; a negative scale moves the
// origin to the far edge, so the size is never negative. Rotation and skew are
// not taken into account.
class GavoViewRect {
public:
    GavoViewRect() = delete;

    [[nodiscard]] static engine::Rect of(const engine::Node& node);
};
