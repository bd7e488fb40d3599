/*
 * Drives a table view with a recording data source and delegate, then compares the indices that
 * were asked for, shown and recycled with values worked out by hand. The fixture owns one source
 * and one delegate, which the table reaches by pointer, so a test must set up the source before
 * makeTable(), which ends by filling the table. Tests then scroll, touch or edit the data, and
 * forgetCalls() separates what the first fill did from what follows. Most numbers come from one
 * layout: 40 cells of 25 points, 1000 in all, seen through a view of 100.
 */
#include "framework/GavoTableView.h"

#include "ScrollTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;

// A cell that counts how many of its kind are alive.
class CountedCell : public GavoTableViewCell {
public:
    // The new cell's own reference goes to the autorelease pool, so the cell lives on only if a
    // container or queue retains it. That lets the alive counter show what the table really holds
    // on to.
    static CountedCell* create() {
        auto* cell = new CountedCell();
        cell->init();
        cell->autorelease();
        return cell;
    }
    ~CountedCell() override { --alive; }

    // Goes up in the constructor and down in the destructor. SetUp() leaves it alone, so a test
    // that checks it sets it to zero itself, after restart() and before the table is made.
    static int alive;
    // Only ever goes up between resets, so an unchanged value proves that no cell was constructed,
    // even if others died meanwhile.
    static int made;

protected:
    CountedCell() {
        ++alive;
        ++made;
    }
};

int CountedCell::alive = 0;
int CountedCell::made = 0;

// Answers with fixed data and records every call.
class RecordingSource : public GavoTableViewDataSource {
public:
    // An index beyond the end of sizes falls back to cellSize. With two entries in sizes, indices
    // 0 and 1 get their own size and index 2 onwards gets 25 × 25.
    Size sizeForCellAtIndex(GavoTableView*, unsigned int idx) override {
        ++sizeCalls;
        return idx < sizes.size() ? sizes[idx] : cellSize;
    }
    // The index is noted before any return, so a request that is answered with no cell counts too.
    // The cell goes back without an index: numbering it is the table's job, and getIdx() in the
    // checks shows the result.
    GavoTableViewCell* makeCellAtIndex(GavoTableView* table, unsigned int idx) override {
        asked.push_back(idx);
        if (givesNoCell) {
            return nullptr;
        }
        // An empty queue gives null and leads to a new cell. With takesCellsBack off the queue is
        // never touched, so each request constructs one.
        GavoTableViewCell* cell = takesCellsBack ? table->dequeueCell() : nullptr;
        return cell != nullptr ? cell : CountedCell::create();
    }
    unsigned int numberOfCells(GavoTableView*) override {
        ++countCalls;
        return count;
    }
    [[nodiscard]] int calls() const { return sizeCalls + countCalls + static_cast<int>(asked.size()); }

    unsigned int count = 40;
    Size cellSize{25.f, 25.f};
    std::vector<Size> sizes;
    bool givesNoCell = false;
    bool takesCellsBack = true;
    std::vector<unsigned int> asked;
    int sizeCalls = 0;
    int countCalls = 0;
};

class RecordingTableDelegate : public GavoTableViewDelegate {
public:
    void scrollViewDidScroll(GavoScrollView*) override { ++scrolls; }
    void cellTouched(GavoTableView*, GavoTableViewCell* cell) override { record("touched", cell); }
    void cellHighlighted(GavoTableView*, GavoTableViewCell* cell) override { record("highlighted", cell); }
    void cellUnhighlighted(GavoTableView*, GavoTableViewCell* cell) override {
        record("unhighlighted", cell);
    }
    void cellWillRecycle(GavoTableView*, GavoTableViewCell* cell) override {
        // Stores the index the cell carries at the moment of the call, so a table that renumbers
        // cells before recycling them reports the new number.
        recycled.push_back(cell->getIdx());
    }

    std::vector<std::string> events;
    std::vector<unsigned int> recycled;
    int scrolls = 0;

private:
    // Turns the index into text at once, for example "touched 0", so an event stays as it was even
    // if the cell is later reused for another index.
    void record(const char* what, GavoTableViewCell* cell) {
        events.push_back(std::string(what) + " " + std::to_string(cell->getIdx()));
    }
};

// Both ends are included: range(0, 3) gives 0, 1, 2, 3.
std::vector<unsigned int> range(unsigned int first, unsigned int last) {
    std::vector<unsigned int> indices;
    for (unsigned int idx = first; idx <= last; ++idx) {
        indices.push_back(idx);
    }
    return indices;
}

// Works on a copy, so the recorded order stays intact. Used where a test cares which indices occur
// but not in what order; duplicates survive and still make a comparison fail.
std::vector<unsigned int> sorted(std::vector<unsigned int> indices) {
    std::sort(indices.begin(), indices.end());
    return indices;
}

class GavoTableViewTest : public scroll_test::ScrollTest {
protected:
    void SetUp() override {
        scroll_test::ScrollTest::SetUp();
        // Assigning fresh values resets every field in place, settings and records alike, while
        // the addresses handed to tables stay the same.
        m_source = RecordingSource();
        m_delegate = RecordingTableDelegate();
        CountedCell::made = 0;
    }

    // A 100 × 100 table at the origin of the scene, filled.
    GavoTableView* makeTable(int direction, int fillOrder) {
        // Direction, fill order and delegate are set before reloadData(), so the fill uses the
        // final layout. The source's count and sizes must be in place before this call. The scene
        // holds the table, and callers only borrow the pointer.
        GavoTableView* table = GavoTableView::create(&m_source, Size(100.f, 100.f));
        table->setDirection(direction);
        table->setVerticalFillOrder(fillOrder);
        table->setTableDelegate(&m_delegate);
        scene()->addChild(table);
        table->reloadData();
        return table;
    }

    // The indices of the cells that are children of the container now.
    static std::vector<unsigned int> shownIndices(GavoTableView* table) {
        std::vector<unsigned int> indices;
        for (engine::Node* child : table->getContainer()->getChildren()) {
            // Children that are not table cells are skipped. The result is sorted because reused
            // cells may be added in a different order from their indices.
            if (auto* cell = dynamic_cast<GavoTableViewCell*>(child)) {
                indices.push_back(cell->getIdx());
            }
        }
        return sorted(indices);
    }

    // Clears the records only: the source's count, sizes and switches stay, and so do the scroll
    // counter and CountedCell::made.
    void forgetCalls() {
        m_source.asked.clear();
        m_source.sizeCalls = 0;
        m_source.countCalls = 0;
        m_delegate.recycled.clear();
        m_delegate.events.clear();
    }

    RecordingSource m_source;
    RecordingTableDelegate m_delegate;
};

// 40 cells of 25 points in a view of 100: four cells fill it.
struct Layout {
    const char* name;
    int direction;
    int fillOrder;
    std::vector<unsigned int> first;  // shown after the first fill
    // The container moves, not the view, so going on means a smaller x when horizontal. Vertically
    // the fill starts at 100 - 1000 = -900 and one view length on is -800.
    Vec2 oneViewOn;                   // the offset one view length further
    std::vector<unsigned int> second; // shown there
    Vec2 firstCellPosition;           // where the lowest shown index sits
};

const std::vector<Layout>& layouts() {
    // Top down, cell 0 lies at the top of the content, at y = 1000 - 25 = 975. Bottom up, cell i
    // lies at 25 × i, so an offset of -900 shows y 900 to 1000, which is cells 36 to 39, and -800
    // shows cells 32 to 35.
    static const std::vector<Layout> gs_layouts = {
        {"vertical, top down", GavoScrollView::kDirectionVertical, GavoTableView::kFillTopDown, range(0, 3),
         Vec2(0.f, -800.f), range(4, 7), Vec2(0.f, 975.f)},
        {"vertical, bottom up: the view starts at the top of the content, where the last cells are",
         GavoScrollView::kDirectionVertical, GavoTableView::kFillBottomUp, range(36, 39), Vec2(0.f, -800.f),
         range(32, 35), Vec2(0.f, 900.f)},
        {"horizontal", GavoScrollView::kDirectionHorizontal, GavoTableView::kFillBottomUp, range(0, 3),
         Vec2(-100.f, 0.f), range(4, 7), Vec2(0.f, 0.f)},
    };
    return gs_layouts;
}

TEST_F(GavoTableViewTest, TheFirstFillMakesOnlyTheCellsInViewAtTheirPlaces) {
    for (const Layout& layout : layouts()) {
        SCOPED_TRACE(layout.name);
        restart();
        GavoTableView* table = makeTable(layout.direction, layout.fillOrder);
        // An exact match also rules out an index asked for twice or a cell prepared ahead of the
        // view.
        EXPECT_EQ(sorted(m_source.asked), layout.first);
        EXPECT_EQ(shownIndices(table), layout.first);
        const GavoTableViewCell* lowest = table->cellAtIndex(layout.first.front());
        // Stops here on null, since the next check dereferences the cell.
        ASSERT_NE(lowest, nullptr);
        EXPECT_EQ(lowest->getPosition(), layout.firstCellPosition);
        // Along the scroll direction the content is 40 × 25 = 1000 long. Across it the content
        // takes the view's 100, not the cells' 25.
        const Size expectedSize = layout.direction == GavoScrollView::kDirectionHorizontal
                                      ? Size(1000.f, 100.f)
                                      : Size(100.f, 1000.f);
        EXPECT_EQ(table->getContentSize(), expectedSize);
        // Index 20 is valid but out of view, and cellAtIndex() knows only cells that are shown.
        EXPECT_EQ(table->cellAtIndex(20), nullptr);
    }
}

TEST_F(GavoTableViewTest,
       ScrollingOneViewLengthRecyclesExactlyTheCellsThatLeftAndAsksOnlyForThoseThatEntered) {
    for (const Layout& layout : layouts()) {
        SCOPED_TRACE(layout.name);
        restart();
        GavoTableView* table = makeTable(layout.direction, layout.fillOrder);
        forgetCalls();
        // forgetCalls() does not reset this counter, so the value after the first fill is kept as
        // the baseline.
        const int madeBefore = CountedCell::made;
        table->setContentOffset(layout.oneViewOn, false);
        EXPECT_EQ(sorted(m_delegate.recycled), layout.first);
        EXPECT_EQ(sorted(m_source.asked), layout.second);
        EXPECT_EQ(shownIndices(table), layout.second);
        EXPECT_EQ(m_source.countCalls + m_source.sizeCalls, 0) << "scrolling reads no count and no size";
        // Holds only if the four leaving cells are in the queue before the four entering ones are
        // asked for. In the other order dequeueCell() would find nothing and the source would
        // construct new cells.
        EXPECT_EQ(CountedCell::made, madeBefore) << "the cells that left are reused";
    }
}

TEST_F(GavoTableViewTest, ACellHalfInViewIsShownAndOneThatOnlyTouchesTheEdgeIsNot) {
    GavoTableView* table = makeTable(GavoScrollView::kDirectionHorizontal, GavoTableView::kFillBottomUp);
    // The view now covers x 10 to 110: cell 0 (0 to 25) is cut at the left and cell 4 (100 to 125)
    // at the right, so five cells show.
    table->setContentOffset(Vec2(-10.f, 0.f), false);
    EXPECT_EQ(shownIndices(table), range(0, 4));
    // The view covers 25 to 125. Cell 0 ends at exactly 25 and cell 5 begins at exactly 125, and
    // sharing an edge does not count as being in view.
    table->setContentOffset(Vec2(-25.f, 0.f), false);
    EXPECT_EQ(shownIndices(table), range(1, 4));
}

TEST_F(GavoTableViewTest, ATablePulledPastEitherEndKeepsShowingItsEndCells) {
    struct Row {
        const char* name;
        Vec2 offset;
        std::vector<unsigned int> shown;
    };
    // Top down, 40 cells of 25 in a view of 100; 40 points of room past each end.
    const std::vector<Row> rows = {
        {"pulled down past the first cell", Vec2(0.f, -940.f), range(0, 2)},
        {"pushed up past the last cell", Vec2(0.f, 40.f), range(37, 39)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        GavoTableView* table = makeTable(GavoScrollView::kDirectionVertical, GavoTableView::kFillTopDown);
        table->setHeadBounceHeight(40.f);
        table->setTailBounceHeight(40.f);
        table->setContentOffset(row.offset, false);
        // The bounce heights make room for these offsets. If the offset were clamped back, the
        // check below would describe another position, so the row stops here.
        ASSERT_EQ(table->getContentOffset(), row.offset);
        EXPECT_EQ(shownIndices(table), row.shown);
    }
}

TEST_F(GavoTableViewTest, ZeroCellsGiveAnEmptyTableThatAsksTheDataSourceNothingWhenScrolled) {
    m_source.count = 0;
    GavoTableView* table = makeTable(GavoScrollView::kDirectionVertical, GavoTableView::kFillTopDown);
    EXPECT_EQ(table->getContentSize(), Size(100.f, 0.f));
    // The reload itself has to read the count, so its calls are dropped before scrolling starts.
    forgetCalls();
    table->setContentOffset(Vec2(0.f, -50.f), false);
    began(Vec2(50.f, 20.f));
    wait(0.01);
    moved(Vec2(50.f, 40.f));
    wait(0.01);
    moved(Vec2(50.f, 80.f));
    ended(Vec2(50.f, 80.f));
    // Lets any movement left over from the drag run on for 30 frames, which must not reach the
    // data source either.
    for (int i = 0; i < 30; ++i) {
        tick();
    }
    EXPECT_EQ(m_source.calls(), 0);
    EXPECT_TRUE(shownIndices(table).empty());
    EXPECT_TRUE(m_delegate.events.empty());
}

TEST_F(GavoTableViewTest, ScrollingThroughTheWholeListKeepsOnlyTheCellsInViewAlive) {
    struct Row {
        const char* name;
        bool takesCellsBack;
        int mostAlive;
    };
    // A view of 100 can cut five cells of 25 at once. With reuse those five are enough; without it
    // up to five more may wait in the queue, which gives the bound of 10.
    const std::vector<Row> rows = {
        {"a data source that takes cells back", true, 5},
        {"a data source that always makes new cells: the queue keeps no more than were in view", false, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        CountedCell::alive = 0;
        m_source.count = 1000;
        m_source.takesCellsBack = row.takesCellsBack;
        GavoTableView* table = makeTable(GavoScrollView::kDirectionHorizontal, GavoTableView::kFillBottomUp);
        int mostAlive = 0;
        std::size_t mostShown = 0;
        // A step of 7 is shorter than a cell, so no cell is jumped over. The last x is -24899, as
        // 7 × 3557 = 24899, so one point of cell 995 (24875 to 24900) is still in view and cells
        // 995 to 999 are shown.
        for (float x = 0.f; x > -24900.f; x -= 7.f) {
            table->setContentOffset(Vec2(x, 0.f), false);
            tick();
            mostAlive = std::max(mostAlive, CountedCell::alive);
            mostShown = std::max(mostShown, shownIndices(table).size());
        }
        EXPECT_EQ(shownIndices(table), range(995, 999));
        EXPECT_EQ(mostShown, 5u);
        EXPECT_LE(mostAlive, row.mostAlive);
        EXPECT_LE(CountedCell::alive, row.mostAlive);
    }
}

TEST_F(GavoTableViewTest, BadAnswersOfTheDataSourceAreLoggedAndGiveABoundedTable) {
    struct Row {
        const char* name;
        unsigned int count;
        float cellLength;
        bool givesNoCell;
        const char* logged;
        unsigned int cellCount;
        std::size_t shown;
    };
    // Cast to unsigned, -3 is a huge number, yet the table must log it as -3 and treat it as no
    // cells. In the last row 100 / 0.01 = 10000 cells would fit, so the limit of 1024 decides. A
    // bad length leaves the cell count at 40 but shows nothing.
    const std::vector<Row> rows = {
        {"a negative count", static_cast<unsigned int>(-3), 25.f, false, "gave -3 cells", 0, 0},
        {"a huge count is cut", 5'000'000u, 25.f, false, "only the first 1048576", 1u << 20, 4},
        {"no cell for an index", 40, 25.f, true, "no cell for index", 40, 0},
        {"cells of no length", 40, 0.f, false, "have no length", 40, 0},
        {"cells of a negative length", 40, -25.f, false, "have no length", 40, 0},
        {"cells so small that thousands would be in view", 100'000, 0.01f, false,
         "more than 1024 cells in view", 100'000, 1024},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        // Has to exist before makeTable(), because the messages are written during the first fill.
        testing_support::LogCapture log;
        CountedCell::alive = 0;
        // Each row sets all three answers, so none depends on what the row before it left behind.
        m_source.count = row.count;
        m_source.cellSize = Size(row.cellLength, row.cellLength);
        m_source.givesNoCell = row.givesNoCell;
        GavoTableView* table = makeTable(GavoScrollView::kDirectionVertical, GavoTableView::kFillTopDown);
        EXPECT_TRUE(log.contains(row.logged, "GavoTableView"));
        EXPECT_EQ(table->getCellCount(), row.cellCount);
        EXPECT_EQ(shownIndices(table).size(), row.shown);
        const std::size_t askedAfterFill = m_source.asked.size();
        EXPECT_LE(askedAfterFill, GavoTableView::kMaxCellsInView);
        // Frames that scroll without moving to other cells ask for nothing again.
        for (int i = 0; i < 3; ++i) {
            table->setContentOffset(table->getContentOffset(), false);
        }
        // Covers the row without cells too: its four refused indices are still in view and must
        // not be asked for again on every frame.
        EXPECT_EQ(m_source.asked.size(), askedAfterFill);
        EXPECT_LE(CountedCell::alive, static_cast<int>(GavoTableView::kMaxCellsInView));
    }
}

TEST_F(GavoTableViewTest, ACellAskedForInVainIsAskedAgainOnceItCameBackIntoView) {
    m_source.givesNoCell = true;
    GavoTableView* table = makeTable(GavoScrollView::kDirectionHorizontal, GavoTableView::kFillBottomUp);
    EXPECT_EQ(m_source.asked, range(0, 3));
    m_source.givesNoCell = false;
    forgetCalls();
    // At -200 cells 8 to 11 are in view and 0 to 3 have left, which ends the table's memory of the
    // refusals. The lists are compared unsorted, so each fill must also ask in ascending order.
    table->setContentOffset(Vec2(-200.f, 0.f), false);
    table->setContentOffset(Vec2(0.f, 0.f), false);
    EXPECT_EQ(m_source.asked, (std::vector<unsigned int>{8, 9, 10, 11, 0, 1, 2, 3}));
    EXPECT_EQ(shownIndices(table), range(0, 3));
}

TEST_F(GavoTableViewTest, TapsAndDragsOnACellGiveTheirEventsInOrder) {
    struct Row {
        const char* name;
        Vec2 down;
        std::vector<Vec2> moves;
        Vec2 lift;
        std::vector<std::string> events;
    };
    // Top down: cell 0 fills y 75 to 100 of the view, cell 1 y 50 to 75.
    const std::vector<Row> rows = {
        {"a tap", Vec2(50.f, 90.f), {}, Vec2(50.f, 90.f), {"highlighted 0", "unhighlighted 0", "touched 0"}},
        {"a small wobble is still a tap",
         Vec2(50.f, 90.f),
         {Vec2(52.f, 86.f)},
         Vec2(52.f, 86.f),
         {"highlighted 0", "unhighlighted 0", "touched 0"}},
        {"a tap on the second cell",
         Vec2(50.f, 60.f),
         {},
         Vec2(50.f, 60.f),
         {"highlighted 1", "unhighlighted 1", "touched 1"}},
        {"a drag",
         Vec2(50.f, 90.f),
         {Vec2(50.f, 80.f), Vec2(50.f, 70.f)},
         Vec2(50.f, 70.f),
         {"highlighted 0", "unhighlighted 0"}},
        {"a finger lifted outside the table",
         Vec2(50.f, 90.f),
         {},
         Vec2(150.f, 90.f),
         {"highlighted 0", "unhighlighted 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        makeTable(GavoScrollView::kDirectionVertical, GavoTableView::kFillTopDown);
        began(row.down);
        for (const Vec2& move : row.moves) {
            wait(0.01);
            moved(move);
        }
        ended(row.lift);
        EXPECT_EQ(m_delegate.events, row.events);
    }
}

TEST_F(GavoTableViewTest, ASecondFingerUnhighlightsTheCell) {
    makeTable(GavoScrollView::kDirectionVertical, GavoTableView::kFillTopDown);
    began(Vec2(50.f, 90.f), 1);
    // This point lies on cell 2 (y 25 to 50). The second finger ends the first one's highlight,
    // gets none itself, and neither lift counts as a touch.
    began(Vec2(50.f, 40.f), 2);
    ended(Vec2(50.f, 40.f), 2);
    ended(Vec2(50.f, 90.f), 1);
    EXPECT_EQ(m_delegate.events, (std::vector<std::string>{"highlighted 0", "unhighlighted 0"}));
}

TEST_F(GavoTableViewTest, ScrollToIndexBringsACellIntoViewWithTheLeastMovement) {
    struct Row {
        const char* name;
        Vec2 from;
        unsigned int idx;
        Vec2 to;
    };
    // Cell 10 spans 250 to 275, so its right edge meets the view's at 100 - 275 = -175. Cell 3
    // starts at 75, which gives -75. Index 40 equals the count and is therefore already past the
    // end.
    const std::vector<Row> rows = {
        {"a fully visible cell does not move", Vec2(0.f, 0.f), 2, Vec2(0.f, 0.f)},
        {"a cell right of the view ends at the right edge", Vec2(0.f, 0.f), 10, Vec2(-175.f, 0.f)},
        {"a cell left of the view starts at the left edge", Vec2(-175.f, 0.f), 3, Vec2(-75.f, 0.f)},
        {"a cell cut at the left edge", Vec2(-10.f, 0.f), 0, Vec2(0.f, 0.f)},
        {"an index past the end does nothing", Vec2(-10.f, 0.f), 40, Vec2(-10.f, 0.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        GavoTableView* table = makeTable(GavoScrollView::kDirectionHorizontal, GavoTableView::kFillBottomUp);
        table->setContentOffset(row.from, false);
        // The offset is read straight afterwards without a tick, so the move has to happen at once
        // and not as an animation.
        table->scrollToIndex(row.idx);
        EXPECT_EQ(table->getContentOffset(), row.to);
    }
}

TEST_F(GavoTableViewTest, InsertingAndRemovingMoveTheLaterCellsAndAskOnlyForTheNewOnes) {
    GavoTableView* table = makeTable(GavoScrollView::kDirectionHorizontal, GavoTableView::kFillBottomUp);
    GavoTableViewCell* first = table->cellAtIndex(0);
    GavoTableViewCell* second = table->cellAtIndex(1);
    forgetCalls();

    // The data changes first and the table is told second, so the source already answers for the
    // new list.
    m_source.count = 41;
    table->insertCellAtIndex(1);
    EXPECT_EQ(m_source.asked, std::vector<unsigned int>{1});
    // Old cells 1 to 3 become 2 to 4. Number 4 starts at x = 100, only touching the view's edge,
    // so it is recycled under its new index.
    EXPECT_EQ(m_delegate.recycled, std::vector<unsigned int>{4}) << "the old cell 3 moved out of view";
    EXPECT_EQ(table->cellAtIndex(0), first);
    // Compares pointers: the same cell object is renumbered and moved, not replaced by another one
    // showing index 2.
    EXPECT_EQ(table->cellAtIndex(2), second);
    EXPECT_EQ(second->getPosition(), Vec2(50.f, 0.f));
    EXPECT_EQ(table->getContentSize(), Size(1025.f, 100.f));
    EXPECT_EQ(shownIndices(table), range(0, 3));

    forgetCalls();
    m_source.count = 40;
    table->removeCellAtIndex(1);
    // Here the inserted cell goes. The cells behind it move one place to the left, which opens the
    // last place in view for index 3.
    EXPECT_EQ(m_delegate.recycled, std::vector<unsigned int>{1});
    EXPECT_EQ(m_source.asked, std::vector<unsigned int>{3}) << "the cell that came into view";
    EXPECT_EQ(table->cellAtIndex(1), second);
    EXPECT_EQ(second->getPosition(), Vec2(25.f, 0.f));
    EXPECT_EQ(shownIndices(table), range(0, 3));
}

TEST_F(GavoTableViewTest, ReloadingRecyclesEveryCellReadsTheDataAgainAndStartsOver) {
    GavoTableView* table = makeTable(GavoScrollView::kDirectionVertical, GavoTableView::kFillTopDown);
    table->setContentOffset(Vec2(0.f, -500.f), false);
    const std::vector<unsigned int> before = shownIndices(table);
    forgetCalls();
    m_source.count = 10;
    m_source.sizes = {Size(100.f, 10.f), Size(100.f, 60.f)};
    table->reloadData();
    EXPECT_EQ(sorted(m_delegate.recycled), before);
    EXPECT_EQ(m_source.countCalls, 1);
    // One size call for each of the 10 cells, so no size is read twice.
    EXPECT_EQ(m_source.sizeCalls, 10);
    // 10 + 60 + 8 × 25 = 270, so the top of the content is shown at 100 - 270 = -170.
    EXPECT_EQ(table->getContentSize(), Size(100.f, 270.f));
    EXPECT_EQ(table->getContentOffset(), Vec2(0.f, -170.f)) << "back at the top";
    EXPECT_EQ(shownIndices(table), range(0, 3)) << "10 + 60 + 25 + 25 reach the bottom of the view";
    // Cells 0 to 2 take 10 + 60 + 25 = 95 points from the top, and 270 - 95 = 175.
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0.f, 175.f));

    forgetCalls();
    table->setVerticalFillOrder(GavoTableView::kFillBottomUp);
    EXPECT_EQ(sorted(m_delegate.recycled), range(0, 3)) << "a new fill order lays the cells out again";
    // The view still covers y 170 to 270. Counted from the bottom, cell 6 starts at 10 + 60 + 4 ×
    // 25 = 170 and cell 9 ends at 270.
    EXPECT_EQ(shownIndices(table), range(6, 9));
}

} // namespace
