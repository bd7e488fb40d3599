#include "scenes/MainMenuList.h"

#include "core/DataManager.h"
#include "core/LocalUtil.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/MatrixStack.h"
#include "framework/GavoOnlyInScreenDrawNode.h"
#include "framework/GavoRandom.h"
#include "framework/GavoUtil.h"
#include "framework/GavoViewRect.h"
#include "framework/strutil.h"
#include "scenes/MainMenuItem.h"
#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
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

// The scroll view's container. It draws the tiles on screen picture by
// picture across the tiles instead of tile by tile: every tile's shadow, then
// every tile's video picture, and so on, so that the pictures the tiles share
// (shadows, badges, hints, tools) go to the drawing engine one after another
// and are drawn together. Tiles stand side by side and their pictures do not
// overlap, so the order across tiles changes nothing that can be seen.
class TileContainer : public engine::Layer {
public:
    static TileContainer* create() {
        auto* container = new TileContainer();
        if (!container->init()) {
            delete container;
            return nullptr;
        }
        container->autorelease();
        return container;
    }

    void visit() override {
        if (!isVisible()) {
            return;
        }
        beginVisit();
        std::vector<std::vector<Item>> tiles;
        for (engine::Node* child : getChildren()) {
            if (isTileOnScreen(child)) {
                tiles.emplace_back();
                collect(child, tiles.back());
            }
        }
        drawAcross(tiles);
        // Whatever is not a tile (the decoration after the last one) as usual,
        // while it is on screen.
        for (engine::Node* child : getChildren()) {
            if (dynamic_cast<GavoOnlyInScreenDrawNode*>(child) == nullptr && isOnScreen(child)) {
                child->visit();
            }
        }
        endVisit();
    }

private:
    // One node to draw alone (its children are items of their own), or to
    // visit whole (a clipping node), with the model-view it is drawn under.
    struct Item {
        engine::Node* node;
        engine::AffineTransform modelView;
        bool isVisitedWhole;
    };

    TileContainer() = default;

    static bool isTileOnScreen(engine::Node* child) {
        if (dynamic_cast<GavoOnlyInScreenDrawNode*>(child) == nullptr || !child->isVisible()) {
            return false;
        }
        const engine::Size window = engine::Director::getInstance().getWinSize();
        return GavoViewRect::of(*child).intersectsRect(engine::Rect(0.f, 0.f, window.width, window.height));
    }

    static bool isOnScreen(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        const engine::Size window = engine::Director::getInstance().getWinSize();
        return node->nodeToWorldTransform()
            .apply(engine::Rect(0.f, 0.f, size.width, size.height))
            .intersectsRect(engine::Rect(0.f, 0.f, window.width, window.height));
    }

    // The items of a subtree in the order a plain visit would draw them.
    static void collect(engine::Node* node, std::vector<Item>& items) {
        if (!node->isVisible()) {
            return;
        }
        engine::MatrixStack& matrices = engine::MatrixStack::getInstance();
        if (node->hasClippingArea()) {
            items.push_back({node, matrices.getModelView(), true});
            return;
        }
        matrices.pushModelView();
        matrices.multiplyModelView(node->nodeToParentTransform());
        const std::vector<engine::Node*>& children = node->getChildren();
        auto child = children.begin();
        for (; child != children.end() && (*child)->getZOrder() < 0; ++child) {
            collect(*child, items);
        }
        items.push_back({node, matrices.getModelView(), false});
        for (; child != children.end(); ++child) {
            collect(*child, items);
        }
        matrices.popModelView();
    }

    // A picture wholly transparent or off the window draws nothing to see.
    static bool isUnseen(const Item& item) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(item.node);
        if (sprite == nullptr || item.isVisitedWhole) {
            return false;
        }
        if (sprite->getDisplayedOpacity() == 0) {
            return true;
        }
        const engine::Size& size = sprite->getContentSize();
        const engine::Size window = engine::Director::getInstance().getWinSize();
        const engine::Rect box = item.modelView.apply(engine::Rect(0.f, 0.f, size.width, size.height));
        return !box.intersectsRect(engine::Rect(0.f, 0.f, window.width, window.height));
    }

    static const void* textureOf(const Item& item) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(item.node);
        return sprite != nullptr ? static_cast<const void*>(sprite->getTexture()) : nullptr;
    }

    // The items of each place in tile order, those of one texture together
    // (tiles alternate between two tools, for one).
    static void drawAcross(const std::vector<std::vector<Item>>& tiles) {
        engine::MatrixStack& matrices = engine::MatrixStack::getInstance();
        std::size_t longest = 0;
        for (const std::vector<Item>& items : tiles) {
            longest = std::max(longest, items.size());
        }
        std::vector<const Item*> place;
        for (std::size_t index = 0; index < longest; ++index) {
            place.clear();
            for (const std::vector<Item>& items : tiles) {
                if (index < items.size() && !isUnseen(items[index])) {
                    place.push_back(&items[index]);
                }
            }
            std::stable_sort(place.begin(), place.end(), [](const Item* a, const Item* b) {
                return std::less<const void*>()(textureOf(*a), textureOf(*b));
            });
            for (const Item* item : place) {
                matrices.pushModelView();
                matrices.loadModelView(item->modelView);
                if (item->isVisitedWhole) {
                    item->node->visit();
                } else {
                    item->node->draw();
                }
                matrices.popModelView();
            }
        }
    }
};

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
    GavoScrollView* view = GavoScrollView::create(m_listSize, TileContainer::create());
    view->setDirection(GavoScrollView::kDirectionHorizontal);
    // The view spans the window and its tiles fit its height: a stencil clip
    // would cut nothing and only break the drawing into more batches.
    view->setClippingToBounds(false);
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
