#pragma once

#include "platform/scheduler/schedulerevent.h"
#include "platform/scheduler/viewoptions.h"

#include <QList>
#include <QRectF>
#include <QSize>
#include <QStringList>

namespace yt::scheduler
{

class EventStore;

// What a view shows, in pixels of its content. Items marked fixed stay in place when the content
// scrolls (headers, the all-day area); the others move with it.
struct SceneHeader {
    enum class Kind { Date, Resource, Ruler, Title, Weekday };
    QRectF rect;
    QString text;
    Kind kind = Kind::Date;
    bool fixed = true;
    bool today = false;
};

struct SceneCell {
    QRectF rect;
    QDateTime start;
    QDateTime finish;
    QString resource;
    QString label;       // a day cell's day number or date
    bool allDay = false; // a cell of whole days (all-day area, month, week, year)
    bool workTime = true;
    bool dimmed = false; // another month, a weekend
    bool fixed = false;
    bool today = false;
    bool isTimed() const { return !allDay; }
};

struct SceneEvent {
    enum class Shape { Timed, Bar };
    QRectF rect;
    Occurrence occurrence;
    QString resource;
    Shape shape = Shape::Bar;
    bool fixed = false;
    bool continuesBefore = false;
    bool continuesAfter = false;
};

// A "+N" mark of a day cell whose events do not all fit.
struct SceneMore {
    QRectF rect;
    int hidden = 0;
    QDate date;
};

struct Scene {
    ViewKind kind = ViewKind::Day;
    QList<SceneHeader> headers;
    QList<SceneCell> cells;
    QList<SceneEvent> events;
    QList<SceneMore> more;
    QList<QRectF> groupSeparators;
    QSizeF size;         // the whole content
    qreal fixedTop = 0;  // rows above this stay when scrolling vertically
    qreal fixedLeft = 0; // columns left of this stay when scrolling horizontally
    QDate firstDay;
    QDate lastDay;
};

struct SceneInput {
    ViewKind kind = ViewKind::Day;
    QDate date;            // the first day of a day view, any day of the other views
    int dayCount = 1;      // days of the day view and the time grid
    QStringList resources; // the resources of the page; empty: one group for every event
    ViewOptions options;
    const EventStore* store = nullptr;
    QSize viewport;
};

// The first and the last day a view shows.
QPair<QDate, QDate> visibleDays(ViewKind kind, const QDate& date, int dayCount);

// Lays out the view: headers, cells and the occurrences of the store in them.
Scene buildScene(const SceneInput& input);

} // namespace yt::scheduler
