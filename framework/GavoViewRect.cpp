/*
 * Turns a node's local origin and content size into an upright world rectangle, multiplying scales
 * along the parent chain.
 */
#include "framework/GavoViewRect.h"

#include "engine/nodes/Node.h"

engine::Rect GavoViewRect::of(const engine::Node& node) {
    engine::Vec2 origin = node.convertToWorldSpace(engine::Vec2(0.f, 0.f));
    float scaleX = node.getScaleX();
    float scaleY = node.getScaleY();
    for (const engine::Node* ancestor = node.getParent(); ancestor != nullptr;
         ancestor = ancestor->getParent()) {
        scaleX *= ancestor->getScaleX();
        scaleY *= ancestor->getScaleY();
    }
    const engine::Size& size = node.getContentSize();
    // A mirrored axis puts the origin at the rectangle's far edge.
    if (scaleX < 0.f) {
        // Move the origin while the scale is still negative: x 100, width 50 and scale -2 give x 0
        // and width 100.
        origin.x += size.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.f) {
        origin.y += size.height * scaleY;
        scaleY = -scaleY;
    }
    return engine::Rect(origin.x, origin.y, size.width * scaleX, size.height * scaleY);
}
