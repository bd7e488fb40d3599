#pragma once

#include "engine/base/Size.h"
#include "engine/nodes/Node.h"
#include "framework/GavoScrollView.h"

#include <vector>

class FlashCardItem;

// The strip of the twelve cards: a horizontal scroll view of the window's size
// whose container holds the cards one pitch apart, two cards showing at a
// time; a released strip settles on the nearest card.
//
// Ownership: the scene graph owns the scroll view and the cards; the members
// are not owned. The list is the scroll view's delegate and finish listener
// and lives as long as the view (its child). Engine-thread only.
class FlashCardList : public engine::Node,
                      public GavoScrollViewDelegate,
                      public GavoScrollViewScrollFinishedListener {
public:
    static constexpr int kCardCount = 12;

    // `index` is not used: the strip opens at the first card. Autoreleased;
    // null when the node cannot be made.
    [[nodiscard]] static FlashCardList* create(int index);

    virtual bool initWithIndex(int index);
    // Nothing to refresh: the cards keep their own state.
    void refreshItemPanels();

    void scrollViewDidScroll(GavoScrollView* view) override;
    void onScrollViewXScrollFinished(GavoScrollView* view) override;
    void onScrollViewYScrollFinished(GavoScrollView* view) override;

    [[nodiscard]] GavoScrollView* getScrollView() const { return m_scrollView; }
    [[nodiscard]] const std::vector<FlashCardItem*>& getItems() const { return m_items; }
    [[nodiscard]] float getPitch() const { return m_pitch; }

protected:
    FlashCardList() = default;

private:
    void addScrollView();
    void addCards();

    engine::Size m_windowSize;
    float m_margin = 0.f;
    float m_pitch = 0.f;
    GavoScrollView* m_scrollView = nullptr; // not owned
    std::vector<FlashCardItem*> m_items;    // not owned
};
