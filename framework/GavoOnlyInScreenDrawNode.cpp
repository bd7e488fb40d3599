/*
 * Moves a node's placement onto a wrapper and makes the node its child, so the pair is laid out as
 * the node was. Each visit then tests the wrapper's rectangle against the window, and a miss skips
 * the whole subtree.
 */
#include "framework/GavoOnlyInScreenDrawNode.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "framework/GavoViewRect.h"

namespace {

constexpr const char* kTag = "GavoOnlyInScreenDrawNode";
constexpr bool kAnchorHonoured = false;

} // namespace

GavoOnlyInScreenDrawNode* GavoOnlyInScreenDrawNode::create(engine::Node* node) {
    auto* wrapper = new GavoOnlyInScreenDrawNode();
    if (!wrapper->initWithNode(node)) {
        delete wrapper;
        return nullptr;
    }
    wrapper->autorelease();
    return wrapper;
}

bool GavoOnlyInScreenDrawNode::initWithNode(engine::Node* node) {
    if (node == nullptr) {
        engine::log(engine::LogPriority::Warn, kTag, "create: no node to wrap");
        return false;
    }
    // Both refusals come before any change, so a rejected node keeps its placement.
    if (node->getParent() != nullptr) {
        engine::log(engine::LogPriority::Warn, kTag, "create: the node still has a parent; remove it first");
        return false;
    }
    if (!engine::NodeRGBA::init()) {
        return false;
    }
    // Copied before the node is reset below. With position (100, 50) and scale 2, the wrapper
    // takes both and the node drops to (0, 0) and 1; otherwise the scale would apply twice, giving
    // 4.
    setPosition(node->getPosition());
    setScale(node->getScaleX(), node->getScaleY());
    setAnchorPoint(node->getAnchorPoint());
    ignoreAnchorPointForPosition(node->isIgnoreAnchorPointForPosition());
    setContentSize(node->getContentSize());

    node->setPosition(0.f, 0.f);
    node->setScale(1.f);
    node->setAnchorPoint(engine::Vec2(0.f, 0.f));
    node->ignoreAnchorPointForPosition(kAnchorHonoured);
    addChild(node);
    return true;
}

void GavoOnlyInScreenDrawNode::visit() {
    if (!isVisible()) {
        return;
    }
    const engine::Size window = engine::Director::getInstance().getWinSize();
    if (!GavoViewRect::of(*this).intersectsRect(engine::Rect(0.f, 0.f, window.width, window.height))) {
        return;
    }
    engine::NodeRGBA::visit();
}
