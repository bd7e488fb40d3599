#pragma once

#include "engine/nodes/Layer.h"

#include <string>

namespace engine {
class Node;
class Touch;
} // namespace engine

// One tile of the home list. An album tile shows the album's title in the
// selected language and three pictures that act as buttons: the song video
// ("video"), the bone-dig game ("bonedig") and the second game ("game"). A
// banner tile shows one picture of another app ("banner"). While its album is
// not ready an album tile is tinted grey and shows a download gauge.
//
// The tile recognises its own taps: it is a one-by-one touch layer of
// priority 0 that does not swallow, so the list can scroll under the same
// finger; a release farther than eight points (at 72 points per inch) from
// where the finger went down, or from its previous point, opens nothing.
// Taps go to the running home scene. Pop-ups switch its touch off like any
// other layer beneath them.
//
// Ownership: the scene graph owns the tile and its nodes; the members pointing
// at nodes are not owned. Engine-thread only.
class MainMenuItem : public engine::Layer {
public:
    // The design size of a tile, before its scale.
    static constexpr float kTileWidth = 528.f;
    static constexpr float kTileHeight = 617.f;
    static constexpr int kAlbumTileCount = 12;
    // User-object key of a button node: the button kind as an engine::String.
    static constexpr const char* kButtonTypeKey = "button_type";
    static constexpr const char* kButtonTag = "button";

    // Album tile `index` (0 to 11). Autoreleased; null when it cannot be made.
    [[nodiscard]] static MainMenuItem* createWithAlbumIdx(int index);
    // Banner tile `index` (12 or 13) of the app with configuration prefix `prefix`.
    [[nodiscard]] static MainMenuItem* createWithBannerIdx(int index, const std::string& prefix);

    virtual bool initWithAlbumIdx(int index);
    virtual bool initWithBannerIdx(int index, const std::string& prefix);

    // Album tiles: the gauge and the grey tint follow the album's readiness
    // and progress in the catalogue. Banner tiles do nothing.
    virtual void refreshLayout();
    // The title (or banner picture) of the selected locale.
    virtual void refreshLocale();

    [[nodiscard]] int getIndex() const { return m_index; }
    [[nodiscard]] bool isBanner() const { return m_isBanner; }
    [[nodiscard]] const std::string& getPrefix() const { return m_prefix; }
    [[nodiscard]] bool isPressed() const { return m_isPressed; }
    [[nodiscard]] const std::string& getKind() const { return m_kind; }
    // The tile's root ("bg"), the size of the tile.
    [[nodiscard]] engine::Node* getBackground() const { return m_background; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    MainMenuItem() = default;
    bool init() override;

private:
    bool initCommon(int index);
    void addShadow();
    engine::Node* addPicture(const std::string& file, const engine::Vec2& position, const char* kind);
    void addAlbumPictures();
    void addToolAnimation(engine::Node* boneDigPicture);
    void addTouchHint(engine::Node* gamePicture);
    void addTitle();
    void addPlayBadge();
    void addGauge();
    void enableColorCascading();
    [[nodiscard]] std::string localeImagePath() const;
    [[nodiscard]] std::string buttonKindAt(const engine::Touch* touch) const;
    [[nodiscard]] static bool hasMovedTooFar(const engine::Touch* touch);

    int m_index = 0;
    bool m_isBanner = false;
    std::string m_prefix;
    bool m_isPressed = false;
    std::string m_kind;
    engine::Node* m_background = nullptr; // not owned
    engine::Node* m_gaugeGroup = nullptr; // not owned
    engine::Node* m_gaugeClip = nullptr;  // not owned
};
