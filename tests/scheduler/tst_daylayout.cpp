/*
 * Feeds days written as texts like "09:00-10:30" to layOutDay() and compares the whole list of
 * slots with the expected one. Data rows come from layout_data(); layout() turns each text into a
 * TimeSpan and checks the result in one go. In a slot the first number is the column, counted from
 * 0, and the second is how many columns share the width.
 */
#include "platform/scheduler/daylayout.h"

#include <QTest>

using namespace yt::scheduler;

Q_DECLARE_METATYPE(QList<DaySlot>)

namespace
{
// "09:00-10:30" on one day.
TimeSpan span(const char* text)
{
    const QStringList parts = QString::fromLatin1(text).split(u'-');
    const QDate day(2024, 3, 4);
    return {QDateTime(day, QTime::fromString(parts.at(0), QStringLiteral("HH:mm"))),
            QDateTime(day, QTime::fromString(parts.at(1), QStringLiteral("HH:mm")))};
}
} // namespace

// Events of one day column side by side: the sub-column of each and how many share the width.
class TestDayLayout : public QObject
{
    Q_OBJECT

private slots:
    void layout_data()
    {
        QTest::addColumn<QStringList>("spans");
        QTest::addColumn<QList<DaySlot>>("placed");
        using S = QList<DaySlot>;
        QTest::newRow("one event: whole width") << QStringList{"09:00-10:00"} << S{{0, 1}};
        QTest::newRow("back to back: no overlap")
            << QStringList{"09:00-10:00", "10:00-11:00"} << S{{0, 1}, {0, 1}};
        QTest::newRow("two overlapping: halves")
            << QStringList{"09:00-10:30", "10:00-11:00"} << S{{0, 2}, {1, 2}};
        QTest::newRow("three at once: thirds")
            << QStringList{"09:00-12:00", "09:30-10:00", "09:45-11:00"} << S{{0, 3}, {1, 3}, {2, 3}};
        // The first and third events never meet, so both take column 0, but the second overlaps
        // both and ties all three to a width of two.
        QTest::newRow("chain shares the cluster's width")
            << QStringList{"09:00-10:00", "09:30-11:00", "10:30-12:00"} << S{{0, 2}, {1, 2}, {0, 2}};
        QTest::newRow("freed column taken again, later cluster alone")
            << QStringList{"08:00-09:00", "08:00-08:30", "08:30-09:00", "13:00-14:00"}
            << S{{0, 2}, {1, 2}, {1, 2}, {0, 1}};
        // The longer event takes column 0 although it comes second; results stay at their input
        // positions.
        QTest::newRow("input order kept, longer first at one start")
            << QStringList{"09:00-09:30", "09:00-11:00"} << S{{1, 2}, {0, 2}};
        // The empty span must still reach past 09:10, or both would get {0, 1}.
        QTest::newRow("zero-length event takes the shortest room")
            << QStringList{"09:00-09:00", "09:10-09:40"} << S{{0, 2}, {1, 2}};
    }
    void layout()
    {
        QFETCH(QStringList, spans);
        QFETCH(QList<DaySlot>, placed);
        QList<TimeSpan> input;
        for (const QString& s : spans)
            input << span(s.toLatin1().constData());
        QCOMPARE(layOutDay(input, 30 * 60), placed);
    }
};

QTEST_GUILESS_MAIN(TestDayLayout)
#include "tst_daylayout.moc"
