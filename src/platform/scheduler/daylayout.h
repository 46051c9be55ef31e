#pragma once

#include <QDateTime>
#include <QList>

namespace yt::scheduler
{

// Where an event stands across the width of a day column: in sub-column `column` of `columns`, so
// its left edge is column / columns of the width and its width 1 / columns.
struct DaySlot {
    int column = 0;
    int columns = 1;
    bool operator==(const DaySlot&) const = default;
};

struct TimeSpan {
    QDateTime start;
    QDateTime finish;
};

// Lays out the events of one day column side by side where they overlap. Events that overlap
// one another directly or through others form a cluster; each takes the leftmost sub-column free at
// its start, and all events of a cluster share the cluster's number of sub-columns. An event shorter
// than `shortest` seconds takes that much room (a zero-length event still needs a line).
// The result is in the order of `spans`.
QList<DaySlot> layOutDay(const QList<TimeSpan>& spans, qint64 shortest = 0);

} // namespace yt::scheduler
