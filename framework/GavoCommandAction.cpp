/*
 * Wraps a command set in a function-call action that passes it to the scene when the action runs.
 * The text factory parses first, reports the errors to the scene, then takes the same creation
 * path as the other one. The set travels as the action's object, which getCommandSet reads back.
 */
#include "framework/GavoCommandAction.h"

#include "engine/base/Log.h"
#include "framework/GavoCommandSet.h"
#include "framework/GavoScene.h"

#include <vector>

namespace {

constexpr const char* kLogTag = "GavoCommandAction";

} // namespace

GavoCommandAction* GavoCommandAction::create(GavoScene* scene, GavoCommandSet* set) {
    auto* action = new GavoCommandAction();
    if (!action->initWithScene(scene, set)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

GavoCommandAction* GavoCommandAction::create(GavoScene* scene, const std::string& text, engine::Node* node) {
    // Checked before initWithScene does so, because parse errors are shown through the scene
    // first.
    if (scene == nullptr) {
        engine::log(engine::LogPriority::Warn, kLogTag, "create(): expected a scene for \"%s\"",
                    text.c_str());
        return nullptr;
    }
    std::vector<std::string> errors;
    GavoCommandSet* set = GavoCommandSet::createFromGavoCommandText(text, &errors, node);
    scene->showParseErrors(errors);
    return create(scene, set);
}

GavoCommandAction* GavoCommandAction::clone() const {
    // The copy shares this action's command set; the text is not parsed again.
    GavoCommandAction* copy = create(m_scene, getCommandSet());
    if (copy != nullptr) {
        copyConfigurationTo(*copy);
    }
    return copy;
}

GavoCommandAction* GavoCommandAction::reverse() const {
    return clone();
}

GavoCommandSet* GavoCommandAction::getCommandSet() const {
    return static_cast<GavoCommandSet*>(getObject());
}

bool GavoCommandAction::initWithScene(GavoScene* scene, GavoCommandSet* set) {
    if (scene == nullptr) {
        engine::log(engine::LogPriority::Warn, kLogTag, "create(): expected a scene");
        return false;
    }
    m_scene = scene;
    // The lambda holds the scene as a bare pointer, so the scene must still exist whenever the
    // action runs.
    return initWithFunction([scene](engine::Ref* object) { scene->onCallBackRunGavoCommand(object); }, set);
}
