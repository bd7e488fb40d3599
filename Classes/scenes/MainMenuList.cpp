#include "scenes/MainMenuList.h"

#include "core/DataManager.h"
#include "core/LocalUtil.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "framework/GavoOnlyInScreenDrawNode.h"
#include "framework/GavoRandom.h"
#include "framework/GavoUtil.h"
#include "framework/strutil.h"
#include "scenes/MainMenuItem.h"
#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr const char* kTag = "MainMenuList";
constexpr int kLogPriority = 3;

constexpr float kDesignHeight = 768.f;
constexpr float kItemScaleFactor = 0.8f;
constexpr float kListHeightFactor = 0.65f;
constexpr float kMarginFactor = 0.5f;
// The list sits a little above the middle of the space the top bar leaves.
constexpr float kListLiftFactor = 1.1f;
constexpr float kHeadBouncePitches = 0.5f;
// Scroll range, in pitches, with and without the banner tiles.
constexpr int kScrollPitchesWithBanners = 12;
constexpr int kScrollPitchesWithoutBanners = 10;
constexpr int kMinimumConfiguredBanners = 2;
// The prefix list is shuffled between two and four times.
constexpr int kShuffleRoundsRange = 3;

constexpr const char* kScrollViewTag = "scrollview";
constexpr const char* kShowBannerKey = "show_banner";
constexpr const char* kBannerPrefixListKey = "banner_app_prefix_list";
constexpr const char* kBannerOrderRandomKey = "banner_order_random";
constexpr const char* kTrue = "true";
constexpr const char* kTailDecorationFile = "mainmenu/list/bounce.ccbi";

bool isConfigTrue(const char* key) {
    return strutil::equalsIgnoreCase(DataManager::shareInstance()->getConfigDataAsString(key, kTrue), kTrue);
}

void shuffleOnce(std::vector<std::string>& prefixes) {
    std::vector<int> order(prefixes.size());
    std::iota(order.begin(), order.end(), 0);
    LocalUtil::shuffle(order.data(), static_cast<int>(order.size()));
    std::vector<std::string> shuffled;
    shuffled.reserve(prefixes.size());
    for (int from : order) {
        shuffled.push_back(prefixes[static_cast<std::size_t>(from)]);
    }
    prefixes.swap(shuffled);
}

} // namespace

MainMenuList* MainMenuList::create(int startIndex) {
    auto* list = new MainMenuList();
    if (!list->initWithIndex(startIndex)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool MainMenuList::initWithIndex(int startIndex) {
    if (!engine::Node::init()) {
        return false;
    }
    if (startIndex < 0 || startIndex >= kAlbumTileCount) {
        engine::log(kLogPriority, kTag, "start tile %d is outside the albums; the list starts at the first",
                    startIndex);
        startIndex = 0;
    }
    m_startIndex = startIndex;
    const engine::Size window = engine::Director::getInstance().getWinSize();
    m_listSize = engine::Size(window.width, kListHeightFactor * window.height);
    m_margin = kMarginFactor * m_listSize.width;
    m_itemScale = window.height / kDesignHeight * kItemScaleFactor;
    m_pitch = m_itemScale * kPitchPoints;
    m_bannerCount = isConfigTrue(kShowBannerKey) ? kBannerTileCount : 0;

    makeScrollView(startIndex);
    addAlbumTiles();
    if (m_bannerCount > 0) {
        chooseBannerPrefixes();
        addBannerTiles();
    }
    addTailDecoration();
    return true;
}

// --- Building --------------------------------------------------------------------

void MainMenuList::makeScrollView(int startIndex) {
    const engine::Size window = engine::Director::getInstance().getWinSize();
    GavoScrollView* view = GavoScrollView::create(m_listSize, nullptr);
    view->setDirection(GavoScrollView::kDirectionHorizontal);
    view->addTagStr(kScrollViewTag);
    const int pitches = m_bannerCount > 0 ? kScrollPitchesWithBanners : kScrollPitchesWithoutBanners;
    view->setContentSize(
        engine::Size(2.f * m_margin + static_cast<float>(pitches) * m_pitch, m_listSize.height));
    view->setAnchorPoint(engine::Vec2(0.f, 0.f));
    view->setPosition(0.f, (window.height - m_listSize.height) * 0.5f * kListLiftFactor);
    view->ignoreAnchorPointForPosition(false);
    view->setDelegate(this);
    view->setScrollFinishedListener(this);
    view->setHeadBounceWidth(kHeadBouncePitches * m_pitch);
    // The last album shown without banners is the second of the last pair.
    const float offset =
        std::max(-m_pitch * static_cast<float>(startIndex), -m_pitch * static_cast<float>(pitches));
    view->setContentOffset(engine::Vec2(offset, 0.f), false);
    addChild(view);
    m_scrollView = view;
}

void MainMenuList::addAlbumTiles() {
    for (int index = 0; index < kAlbumTileCount; ++index) {
        addTile(MainMenuItem::createWithAlbumIdx(index), index);
    }
}

void MainMenuList::chooseBannerPrefixes() {
    std::vector<std::string> prefixes =
        DataManager::shareInstance()->getConfigDataAsStringArray(kBannerPrefixListKey);
    if (prefixes.size() < static_cast<std::size_t>(kMinimumConfiguredBanners)) {
        const std::vector<std::string> defaults = defaultBannerPrefixes();
        prefixes.insert(prefixes.end(), defaults.begin(), defaults.end());
    }
    if (isConfigTrue(kBannerOrderRandomKey)) {
        const int rounds = GavoRandom::random_int(kShuffleRoundsRange) + 1 + 1;
        for (int round = 0; round < rounds; ++round) {
            shuffleOnce(prefixes);
        }
    }
    movePrefixesOfMissingAppsFirst(prefixes);
    m_bannerPrefixes = prefixes;
}

void MainMenuList::addBannerTiles() {
    const int count = std::min(m_bannerCount, static_cast<int>(m_bannerPrefixes.size()));
    for (int banner = 0; banner < count; ++banner) {
        const int index = kAlbumTileCount + banner;
        addTile(MainMenuItem::createWithBannerIdx(index, m_bannerPrefixes[static_cast<std::size_t>(banner)]),
                index);
    }
}

void MainMenuList::addTailDecoration() {
    engine::Node* decoration = GavoUtil::loadCCB(kTailDecorationFile, nullptr);
    if (decoration == nullptr) {
        return;
    }
    const float width = decoration->getContentSize().width;
    decoration->setPosition(m_scrollView->getContentSize().width + m_itemScale * width * 0.5f,
                            m_listSize.height / 2.f);
    decoration->setScale(m_itemScale);
    m_scrollView->getContainer()->addChild(decoration);
    m_scrollView->setTailBounceWidth(m_itemScale * width);
}

void MainMenuList::addTile(MainMenuItem* tile, int index) {
    if (tile == nullptr) {
        engine::log(kLogPriority, kTag, "tile %d could not be made", index);
        return;
    }
    tile->setScale(m_itemScale);
    tile->setPosition(m_margin + (static_cast<float>(index) - 0.5f) * m_pitch, m_listSize.height / 2.f);
    GavoOnlyInScreenDrawNode* wrapper = GavoOnlyInScreenDrawNode::create(tile);
    if (wrapper == nullptr) {
        return;
    }
    // Straight into the container: the scroll view would move the anchor of
    // what it is given to the corner, and tiles are placed by their centres.
    m_scrollView->getContainer()->addChild(wrapper);
    m_items.push_back(tile);
}

std::vector<std::string> MainMenuList::defaultBannerPrefixes() {
    return {"otherapp1", "otherapp2", "otherapp3", "otherapp4", "otherapp5"};
}

void MainMenuList::movePrefixesOfMissingAppsFirst(std::vector<std::string>& prefixes) {
    std::size_t firstFree = 0;
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        if (!MainMenuScene::isAppInstalled(prefixes[i])) {
            std::swap(prefixes[i], prefixes[firstFree]);
            ++firstFree;
        }
    }
}

// --- Position and refreshing ------------------------------------------------------------

int MainMenuList::nearestTileIndex() const {
    if (m_scrollView == nullptr) {
        return 0;
    }
    return static_cast<int>(std::trunc(-m_scrollView->getContentOffset().x / m_pitch + 0.5f));
}

int MainMenuList::getIndex() const {
    return nearestTileIndex();
}

MainMenuItem* MainMenuList::getItem(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_items.size()) {
        return nullptr;
    }
    return m_items[static_cast<std::size_t>(index)];
}

void MainMenuList::refreshItemPanels() {
    for (MainMenuItem* item : m_items) {
        item->refreshLayout();
    }
}

void MainMenuList::refreshItemPanelLocale() {
    for (MainMenuItem* item : m_items) {
        item->refreshLocale();
    }
}

void MainMenuList::refreshItemPanel(int index) {
    MainMenuItem* item = getItem(index);
    if (item != nullptr) {
        item->refreshLayout();
    }
}

// --- Scroll view callbacks ---------------------------------------------------------------

void MainMenuList::scrollViewDidScroll(GavoScrollView* /*view*/) {}

void MainMenuList::scrollViewDidZoom(GavoScrollView* /*view*/) {}

void MainMenuList::onScrollViewXScrollFinished(GavoScrollView* view) {
    const float target = -m_pitch * static_cast<float>(nearestTileIndex());
    if (view->getContentOffset().x == target) {
        return;
    }
    view->setContentOffsetInDuration(engine::Vec2(target, 0.f), kSnapSeconds);
}

void MainMenuList::onScrollViewYScrollFinished(GavoScrollView* /*view*/) {}
