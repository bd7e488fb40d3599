#pragma once

#include "engine/base/RefPtr.h"
#include "framework/GavoScene.h"

#include <vector>

namespace engine {
class Keypadable;
class Ref;
class Touchable;
} // namespace engine

// A scene shown as a child of another node (usually the running scene) and
// drawn above it. While it is on the stage everything beneath is inert: on
// entering it switches off every touch and key handler in the subtree of the
// node it was shown on that is on at that moment (the pop-up itself spared)
// and on leaving it switches exactly those back on. The Back key closes it.
//
// The handlers it switched off are retained (when they are reference-counted)
// until it leaves or is destroyed. Engine-thread only.
class GavoPopupScene : public GavoScene {
public:
    ~GavoPopupScene() override;

    // Which input beneath to switch off while shown; the plain initialisation
    // blocks both. A pop-up that lets Back reach the scene passes false for keys.
    virtual bool initWithConfig(bool blockTouches, bool blockKeys);
    // Adds the pop-up to `node` (the running scene when null) at `zOrder`.
    virtual void showPopup(engine::Node* node, int zOrder);
    // Removes the pop-up from its parent; leaving switches on what it switched off.
    virtual void closePopup();

    // Closes the pop-up.
    void keyBackClicked() override;

    void onEnter() override;
    void onExit() override;

    // Not owned; null until shown.
    [[nodiscard]] engine::Node* getShownOnNode() const { return m_shownOnNode; }
    [[nodiscard]] bool isBlockingTouches() const { return m_isBlockingTouches; }
    [[nodiscard]] bool isBlockingKeys() const { return m_isBlockingKeys; }

    // Lets go of everything switched off so far without switching it on.
    void releaseBackupTouchableAndKeypadable();

protected:
    GavoPopupScene() = default;
    bool init() override;

private:
    template <typename Handler> struct Backup {
        Handler* handler;                 // not owned
        engine::RefPtr<engine::Ref> hold; // the same object when it is reference-counted
    };

    void switchOffTouchesBeneath();
    void switchOffKeysBeneath();

    engine::Node* m_shownOnNode = nullptr; // not owned
    bool m_isBlockingTouches = true;
    bool m_isBlockingKeys = true;
    std::vector<Backup<engine::Touchable>> m_backupTouchables;
    std::vector<Backup<engine::Keypadable>> m_backupKeypadables;
};
