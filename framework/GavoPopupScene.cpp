/*
 * Attaches a scene to a node as its child and, on entering, records and switches off the input
 * handlers found under that node. The two backup lists carry this state from onEnter to onExit,
 * which switches the recorded handlers on and then empties the lists. Closing is plain removal
 * from the parent, so the restoring is left to onExit.
 */
#include "framework/GavoPopupScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Keypadable.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Touchable.h"
#include "framework/GavoUtil.h"

namespace {

constexpr const char* kLogTag = "GavoPopupScene";
constexpr bool kIncludeSelf = true;

} // namespace

GavoPopupScene::~GavoPopupScene() {
    releaseBackupTouchableAndKeypadable();
}

bool GavoPopupScene::init() {
    return initWithConfig(true, true);
}

bool GavoPopupScene::initWithConfig(bool blockTouches, bool blockKeys) {
    m_isBlockingTouches = blockTouches;
    m_isBlockingKeys = blockKeys;
    return GavoScene::init();
}

void GavoPopupScene::showPopup(engine::Node* node, int zOrder) {
    if (node == nullptr) {
        node = engine::Director::getInstance().getRunningScene();
    }
    if (node == nullptr) {
        engine::log(engine::LogPriority::Warn, kLogTag,
                    "showPopup(): no node and no running scene to show on");
        return;
    }
    if (getParent() != nullptr) {
        engine::log(engine::LogPriority::Warn, kLogTag, "showPopup(): the pop-up is already shown");
        return;
    }
    // Set before addChild, because adding to a running node enters the pop-up at once and onEnter
    // searches from m_shownOnNode.
    m_shownOnNode = node;
    node->addChild(this, zOrder);
}

void GavoPopupScene::closePopup() {
    if (getParent() == nullptr) {
        return;
    }
    // The parent may hold the last reference, so no member is touched after this call.
    removeFromParentAndCleanup(true);
}

void GavoPopupScene::keyBackClicked() {
    closePopup();
}

void GavoPopupScene::onEnter() {
    GavoScene::onEnter();
    // Starts from empty lists, so handlers recorded for an earlier entry are not switched on at
    // the next exit.
    releaseBackupTouchableAndKeypadable();
    if (m_isBlockingTouches) {
        switchOffTouchesBeneath();
    }
    if (m_isBlockingKeys) {
        switchOffKeysBeneath();
    }
}

void GavoPopupScene::onExit() {
    GavoScene::onExit();
    // Restoring precedes the release below, since the lists' references may be what keeps a
    // handler alive.
    for (const Backup<engine::Touchable>& backup : m_backupTouchables) {
        backup.handler->setTouchEnabled(true);
    }
    for (const Backup<engine::Keypadable>& backup : m_backupKeypadables) {
        backup.handler->setKeypadEnabled(true);
    }
    releaseBackupTouchableAndKeypadable();
}

void GavoPopupScene::releaseBackupTouchableAndKeypadable() {
    m_backupTouchables.clear();
    m_backupKeypadables.clear();
}

void GavoPopupScene::switchOffTouchesBeneath() {
    const engine::Touchable* self = this;
    for (engine::Touchable* touchable : GavoUtil::findAllTouchEnable(m_shownOnNode, kIncludeSelf)) {
        // The pop-up is itself in the searched subtree; switching it off would leave it without
        // touches.
        if (touchable == self) {
            continue;
        }
        // The cast gives null for a handler that is not reference-counted; such a handler must
        // stay alive by other means until onExit.
        m_backupTouchables.push_back({touchable, dynamic_cast<engine::Ref*>(touchable)});
        touchable->setTouchEnabled(false);
    }
}

void GavoPopupScene::switchOffKeysBeneath() {
    const engine::Keypadable* self = this;
    for (engine::Keypadable* keypadable : GavoUtil::findAllKeyPadEnable(m_shownOnNode, kIncludeSelf)) {
        if (keypadable == self) {
            continue;
        }
        m_backupKeypadables.push_back({keypadable, dynamic_cast<engine::Ref*>(keypadable)});
        keypadable->setKeypadEnabled(false);
    }
}
