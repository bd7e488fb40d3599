#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of what the director shows. Its content size is the window size,
// its anchor (0.5, 0.5) is ignored for position and it sits at (0, 0). A scene
// can also be the child of any node (pop-ups are scenes). Engine-thread only.
class Scene : public Node {
public:
    [[nodiscard]] static Scene* create();

    // True for transition scenes: the director sends the outgoing scene
    // nothing when a transition replaces it (the transition does that), and
    // does not enter the scene that replaces a running transition again.
    [[nodiscard]] virtual bool isTransition() const { return false; }

protected:
    Scene() = default;
    bool init() override;
};

} // namespace engine
