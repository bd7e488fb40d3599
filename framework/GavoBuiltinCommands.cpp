#include "framework/GavoBuiltinCommands.h"

#include "engine/base/RefPtr.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutPlaceholder.h"
#include "framework/GavoCommand.h"
#include "framework/GavoScene.h"
#include "framework/GavoUtil.h"

#include <string>
#include <vector>

namespace {

constexpr char kTimelineSeparator = '#';
constexpr int kNoSuchTimeline = -1;
constexpr float kNoTween = 0.f;

// The nodes carrying `tag` in the subtree of `node`, itself included, held
// while commands act on them (a timeline's callbacks may remove some).
std::vector<engine::RefPtr<engine::Node>> collectTagged(engine::Node* node, const std::string& tag) {
    std::vector<engine::Node*> found;
    GavoUtil::findAllChildsByTag(node, tag, found);
    return std::vector<engine::RefPtr<engine::Node>>(found.begin(), found.end());
}

void playOn(GavoScene& scene, engine::Node* node, const std::string& timeline) {
    auto* manager = dynamic_cast<engine::AnimationManager*>(node->getUserObject());
    // Only layout roots have timelines to play.
    if (manager == nullptr) {
        return;
    }
    if (timeline.empty()) {
        if (manager->getSequences().empty()) {
            scene.showLog("error: play found no timeline to play on a layout tagged like this one");
            return;
        }
        manager->runTimelineById(static_cast<int>(manager->getSequences().front().id), kNoTween);
        return;
    }
    // An unknown timeline name skips the layout without a word: several
    // layouts may share a tag and only some have the timeline.
    const int sequenceId = manager->getSequenceId(timeline);
    if (sequenceId == kNoSuchTimeline) {
        return;
    }
    manager->runTimelineById(sequenceId, kNoTween);
}

void applyMotion(GavoScene& scene, engine::Node* target, const std::string& param, const std::string& file,
                 const std::string& timeline) {
    const engine::RefPtr<engine::Node> motionRoot(scene.loadCCBFile(file));
    if (motionRoot == nullptr) {
        scene.showLog(param + " : not exist");
        return;
    }
    auto* manager = dynamic_cast<engine::AnimationManager*>(motionRoot->getUserObject());
    if (manager == nullptr) {
        scene.showLog(file + " motion map failed");
        return;
    }
    // Only the motion layout's animation is used; its own nodes never show.
    motionRoot->cleanup();
    motionRoot->removeAllChildrenWithCleanup(true);
    const int result = manager->setSpecialTarget(target, timeline);
    // The layout's timeline callbacks name its root as their node: the root
    // stays with the target, never shown, for as long as the animation can run.
    if (result >= 0) {
        target->setUserObject(GavoScene::kMotionLayoutKey, motionRoot.get());
    }
    if (!timeline.empty() && result == kNoSuchTimeline) {
        scene.showLog(file + " has no \"" + timeline + "\" timeline");
    } else if (result < kNoSuchTimeline) {
        scene.showLog(file + " motion map failed");
    }
}

} // namespace

void GavoBuiltinCommands::tag(GavoScene& scene, const GavoCommand* command) {
    engine::Node* node = command->getNode();
    if (node == nullptr || node == &scene) {
        return;
    }
    node->addTagStr(command->getParams());
}

void GavoBuiltinCommands::play(GavoScene& scene, const GavoCommand* command) {
    if (command->getParams().empty()) {
        scene.showLog("error: play has no params. ex) play(tag,[timeline name]) ");
        return;
    }
    const std::string tag = command->getParam(0);
    const std::string timeline = command->getParam(1);
    const std::vector<engine::RefPtr<engine::Node>> nodes = collectTagged(command->getNode(), tag);
    if (nodes.empty()) {
        scene.showLog("error: play(" + tag + ") : no node has the tag \"" + tag + "\"");
        return;
    }
    for (const engine::RefPtr<engine::Node>& node : nodes) {
        playOn(scene, node.get(), timeline);
    }
}

void GavoBuiltinCommands::motion(GavoScene& scene, const GavoCommand* command) {
    if (command->getParams().size() < 2) {
        scene.showLog("error: motion needs two params. ex) motion(file[#timeline name],tag) ");
        return;
    }
    const std::string param = command->getParam(0);
    const std::string tag = command->getParam(1);
    const std::vector<engine::RefPtr<engine::Node>> nodes = collectTagged(command->getNode(), tag);
    if (nodes.empty()) {
        scene.showLog("error: motion(" + param + "," + tag + ") : no node has the tag \"" + tag + "\"");
        return;
    }
    const std::size_t separator = param.find(kTimelineSeparator);
    const std::string file = param.substr(0, separator);
    const std::string timeline = separator == std::string::npos ? std::string() : param.substr(separator + 1);
    for (const engine::RefPtr<engine::Node>& node : nodes) {
        applyMotion(scene, node.get(), param, file, timeline);
    }
}

void GavoBuiltinCommands::removeSelf(const GavoCommand* command) {
    engine::Node* node = command->getNode();
    if (node == nullptr || node->getParent() == nullptr) {
        return;
    }
    engine::Node* parent = node->getParent();
    // A node that is the root of an embedded layout takes the layout's
    // placeholder with it.
    if (dynamic_cast<engine::LayoutPlaceholder*>(parent) != nullptr) {
        if (parent->getParent() != nullptr) {
            parent->removeFromParentAndCleanup(true);
        }
        return;
    }
    node->removeFromParentAndCleanup(true);
}
