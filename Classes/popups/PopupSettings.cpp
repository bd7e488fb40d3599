/*
 * Builds the language panel, hangs it near the top-right corner and applies the language a button
 * names. onEnter rebuilds everything for each showing: dim layer, layout, holder, entrance, and
 * then the pictures for the stored locale. The look of two buttons is handled by the WeloTobbleUi
 * singleton, which loadLayout points at this layout and onExit detaches again. onClickLocale
 * stores a new locale first and then has the switcher, the catalogue and the home scene follow.
 */
#include "popups/PopupSettings.h"

#include "core/DataManager.h"
#include "core/UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoSoundManager.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"
#include "popups/PopupDimLayer.h"
#include "popups/WeloTobbleUi.h"
#include "scenes/MainMenuScene.h"

#include <cmath>

// Index: building, entering, language buttons, closing.

namespace {

constexpr const char* kLogTag = "PopupSettings";

constexpr const char* kLayoutFile = "popup/popup_restore_for_w5.ccbi";
constexpr const char* kPictureFolder = "popup/restore/";
constexpr const char* kBackgroundFormat = "popup/restore/restore_bg_%s.png";
constexpr const char* kBackgroundTag = "extBg";
constexpr const char* kButtonSound = "sound/main/button.mp3";
constexpr float kButtonScale = 0.6f;

constexpr float kDesignHeight = 768.f;

// The panel (548 x 701 design points, centred on its origin) hangs from the
// top-right corner, under the home scene's settings button.
constexpr float kPanelWidth = 548.f;
constexpr float kPanelHeight = 701.f;
constexpr float kPanelWidthShare = 0.6f;
constexpr float kPanelHeightShare = 0.55f;

// The language buttons by their string tags; the first two are the buttons
// whose pictures follow the choice.
struct LanguageButton {
    const char* tag;
    const char* language;
};
constexpr LanguageButton kLanguageButtons[] = {
    {"btn_en", "en"},
    {"btn_ko", "ko"},
    {"btn_ja", "ja"},
    {"btn_zh", "zh"},
};
// These must match tags in the table above; they are handed to the switcher, which finds the two
// buttons by them.
constexpr const char* kFirstSwitchedTag = "btn_en";
constexpr const char* kLastSwitchedTag = "btn_zh";

} // namespace

// --- Building ------------------------------------------------------------------------

PopupSettings* PopupSettings::create(MainMenuScene* home) {
    auto* popup = new PopupSettings();
    if (!popup->initWithMainScene(home)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool PopupSettings::initWithMainScene(MainMenuScene* home) {
    m_home = home;
    return GavoPopupScene::init();
}

engine::LayoutMenuCallback PopupSettings::onResolveMenuItemSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    // Selectors are answered for the pop-up itself; another target gets an empty callback, as does
    // an unknown name.
    if (target != this) {
        return engine::LayoutMenuCallback();
    }
    if (selectorName == "onClickClose") {
        return [this](engine::Ref* sender) { onClickClose(sender); };
    }
    if (selectorName == "onClickLocale") {
        return [this](engine::Ref* sender) { onClickLocale(sender); };
    }
    return engine::LayoutMenuCallback();
}

// --- Entering ------------------------------------------------------------------------

void PopupSettings::onEnter() {
    GavoPopupScene::onEnter();
    // Shown again after a close, the pop-up builds anew: entering has just
    // switched off the buttons of the earlier showing.
    removeAllChildrenWithCleanup(true);
    m_dimLayer = PopupDimLayer::addTo(this);
    loadLayout();
    placeLayout();
    PopupDimLayer::runEntrance(m_dimLayer, m_holder);
    const std::string language = UserDataManager::it()->getSelectedLocale();
    // These two need the finished layout: showBackground searches it for the sprite, and the
    // switcher was given it in loadLayout.
    showBackground(language);
    WeloTobbleUi::getInstance()->changeLanguage(language);
}

void PopupSettings::onExit() {
    // The buttons go with the pop-up; the switcher must not reach them afterwards.
    WeloTobbleUi* switcher = WeloTobbleUi::getInstance();
    // The switcher is shared by the whole process and may already serve another layout, so it is
    // cleared only if it still points at this one. Prefix and scale are handed back unchanged, so
    // just the node is dropped.
    if (m_layout != nullptr && switcher->getNode() == m_layout) {
        switcher->setLanguageImgPopupConfig(nullptr, switcher->getPrefix(), switcher->getScale());
    }
    GavoPopupScene::onExit();
}

void PopupSettings::loadLayout() {
    m_layout = GavoUtil::loadCCB(kLayoutFile, this);
    WeloTobbleUi* switcher = WeloTobbleUi::getInstance();
    switcher->setLanguageImgPopupConfig(m_layout, kPictureFolder, kButtonScale);
    switcher->setLanguageImgExtTags(kFirstSwitchedTag, kLastSwitchedTag);
}

void PopupSettings::placeLayout() {
    const float scale = getContentSize().height / kDesignHeight;
    const engine::Size size = m_dimLayer->getContentSize();
    m_holder = engine::Node::create();
    // Worked out for a 1024 x 768 screen: scale 1, x = 1024 - 548 x 0.6 = 695.2, y = 768 - 701 x
    // 0.55 = 382.45, cut to 695 and 382. The panel is centred there, so it reaches from 421 to 969
    // across. Cutting keeps the holder on whole units.
    m_holder->setPosition(engine::Vec2(std::trunc(size.width - scale * kPanelWidth * kPanelWidthShare),
                                       std::trunc(size.height - scale * kPanelHeight * kPanelHeightShare)));
    if (m_layout != nullptr) {
        // The size goes on the layout because the entrance drives the holder's scale from 0 to 1.
        m_layout->setScale(scale);
        m_layout->setPosition(engine::Vec2(0.f, 0.f));
        m_holder->addChild(m_layout);
    }
    m_dimLayer->addChild(m_holder);
}

void PopupSettings::showBackground(const std::string& language) {
    // The cast also gives null when the tagged node is not a sprite, so both cases end in the
    // warning.
    auto* background =
        dynamic_cast<engine::Sprite*>(GavoUtil::findFirstChildByTag(m_layout, kBackgroundTag, false));
    if (background == nullptr) {
        engine::log(engine::LogPriority::Warn, kLogTag, "the layout has no sprite \"%s\"", kBackgroundTag);
        return;
    }
    background->setTexture(strutil::format(kBackgroundFormat, language.c_str()));
}

// --- Language buttons ------------------------------------------------------------------

std::string PopupSettings::languageOfButton(engine::Node* button) {
    if (button == nullptr) {
        return {};
    }
    // The first matching tag in table order wins; the empty string stands for no match, which
    // onClickLocale turns away.
    for (const LanguageButton& candidate : kLanguageButtons) {
        if (button->hasTagStr(candidate.tag)) {
            return candidate.language;
        }
    }
    return {};
}

void PopupSettings::onClickLocale(engine::Ref* sender) {
    const std::string language = languageOfButton(dynamic_cast<engine::Node*>(sender));
    if (language.empty()) {
        // Storing an empty locale would leave the app without a language.
        engine::log(engine::LogPriority::Warn, kLogTag, "onClickLocale(): the sender names no language");
        return;
    }
    UserDataManager* userData = UserDataManager::it();
    // Pressing the language already in use, in whatever letter case, renews the button pictures
    // and stops: no sound, no reload.
    if (strutil::equalsIgnoreCase(language, userData->getSelectedLocale())) {
        WeloTobbleUi::getInstance()->changeLanguage(language);
        return;
    }
    showBackground(language);
    GavoSoundManager::playEffect(kButtonSound);
    // The locale is stored before the refreshes below, so whatever they read through
    // getSelectedLocale is already the new choice.
    userData->setSelectedLocale(language);
    WeloTobbleUi::getInstance()->changeLanguage(language);
    DataManager::shareInstance()->refreshDatas();
    if (m_home != nullptr) {
        m_home->onComeToForeground();
    }
}

// --- Closing ---------------------------------------------------------------------------

void PopupSettings::onClickClose(engine::Ref* /*sender*/) {
    GavoSoundManager::playEffect(kButtonSound);
    closePopup();
}

void PopupSettings::keyBackClicked() {
    onClickClose(nullptr);
}

void PopupSettings::onKdGameMsgBoxResult(int /*msgId*/, int /*result*/) {}
