#pragma once

#include "engine/actions/CallFuncO.h"

#include <string>

namespace engine {
class Node;
}

class GavoCommandSet;
class GavoScene;

// An instant action that runs a command set on a scene: running it (on any
// node) calls the scene's `onCallBackRunGavoCommand` with the set. The scene
// is not retained, the set is (it may be null, which the scene reports). A
// copy runs the same set on the same scene. Engine-thread only.
class GavoCommandAction : public engine::CallFuncO {
public:
    // Null when `scene` is null.
    [[nodiscard]] static GavoCommandAction* create(GavoScene* scene, GavoCommandSet* set);
    // Parses `text` as a command-set text with `node` as the commands' node;
    // every piece that does not parse goes to the scene's `showLog`. The action
    // is made even when no set came out of the text.
    [[nodiscard]] static GavoCommandAction* create(GavoScene* scene, const std::string& text,
                                                   engine::Node* node);

    [[nodiscard]] GavoCommandAction* clone() const override;
    [[nodiscard]] GavoCommandAction* reverse() const override;

    // Not owned.
    [[nodiscard]] GavoScene* getScene() const { return m_scene; }
    [[nodiscard]] GavoCommandSet* getCommandSet() const;

protected:
    GavoCommandAction() = default;

    virtual bool initWithScene(GavoScene* scene, GavoCommandSet* set);

private:
    GavoScene* m_scene = nullptr; // not owned
};
