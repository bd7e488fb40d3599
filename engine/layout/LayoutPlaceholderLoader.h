#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Loads "CCBFile", the entry of an embedded layout: a LayoutPlaceholder. The
// reader reads the embedded file itself and gives the entry's properties to the
// embedded root.
class LayoutPlaceholderLoader : public NodeLoader {
public:
    [[nodiscard]] Node* createNode(Node* parent, LayoutReader& reader) override;
};

} // namespace engine
