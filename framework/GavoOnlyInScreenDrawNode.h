#pragma once

#include "engine/nodes/NodeRGBA.h"

// A wrapper that draws the node it holds only while the wrapper's world
// rectangle overlaps the window, so long lists skip what is off screen.
// Engine-thread only.
class GavoOnlyInScreenDrawNode : public engine::NodeRGBA {
public:
    // The wrapper takes over `node`'s position, scale, anchor point, anchor
    // setting and content size; `node` goes back to position (0, 0), scale 1
    // and anchor (0, 0) honoured, and becomes the wrapper's only child. The
    // caller adds the wrapper where the node was. Null (logged) for a null
    // node or one that still has a parent, which is then left as it was.
    [[nodiscard]] static GavoOnlyInScreenDrawNode* create(engine::Node* node);

    void visit() override;

protected:
    GavoOnlyInScreenDrawNode() = default;
    bool initWithNode(engine::Node* node);
};
