#pragma once

#include "framework/GavoPopupScene.h"
#include "host/KdGameMsgBox.h"

#include <string>

namespace engine {
class LayerColor;
class Node;
class Ref;
} // namespace engine

class MainMenuScene;

// The settings pop-up over the home scene: one button per language. A new
// choice stores the locale, switches the pop-up's own pictures to it, has the
// catalogue reload that language's albums and has the home scene refresh its
// tiles and title. The close button and the Back key close it; a change keeps
// it open.
//
// The home scene is not owned and must outlive the pop-up (it is the node the
// pop-up is shown on). The scene graph owns the nodes. Engine-thread only.
class PopupSettings : public GavoPopupScene, public KdGameMsgBoxHandler {
public:
    // Autoreleased; null on failure. Show it with `showPopup(home, 500)`.
    [[nodiscard]] static PopupSettings* create(MainMenuScene* home);

    virtual bool initWithMainScene(MainMenuScene* home);
    // A language button; its string tag ("btn_en", "btn_ko", "btn_ja", "btn_zh") names the language.
    virtual void onClickLocale(engine::Ref* sender);
    // Button sound, then closes; the sender may be null (the Back key).
    virtual void onClickClose(engine::Ref* sender);

    // Back: closes with the button sound.
    void keyBackClicked() override;
    void onEnter() override;
    // Lets the language switcher go of the buttons that leave with the pop-up.
    void onExit() override;

    void onKdGameMsgBoxResult(int msgId, int result) override;

    [[nodiscard]] engine::LayoutMenuCallback
    onResolveMenuItemSelector(engine::Ref* target, const std::string& selectorName) override;

    // The language a button's string tags name, or "" for none of the four.
    [[nodiscard]] static std::string languageOfButton(engine::Node* button);
    // The loaded layout, or null before the pop-up entered the stage.
    [[nodiscard]] engine::Node* getLayout() const { return m_layout; }

protected:
    PopupSettings() = default;

private:
    void loadLayout();
    void placeLayout();
    void showBackground(const std::string& language);

    MainMenuScene* m_home = nullptr;          // not owned
    engine::LayerColor* m_dimLayer = nullptr; // not owned
    engine::Node* m_holder = nullptr;         // not owned
    engine::Node* m_layout = nullptr;         // not owned
};
