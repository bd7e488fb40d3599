/*
 * Lays out the cards in a horizontally scrolling container and settles the strip after each
 * scroll. The window height sets one scale factor, from which both the card size and the pitch
 * follow, so the layout keeps its proportions on other screens. initWithIndex must fix the pitch
 * and margin before it builds the scroll view and then the cards, since both steps use them; the
 * scroll listener uses the same pitch to find its resting places.
 */
#include "scenes/FlashCardList.h"

#include "core/LocalUtil.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "framework/GavoOnlyInScreenDrawNode.h"
#include "scenes/FlashCardItem.h"

#include <new>

namespace {

constexpr const char* kTag = "FlashCardList";
constexpr int kLogPriority = 3;

// A window 1536 high gives a factor of 2 and a pitch of about 900.
constexpr float kDesignHeight = 768.f;
constexpr float kDesignPitch = 450.00003f;
constexpr float kMarginOfWidth = 0.5f;
constexpr float kCardHeightOfWindow = 0.45f;
constexpr float kBounceOfPitch = 0.5f;
constexpr float kSnapSeconds = 0.2f;
// The container spans both margins and the ten pitches between the first and
// the last pair of cards.
constexpr float kPitchesInContainer = 10.f;

} // namespace

FlashCardList* FlashCardList::create(int index) {
    auto* list = new (std::nothrow) FlashCardList();
    if (list == nullptr) {
        return nullptr;
    }
    if (!list->initWithIndex(index)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool FlashCardList::initWithIndex(int) {
    if (!engine::Node::init()) {
        return false;
    }
    LocalUtil::showLoading();
    m_windowSize = engine::Director::getInstance().getVisibleSize();
    const float k = m_windowSize.height / kDesignHeight;
    m_pitch = k * kDesignPitch;
    m_margin = m_windowSize.width * kMarginOfWidth;
    addScrollView();
    // The list still counts as made without a scroll view: getScrollView() then returns null and
    // getItems() is empty.
    if (m_scrollView == nullptr) {
        return true;
    }
    addCards();
    return true;
}

void FlashCardList::addScrollView() {
    engine::Layer* container = engine::Layer::create();
    m_scrollView = GavoScrollView::create(m_windowSize, container);
    if (m_scrollView == nullptr) {
        engine::log(kLogPriority, kTag, "the card strip's scroll view could not be made");
        return;
    }
    m_scrollView->setDirection(GavoScrollView::kDirectionHorizontal);
    // The scroll view places its container by the container's bottom-left
    // corner; the container keeps that anchor so the cards start on screen.
    m_scrollView->setContentSize(
        engine::Size(2.f * m_margin + kPitchesInContainer * m_pitch, m_windowSize.height));
    m_scrollView->setAnchorPoint(engine::Vec2(0.f, 0.f));
    m_scrollView->ignoreAnchorPointForPosition(false);
    // The strip may be pulled half a pitch past either end, about 225 at a factor of 1.
    m_scrollView->setHeadBounceWidth(m_pitch * kBounceOfPitch);
    m_scrollView->setTailBounceWidth(m_pitch * kBounceOfPitch);
    // The view covers the window: the window itself clips, so no stencil pass is spent on it.
    m_scrollView->setClippingToBounds(false);
    m_scrollView->setDelegate(this);
    m_scrollView->setScrollFinishedListener(this);
    addChild(m_scrollView);
}

void FlashCardList::addCards() {
    const float k = m_windowSize.height / kDesignHeight;
    engine::Node* container = m_scrollView->getContainer();
    for (int i = 0; i < kCardCount; ++i) {
        FlashCardItem* item = FlashCardItem::create(i);
        if (item == nullptr) {
            engine::log(kLogPriority, kTag, "card %d could not be made", i);
            // A skipped card leaves a gap in the strip and no entry in m_items, so a position in
            // that vector need not equal the card's index.
            continue;
        }
        item->setScale(k);
        // The half pitch puts a pair of cards on either side of the window's centre. For a 1024 by
        // 768 window, cards 0 and 1 stand at about 287 and 737; scrolled by ten pitches, cards 10
        // and 11 take those places.
        item->setPosition(m_margin + (static_cast<float>(i) - 0.5f) * m_pitch,
                          m_windowSize.height * kCardHeightOfWindow);
        GavoOnlyInScreenDrawNode* wrapper = GavoOnlyInScreenDrawNode::create(item);
        if (wrapper == nullptr) {
            container->addChild(item);
        } else {
            container->addChild(wrapper);
        }
        m_items.push_back(item);
    }
}

void FlashCardList::refreshItemPanels() {}

void FlashCardList::scrollViewDidScroll(GavoScrollView*) {}

void FlashCardList::onScrollViewXScrollFinished(GavoScrollView* view) {
    if (view == nullptr || m_pitch <= 0.f) {
        return;
    }
    const float x = view->getContentOffset().x;
    // The offset falls as the strip moves on, hence the minus sign. With a pitch of 450, an offset
    // of -1000 gives 2.22 + 0.5, cut to 2, and the strip settles at -900.
    const int nearest = static_cast<int>(-x / m_pitch + 0.5f);
    // The inner cast drops the fraction, so the strip rests on a whole number: a pitch of 585.94
    // gives -585 for the first step.
    const float snapped = static_cast<float>(static_cast<int>(-m_pitch * static_cast<float>(nearest)));
    view->setContentOffsetInDuration(engine::Vec2(snapped, 0.f), kSnapSeconds);
}

void FlashCardList::onScrollViewYScrollFinished(GavoScrollView*) {}
