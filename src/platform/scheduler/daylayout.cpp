/*
 * Sorts the indexes of the spans by start and goes through them once, giving each the leftmost
 * free sub-column. A start at or after the latest finish so far closes the cluster, and only then
 * is its number of sub-columns known and written to its members.
 */
#include "platform/scheduler/daylayout.h"

#include <algorithm>
#include <numeric>

namespace yt::scheduler
{

QList<DaySlot> layOutDay(const QList<TimeSpan>& spans, qint64 shortest)
{
    QList<DaySlot> placed(spans.size());
    QList<int> order(spans.size());
    std::iota(order.begin(), order.end(), 0);
    const auto finishOf = [&](int i) {
        const TimeSpan& s = spans.at(i);
        return std::max(s.finish, s.start.addSecs(shortest));
    };
    // At equal starts the longer event comes first and so stands further left.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (spans.at(a).start != spans.at(b).start)
            return spans.at(a).start < spans.at(b).start;
        return finishOf(a) > finishOf(b);
    });

    QList<int> cluster;          // members of the cluster being built
    QList<QDateTime> columnEnds; // when each sub-column of the cluster is free again
    QDateTime clusterEnd;
    const auto closeCluster = [&] {
        for (const int i : cluster)
            placed[i].columns = int(columnEnds.size());
        cluster.clear();
        columnEnds.clear();
    };
    for (const int i : order) {
        const QDateTime start = spans.at(i).start;
        const QDateTime finish = finishOf(i);
        if (!cluster.isEmpty() && start >= clusterEnd)
            closeCluster();
        int column = 0;
        // For 9-11, 9:30-10 and 10-12 the columns are 0, 1 and 1: a column ending at 10 is free at
        // 10.
        while (column < columnEnds.size() && columnEnds.at(column) > start)
            ++column;
        if (column == columnEnds.size())
            columnEnds.append(finish);
        else
            columnEnds[column] = finish;
        placed[i].column = column;
        cluster.append(i);
        clusterEnd = cluster.size() == 1 ? finish : std::max(clusterEnd, finish);
    }
    // No later event closes the last cluster.
    closeCluster();
    return placed;
}

} // namespace yt::scheduler
