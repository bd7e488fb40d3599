#pragma once

#include <string>

namespace engine {
class Node;
}

// Switches the pictures of two language buttons of a layout (tagged by their
// string tags) between their selected and unselected forms. A process-wide
// singleton, made on first use and never destroyed; it keeps the last
// configuration, which each opening of the settings pop-up sets again.
//
// The node is not owned: configure it again before using it with a new
// layout. Engine-thread only.
class WeloTobbleUi {
public:
    [[nodiscard]] static WeloTobbleUi* getInstance();

    // `prefix` is the picture folder ("/" is appended when missing), `node`
    // holds the buttons and `scale` is applied to both after each change.
    void setLanguageImgPopupConfig(engine::Node* node, const std::string& prefix, float scale);
    // The string tags of the first and last button.
    void setLanguageImgExtTags(const std::string& first, const std::string& last);
    // Shows "en" or "zh" as chosen; any other language leaves both buttons as they are.
    void changeLanguage(const std::string& language);

    [[nodiscard]] const std::string& getPrefix() const { return m_prefix; }
    [[nodiscard]] engine::Node* getNode() const { return m_node; }
    [[nodiscard]] float getScale() const { return m_scale; }

private:
    WeloTobbleUi() = default;

    std::string m_prefix;
    std::string m_firstExtTag = "en";
    std::string m_lastExtTag = "zh";
    engine::Node* m_node = nullptr; // not owned
    float m_scale = 1.f;
};
