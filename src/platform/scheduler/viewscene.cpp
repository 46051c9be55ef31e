/*
 * Computes the geometry of the calendar views: plain lists of cells, events, headers, separators
 * and overflow markers in content coordinates, with no painting. buildScene() picks one builder
 * per view kind; each asks the store for the occurrences of its range, clips them to its days or
 * hours and appends rectangles. The day, time grid and year views hand overlapping spans to
 * layOutDay() and place each event by the lane it gets, while the week and month views stack bars
 * in day cells through DayBuckets. Day boundaries are half-open throughout: a finish at midnight
 * belongs to the day before.
 */
#include "platform/scheduler/viewscene.h"

#include "platform/scheduler/daylayout.h"
#include "platform/scheduler/eventstore.h"

#include "platform/sys/clock.h"

#include <QLocale>

#include <algorithm>

namespace yt::scheduler
{
namespace
{

// Sizes are in pixels. Slot height is fixed, so a finer time scale makes the day view taller: 48
// half-hour slots take 1056 pixels and the view scrolls. The hour width is a minimum that the time
// grid may stretch.
constexpr qreal kHeaderHeight = 20;
constexpr qreal kRulerWidth = 50;
constexpr qreal kSlotHeight = 22;
constexpr qreal kAllDayLine = 18;
constexpr qreal kBarHeight = 16;
constexpr qreal kDayLabel = 17;
constexpr qreal kHourWidth = 44;
constexpr qreal kRowTitleWidth = 100;
constexpr qreal kMonthTitleWidth = 64;

const QLocale& turkish()
{
    // Fixed here, so day and month names do not follow the system's language.
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

QDate mondayOf(const QDate& date)
{
    // Qt numbers Monday 1 to Sunday 7, so a Wednesday goes back 2 days and a Sunday 6; a Monday
    // stays.
    return date.addDays(1 - date.dayOfWeek());
}

bool isWeekend(const QDate& date)
{
    return date.dayOfWeek() >= Qt::Saturday;
}

QDateTime startOfDay(const QDate& date)
{
    // Cells, query ranges and clipping limits take their midnights from this one helper, so they
    // can be compared directly.
    return wallClock(date);
}

// Whole days: an all-day event, or one that lasts a day or more.
bool coversDays(const EventStore& store, const Occurrence& o)
{
    // Crossing midnight is not enough: 22:00 to 02:00 lasts 4 hours and stays a timed event, while
    // noon to noon is 86400 seconds and counts as whole days.
    return store.fieldsOf(o).isAllDay() || o.start.secsTo(o.finish) >= 24 * 3600;
}

bool ofResource(const EventStore& store, const Occurrence& o, const QString& resource)
{
    // An empty name stands for an ungrouped view, which shows everything. An event without a
    // resource of its own appears under each resource.
    if (resource.isEmpty())
        return true;
    const QString& own = store.fieldsOf(o).resourceId;
    return own.isEmpty() || own == resource;
}

// The occurrences of a range by the days they cover, for the views of day cells.
class DayBuckets
{
public:
    DayBuckets(const QList<Occurrence>& range, const QDate& first, const QDate& last) : m_first(first)
    {
        // The buckets hold indexes into the given list, not events, so a lookup must be used with
        // that same list. A last day before the first gives no buckets.
        m_days.resize(qMax<qint64>(0, first.daysTo(last) + 1));
        for (int i = 0; i < range.size(); ++i) {
            const Occurrence& o = range.at(i);
            // The last day an event covers: a finish at midnight ends the day before.
            QDate end = o.finish.time() == QTime(0, 0) && o.finish > o.start ? o.finish.date().addDays(-1)
                                                                             : o.finish.date();
            // Clamps the event to the visible days: one from two days before the first day to the
            // day after it has offsets -2 and 1 and fills buckets 0 and 1. If the end falls before
            // the start after clamping, the loop does not run.
            const qint64 from = qMax<qint64>(0, first.daysTo(o.start.date()));
            const qint64 to = qMin<qint64>(m_days.size() - 1, first.daysTo(end));
            for (qint64 d = from; d <= to; ++d)
                m_days[d].append(i);
        }
    }
    const QList<int>& of(const QDate& date) const
    {
        // Static, because the function returns a reference that must outlive the call for dates
        // outside the range.
        static const QList<int> none;
        const qint64 d = m_first.daysTo(date);
        return d >= 0 && d < m_days.size() ? m_days.at(d) : none;
    }

private:
    QDate m_first;
    QList<QList<int>> m_days;
};

QStringList groupsOf(const SceneInput& in)
{
    // Yields at least one group. The empty name makes loops over groups run once, and ofResource()
    // then lets all events through.
    return in.resources.isEmpty() ? QStringList{QString()} : in.resources;
}

QString dateText(const QDate& date, bool withDay)
{
    return withDay ? turkish().toString(date, QStringLiteral("d MMMM dddd"))
                   : turkish().toString(date, QStringLiteral("d MMMM"));
}

// The bars of the events of one day cell, from the top of the cell below its label.
void addDayCellEvents(Scene& scene, const SceneInput& in, const QList<Occurrence>& range,
                      const DayBuckets& days, const QRectF& cell, const QDate& date, const QString& resource,
                      bool fixed)
{
    QList<Occurrence> shown;
    for (const int i : days.of(date))
        if (ofResource(*in.store, range.at(i), resource))
            shown << range.at(i);
    const qreal top = cell.top() + kDayLabel;
    // Each bar takes 17 pixels with its gap. A cell 100 high has 82 left under the label, which is
    // room for 4 bars.
    const int room = qMax(0, int((cell.bottom() - top - 1) / (kBarHeight + 1)));
    // When not all events fit, one line is given up for the overflow marker: 6 events with room
    // for 4 show 3 bars and a marker for 3, while exactly 4 events all show. With no room at all
    // the marker counts every event.
    const int fits = shown.size() > room ? qMax(0, room - 1) : int(shown.size());
    for (int i = 0; i < fits; ++i) {
        const Occurrence& o = shown.at(i);
        SceneEvent e;
        e.rect = QRectF(cell.left() + 2, top + i * (kBarHeight + 1), cell.width() - 4, kBarHeight);
        e.occurrence = o;
        e.resource = resource;
        e.fixed = fixed;
        // These flags mark the piece as cut at this cell. The view then refuses to resize at that
        // edge; a finish exactly at the next midnight is not a cut.
        e.continuesBefore = o.start.date() < date;
        e.continuesAfter = o.finish > startOfDay(date.addDays(1));
        scene.events << e;
    }
    if (fits < shown.size())
        scene.more << SceneMore{QRectF(cell.right() - 34, cell.bottom() - kBarHeight - 1, 32, kBarHeight),
                                int(shown.size()) - fits, date};
}

void addDayCell(Scene& scene, const SceneInput& in, const QList<Occurrence>& range, const DayBuckets& days,
                const QRectF& rect, const QDate& date, const QString& resource, const QString& label,
                bool dimmed)
{
    SceneCell cell;
    cell.rect = rect;
    cell.start = startOfDay(date);
    cell.finish = startOfDay(date.addDays(1));
    cell.resource = resource;
    cell.label = label;
    // Marks the cell as a whole day. A selection made from it carries the flag on, and
    // cellsCovering() matches on it.
    cell.allDay = true;
    cell.dimmed = dimmed;
    cell.today = date == yt::sys::Clock::current().today();
    scene.cells << cell;
    addDayCellEvents(scene, in, range, days, rect, date, resource, false);
}

// Resource blocks side by side, each with its caption on top; returns the block rectangles.
QList<QRectF> resourceBlocks(Scene& scene, const SceneInput& in, const QRectF& area)
{
    const QStringList groups = groupsOf(in);
    // Captions need both resources and a grouping; otherwise the whole area becomes a single
    // block.
    const bool titled = !in.resources.isEmpty() && in.options.grouping != Grouping::None;
    const int count = titled ? int(groups.size()) : 1;
    QList<QRectF> blocks;
    const qreal width = area.width() / count;
    for (int g = 0; g < count; ++g) {
        QRectF block(area.left() + g * width, area.top(), width, area.height());
        if (titled) {
            scene.headers << SceneHeader{QRectF(block.left(), block.top(), width, kHeaderHeight),
                                         groups.at(g), SceneHeader::Kind::Resource, true, false};
            // The caption's height is taken off the block, so callers lay out their cells below
            // it. The separator uses the area's top instead and so runs beside the captions too.
            block.setTop(block.top() + kHeaderHeight);
            if (g > 0)
                scene.groupSeparators << QRectF(block.left() - 1, area.top(), 2, area.height());
        }
        blocks << block;
    }
    return blocks;
}

QString blockResource(const SceneInput& in, int block)
{
    // Must mirror the condition in resourceBlocks(): a single untitled block has to show the
    // events of all resources.
    if (in.resources.isEmpty() || in.options.grouping == Grouping::None)
        return {};
    return in.resources.value(block);
}

// ---- day and work-week views: a time ruler with day columns ----

struct DayColumn {
    QDate date;
    // Empty when the view is not grouped.
    QString resource;
};

void buildDayView(Scene& scene, const SceneInput& in, const QList<QDate>& days)
{
    const ViewOptions& opt = in.options;
    const QStringList groups = groupsOf(in);
    const bool grouped = !in.resources.isEmpty() && opt.grouping != Grouping::None;
    // The order of columns carries the grouping. For two resources and two days, by resource gives
    // A1 A2 B1 B2 and by date A1 B1 A2 B2; the header runs, all-day bars and separators below all
    // rely on equal neighbours standing together.
    QList<DayColumn> columns;
    if (!grouped)
        for (const QDate& d : days)
            columns << DayColumn{d, QString()};
    else if (opt.grouping == Grouping::ByResource)
        for (const QString& r : groups)
            for (const QDate& d : days)
                columns << DayColumn{d, r};
    else
        for (const QDate& d : days)
            for (const QString& r : groups)
                columns << DayColumn{d, r};

    // Columns share the width beside the ruler but keep at least 60 pixels. 800 pixels and 5
    // columns give 150 each; 15 columns would get 50, so they take 60 and the scene is 950 wide
    // and scrolls.
    const qreal columnWidth =
        qMax<qreal>(60, (in.viewport.width() - kRulerWidth) / qMax<qsizetype>(1, columns.size()));
    const qreal width = kRulerWidth + columnWidth * columns.size();
    const auto columnX = [&](int c) { return kRulerWidth + c * columnWidth; };

    // Header rows.
    qreal y = 0;
    // Each call lays one row at the current y and moves y down by the row height, so the order of
    // calls is the order of rows from top to bottom.
    const auto spanHeaders = [&](bool byResource) {
        // One caption over each run of columns with the same date (or resource).
        int c = 0;
        while (c < columns.size()) {
            int end = c + 1;
            while (end < columns.size() && (byResource ? columns.at(end).resource == columns.at(c).resource
                                                       : columns.at(end).date == columns.at(c).date))
                ++end;
            const QRectF rect(columnX(c), y, columnWidth * (end - c), kHeaderHeight);
            if (byResource)
                scene.headers << SceneHeader{rect, columns.at(c).resource, SceneHeader::Kind::Resource, true,
                                             false};
            else
                scene.headers << SceneHeader{rect, dateText(columns.at(c).date, true),
                                             SceneHeader::Kind::Date, true,
                                             columns.at(c).date == yt::sys::Clock::current().today()};
            c = end;
        }
        y += kHeaderHeight;
    };
    // The outer grouping goes on top, where its captions span several columns; the inner one
    // follows with narrower captions.
    if (grouped && opt.grouping == Grouping::ByResource) {
        spanHeaders(true);
        if (opt.dayHeader)
            spanHeaders(false);
    } else {
        if (opt.dayHeader)
            spanHeaders(false);
        if (grouped)
            spanHeaders(true);
    }
    // A blank corner covers the ruler's width beside the header rows, as tall as those rows
    // together; with no rows there is none.
    if (y > 0)
        scene.headers.prepend(
            SceneHeader{QRectF(0, 0, kRulerWidth, y), QString(), SceneHeader::Kind::Title, true, false});

    qreal allDayFixed = y;
    // The all-day area: whole-day events as bars over their days.
    const QDateTime rangeStart = startOfDay(days.constFirst());
    // The range ends at the midnight after the last day, so events late on that day are included.
    const QDateTime rangeFinish = startOfDay(days.constLast().addDays(1));
    const QList<Occurrence> occurrences = in.store->occurrences(rangeStart, rangeFinish);
    if (opt.allDayContainer) {
        struct Bar {
            Occurrence o;
            int first, last; // columns
            QString resource;
        };
        QList<Bar> bars;
        for (const Occurrence& o : occurrences) {
            if (!coversDays(*in.store, o))
                continue;
            // Runs of adjacent columns of the same resource that the event covers.
            int c = 0;
            // One event may give several bars: without a resource of its own it covers a separate
            // run of columns under each resource.
            while (c < columns.size()) {
                const DayColumn& col = columns.at(c);
                const bool covers = o.start < startOfDay(col.date.addDays(1)) &&
                                    o.finish > startOfDay(col.date) && ofResource(*in.store, o, col.resource);
                if (!covers) {
                    ++c;
                    continue;
                }
                int end = c;
                // A bar grows while the next column has the same resource, the next calendar day,
                // and the event still reaches into it. Grouped by date with several resources,
                // neighbours differ in resource, so a bar stays one column wide.
                while (end + 1 < columns.size() && columns.at(end + 1).resource == col.resource &&
                       columns.at(end + 1).date == columns.at(end).date.addDays(1) &&
                       o.finish > startOfDay(columns.at(end + 1).date))
                    ++end;
                bars << Bar{o, c, end, col.resource};
                c = end + 1;
            }
        }
        QList<TimeSpan> spans;
        // Columns are turned into made-up hours so the time layout can stack the bars: columns 1
        // to 3 become 01:00 to 04:00. The added hour makes the end exclusive, so bars in
        // neighbouring columns may share a lane. The date itself has no meaning.
        for (const Bar& b : bars)
            spans << TimeSpan{wallClock(QDate(2000, 1, 1)).addSecs(qint64(b.first) * 3600),
                              wallClock(QDate(2000, 1, 1)).addSecs(qint64(b.last + 1) * 3600)};
        const QList<DaySlot> lanes = layOutDay(spans);
        // Starting at 1 keeps a row of all-day cells to click and drop on even when there are no
        // whole-day events.
        int needed = 1;
        for (const DaySlot& s : lanes)
            needed = qMax(needed, s.columns);
        const int rows = opt.allDayRows > 0 ? opt.allDayRows : needed;
        const qreal areaTop = y;
        // Two lanes give 2 * 18 + 4 = 40 pixels; the extra 4 are the margin above and below the
        // bars.
        const qreal areaHeight = rows * kAllDayLine + 4;
        // With its scroll bar the all-day area scrolls with the day, so a tall one can be read whole.
        const bool fixedArea = !opt.allDayScrollBar;
        for (int c = 0; c < columns.size(); ++c) {
            SceneCell cell;
            cell.rect = QRectF(columnX(c), areaTop, columnWidth, areaHeight);
            cell.start = startOfDay(columns.at(c).date);
            // The all-day cells span the full day whatever hours the time area shows.
            cell.finish = cell.start.addDays(1);
            cell.resource = columns.at(c).resource;
            cell.allDay = true;
            cell.fixed = fixedArea;
            scene.cells << cell;
        }
        for (int i = 0; i < bars.size(); ++i) {
            // With a set number of rows, bars in deeper lanes are left out of the scene; they
            // would fall into the time area.
            if (lanes.at(i).column >= rows)
                continue;
            const Bar& b = bars.at(i);
            SceneEvent e;
            e.rect = QRectF(columnX(b.first) + 2, areaTop + 2 + lanes.at(i).column * kAllDayLine,
                            columnWidth * (b.last - b.first + 1) - 4, kAllDayLine - 2);
            e.occurrence = b.o;
            e.resource = b.resource;
            e.fixed = fixedArea;
            e.continuesBefore = b.o.start < startOfDay(columns.at(b.first).date);
            e.continuesAfter = b.o.finish > startOfDay(columns.at(b.last).date.addDays(1));
            scene.events << e;
        }
        y += areaHeight;
        // A fixed all-day area adds to the band that stays in place. A scrolling one still pushes
        // the time slots down but leaves the band at the headers.
        if (fixedArea)
            allDayFixed = y;
    }
    // Hit tests use this as the lower edge of the fixed band and ignore scrolling items above it.
    scene.fixedTop = allDayFixed;

    // The time area.
    const QTime from = opt.workTimeOnly ? opt.workStart : QTime(0, 0);
    // Counted in minutes because a QTime cannot hold 24:00, which is needed as the end of a full
    // day.
    const int fromMinutes = from.hour() * 60 + from.minute();
    const int toMinutes = opt.workTimeOnly ? opt.workFinish.hour() * 60 + opt.workFinish.minute() : 24 * 60;
    const int scale = qBound(5, opt.timeScaleMinutes, 60);
    // Rounds up to whole slots: 08:00 to 17:00 at 30 minutes gives 18 and a finish of 17:10 gives
    // 19. A finish at or before the start still leaves one slot.
    const int slotCount = qMax(1, (toMinutes - fromMinutes + scale - 1) / scale);
    for (int s = 0; s < slotCount; ++s) {
        const int minute = fromMinutes + s * scale;
        const bool hourStart = minute % 60 == 0;
        // Between full hours the ruler stays blank unless minutes are asked for; with a start of
        // 08:30 the first label is then 09:00.
        if (hourStart || opt.rulerMinutes) {
            const QString text = QStringLiteral("%1:%2")
                                     .arg(minute / 60, 2, 10, QLatin1Char('0'))
                                     .arg(minute % 60, 2, 10, QLatin1Char('0'));
            scene.headers << SceneHeader{QRectF(0, y + s * kSlotHeight, kRulerWidth, kSlotHeight), text,
                                         SceneHeader::Kind::Ruler, false, false};
        }
    }
    for (int c = 0; c < columns.size(); ++c) {
        const DayColumn& col = columns.at(c);
        const QDateTime dayFrom = startOfDay(col.date).addSecs(qint64(fromMinutes) * 60);
        const QDateTime dayTo = startOfDay(col.date).addSecs(qint64(toMinutes) * 60);
        for (int s = 0; s < slotCount; ++s) {
            SceneCell cell;
            cell.rect = QRectF(columnX(c), y + s * kSlotHeight, columnWidth, kSlotHeight);
            cell.start = dayFrom.addSecs(qint64(s) * scale * 60);
            // The last slot may run past the end of the shown hours and is cut there, so a
            // selection made from it does not reach beyond.
            cell.finish = qMin(cell.start.addSecs(qint64(scale) * 60), dayTo);
            cell.resource = col.resource;
            // Weekends have no working time, whatever the hours say.
            cell.workTime = !isWeekend(col.date) && cell.start.time() >= opt.workStart &&
                            cell.start.time() < opt.workFinish;
            scene.cells << cell;
        }
        QList<Occurrence> timed;
        QList<TimeSpan> spans;
        for (const Occurrence& o : occurrences) {
            // With the all-day area present, whole-day events already stand there as bars. Without
            // it they are drawn here, clipped to each day.
            if ((opt.allDayContainer && coversDays(*in.store, o)) || !ofResource(*in.store, o, col.resource))
                continue;
            // An event that ends just when the hours begin stays out. The extra test keeps an
            // event of no length at that very moment, which the strict comparison alone would
            // lose.
            if (!(o.start < dayTo && (o.finish > dayFrom || (o.start == o.finish && o.start >= dayFrom))))
                continue;
            timed << o;
            // The span is the clipped part, added in step with timed, so one index serves both
            // lists and the lanes computed from them.
            spans << TimeSpan{qMax(o.start, dayFrom), qMin(o.finish, dayTo)};
        }
        const QList<DaySlot> placed = layOutDay(spans, qint64(scale) * 60);
        const qreal inner = columnWidth - 8;
        for (int i = 0; i < timed.size(); ++i) {
            const TimeSpan& sp = spans.at(i);
            // Time maps linearly to pixels: with hours from 08:00 and a 30 minute scale, 09:00 is
            // 3600 / 1800 * 22 = 44 pixels below the top.
            const qreal top = y + dayFrom.secsTo(sp.start) / (scale * 60.0) * kSlotHeight;
            // The lower limit of 20 pixels keeps a five-minute event readable and clickable; 90
            // minutes give 66 - 1 = 65.
            const qreal height =
                qMax<qreal>(kSlotHeight - 2, sp.start.secsTo(sp.finish) / (scale * 60.0) * kSlotHeight - 1);
            SceneEvent e;
            // Overlapping events share the column's width: of 150 pixels 142 are usable, so with
            // two lanes each gets 71 and is drawn 69 wide, the second starting 71 further right.
            e.rect = QRectF(columnX(c) + 4 + placed.at(i).column * inner / placed.at(i).columns, top + 1,
                            inner / placed.at(i).columns - 2, height);
            e.occurrence = timed.at(i);
            e.resource = col.resource;
            // The view reads the shape to place the resize edges, at top and bottom for these.
            e.shape = SceneEvent::Shape::Timed;
            e.continuesBefore = timed.at(i).start < dayFrom;
            e.continuesAfter = timed.at(i).finish > dayTo;
            scene.events << e;
        }
        // A line goes where the outer group changes, which is the resource or the date depending
        // on the grouping.
        if (c > 0 && grouped &&
            (opt.grouping == Grouping::ByResource ? col.resource != columns.at(c - 1).resource
                                                  : col.date != columns.at(c - 1).date))
            scene.groupSeparators << QRectF(columnX(c) - 1, 0, 2, y + slotCount * kSlotHeight);
    }
    scene.size = QSizeF(width, y + slotCount * kSlotHeight);
}

// ---- week view: the days of one week as cells in two columns (or one) ----

void buildWeekView(Scene& scene, const SceneInput& in)
{
    const ViewOptions& opt = in.options;
    const QDate monday = mondayOf(in.date);
    QList<QDate> days;
    for (int i = 0; i < 7; ++i)
        days << monday.addDays(i);
    const QList<Occurrence> range = in.store->occurrences(startOfDay(monday), startOfDay(monday.addDays(7)));
    // One query and one set of buckets serve all resource blocks; the resource filter is applied
    // later, cell by cell.
    const DayBuckets buckets(range, monday, monday.addDays(6));
    const QList<QRectF> blocks = resourceBlocks(scene, in, QRectF(QPointF(0, 0), QSizeF(in.viewport)));
    for (int b = 0; b < blocks.size(); ++b) {
        const QRectF block = blocks.at(b);
        const QString resource = blockResource(in, b);
        const int columns = opt.singleColumn ? 1 : 2;
        // Cells: a compressed weekend shares one place, Saturday above Sunday.
        QList<QList<QDate>> places;
        for (const QDate& d : days) {
            // Sunday joins the place that begins with Saturday, which leaves 6 places in the week
            // instead of 7.
            if (opt.weekCompressWeekends && d.dayOfWeek() == Qt::Sunday && !places.isEmpty() &&
                places.constLast().constFirst().dayOfWeek() == Qt::Saturday)
                places.last() << d;
            else
                places << QList<QDate>{d};
        }
        // Rounds up, so the left column is filled first: 6 places split 3 and 3, and 7 split 4 and
        // 3.
        const int perColumn = int((places.size() + columns - 1) / columns);
        const qreal w = block.width() / columns;
        for (int p = 0; p < places.size(); ++p) {
            const int column = p / perColumn;
            const int row = p % perColumn;
            // The last column may hold fewer places, and these stretch to fill the height: with 7
            // places the right column has 3 taller ones.
            const int inColumn = column == columns - 1 ? int(places.size()) - column * perColumn : perColumn;
            const qreal h = block.height() / inColumn;
            const QRectF place(block.left() + column * w, block.top() + row * h, w, h);
            const QList<QDate>& share = places.at(p);
            for (int s = 0; s < share.size(); ++s) {
                // A shared place is halved, with Saturday in the upper part and Sunday below.
                const qreal sh = place.height() / share.size();
                const QRectF rect(place.left(), place.top() + s * sh, place.width(), sh);
                addDayCell(scene, in, range, buckets, rect, share.at(s), resource,
                           dateText(share.at(s), true), false);
            }
        }
    }
    // The week is fitted to the viewport, so this view does not scroll; events without room are
    // counted in the cell's marker.
    scene.size = QSizeF(in.viewport);
}

// ---- month view: six weeks ----

void buildMonthView(Scene& scene, const SceneInput& in)
{
    const ViewOptions& opt = in.options;
    const QDate first(in.date.year(), in.date.month(), 1);
    // The grid starts on the Monday on or before the 1st; a month that begins on a Friday shows
    // four days of the month before.
    const QDate start = mondayOf(first);
    QList<QList<int>> columns; // day-of-week offsets per column
    for (int d = 0; d < 7; ++d) {
        // Hiding weekends takes precedence over compressing them. The result is 5 columns when
        // hidden, 6 when compressed and 7 otherwise.
        if (opt.hideWeekends && d >= 5)
            continue;
        // Saturday's column was added in the previous turn, so there is a last column to join.
        if (opt.compressWeekends && d == 6 && !opt.hideWeekends)
            columns.last() << d;
        else
            columns << QList<int>{d};
    }
    // Six weeks are enough for any month: at most 6 leading days and 31 of its own make 37 of the
    // 42.
    const QList<Occurrence> range = in.store->occurrences(startOfDay(start), startOfDay(start.addDays(42)));
    const DayBuckets days(range, start, start.addDays(41));
    QRectF area(QPointF(0, 0), QSizeF(in.viewport));
    const QList<QRectF> blocks = resourceBlocks(scene, in, area);
    for (int b = 0; b < blocks.size(); ++b) {
        QRectF block = blocks.at(b);
        const QString resource = blockResource(in, b);
        const qreal w = block.width() / columns.size();
        for (int c = 0; c < columns.size(); ++c) {
            // A shared column is captioned with both day names, joined by a slash. Qt counts days
            // from 1, hence the added 1.
            QStringList names;
            for (const int d : columns.at(c))
                names << turkish().dayName(d + 1, QLocale::ShortFormat);
            scene.headers << SceneHeader{QRectF(block.left() + c * w, block.top(), w, kHeaderHeight),
                                         names.join(QStringLiteral("/")), SceneHeader::Kind::Weekday, true,
                                         false};
        }
        block.setTop(block.top() + kHeaderHeight);
        const qreal h = block.height() / 6;
        for (int week = 0; week < 6; ++week)
            for (int c = 0; c < columns.size(); ++c) {
                const QList<int>& share = columns.at(c);
                const QRectF place(block.left() + c * w, block.top() + week * h, w, h);
                for (int s = 0; s < share.size(); ++s) {
                    const QDate date = start.addDays(week * 7 + share.at(s));
                    const qreal sh = h / share.size();
                    // The first of a month carries the month's name, so the change of month can be
                    // seen inside the grid.
                    const QString label =
                        date.day() == 1 ? dateText(date, false) : QString::number(date.day());
                    // Days of the neighbouring months are dimmed but stay full cells with their
                    // events.
                    addDayCell(scene, in, range, days, QRectF(place.left(), place.top() + s * sh, w, sh),
                               date, resource, label, date.month() != first.month());
                }
            }
    }
    scene.size = QSizeF(in.viewport);
}

// ---- time grid: resources in rows, hours across ----

void buildTimeGrid(Scene& scene, const SceneInput& in)
{
    const ViewOptions& opt = in.options;
    QList<QDate> days;
    // Skipped weekend days do not count toward the number: 5 work days from a Thursday are
    // Thursday, Friday and Monday to Wednesday. At least one day is shown.
    for (QDate d = in.date; days.size() < qMax(1, in.dayCount); d = d.addDays(1))
        if (!(opt.timeGridWorkDaysOnly && isWeekend(d)))
            days << d;
    const int fromHour = opt.timeGridWorkTimeOnly ? opt.workStart.hour() : 0;
    // The grid works in whole hours: the start's minutes are dropped and a started last hour is
    // shown in full, so 08:30 to 17:30 gives 8 to 18. One hour remains at least, which keeps the
    // division below from hitting zero.
    const int toHour = opt.timeGridWorkTimeOnly
                           ? qMax(fromHour + 1, opt.workFinish.hour() + (opt.workFinish.minute() ? 1 : 0))
                           : 24;
    const int hours = toHour - fromHour;
    // Hours stretch to fill the viewport but keep 44 pixels. One full day at 1200 pixels gets
    // about 46 per hour; seven days fall back to 44 and make the scene 7492 wide.
    const qreal hourWidth =
        qMax<qreal>(kHourWidth, (in.viewport.width() - kRowTitleWidth) / (days.size() * hours));
    const qreal top = 2 * kHeaderHeight;
    const QStringList groups = groupsOf(in);
    // Rows share the height under the two header lines and keep at least 44 pixels, so many
    // resources make the view scroll down.
    const qreal rowHeight = qMax<qreal>(44, (in.viewport.height() - top) / groups.size());
    scene.fixedTop = top;
    scene.headers << SceneHeader{QRectF(0, 0, kRowTitleWidth, top), QString(), SceneHeader::Kind::Title, true,
                                 false};
    // Accepts days.size() as well, which gives the right edge of the last day and so the width of
    // the grid.
    const auto dayX = [&](int d) { return kRowTitleWidth + d * hours * hourWidth; };
    for (int d = 0; d < days.size(); ++d) {
        scene.headers << SceneHeader{QRectF(dayX(d), 0, hours * hourWidth, kHeaderHeight),
                                     dateText(days.at(d), true), SceneHeader::Kind::Date, true,
                                     days.at(d) == yt::sys::Clock::current().today()};
        for (int h = 0; h < hours; ++h)
            scene.headers << SceneHeader{
                QRectF(dayX(d) + h * hourWidth, kHeaderHeight, hourWidth, kHeaderHeight),
                QStringLiteral("%1:00").arg(fromHour + h, 2, 10, QLatin1Char('0')), SceneHeader::Kind::Ruler,
                true, false};
    }
    const QDateTime rangeStart = startOfDay(days.constFirst());
    const QDateTime rangeFinish = startOfDay(days.constLast().addDays(1));
    const QList<Occurrence> occurrences = in.store->occurrences(rangeStart, rangeFinish);
    for (int g = 0; g < groups.size(); ++g) {
        const QString resource = in.resources.isEmpty() ? QString() : groups.at(g);
        const qreal y = top + g * rowHeight;
        scene.headers << SceneHeader{QRectF(0, y, kRowTitleWidth, rowHeight), resource,
                                     SceneHeader::Kind::Resource, false, false};
        if (g > 0)
            scene.groupSeparators << QRectF(0, y - 1, dayX(int(days.size())), 2);
        for (int d = 0; d < days.size(); ++d)
            for (int h = 0; h < hours; ++h) {
                SceneCell cell;
                cell.rect = QRectF(dayX(d) + h * hourWidth, y, hourWidth, rowHeight);
                cell.start = startOfDay(days.at(d)).addSecs(qint64(fromHour + h) * 3600);
                cell.finish = cell.start.addSecs(3600);
                cell.resource = resource;
                cell.workTime = !isWeekend(days.at(d)) && cell.start.time() >= opt.workStart &&
                                cell.start.time() < opt.workFinish;
                scene.cells << cell;
            }
        // Pieces of each event in the visible hours of each day, stacked in lanes.
        struct Piece {
            Occurrence o;
            // Left and right ends in content pixels.
            qreal x0, x1;
            bool before, after;
        };
        QList<Piece> pieces;
        QList<TimeSpan> spans;
        for (const Occurrence& o : occurrences) {
            if (!ofResource(*in.store, o, resource))
                continue;
            // An event over several days gets a piece per day, because hidden hours or skipped
            // days may lie between them.
            for (int d = 0; d < days.size(); ++d) {
                const QDateTime from = startOfDay(days.at(d)).addSecs(qint64(fromHour) * 3600);
                const QDateTime to = startOfDay(days.at(d)).addSecs(qint64(toHour) * 3600);
                if (!(o.start < to && (o.finish > from || (o.start == o.finish && o.start >= from))))
                    continue;
                const QDateTime a = qMax(o.start, from);
                const QDateTime b = qMin(o.finish, to);
                // With hours from 08:00 and 44 pixels per hour, 09:30 on the first day stands at
                // 100 + 1.5 * 44 = 166.
                const qreal x0 = dayX(d) + from.secsTo(a) / 3600.0 * hourWidth;
                // Very short events are widened to 6 pixels so they can still be seen and hit.
                const qreal x1 = qMax(x0 + 6, dayX(d) + from.secsTo(b) / 3600.0 * hourWidth);
                pieces << Piece{o, x0, x1, o.start<from, o.finish> to};
                // Pixels are passed off as seconds, so x 166 becomes 166 seconds past midnight.
                // Lanes then follow the drawn width, and a widened short event does not cover its
                // neighbour.
                spans << TimeSpan{wallClock(QDate(2000, 1, 1)).addMSecs(qint64(x0 * 1000)),
                                  wallClock(QDate(2000, 1, 1)).addMSecs(qint64(x1 * 1000))};
            }
        }
        const QList<DaySlot> lanes = layOutDay(spans);
        for (int i = 0; i < pieces.size(); ++i) {
            // Events that overlap divide the row's height: a 44 pixel row has 40 usable, which is
            // 20 for each of two lanes.
            const qreal laneHeight = (rowHeight - 4) / lanes.at(i).columns;
            SceneEvent e;
            e.rect = QRectF(pieces.at(i).x0 + 1, y + 2 + lanes.at(i).column * laneHeight,
                            pieces.at(i).x1 - pieces.at(i).x0 - 2, laneHeight - 1);
            e.occurrence = pieces.at(i).o;
            e.resource = resource;
            e.continuesBefore = pieces.at(i).before;
            e.continuesAfter = pieces.at(i).after;
            scene.events << e;
        }
    }
    scene.size = QSizeF(dayX(int(days.size())), top + groups.size() * rowHeight);
}

// ---- year view: months in rows, days across ----

void buildYearView(Scene& scene, const SceneInput& in)
{
    const int year = in.date.year();
    // Each row has 31 day positions whatever the month, so equal day numbers stand below one
    // another. The minimum sizes make the view scroll in a small viewport.
    const qreal dayWidth = qMax<qreal>(10, (in.viewport.width() - kMonthTitleWidth) / 31);
    const qreal rowHeight = qMax<qreal>(24, (in.viewport.height() - kHeaderHeight) / 12);
    for (int d = 1; d <= 31; ++d)
        scene.headers << SceneHeader{
            QRectF(kMonthTitleWidth + (d - 1) * dayWidth, 0, dayWidth, kHeaderHeight), QString::number(d),
            SceneHeader::Kind::Weekday, true, false};
    for (int m = 1; m <= 12; ++m) {
        const qreal y = kHeaderHeight + (m - 1) * rowHeight;
        const QDate first(year, m, 1);
        scene.headers << SceneHeader{QRectF(0, y, kMonthTitleWidth, rowHeight),
                                     turkish().standaloneMonthName(m), SceneHeader::Kind::Date, true, false};
        // Cells exist just for real days, so the places after the end of a short month cannot be
        // selected.
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            const QDate date(year, m, d);
            SceneCell cell;
            cell.rect = QRectF(kMonthTitleWidth + (d - 1) * dayWidth, y, dayWidth, rowHeight);
            cell.start = startOfDay(date);
            cell.finish = startOfDay(date.addDays(1));
            cell.allDay = true;
            // Here dimming marks weekends; no other month's days appear in a row.
            cell.dimmed = isWeekend(date);
            cell.today = date == yt::sys::Clock::current().today();
            scene.cells << cell;
        }
        const QDate last(year, m, first.daysInMonth());
        QList<Occurrence> shown;
        QList<TimeSpan> spans;
        // Queried month by month, so an event across a month's end gets a bar in both rows, each
        // clipped to its own month.
        for (const Occurrence& o : in.store->occurrences(startOfDay(first), startOfDay(last.addDays(1)))) {
            if (in.options.yearAllDayOnly && !coversDays(*in.store, o))
                continue;
            const QDate a = qMax(o.start.date(), first);
            QDate b = qMin(
                o.finish > startOfDay(o.finish.date()) ? o.finish.date() : o.finish.date().addDays(-1), last);
            // An event of no length at midnight would end the day before it starts; it is given
            // its start day.
            if (b < a)
                b = a;
            shown << o;
            // Spans are widened to whole days, so two events on the same day take different lanes
            // even when their hours do not meet.
            spans << TimeSpan{startOfDay(a), startOfDay(b.addDays(1))};
        }
        const QList<DaySlot> lanes = layOutDay(spans);
        for (int i = 0; i < shown.size(); ++i) {
            const qreal laneHeight = (rowHeight - 4) / lanes.at(i).columns;
            const int a = spans.at(i).start.date().day();
            // The span's end is exclusive, so the 3rd to the 5th runs to midnight of the 6th and
            // gives 3 days.
            const int days = int(spans.at(i).start.daysTo(spans.at(i).finish));
            SceneEvent e;
            e.rect = QRectF(kMonthTitleWidth + (a - 1) * dayWidth + 1,
                            y + 2 + lanes.at(i).column * laneHeight, days * dayWidth - 2, laneHeight - 1);
            e.occurrence = shown.at(i);
            // Compared with the event's real times and the month's limits, since the span has
            // already been clipped.
            e.continuesBefore = shown.at(i).start < startOfDay(first);
            e.continuesAfter = shown.at(i).finish > startOfDay(last.addDays(1));
            scene.events << e;
        }
    }
    scene.size = QSizeF(kMonthTitleWidth + 31 * dayWidth, kHeaderHeight + 12 * rowHeight);
}

} // namespace

QPair<QDate, QDate> visibleDays(ViewKind kind, const QDate& date, int dayCount)
{
    switch (kind) {
    case ViewKind::Day:
    case ViewKind::TimeGrid:
        // The first and last day are both included, so a count of 1 or less gives the same date
        // twice.
        return {date, date.addDays(qMax(1, dayCount) - 1)};
    case ViewKind::WorkWeek:
        return {mondayOf(date), mondayOf(date).addDays(4)};
    case ViewKind::Week:
        return {mondayOf(date), mondayOf(date).addDays(6)};
    case ViewKind::Month: {
        const QDate start = mondayOf(QDate(date.year(), date.month(), 1));
        // 41 days on from the first gives 42 days, the same six weeks that buildMonthView() lays
        // out; the two must change together.
        return {start, start.addDays(41)};
    }
    case ViewKind::Year:
        return {QDate(date.year(), 1, 1), QDate(date.year(), 12, 31)};
    }
    return {date, date};
}

Scene buildScene(const SceneInput& in)
{
    Scene scene;
    scene.kind = in.kind;
    const auto [first, last] = visibleDays(in.kind, in.date, in.dayCount);
    // Set before the early return, so a scene without a store still carries its range but has no
    // cells or events.
    scene.firstDay = first;
    scene.lastDay = last;
    // The builders use the store and the date unchecked, so they must not be reached without them.
    if (!in.store || !in.date.isValid())
        return scene;
    switch (in.kind) {
    case ViewKind::Day:
    case ViewKind::WorkWeek: {
        QList<QDate> days;
        // Runs through the last day, and that is never before the first, so buildDayView() gets at
        // least the one day it needs for its range.
        for (QDate d = first; d <= last; d = d.addDays(1))
            days << d;
        buildDayView(scene, in, days);
        break;
    }
    case ViewKind::Week:
        buildWeekView(scene, in);
        break;
    case ViewKind::Month:
        buildMonthView(scene, in);
        break;
    case ViewKind::TimeGrid:
        buildTimeGrid(scene, in);
        break;
    case ViewKind::Year:
        buildYearView(scene, in);
        break;
    }
    return scene;
}

} // namespace yt::scheduler
