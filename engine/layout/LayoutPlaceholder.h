#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// Stands where a layout embeds another layout file: the embedded file's root is
// its only child. It keeps an identity transform (position and anchor at the
// origin, scale 1) and the content size of its parent, so the embedded root is
// placed as if it were a node of the outer layout. Engine-thread only.
class LayoutPlaceholder : public Node {
public:
    [[nodiscard]] static LayoutPlaceholder* create();

    // The embedded layout's root, or null when the entry named no file.
    [[nodiscard]] Node* getEmbeddedRoot() const;

protected:
    LayoutPlaceholder() = default;
};

} // namespace engine
