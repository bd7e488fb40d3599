#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "framework/GavoScrollView.h"
#include "framework/GavoTableViewCell.h"

#include <cstddef>
#include <deque>
#include <set>
#include <vector>

class GavoTableView;

// Supplies the cells of a table. Implemented by the table's owner; the table
// does not own it.
class GavoTableViewDataSource {
public:
    virtual ~GavoTableViewDataSource() = default;
    // The size of one cell; only its length along the scroll direction places it.
    virtual engine::Size sizeForCellAtIndex(GavoTableView* table, unsigned int idx) {
        (void)idx;
        return defaultCellSize(table);
    }
    virtual engine::Size defaultCellSize(GavoTableView* table) {
        (void)table;
        return engine::Size();
    }
    // A cell for the index, usually one taken back with `dequeueCell`.
    virtual GavoTableViewCell* makeCellAtIndex(GavoTableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCells(GavoTableView* table) = 0;
};

// Told of the table's scrolling and of what happens to its cells. Not owned.
class GavoTableViewDelegate : public GavoScrollViewDelegate {
public:
    virtual void cellTouched(GavoTableView* table, GavoTableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void cellHighlighted(GavoTableView* table, GavoTableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void cellUnhighlighted(GavoTableView* table, GavoTableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void cellWillRecycle(GavoTableView* table, GavoTableViewCell* cell) {
        (void)table;
        (void)cell;
    }
};

// A scroll view that shows a long list of cells made on demand by a data
// source. Only the cells in view are children of the container; a cell that
// leaves the view is reset and kept in a queue from which the data source
// takes cells back (`dequeueCell`). The queue never holds more cells than were
// ever in view at once, so memory follows the view, not the number of cells.
//
// The count and the cell sizes are read when the table is made, reloaded or
// told of an insertion or removal; scrolling asks the data source only for
// the cells that come into view. A count the data source gives as negative is
// an empty table, and one above `kMaxCellCount` is cut there; cells of no
// length (or of a negative one) take no room and are not made; at most
// `kMaxCellsInView` cells are shown at once. Each of these is logged.
//
// The table is its own scroll delegate; its table delegate hears of the
// scrolling through it. Touches: a cell under a finger that went down is
// highlighted, unhighlighted when the finger drags or lifts, and touched when
// it lifts inside the table without having dragged. Engine-thread only.
class GavoTableView : public GavoScrollView, public GavoScrollViewDelegate {
public:
    static constexpr int kFillTopDown = 0;
    static constexpr int kFillBottomUp = 1;
    static constexpr unsigned int kMaxCellCount = 1u << 20;
    static constexpr std::size_t kMaxCellsInView = 1024;

    // `dataSource` is not owned and must outlive the table (or be replaced).
    [[nodiscard]] static GavoTableView* create(GavoTableViewDataSource* dataSource,
                                               const engine::Size& viewSize,
                                               engine::Node* container = nullptr);

    void setDataSource(GavoTableViewDataSource* dataSource) { m_dataSource = dataSource; }
    [[nodiscard]] GavoTableViewDataSource* getDataSource() const { return m_dataSource; }
    void setTableDelegate(GavoTableViewDelegate* delegate) { m_tableDelegate = delegate; }
    [[nodiscard]] GavoTableViewDelegate* getTableDelegate() const { return m_tableDelegate; }

    // Every shown cell goes back to the queue; the count, the sizes and the
    // content size are read again, the offset goes back to the start and the
    // view is filled.
    void reloadData();
    // The cell shown for the index, or null.
    [[nodiscard]] GavoTableViewCell* cellAtIndex(unsigned int idx) const;
    // A cell out of view to reuse (autoreleased), or null.
    [[nodiscard]] GavoTableViewCell* dequeueCell();
    // Asks the data source again for the cell of a valid index.
    void updateCellAtIndex(unsigned int idx);
    // The data source has one cell more at `idx`: later cells move up one index.
    void insertCellAtIndex(unsigned int idx);
    // The data source has one cell less at `idx`: later cells move down one index.
    void removeCellAtIndex(unsigned int idx);

    // kFillTopDown or kFillBottomUp; a change while cells are shown reloads.
    void setVerticalFillOrder(int order);
    [[nodiscard]] int getVerticalFillOrder() const { return m_verticalFillOrder; }
    // Horizontal tables: brings the cell fully into view with the least
    // movement; a fully visible cell does not move.
    void scrollToIndex(unsigned int idx);

    // The number of cells as last read from the data source (after the checks).
    [[nodiscard]] unsigned int getCellCount() const { return m_cellCount; }

    // The table's own scroll delegate.
    void scrollViewDidScroll(GavoScrollView* view) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    GavoTableView() = default;
    bool initWithViewSize(const engine::Size& viewSize, engine::Node* container) override;

private:
    struct IndexRange {
        unsigned int first = 0;
        unsigned int last = 0;
    };

    [[nodiscard]] unsigned int readCellCount();
    [[nodiscard]] double readCellLength(unsigned int idx);
    void updateCellPositions();
    void updateContentSize();
    [[nodiscard]] double startOf(unsigned int idx) const;
    [[nodiscard]] double lengthOf(unsigned int idx) const { return startOf(idx + 1) - startOf(idx); }
    [[nodiscard]] double totalLength() const { return startOf(m_cellCount); }
    // The cell whose span holds `value` (a position along the direction, from
    // the start of the list), clamped to the list.
    [[nodiscard]] unsigned int indexAtOrBefore(double value) const;
    [[nodiscard]] unsigned int indexAtOrAfter(double value) const;
    [[nodiscard]] IndexRange visibleRange() const;
    [[nodiscard]] engine::Vec2 offsetOfIndex(unsigned int idx);
    // The index of the cell under a point of the container, or kInvalidIndex.
    [[nodiscard]] unsigned int indexAtPoint(const engine::Vec2& pointInContainer) const;
    void placeCell(unsigned int idx, GavoTableViewCell* cell);
    void recycleCell(GavoTableViewCell* cell);
    void recycleOutside(const IndexRange& range);
    void fillRange(const IndexRange& range);
    void moveIndicesFrom(unsigned int idx, int by);
    void forgetTouchedCell();

    GavoTableViewCell* m_touchedCell = nullptr; // not owned: held by the used or the free cells
    int m_verticalFillOrder = kFillBottomUp;
    std::set<unsigned int> m_indices;
    // Start of every cell and the total length, or only the common length
    // while every cell is equally long.
    std::vector<double> m_cellStarts;
    double m_uniformLength = 0.0;
    bool m_isUniform = true;
    unsigned int m_cellCount = 0;
    // Sorted by index.
    std::vector<engine::RefPtr<GavoTableViewCell>> m_cellsUsed;
    std::deque<engine::RefPtr<GavoTableViewCell>> m_cellsFree;
    // The most cells ever in view at once: the free queue keeps no more.
    std::size_t m_peakCellsUsed = 0;
    // Indices in view whose cell the data source did not give; asked again
    // once they have left the view.
    std::set<unsigned int> m_failedIndices;
    mutable bool m_hasLoggedCrowdedView = false;
    GavoTableViewDataSource* m_dataSource = nullptr;  // not owned
    GavoTableViewDelegate* m_tableDelegate = nullptr; // not owned
    int m_oldDirection = kDirectionNone;
};
