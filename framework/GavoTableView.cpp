/*
 * Shows a long list with cells only for the indices near the view. Lengths from the data source
 * become positions along the scroll direction; a scroll turns the content offset into an index
 * range, recycles the cells outside it and requests the missing ones. The used cells stay sorted
 * by index, and a set mirrors their indices; look-up and recycling depend on both. After the data
 * changes, positions must be rebuilt before cells are placed, which reload, insert and remove do
 * in that order.
 */
#include "framework/GavoTableView.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Index: creation, data, cell positions, scrolling, cells, touch.

namespace {

const char* const kLogTag = "GavoTableView";

} // namespace

// --- Creation -----------------------------------------------------------------

GavoTableView* GavoTableView::create(GavoTableViewDataSource* dataSource, const engine::Size& viewSize,
                                     engine::Node* container) {
    auto* table = new GavoTableView();
    // Set before the initialisation, which already asks the data source for the count and the
    // lengths.
    table->m_dataSource = dataSource;
    if (!table->initWithViewSize(viewSize, container)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    return table;
}

bool GavoTableView::initWithViewSize(const engine::Size& viewSize, engine::Node* container) {
    if (!GavoScrollView::initWithViewSize(viewSize, container)) {
        return false;
    }
    m_cellsUsed.clear();
    m_cellsFree.clear();
    m_indices.clear();
    m_verticalFillOrder = kFillBottomUp;
    updateCellPositions();
    updateContentSize();
    // The table is its own scroll delegate, so scrolling arrives in scrollViewDidScroll; the
    // table's user is told through m_tableDelegate instead.
    setDelegate(this);
    return true;
}

// --- Data ---------------------------------------------------------------------

void GavoTableView::reloadData() {
    // Iterates over a copy, because recycleCell erases from m_cellsUsed and would invalidate the
    // loop's iterators.
    const std::vector<engine::RefPtr<GavoTableViewCell>> shown = m_cellsUsed;
    for (const engine::RefPtr<GavoTableViewCell>& cell : shown) {
        recycleCell(cell.get());
    }
    m_indices.clear();
    // Gives indices without a cell another chance with the new data.
    m_failedIndices.clear();
    // The offset goes back to the start of the list.
    m_oldDirection = kDirectionNone;
    updateCellPositions();
    updateContentSize();
    if (m_cellCount > 0) {
        scrollViewDidScroll(this);
    }
}

unsigned int GavoTableView::readCellCount() {
    if (m_dataSource == nullptr) {
        return 0;
    }
    const unsigned int count = m_dataSource->numberOfCells(this);
    // A count past the signed range is a negative number the data source meant.
    if (count > static_cast<unsigned int>(INT_MAX)) {
        // With 32-bit integers, a -1 from the data source arrives as 4294967295 and is logged as
        // -1 again.
        engine::log(engine::LogPriority::Warn, kLogTag,
                    "the data source gave %d cells; the table stays empty", static_cast<int>(count));
        return 0;
    }
    // Must follow the negative check; otherwise a count meant as negative would be cut to the
    // maximum and shown as a full list.
    if (count > kMaxCellCount) {
        engine::log(engine::LogPriority::Warn, kLogTag,
                    "the data source gave %u cells; only the first %u are shown", count, kMaxCellCount);
        return kMaxCellCount;
    }
    return count;
}

double GavoTableView::readCellLength(unsigned int idx) {
    // Needs a data source, which holds in updateCellPositions: without one the count is 0 and no
    // length is read.
    const engine::Size size = m_dataSource->sizeForCellAtIndex(this, idx);
    const double length = getDirection() == kDirectionHorizontal ? size.width : size.height;
    // Negative or undefined lengths would break the order of the positions.
    if (!std::isfinite(length) || length < 0.0) {
        // A zero length keeps the index in the list but takes no room, and fillRange skips it.
        return 0.0;
    }
    return length;
}

// --- Cell positions -----------------------------------------------------------

void GavoTableView::updateCellPositions() {
    // Lists of equal lengths store a single number; starts are stored only once a length differs.
    // For lengths 50, 50 and 80, index 2 fills in 0 and 50, sets the total to 100, and the list
    // ends as 0, 50, 100, 180. The extra last entry is the end of the last cell.
    m_cellCount = readCellCount();
    m_cellStarts.clear();
    // Clearing alone keeps the capacity; this asks for the memory of an earlier long list to be
    // released.
    m_cellStarts.shrink_to_fit();
    m_isUniform = true;
    m_uniformLength = 0.0;
    unsigned int emptyCells = 0;
    double total = 0.0;
    for (unsigned int idx = 0; idx < m_cellCount; ++idx) {
        const double length = readCellLength(idx);
        if (length == 0.0) {
            ++emptyCells;
        }
        if (idx == 0) {
            m_uniformLength = length;
        } else if (m_isUniform && length != m_uniformLength) {
            // The first cell of another length: from here every start is kept.
            m_isUniform = false;
            m_cellStarts.reserve(static_cast<std::size_t>(m_cellCount) + 1);
            for (unsigned int before = 0; before < idx; ++before) {
                m_cellStarts.push_back(before * m_uniformLength);
            }
            // Multiplied like the starts above rather than taken from the running sum, so both
            // follow the same rounding.
            total = idx * m_uniformLength;
        }
        if (!m_isUniform) {
            m_cellStarts.push_back(total);
        }
        total += length;
    }
    if (!m_isUniform) {
        m_cellStarts.push_back(total);
    }
    if (emptyCells > 0) {
        engine::log(engine::LogPriority::Warn, kLogTag,
                    "%u of %u cells have no length along the scroll direction and are not shown", emptyCells,
                    m_cellCount);
    }
}

void GavoTableView::updateContentSize() {
    // Positions are summed in double and narrowed only here, which keeps rounding from building up
    // over many cells.
    const float total = static_cast<float>(totalLength());
    const engine::Size& view = getViewSize();
    if (getDirection() == kDirectionHorizontal) {
        setContentSize(engine::Size(total, view.height));
    } else {
        setContentSize(engine::Size(view.width, total));
    }
    // With an unchanged direction the offset is left alone, so inserting or removing a cell does
    // not jump to the start. A reload clears the old direction to get past this.
    if (getDirection() == m_oldDirection) {
        return;
    }
    // A new layout starts at the left, or at the top of a vertical list.
    if (getDirection() == kDirectionHorizontal) {
        setContentOffset(engine::Vec2(0.f, 0.f), false);
    } else {
        // Positions grow upwards, so the top of the list needs a negative offset: at scale 1,
        // content 1000 high in a view 300 high shows its top at -700.
        setContentOffset(engine::Vec2(0.f, minContainerOffset().y), false);
    }
    m_oldDirection = getDirection();
}

double GavoTableView::startOf(unsigned int idx) const {
    // An index equal to the count is allowed and gives the end of the last cell; larger ones are
    // cut to it.
    const unsigned int bounded = std::min(idx, m_cellCount);
    if (m_isUniform) {
        return bounded * m_uniformLength;
    }
    return m_cellStarts[bounded];
}

// Finds the cell holding `value`, or the one starting exactly there: with starts 0, 50 and 100, a
// value of 100 gives index 2. Values before or past the list are clamped to the first or last
// cell. At least one cell is required, or the clamp's upper limit would be below its lower one.
unsigned int GavoTableView::indexAtOrBefore(double value) const {
    long long idx = 0;
    if (m_isUniform) {
        idx = m_uniformLength > 0.0 ? static_cast<long long>(std::floor(value / m_uniformLength)) : 0;
    } else {
        const auto begin = m_cellStarts.begin();
        idx = static_cast<long long>(std::upper_bound(begin, begin + m_cellCount, value) - begin) - 1;
    }
    return static_cast<unsigned int>(std::clamp<long long>(idx, 0, static_cast<long long>(m_cellCount) - 1));
}

// Finds the first cell ending at or after `value`. With ends 50, 100 and 180, a value of 100 gives
// index 1 and 101 gives index 2, so a cell that merely starts at the far edge of the view is left
// out. It also needs at least one cell.
unsigned int GavoTableView::indexAtOrAfter(double value) const {
    long long idx = 0;
    if (m_isUniform) {
        idx = m_uniformLength > 0.0 ? static_cast<long long>(std::ceil(value / m_uniformLength)) - 1 : 0;
    } else {
        const auto ends = m_cellStarts.begin() + 1;
        idx = static_cast<long long>(std::lower_bound(ends, ends + m_cellCount, value) - ends);
    }
    return static_cast<unsigned int>(std::clamp<long long>(idx, 0, static_cast<long long>(m_cellCount) - 1));
}

GavoTableView::IndexRange GavoTableView::visibleRange() const {
    const engine::Node* container = getContainer();
    // A zero scale is replaced by 1 because it is a divisor below.
    const float scaleX = container->getScaleX() != 0.f ? container->getScaleX() : 1.f;
    const float scaleY = container->getScaleY() != 0.f ? container->getScaleY() : 1.f;
    const engine::Vec2 offset = getContentOffset();
    const engine::Size& view = getViewSize();
    double from = 0.0;
    double to = 0.0;
    if (getDirection() == kDirectionHorizontal) {
        // Converts view units to content units: an offset of -120 at scale 2 with a view 300 wide
        // covers 60 to 210.
        from = -offset.x / scaleX;
        to = from + view.width / scaleX;
    } else {
        // For content 1000 high, a view 300 high and an offset of -700 at scale 1, the view covers
        // 700 to 1000. A bottom-up list uses that directly; a top-down list turns it into 0 to
        // 300.
        const double bottom = -offset.y / scaleY;
        const double top = bottom + view.height / scaleY;
        // Top-down lists count their positions from the top of the content.
        from = m_verticalFillOrder == kFillTopDown ? totalLength() - top : bottom;
        to = m_verticalFillOrder == kFillTopDown ? totalLength() - bottom : top;
    }
    IndexRange range{indexAtOrBefore(from), indexAtOrAfter(to)};
    // The ends can cross when the view has no extent: at 100 with cells of 50, the first index is
    // 2 and the last is 1. Raising the last one keeps the unsigned subtraction below from
    // wrapping.
    range.last = std::max(range.last, range.first);
    if (range.last - range.first + 1 > kMaxCellsInView) {
        if (!m_hasLoggedCrowdedView) {
            engine::log(engine::LogPriority::Warn, kLogTag,
                        "more than %zu cells in view; the rest are not shown", kMaxCellsInView);
            m_hasLoggedCrowdedView = true;
        }
        // Keeps the cells from the start of the range and drops those at its end.
        range.last = range.first + static_cast<unsigned int>(kMaxCellsInView) - 1;
    }
    return range;
}

// Gives the lower-left corner of a cell in the container. In a top-down list of heights 50, 50 and
// 80, the content is 180 high, so index 0 sits at 180 - 0 - 50 = 130 and index 2 at 180 - 100 - 80
// = 0. A horizontal list with this order asks for the cell's height to align it with the top.
engine::Vec2 GavoTableView::offsetOfIndex(unsigned int idx) {
    const float start = static_cast<float>(startOf(idx));
    engine::Vec2 offset =
        getDirection() == kDirectionHorizontal ? engine::Vec2(start, 0.f) : engine::Vec2(0.f, start);
    if (m_verticalFillOrder == kFillTopDown) {
        const float height = getDirection() == kDirectionHorizontal
                                 ? m_dataSource->sizeForCellAtIndex(this, idx).height
                                 : static_cast<float>(lengthOf(idx));
        offset.y = getContentSize().height - offset.y - height;
    }
    return offset;
}

unsigned int GavoTableView::indexAtPoint(const engine::Vec2& pointInContainer) const {
    if (m_cellCount == 0) {
        return GavoTableViewCell::kInvalidIndex;
    }
    double value = getDirection() == kDirectionHorizontal ? pointInContainer.x : pointInContainer.y;
    if (getDirection() != kDirectionHorizontal && m_verticalFillOrder == kFillTopDown) {
        value = totalLength() - value;
    }
    // Rejects points beyond the list, which indexAtOrBefore would clamp to the first or last cell.
    // A point exactly at the total length still counts as the last cell.
    if (value < 0.0 || value > totalLength()) {
        return GavoTableViewCell::kInvalidIndex;
    }
    return indexAtOrBefore(value);
}

// --- Scrolling ----------------------------------------------------------------

void GavoTableView::scrollViewDidScroll(GavoScrollView* view) {
    (void)view;
    if (m_cellCount == 0 || totalLength() <= 0.0) {
        return;
    }
    if (m_tableDelegate != nullptr) {
        m_tableDelegate->scrollViewDidScroll(this);
    }
    const IndexRange range = visibleRange();
    // Recycling goes first, so the data source can dequeue these cells while the range is being
    // filled.
    recycleOutside(range);
    for (auto it = m_failedIndices.begin(); it != m_failedIndices.end();) {
        // A failed index is not asked for again while it stays in view; once it leaves, it is
        // forgotten and gets another try on return.
        it = *it < range.first || *it > range.last ? m_failedIndices.erase(it) : std::next(it);
    }
    fillRange(range);
}

void GavoTableView::recycleOutside(const IndexRange& range) {
    // As the used cells are sorted, those outside the range sit at the two ends. Each recycleCell
    // call takes one out, which ends the loop.
    while (!m_cellsUsed.empty() && m_cellsUsed.front()->getIdx() < range.first) {
        recycleCell(m_cellsUsed.front().get());
    }
    while (!m_cellsUsed.empty() && m_cellsUsed.back()->getIdx() > range.last) {
        recycleCell(m_cellsUsed.back().get());
    }
}

void GavoTableView::fillRange(const IndexRange& range) {
    for (unsigned int idx = range.first; idx <= range.last; ++idx) {
        // Passes over cells without length, those already shown and those the data source just
        // failed to give.
        if (lengthOf(idx) == 0.0 || m_indices.count(idx) != 0 || m_failedIndices.count(idx) != 0) {
            continue;
        }
        updateCellAtIndex(idx);
    }
}

void GavoTableView::scrollToIndex(unsigned int idx) {
    if (getDirection() != kDirectionHorizontal || idx >= m_cellCount) {
        return;
    }
    const float start = static_cast<float>(startOf(idx));
    const float end = start + static_cast<float>(lengthOf(idx));
    const engine::Vec2 offset = getContentOffset();
    const float visibleFrom = -offset.x;
    const float viewWidth = getViewSize().width;
    // Left of the view the cell's start meets the left edge, right of it the
    // cell's end meets the right edge.
    if (start < visibleFrom) {
        setContentOffset(engine::Vec2(-start, offset.y), false);
    } else if (end > visibleFrom + viewWidth) {
        // In a view 300 wide at offset 0, a cell from 350 to 400 gives an offset of -100, and the
        // view then covers 100 to 400. A cell already fully in view causes no move.
        setContentOffset(engine::Vec2(viewWidth - end, offset.y), false);
    }
}

void GavoTableView::setVerticalFillOrder(int order) {
    if (order == m_verticalFillOrder) {
        return;
    }
    m_verticalFillOrder = order;
    // Shown cells were placed under the old order, so they are rebuilt, which also returns to the
    // start of the list.
    if (!m_cellsUsed.empty()) {
        reloadData();
    }
}

// --- Cells --------------------------------------------------------------------

GavoTableViewCell* GavoTableView::cellAtIndex(unsigned int idx) const {
    if (m_indices.count(idx) == 0) {
        return nullptr;
    }
    // The binary search relies on m_cellsUsed being sorted by index.
    const auto it = std::lower_bound(m_cellsUsed.begin(), m_cellsUsed.end(), idx,
                                     [](const engine::RefPtr<GavoTableViewCell>& cell, unsigned int wanted) {
                                         return cell->getIdx() < wanted;
                                     });
    return it != m_cellsUsed.end() && (*it)->getIdx() == idx ? it->get() : nullptr;
}

GavoTableViewCell* GavoTableView::dequeueCell() {
    if (m_cellsFree.empty()) {
        return nullptr;
    }
    engine::RefPtr<GavoTableViewCell> cell = std::move(m_cellsFree.front());
    m_cellsFree.pop_front();
    // The local reference ends with this call. The extra retain, balanced by the autorelease,
    // keeps the cell alive until the pool drains, so the data source can fill it and hand it back
    // without owning it.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

void GavoTableView::updateCellAtIndex(unsigned int idx) {
    if (idx >= m_cellCount) {
        return;
    }
    // The old cell is recycled before a new one is requested, so it may be dequeued for the same
    // index.
    if (GavoTableViewCell* shown = cellAtIndex(idx)) {
        recycleCell(shown);
    }
    GavoTableViewCell* cell = m_dataSource != nullptr ? m_dataSource->makeCellAtIndex(this, idx) : nullptr;
    if (cell == nullptr) {
        engine::log(engine::LogPriority::Warn, kLogTag, "the data source gave no cell for index %u", idx);
        // Stops fillRange from asking again on each scroll step.
        m_failedIndices.insert(idx);
        return;
    }
    placeCell(idx, cell);
}

void GavoTableView::placeCell(unsigned int idx, GavoTableViewCell* cell) {
    // Holds the cell while it is taken out of the queue or the used list, either of which may have
    // the last reference.
    const engine::RefPtr<GavoTableViewCell> held(cell);
    engine::Node* container = getContainer();
    if (cell->getParent() != nullptr && cell->getParent() != container) {
        engine::log(engine::LogPriority::Warn, kLogTag, "the cell for index %u already has another parent",
                    idx);
        return;
    }
    // A cell handed out again without being dequeued leaves the queue and its old place.
    m_cellsFree.erase(std::remove(m_cellsFree.begin(), m_cellsFree.end(), held), m_cellsFree.end());
    const auto shown = std::find(m_cellsUsed.begin(), m_cellsUsed.end(), held);
    if (shown != m_cellsUsed.end()) {
        // Uses the cell's old index, so it must run before setIdx below.
        m_indices.erase(cell->getIdx());
        m_cellsUsed.erase(shown);
    }
    cell->setIdx(idx);
    cell->ignoreAnchorPointForPosition(false);
    // Puts the anchor at the lower-left corner, the point offsetOfIndex computes.
    cell->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cell->setPosition(offsetOfIndex(idx));
    if (cell->getParent() == nullptr) {
        container->addChild(cell);
    }
    // Inserts at the sorted place, which keeps binary search and recycling from the ends valid.
    const auto place = std::lower_bound(m_cellsUsed.begin(), m_cellsUsed.end(), idx,
                                        [](const engine::RefPtr<GavoTableViewCell>& used,
                                           unsigned int wanted) { return used->getIdx() < wanted; });
    m_cellsUsed.insert(place, held);
    m_indices.insert(idx);
    // The highest number of cells used at once bounds the free queue in recycleCell.
    m_peakCellsUsed = std::max(m_peakCellsUsed, m_cellsUsed.size());
}

void GavoTableView::recycleCell(GavoTableViewCell* cell) {
    // Callers pass a bare pointer whose last reference may be the one in m_cellsUsed; this keeps
    // the cell alive after the erase below.
    const engine::RefPtr<GavoTableViewCell> held(cell);
    if (m_tableDelegate != nullptr) {
        // Told first, while the cell still has its index and its parent.
        m_tableDelegate->cellWillRecycle(this, cell);
    }
    if (cell == m_touchedCell) {
        // The touched cell is a bare pointer, so it is dropped here to keep a later touch event
        // from reaching a recycled cell.
        m_touchedCell = nullptr;
    }
    const auto shown = std::find(m_cellsUsed.begin(), m_cellsUsed.end(), held);
    if (shown != m_cellsUsed.end()) {
        m_cellsUsed.erase(shown);
    }
    // Runs before the reset, while the cell still carries the index it was shown under.
    m_indices.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == getContainer()) {
        getContainer()->removeChild(cell, true);
    }
    // A data source that never takes cells back does not make the queue grow.
    if (m_cellsFree.size() < std::max<std::size_t>(m_peakCellsUsed, 1)) {
        // When the queue is full, the cell is not kept and lives on only through references held
        // elsewhere.
        m_cellsFree.push_back(held);
    }
}

// Renumbers the shown cells from `idx` on by the same step, which keeps them sorted. With 3, 4 and
// 5 shown, an insert at 4 gives 3, 5 and 6 and leaves 4 open for the new cell.
void GavoTableView::moveIndicesFrom(unsigned int idx, int by) {
    for (const engine::RefPtr<GavoTableViewCell>& cell : m_cellsUsed) {
        if (cell->getIdx() >= idx) {
            // Computed in a wider signed type, so a step of -1 is a plain subtraction.
            cell->setIdx(static_cast<unsigned int>(static_cast<long long>(cell->getIdx()) + by));
        }
    }
    m_indices.clear();
    for (const engine::RefPtr<GavoTableViewCell>& cell : m_cellsUsed) {
        m_indices.insert(cell->getIdx());
        // Cells before `idx` are placed again too: in a top-down list a new content height shifts
        // them as well.
        cell->setPosition(offsetOfIndex(cell->getIdx()));
    }
}

void GavoTableView::insertCellAtIndex(unsigned int idx) {
    // Reads the count anew, so the data source must already contain the added cell when this is
    // called.
    updateCellPositions();
    if (idx >= m_cellCount) {
        return;
    }
    updateContentSize();
    moveIndicesFrom(idx, 1);
    updateCellAtIndex(idx);
    // Recycles cells pushed out of view, including the new one if it lies outside, and fills the
    // gaps.
    scrollViewDidScroll(this);
}

void GavoTableView::removeCellAtIndex(unsigned int idx) {
    if (idx >= m_cellCount) {
        return;
    }
    GavoTableViewCell* cell = cellAtIndex(idx);
    if (cell == nullptr) {
        return;
    }
    // Frees the index first, so the following cell can move onto it without two cells sharing one
    // number.
    recycleCell(cell);
    updateCellPositions();
    updateContentSize();
    // Removing index 4 turns 5 and 6 into 4 and 5; the scroll step below then requests a cell for
    // the room left at the end.
    moveIndicesFrom(idx + 1, -1);
    scrollViewDidScroll(this);
}

// --- Touch --------------------------------------------------------------------

bool GavoTableView::onTouchBegan(engine::Touch* touch) {
    if (!GavoScrollView::onTouchBegan(touch)) {
        return false;
    }
    if (getFollowedTouchCount() != 1) {
        // A second finger means the gesture is no longer a tap on one cell, so the highlight is
        // withdrawn.
        forgetTouchedCell();
        return true;
    }
    // Converted to the container's space, where the cell positions live, so the scroll offset is
    // already accounted for.
    const unsigned int idx = indexAtPoint(getContainer()->convertTouchToNodeSpace(touch));
    // An index without a shown cell, such as one the data source failed to give, highlights
    // nothing.
    GavoTableViewCell* cell = idx != GavoTableViewCell::kInvalidIndex ? cellAtIndex(idx) : nullptr;
    if (cell != nullptr) {
        m_touchedCell = cell;
        if (m_tableDelegate != nullptr) {
            m_tableDelegate->cellHighlighted(this, cell);
        }
    }
    return true;
}

void GavoTableView::onTouchMoved(engine::Touch* touch) {
    // The base class goes first, so isTouchMoved below reflects this movement. Once the touch
    // counts as a drag, lifting the finger no longer touches the cell.
    GavoScrollView::onTouchMoved(touch);
    if (m_touchedCell != nullptr && isTouchMoved()) {
        forgetTouchedCell();
    }
}

void GavoTableView::onTouchEnded(engine::Touch* touch) {
    if (m_touchedCell != nullptr && touch != nullptr) {
        GavoTableViewCell* cell = m_touchedCell;
        // Cleared before the callbacks, so one that reloads the table finds no touched cell left
        // over.
        m_touchedCell = nullptr;
        // A highlighted cell is always unhighlighted; it is touched only when
        // the finger lifts inside the table.
        if (m_tableDelegate != nullptr) {
            m_tableDelegate->cellUnhighlighted(this, cell);
            // Tested in the table's own space, since the view's bounds do not scroll with the
            // container.
            if (isInsideView(convertTouchToNodeSpace(touch))) {
                m_tableDelegate->cellTouched(this, cell);
            }
        }
    }
    GavoScrollView::onTouchEnded(touch);
}

void GavoTableView::onTouchCancelled(engine::Touch* touch) {
    GavoScrollView::onTouchCancelled(touch);
    forgetTouchedCell();
}

void GavoTableView::forgetTouchedCell() {
    if (m_touchedCell == nullptr) {
        return;
    }
    GavoTableViewCell* cell = m_touchedCell;
    // Cleared before the delegate is told, so a callback leading back here stops at the null
    // check.
    m_touchedCell = nullptr;
    if (m_tableDelegate != nullptr) {
        m_tableDelegate->cellUnhighlighted(this, cell);
    }
}
