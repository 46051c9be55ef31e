/*
 * Paints a laid-out scene into a widget, from the cell background up to the outline of a dragged
 * event. paintScene() goes through the scene twice: first the part that scrolls vertically, then
 * the fixed rows over it. placed() turns content rects into widget pixels for both passes, and the
 * colour helpers prefer a colour set in the styles to a built-in one. An event's text and colour
 * are looked up in the EventStore through the item's occurrence, so the store passed in must be
 * the one the scene's occurrences refer to.
 */
#include "platform/scheduler/scenepainter.h"

#include "platform/scheduler/eventstore.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QWidget>

namespace yt::scheduler
{
namespace
{

// A colour set in the styles wins over the look and feel. Standard leaves the switch for the final
// return, which also gives a value outside the enum a colour.
QColor headerColour(const PaintState& s)
{
    if (s.styles.headers)
        return *s.styles.headers;
    switch (s.lookAndFeel) {
    case LookAndFeel::Flat:
        return QColor(0xd4, 0xd0, 0xc8);
    case LookAndFeel::UltraFlat:
        return QColor(0xf0, 0xf0, 0xf0);
    case LookAndFeel::Office2003Blue:
        return QColor(0xc4, 0xda, 0xfa);
    case LookAndFeel::Office2003Olive:
        return QColor(0xd9, 0xe0, 0xb8);
    case LookAndFeel::Office2003Silver:
        return QColor(0xe0, 0xe0, 0xea);
    case LookAndFeel::Standard:
        break;
    }
    return QColor(0xe4, 0xe4, 0xe4);
}

void paintHeaderBox(QPainter& p, const QRectF& r, const QColor& fill, const PaintState& s,
                    const QString& text, Qt::Alignment align, bool bold)
{
    // The native style draws frame and text itself, so `fill` and `bold` have no effect in this
    // branch. Without a widget there is no style to ask, and the box is drawn by hand.
    if (s.nativeStyle && s.widget) {
        QStyleOptionHeader option;
        option.rect = r.toAlignedRect();
        option.text = text;
        option.textAlignment = align;
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        s.widget->style()->drawControl(QStyle::CE_Header, &option, &p, s.widget);
        return;
    }
    switch (s.lookAndFeel) {
    case LookAndFeel::Office2003Blue:
    case LookAndFeel::Office2003Olive:
    case LookAndFeel::Office2003Silver: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, fill.lighter(115));
        g.setColorAt(1, fill.darker(110));
        p.fillRect(r, g);
        p.setPen(fill.darker(150));
        // A one-pixel outline reaches one pixel beyond the rect's width and height; the smaller
        // rect keeps it inside its own box, off the neighbour.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    }
    case LookAndFeel::Standard:
        p.fillRect(r, fill);
        // Light lines at the top and left and dark ones at the bottom and right make the box look
        // raised. The dark lines are moved one pixel inwards to stay within it.
        p.setPen(Qt::white);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(fill.darker(160));
        p.drawLine(r.bottomLeft() - QPointF(0, 1), r.bottomRight() - QPointF(0, 1));
        p.drawLine(r.topRight() - QPointF(1, 0), r.bottomRight() - QPointF(1, 0));
        break;
    case LookAndFeel::Flat:
        p.fillRect(r, fill);
        p.setPen(fill.darker(170));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    case LookAndFeel::UltraFlat:
        p.fillRect(r, fill);
        p.setPen(fill.darker(120));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    }
    QFont font = p.font();
    font.setBold(bold);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(r.adjusted(3, 0, -3, 0), int(align) | Qt::TextSingleLine, text);
    // The painter is shared, so the bold of a resource header has to be taken back, or the event
    // captions drawn later in the pass would inherit it.
    font.setBold(false);
    p.setFont(font);
}

// The event's own label colour comes first, then the style, then the default. A label text that Qt
// cannot read as a colour counts as none.
QColor eventColour(const SchedulerEvent& e, const PaintState& s)
{
    const QColor own(e.labelColor);
    if (!e.labelColor.isEmpty() && own.isValid())
        return own;
    return s.styles.events.value_or(QColor(0xcf, 0xe3, 0xff));
}

QColor stateColour(int state)
{
    switch (state) {
    case 1:
        return QColor(0x80, 0x80, 0xff);
    case 2:
        return QColor(0x00, 0x40, 0xc0);
    case 3:
        return QColor(0x80, 0x00, 0x80);
    default:
        return Qt::white;
    }
}

void paintEvent(QPainter& p, const QRectF& r, const SceneEvent& item, const EventStore& store,
                const PaintState& s, bool selected)
{
    // The fields come from the store, but the times below come from the occurrence: for an
    // occurrence of a pattern the stored row holds the pattern's times, not those of this day.
    const SchedulerEvent& e = store.fieldsOf(item.occurrence);
    const QColor fill = eventColour(e, s);
    p.fillRect(r, fill);
    // The state as a stripe on the left.
    p.fillRect(QRectF(r.left(), r.top(), 4, r.height()), stateColour(e.state));
    p.setPen(selected ? QPen(Qt::black, 2) : QPen(fill.darker(170), 1));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    QString text = e.caption;
    // An event of 24 hours or more gets no time even when it is not marked all-day: 09:00 to 08:59
    // the next day still shows it, 09:00 to 09:00 does not.
    const bool timed = !e.isAllDay() && item.occurrence.start.secsTo(item.occurrence.finish) < 24 * 3600;
    if (timed && (item.shape == SceneEvent::Shape::Bar || s.alwaysShowEventTime))
        text = item.occurrence.start.toString(QStringLiteral("HH:mm")) + u' ' + text;
    if (item.shape == SceneEvent::Shape::Timed && !e.location.isEmpty())
        text += QStringLiteral(" (%1)").arg(e.location);
    // Each prefix goes before the text built so far, so the order of these steps sets the order on
    // screen. A recurring bar at 09:00 that runs on at both ends reads "◂ ↻ 09:00 caption ▸".
    if (item.occurrence.isOfPattern())
        text = QStringLiteral("↻ ") + text;
    if (item.continuesBefore)
        text = QStringLiteral("◂ ") + text;
    if (item.continuesAfter)
        text += QStringLiteral(" ▸");
    p.setPen(Qt::black);
    const int flags = item.shape == SceneEvent::Shape::Timed
                          ? Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap
                          : Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // The left inset of 6 keeps the text clear of the state stripe, which is 4 wide.
    p.drawText(r.adjusted(6, 1, -2, -1), flags, text);
}

} // namespace

// Fixed items ignore the vertical scroll but follow the horizontal one, so they stay above their
// columns. With the viewport at (0, 0) and a scroll of (30, 200), a rect at (100, 500) lands at
// (70, 300), or at (70, 500) when fixed.
QRectF placed(const QRectF& rect, bool fixed, const PaintState& state)
{
    return rect.translated(state.viewport.topLeft() -
                           QPointF(state.scroll.x(), fixed ? 0 : state.scroll.y()));
}

void paintScene(QPainter& p, const Scene& scene, const EventStore& store, const PaintState& s)
{
    const QColor content = s.styles.content.value_or(QColor(0xff, 0xf4, 0xbc));
    const QColor offTime = content.darker(108);
    const QColor selection = s.styles.selection.value_or(QColor(0x31, 0x6a, 0xc5));
    p.fillRect(s.viewport, Qt::white);

    // The scrolling part is clipped below the fixed rows.
    const QRectF scrolling = s.viewport.adjusted(0, scene.fixedTop, 0, 0);
    for (int pass = 0; pass < 2; ++pass) {
        const bool fixedPass = pass == 1;
        // The save and the restore at the end of the pass keep clip, pen and font changes from
        // reaching the next pass or the caller. The clip of the first pass stops scrolled items
        // from showing in the fixed rows.
        p.save();
        p.setClipRect(fixedPass ? s.viewport : scrolling);
        for (const SceneCell& cell : scene.cells) {
            if (cell.fixed != fixedPass)
                continue;
            const QRectF r = placed(cell.rect, cell.fixed, s);
            if (!r.intersects(s.viewport))
                continue;
            // Work time matters only to cells that are not all-day; the all-day container style
            // applies only to fixed all-day cells. Dimming darkens whichever colour was chosen.
            QColor fill =
                cell.allDay ? (cell.fixed ? s.styles.allDayContainer.value_or(content.darker(115)) : content)
                            : (cell.workTime ? content : offTime);
            if (cell.dimmed)
                fill = fill.darker(110);
            p.fillRect(r, fill);
            p.setPen(content.darker(140));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            if (!cell.label.isEmpty()) {
                const QRectF label(r.left(), r.top(), r.width(), 16);
                p.fillRect(label.adjusted(1, 1, -1, 0),
                           cell.today ? QColor(0xff, 0xd8, 0x80) : fill.darker(106));
                p.setPen(Qt::black);
                p.drawText(label.adjusted(3, 0, -3, 0),
                           Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, cell.label);
            }
        }
        for (const QRectF& cell : s.selectedCells) {
            // Selected cells are matched to their kind by the fixed part they stand in.
            const bool inFixed = cell.top() < scene.fixedTop;
            if (inFixed != fixedPass)
                continue;
            // Partly transparent, so the grid and its labels stay visible. Events are painted
            // later and cover the tint.
            QColor c = selection;
            c.setAlpha(110);
            p.fillRect(placed(cell, inFixed, s), c);
        }
        for (const SceneHeader& h : scene.headers) {
            if (h.fixed != fixedPass)
                continue;
            const QRectF r = placed(h.rect, h.fixed, s);
            if (!r.intersects(s.viewport))
                continue;
            QColor fill = headerColour(s);
            if (h.kind == SceneHeader::Kind::Resource)
                fill = s.styles.resources.value_or(fill.lighter(104));
            if (h.kind == SceneHeader::Kind::Ruler && s.styles.timeRuler)
                fill = *s.styles.timeRuler;
            // Set last, so today's colour overrides the resource and ruler styles.
            if (h.today)
                fill = QColor(0xff, 0xd8, 0x80);
            const Qt::Alignment align =
                h.kind == SceneHeader::Kind::Ruler ? Qt::AlignRight | Qt::AlignTop : Qt::AlignCenter;
            paintHeaderBox(p, r, fill, s, h.text, align, h.kind == SceneHeader::Kind::Resource);
        }
        const QColor separator = s.styles.groupSeparator.value_or(QColor(0x40, 0x40, 0x40));
        // Separators scroll with the content, so they belong to the first pass, where the clip
        // cuts them off at the fixed rows.
        if (!fixedPass)
            for (const QRectF& g : scene.groupSeparators)
                p.fillRect(placed(g, false, s), separator);
        for (const SceneEvent& item : scene.events) {
            if (item.fixed != fixedPass)
                continue;
            const QRectF r = placed(item.rect, item.fixed, s);
            if (!r.intersects(s.viewport))
                continue;
            // The whole occurrence is compared, index and times included, so selecting one day of
            // a series does not mark its other days.
            const bool selected = s.selectedEvent && *s.selectedEvent == item.occurrence;
            paintEvent(p, r, item, store, s, selected);
        }
        // These counters lie in the scrolling part and come after the events, so they cover any
        // event beneath them.
        for (const SceneMore& more : scene.more) {
            if (fixedPass)
                continue;
            const QRectF r = placed(more.rect, false, s);
            p.fillRect(r, Qt::white);
            p.setPen(Qt::black);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.drawText(r, Qt::AlignCenter, QStringLiteral("+%1").arg(more.hidden));
        }
        for (const QRectF& g : s.ghost) {
            // Ghost rects carry no fixed flag; their unscrolled top decides, as for the selected
            // cells. They come last so that the drop position shows over the events.
            if ((g.top() < scene.fixedTop) != fixedPass)
                continue;
            QColor c = selection;
            c.setAlpha(80);
            const QRectF r = placed(g, fixedPass, s);
            p.fillRect(r, c);
            p.setPen(QPen(selection, 2, Qt::DashLine));
            p.drawRect(r.adjusted(1, 1, -1, -1));
        }
        p.restore();
    }
}

} // namespace yt::scheduler
