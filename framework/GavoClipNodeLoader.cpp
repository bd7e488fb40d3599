/*
 * Gives the layout reader an autoreleased clip node, or null.
 */
#include "framework/GavoClipNodeLoader.h"

#include "framework/GavoClipNode.h"

engine::Node* GavoClipNodeLoader::createNode(engine::Node*, engine::LayoutReader&) {
    return GavoClipNode::create();
}
