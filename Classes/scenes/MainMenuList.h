#pragma once

#include "engine/nodes/Node.h"
#include "framework/GavoScrollView.h"

#include <string>
#include <vector>

class MainMenuItem;

// The home scene's horizontally scrolling strip: the twelve album tiles, then
// (when the list configuration shows banners) two banner tiles of other apps,
// and a decoration after the last tile. A released list snaps to whole tiles.
//
// With the content offset at −i pitches the view shows tiles i and i + 1 side
// by side around its centre; the scroll range is ten pitches without banners
// and twelve with them.
//
// Ownership: the scene graph owns the scroll view and the tiles; the members
// pointing at them are not owned. Engine-thread only.
class MainMenuList : public engine::Node,
                     public GavoScrollViewDelegate,
                     public GavoScrollViewScrollFinishedListener {
public:
    static constexpr int kAlbumTileCount = 12;
    static constexpr int kBannerTileCount = 2;
    // Distance between tile centres, in tile points before the tile scale.
    static constexpr float kPitchPoints = 475.2f;
    static constexpr float kSnapSeconds = 0.2f;

    // The list scrolled to tile `startIndex` (0-based). Autoreleased; null
    // when it cannot be made.
    [[nodiscard]] static MainMenuList* create(int startIndex);

    // The tile nearest the left of the view's centre: truncate(−x / pitch + 0.5).
    [[nodiscard]] int getIndex() const;
    // Every tile shows its album's state / the selected locale's pictures.
    void refreshItemPanels();
    void refreshItemPanelLocale();
    void refreshItemPanel(int index);

    // The banner prefixes in tile order (after shuffling and ordering).
    [[nodiscard]] const std::vector<std::string>& getBannerPrefixes() const { return m_bannerPrefixes; }
    [[nodiscard]] int getBannerCount() const { return m_bannerCount; }
    [[nodiscard]] GavoScrollView* getScrollView() const { return m_scrollView; }
    // Albums first, then banners; null outside.
    [[nodiscard]] MainMenuItem* getItem(int index) const;
    [[nodiscard]] float getPitch() const { return m_pitch; }
    [[nodiscard]] float getMargin() const { return m_margin; }
    [[nodiscard]] const engine::Size& getListSize() const { return m_listSize; }

    // The five prefixes that fill up a configuration naming fewer than two apps.
    [[nodiscard]] static std::vector<std::string> defaultBannerPrefixes();
    // Moves the prefixes of apps that are not installed to the front, in the
    // order they are met (each is swapped with the first place not yet taken
    // by such a prefix).
    static void movePrefixesOfMissingAppsFirst(std::vector<std::string>& prefixes);

    void scrollViewDidScroll(GavoScrollView* view) override;
    void scrollViewDidZoom(GavoScrollView* view) override;
    void onScrollViewXScrollFinished(GavoScrollView* view) override;
    void onScrollViewYScrollFinished(GavoScrollView* view) override;

protected:
    MainMenuList() = default;
    virtual bool initWithIndex(int startIndex);

private:
    void makeScrollView(int startIndex);
    void addAlbumTiles();
    void chooseBannerPrefixes();
    void addBannerTiles();
    void addTailDecoration();
    void addTile(MainMenuItem* tile, int index);
    [[nodiscard]] int nearestTileIndex() const;

    int m_startIndex = 0;
    engine::Size m_listSize;
    float m_margin = 0.f;
    float m_itemScale = 1.f;
    float m_pitch = 1.f;
    int m_bannerCount = 0;
    GavoScrollView* m_scrollView = nullptr; // not owned
    std::vector<MainMenuItem*> m_items;     // not owned
    std::vector<std::string> m_bannerPrefixes;
};
