/*
 * Makes the Menu node; property handling is inherited unchanged from LayerLoader.
 */
#include "engine/layout/MenuLoader.h"

#include "engine/nodes/Menu.h"

#include <algorithm>
#include <string>

namespace engine {

Node* MenuLoader::createNode(Node*, LayoutReader&) {
    return Menu::create();
}

} // namespace engine
