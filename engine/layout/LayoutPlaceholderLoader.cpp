/*
 * Answers each entry with a fresh placeholder; parent and reader go unused.
 */
#include "engine/layout/LayoutPlaceholderLoader.h"

#include "engine/layout/LayoutPlaceholder.h"

namespace engine {

Node* LayoutPlaceholderLoader::createNode(Node*, LayoutReader&) {
    return LayoutPlaceholder::create();
}

} // namespace engine
