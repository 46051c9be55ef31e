/*
 * Turns a view kind, a date and the store's events into a laid-out scene, paints it, and
 * translates mouse and keyboard input into signals. Changes to kind, date, resources or options
 * end in refresh(), which rebuilds m_scene, drops a selected event that is gone and resets the
 * scroll ranges; style and selection changes just repaint. Hit tests walk that same scene, so
 * pointers from cellAt() and eventAt() hold until the next refresh(). A press stores copies of the
 * event and cell under it, moves compute a target and a ghost from them, and the release emits
 * eventDropped for others to write.
 */
#include "platform/scheduler/schedulerview.h"

#include "platform/scheduler/eventstore.h"
#include "platform/scheduler/scenepainter.h"

#include "platform/sys/clock.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace yt::scheduler
{
namespace
{
constexpr int kEdge = 5; // pixels at an event's edge that resize it
} // namespace

SchedulerView::SchedulerView(EventStore& store, QWidget* parent)
    : QAbstractScrollArea(parent), m_store(store), m_date(yt::sys::Clock::current().today())
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive just while a button is held, and the resize cursor in
    // mouseMoveEvent() would not show on hover.
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void SchedulerView::setViewKind(ViewKind kind)
{
    m_kind = kind;
    // The refresh has to come first: scrollToTime() reads the new scene's cells, and the scroll
    // bars clamp its value to the new range.
    refresh();
    if (kind == ViewKind::Day || kind == ViewKind::WorkWeek || kind == ViewKind::TimeGrid)
        scrollToTime(m_options.workStart);
}

void SchedulerView::setDate(const QDate& date)
{
    if (!date.isValid())
        return;
    const bool changed = date != m_date;
    m_date = date;
    // Runs even for an unchanged date, because selectDays() may have changed the day count alone.
    // The signal follows the layout, so its receivers find the new scene.
    refresh();
    if (changed)
        emit dateChanged(date);
}

void SchedulerView::selectDays(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        return;
    const QDate first = qMin(from, to);
    // Both ends count, so the 3rd to the 5th gives 2 + 1 = 3 days whichever end comes first. A
    // whole month is cut to 14 days from its first day.
    m_dayCount = int(qBound<qint64>(1, first.daysTo(qMax(from, to)) + 1, qint64(14)));
    setDate(first);
}

QPair<QDate, QDate> SchedulerView::visibleRange() const
{
    return visibleDays(m_kind, m_date, m_dayCount);
}

void SchedulerView::setResources(const QStringList& resources)
{
    m_resources = resources;
    // A shorter list may have fewer pages than before; the current page is pulled back to the last
    // one that exists.
    m_page = qBound(0, m_page, resourcePageCount() - 1);
    refresh();
}

QStringList SchedulerView::pageResources() const
{
    if (m_options.resourcesPerPage <= 0)
        return m_resources;
    // The last page may be short: with 7 resources and 3 per page, page 2 starts at index 6 and
    // holds one.
    return m_resources.mid(m_page * m_options.resourcesPerPage, m_options.resourcesPerPage);
}

int SchedulerView::resourcePageCount() const
{
    if (m_options.resourcesPerPage <= 0 || m_resources.isEmpty())
        return 1;
    // Rounds up, so 7 resources at 3 per page give (7 + 2) / 3 = 3 pages. An empty list still
    // counts as one page, which keeps the upper bound of the page clamps at 0 or more.
    return int((m_resources.size() + m_options.resourcesPerPage - 1) / m_options.resourcesPerPage);
}

void SchedulerView::setResourcePage(int page)
{
    m_page = qBound(0, page, resourcePageCount() - 1);
    refresh();
}

void SchedulerView::setOptions(const ViewOptions& options)
{
    m_options = options;
    m_page = qBound(0, m_page, resourcePageCount() - 1);
    refresh();
}

void SchedulerView::setStyles(const ViewStyles& styles)
{
    m_styles = styles;
    // Styles are read at paint time and take no part in the layout, so a repaint is enough.
    viewport()->update();
}

void SchedulerView::setSelection(const TimeSelection& selection)
{
    m_selection = selection;
    // A newly selected time range takes over from a selected event; render() would otherwise keep
    // the cells unmarked.
    m_selectedEvent.reset();
    viewport()->update();
    emit selectionChanged();
}

void SchedulerView::setSelectedEvent(const std::optional<Occurrence>& occurrence)
{
    // The time selection stays stored underneath. While an event is selected, render() does not
    // mark its cells and the Enter key prefers the event.
    m_selectedEvent = occurrence;
    viewport()->update();
    emit selectionChanged();
}

void SchedulerView::refresh()
{
    SceneInput input;
    input.kind = m_kind;
    input.date = m_date;
    input.dayCount = m_dayCount;
    // An empty list tells the scene builder to show the events of all resources together, without
    // captions.
    input.resources = m_options.grouping == Grouping::None ? QStringList() : pageResources();
    input.options = m_options;
    input.store = &m_store;
    input.viewport = viewport()->size();
    m_scene = buildScene(input);
    // A selected occurrence that is gone (deleted, moved away) is no longer selected.
    if (m_selectedEvent) {
        bool present = false;
        for (const SceneEvent& e : m_scene.events)
            present = present || e.occurrence == *m_selectedEvent;
        if (!present)
            m_selectedEvent.reset();
    }
    updateScrollBars();
    viewport()->update();
}

void SchedulerView::updateScrollBars()
{
    const QSize view = viewport()->size();
    // The range is what sticks out of the viewport: a scene 1120 pixels high in a 600 pixel
    // viewport scrolls from 0 to 520, and one that fits gets 0.
    horizontalScrollBar()->setRange(0, qMax(0, int(m_scene.size.width()) - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, qMax(0, int(m_scene.size.height()) - view.height()));
    // The fixed band at the top hides part of the viewport, so a page is shorter by its height; a
    // full viewport step would skip rows.
    verticalScrollBar()->setPageStep(qMax(1, view.height() - int(m_scene.fixedTop)));
    verticalScrollBar()->setSingleStep(22);
}

void SchedulerView::scrollToTime(const QTime& time)
{
    // Takes the first timed cell that starts at or after the time, so 08:10 with half-hour slots
    // scrolls to 08:30. If no cell starts that late, the position stays as it was.
    for (const SceneCell& cell : m_scene.cells)
        if (cell.isTimed() && !cell.fixed && cell.start.time() >= time) {
            // The time grid runs across, the day views down.
            if (m_kind == ViewKind::TimeGrid)
                horizontalScrollBar()->setValue(int(cell.rect.left() - m_scene.cells.constFirst().rect.left()));
            else
                verticalScrollBar()->setValue(int(cell.rect.top() - m_scene.fixedTop));
            return;
        }
}

QRect SchedulerView::viewportRect(const QRectF& contentRect, bool fixed) const
{
    // Hit tests and edge checks both go through this mapping, so they agree on where a cell or
    // event stands at the current scroll position.
    PaintState state;
    state.scroll = QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    state.viewport = QRectF(QPointF(0, 0), QSizeF(viewport()->size()));
    return placed(contentRect, fixed, state).toRect();
}

QImage SchedulerView::render()
{
    QImage image(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    PaintState state;
    state.scroll = QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    state.viewport = QRectF(image.rect());
    state.styles = m_styles;
    state.lookAndFeel = m_options.lookAndFeel;
    state.nativeStyle = m_options.nativeStyle;
    state.alwaysShowEventTime = m_options.alwaysShowEventTime;
    state.selectedEvent = m_selectedEvent;
    state.widget = this;
    // Cells are marked just when no event is selected, so one kind of selection shows at a time.
    if (m_selection.isValid() && !m_selectedEvent)
        state.selectedCells =
            cellsCovering(m_selection.start, m_selection.finish, m_selection.resource, m_selection.allDay);
    state.ghost = m_ghost;
    p.setFont(font());
    paintScene(p, m_scene, m_store, state);
    return image;
}

void SchedulerView::paintEvent(QPaintEvent*)
{
    // Screen painting goes through render(), so an image taken by a caller matches what the widget
    // shows.
    const QImage image = render();
    QPainter p(viewport());
    p.drawImage(0, 0, image);
}

void SchedulerView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Column widths and row heights are derived from the viewport size, so a resize needs a new
    // layout and not just a repaint.
    refresh();
}

void SchedulerView::scrollContentsBy(int, int)
{
    // Fixed headers and cells stay put while the rest moves, so the viewport is repainted whole
    // instead of having its pixels shifted.
    viewport()->update();
}

const SceneCell* SchedulerView::cellAt(const QPoint& pos) const
{
    // Fixed cells lie above the scrolling ones; look at them first.
    for (int pass = 0; pass < 2; ++pass)
        for (const SceneCell& cell : m_scene.cells) {
            if (cell.fixed != (pass == 0))
                continue;
            // A scrolling cell may lie under the fixed band; a point inside the band must not
            // reach it.
            if (!cell.fixed && pos.y() < m_scene.fixedTop)
                continue;
            if (viewportRect(cell.rect, cell.fixed).contains(pos))
                return &cell;
        }
    return nullptr;
}

const SceneEvent* SchedulerView::eventAt(const QPoint& pos) const
{
    // Searches from the back, so where two events overlap the one added last to the scene wins.
    for (auto it = m_scene.events.crbegin(); it != m_scene.events.crend(); ++it) {
        if (!it->fixed && pos.y() < m_scene.fixedTop)
            continue;
        if (viewportRect(it->rect, it->fixed).contains(pos))
            return &*it;
    }
    return nullptr;
}

QList<QRectF> SchedulerView::cellsCovering(const QDateTime& start, const QDateTime& finish,
                                           const QString& resource, bool allDayCells) const
{
    QList<QRectF> out;
    for (const SceneCell& cell : m_scene.cells)
        if (cell.allDay == allDayCells && cell.resource == resource && cell.start < finish &&
            cell.finish > start)
            out << cell.rect;
    return out;
}

void SchedulerView::clickAt(const QPoint& pos)
{
    // Events lie on top of cells, so they are tried first; a click on an event leaves the time
    // selection unchanged.
    if (const SceneEvent* e = eventAt(pos)) {
        m_selectedEvent = e->occurrence;
        // Copies are kept, not pointers, because a refresh during the drag replaces the scene's
        // lists.
        m_pressEvent = *e;
        if (const SceneCell* cell = cellAt(pos))
            m_pressCell = *cell;
        viewport()->update();
        emit selectionChanged();
        return;
    }
    if (const SceneCell* cell = cellAt(pos)) {
        // The anchor is the fixed end of a drag selection; mouseMoveEvent() stretches the range
        // from it to the cell under the pointer.
        m_anchor = *cell;
        m_pressCell = *cell;
        setSelection({cell->start, cell->finish, cell->resource, cell->allDay});
    }
}

void SchedulerView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_pressPos = event->position().toPoint();
    // The press alone moves nothing. The mode chosen below takes effect once the pointer has
    // travelled the drag distance.
    m_dragStarted = false;
    m_drag = Drag::None;
    clickAt(m_pressPos);
    // Looked up afresh, since clickAt() emits selectionChanged and a receiver may have refreshed
    // the scene in between.
    if (const SceneEvent* e = eventAt(m_pressPos)) {
        const QRect r = viewportRect(e->rect, e->fixed);
        m_drag = Drag::Move;
        if (e->shape == SceneEvent::Shape::Timed) {
            // An edge where the event runs on beyond the visible piece is not its real end, so it
            // moves the event instead. With top 100 and bottom 143, y from 138 resizes the finish
            // and y up to 105 the start; the finish wins on very short events.
            if (m_pressPos.y() >= r.bottom() - kEdge && !e->continuesAfter)
                m_drag = Drag::ResizeFinish;
            else if (m_pressPos.y() <= r.top() + kEdge && !e->continuesBefore)
                m_drag = Drag::ResizeStart;
        } else {
            if (m_pressPos.x() >= r.right() - kEdge && !e->continuesAfter)
                m_drag = Drag::ResizeFinish;
            else if (m_pressPos.x() <= r.left() + kEdge && !e->continuesBefore)
                m_drag = Drag::ResizeStart;
        }
    } else if (cellAt(m_pressPos)) {
        m_drag = Drag::Select;
    }
}

std::optional<SchedulerView::Target> SchedulerView::dragTarget(const QPoint& pos) const
{
    const SceneCell* cell = cellAt(pos);
    if (!cell)
        return std::nullopt;
    const Occurrence& o = m_pressEvent.occurrence;
    const SchedulerEvent& fields = m_store.fieldsOf(o);
    // Starts from the event's present values, so each mode overwrites just the ends it moves.
    Target t{o.start, o.finish, fields.resourceId};
    // Offsets in seconds make sense just between two timed cells. If either one is a day cell, the
    // move goes by whole days and keeps the time of day.
    const bool timed = m_pressCell.isTimed() && cell->isTimed();
    const qint64 seconds = m_pressCell.start.secsTo(cell->start);
    const qint64 days = m_pressCell.start.date().daysTo(cell->start.date());
    switch (m_drag) {
    case Drag::Move:
        if (timed) {
            // The offset runs from the pressed cell, not from the event's start, so the grip and
            // the length stay. An event from 08:30 to 10:00 gripped at 09:00 and dragged to 10:30
            // shifts by 5400 seconds, to 10:00 to 11:30.
            t.start = o.start.addSecs(seconds);
            t.finish = o.finish.addSecs(seconds);
        } else {
            t.start = o.start.addDays(days);
            t.finish = o.finish.addDays(days);
        }
        break;
    case Drag::ResizeFinish:
        // Over a timed cell the finish snaps to the end of that cell, so the cell under the
        // pointer is included; over a day cell it shifts by days.
        t.finish = cell->isTimed() ? cell->finish : o.finish.addDays(days);
        // An end dragged past the other gives no target, so no ghost appears and a release there
        // drops nothing.
        if (t.finish <= t.start)
            return std::nullopt;
        break;
    case Drag::ResizeStart:
        t.start = cell->isTimed() ? cell->start : o.start.addDays(days);
        if (t.start >= t.finish)
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    // Resizing keeps the resource, and so does a move when sharing is off or the cell belongs to
    // no resource.
    if (m_drag == Drag::Move && m_options.sharingBetweenResources && !cell->resource.isEmpty())
        t.resource = cell->resource;
    return t;
}

void SchedulerView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // A drag lasts from the press to the release of the left button.
    if (m_drag == Drag::None) {
        // Show where a press would resize.
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (const SceneEvent* e = eventAt(pos)) {
            const QRect r = viewportRect(e->rect, e->fixed);
            if (e->shape == SceneEvent::Shape::Timed &&
                (pos.y() >= r.bottom() - kEdge || pos.y() <= r.top() + kEdge))
                shape = Qt::SizeVerCursor;
            else if (e->shape == SceneEvent::Shape::Bar &&
                     (pos.x() >= r.right() - kEdge || pos.x() <= r.left() + kEdge))
                shape = Qt::SizeHorCursor;
        }
        viewport()->setCursor(shape);
        return;
    }
    // Small jitters during a click are ignored. Once a drag has started it stays started, even
    // when the pointer returns to the press position.
    if (!m_dragStarted && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragStarted = true;
    if (m_drag == Drag::Select) {
        const SceneCell* cell = cellAt(pos);
        // A selection stays within one resource and one kind of cell; over other cells the last
        // valid range is kept.
        if (cell && cell->allDay == m_anchor.allDay && cell->resource == m_anchor.resource) {
            // Taking the outer ends lets the drag run backwards: from an anchor of 10:00 to 10:30
            // up to the 09:00 cell gives 09:00 to 10:30.
            m_selection = {qMin(cell->start, m_anchor.start), qMax(cell->finish, m_anchor.finish),
                           m_anchor.resource, m_anchor.allDay};
            viewport()->update();
            emit selectionChanged();
        }
        return;
    }
    m_target = dragTarget(pos);
    m_ghost.clear();
    if (m_target)
        if (const SceneCell* cell = cellAt(pos))
            m_ghost = cellsCovering(m_target->start, m_target->finish, cell->resource, cell->allDay);
    viewport()->update();
}

void SchedulerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool dropped = m_dragStarted && (m_drag == Drag::Move || m_drag == Drag::ResizeStart ||
                                           m_drag == Drag::ResizeFinish);
    // Computed before m_drag is reset, because dragTarget() switches on it. It uses the release
    // position, not the last move's target.
    const std::optional<Target> target = dropped ? dragTarget(event->position().toPoint()) : std::nullopt;
    m_drag = Drag::None;
    m_dragStarted = false;
    m_ghost.clear();
    viewport()->update();
    if (!target)
        return;
    const Occurrence& o = m_pressEvent.occurrence;
    // An event put back where it was sends no signal, so receivers have nothing to write.
    if (target->start == o.start && target->finish == o.finish &&
        target->resource == m_store.fieldsOf(o).resourceId)
        return;
    emit eventDropped(o, target->start, target->finish, target->resource);
}

void SchedulerView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (const SceneEvent* e = eventAt(pos)) {
        emit editEventRequested(e->occurrence);
        return;
    }
    // The first press of the double click has already selected the cell through clickAt(), so
    // m_selection is the range under the pointer.
    if (cellAt(pos) && m_selection.isValid())
        emit newEventRequested(m_selection);
}

void SchedulerView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        // The key counts as handled even with no event selected; it does not go on to the base
        // class.
        if (m_selectedEvent)
            emit deleteEventRequested(*m_selectedEvent);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_selectedEvent)
            emit editEventRequested(*m_selectedEvent);
        else if (m_selection.isValid())
            emit newEventRequested(m_selection);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void SchedulerView::contextMenuEvent(QContextMenuEvent* event)
{
    // Right presses skip clickAt() in mousePressEvent(), so the selection is made here, before the
    // signal, and a menu opened from it can refer to the item under the pointer.
    if (m_options.selectOnRightClick)
        clickAt(event->pos());
    emit contextMenuRequested(event->globalPos());
}

} // namespace yt::scheduler
