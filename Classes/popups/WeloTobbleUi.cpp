#include "popups/WeloTobbleUi.h"

#include "engine/base/Log.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"

namespace {

constexpr const char* kLogTag = "WeloTobbleUi";
constexpr const char* kEnglish = "en";
constexpr const char* kChinese = "zh";

// The pictures of one button: the look at rest and while pressed, below the prefix.
struct ButtonImages {
    const char* normal;
    const char* selected;
};

// The chosen language's button shows its chosen look both at rest and pressed;
// the other button shows it is not chosen and lights up while pressed.
constexpr ButtonImages kEnglishChosen = {"en_selected.png", "en_selected.png"};
constexpr ButtonImages kEnglishOther = {"en_unselect.png", "en_selecting.png"};
constexpr ButtonImages kChineseChosen = {"zh_selected.png", "zh_selected.png"};
constexpr ButtonImages kChineseOther = {"zh_unselect.png", "zh_selecting.png"};

void setButtonImages(engine::Node* node, const std::string& tag, const std::string& prefix,
                     const ButtonImages& images, float scale) {
    auto* button = dynamic_cast<engine::MenuItemSprite*>(GavoUtil::findFirstChildByTag(node, tag, false));
    if (button == nullptr) {
        engine::log(engine::LogPriority::Warn, kLogTag, "no image button tagged \"%s\"", tag.c_str());
        return;
    }
    if (engine::Sprite* normal = engine::Sprite::create(prefix + images.normal)) {
        button->setNormalImage(normal);
    }
    if (engine::Sprite* selected = engine::Sprite::create(prefix + images.selected)) {
        button->setSelectedImage(selected);
    }
    button->setScale(scale);
}

} // namespace

WeloTobbleUi* WeloTobbleUi::getInstance() {
    // Made on first use and kept for the process.
    static WeloTobbleUi* gs_instance = new WeloTobbleUi();
    return gs_instance;
}

void WeloTobbleUi::setLanguageImgPopupConfig(engine::Node* node, const std::string& prefix, float scale) {
    m_prefix = prefix;
    if (!m_prefix.empty() && !strutil::endsWith(m_prefix, "/")) {
        m_prefix += "/";
    }
    m_node = node;
    m_scale = scale;
}

void WeloTobbleUi::setLanguageImgExtTags(const std::string& first, const std::string& last) {
    m_firstExtTag = first;
    m_lastExtTag = last;
}

void WeloTobbleUi::changeLanguage(const std::string& language) {
    const bool isEnglish = language == kEnglish;
    if (!isEnglish && language != kChinese) {
        return;
    }
    if (m_node == nullptr) {
        engine::log(engine::LogPriority::Warn, kLogTag, "changeLanguage(%s): no buttons configured",
                    language.c_str());
        return;
    }
    setButtonImages(m_node, m_firstExtTag, m_prefix, isEnglish ? kEnglishChosen : kEnglishOther, m_scale);
    setButtonImages(m_node, m_lastExtTag, m_prefix, isEnglish ? kChineseOther : kChineseChosen, m_scale);
}
