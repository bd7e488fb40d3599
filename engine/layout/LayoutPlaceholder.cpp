/*
 * Makes holder nodes, initialised and then left to the autorelease pool, and finds the embedded
 * root as the first child.
 */
#include "engine/layout/LayoutPlaceholder.h"

namespace engine {

LayoutPlaceholder* LayoutPlaceholder::create() {
    auto* placeholder = new LayoutPlaceholder();
    if (!placeholder->init()) {
        delete placeholder;
        return nullptr;
    }
    placeholder->autorelease();
    return placeholder;
}

Node* LayoutPlaceholder::getEmbeddedRoot() const {
    return getChildren().empty() ? nullptr : getChildren().front();
}

} // namespace engine
