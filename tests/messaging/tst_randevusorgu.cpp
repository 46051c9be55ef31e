#include "calendarfixture.h"
#include "cardholders/reportprobe.h"

#include "messaging/untrandevusorgu.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/report/preparedreport.h"
#include "platform/sys/clock.h"
#include "platform/ui/nullabledateedit.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>

namespace
{
// The appointments of every case (CAPTION, REMINDERDATE, START, RESOURCEID):
//   Ayşe    04.03  10:00  Selin
//   Mehmet  04.03  09:00  Burak
//   Ali     06.03  08:30  Selin
//   Can     10.03  11:00  Selin Can   (a name that "Selin" only starts)
//   Deniz   12.03  09:00  (none)
void addAppointments(CalendarFixture& f)
{
    struct Row {
        int id;
        const char* caption;
        const char* day;
        const char* start;
        const char* resource;
    } rows[] = {{1, "Ayşe", "2024-03-04", "10:00", "Selin"},
                {2, "Mehmet", "2024-03-04", "09:00", "Burak"},
                {3, "Ali", "2024-03-06", "08:30", "Selin"},
                {4, "Can", "2024-03-10", "11:00", "Selin Can"},
                {5, "Deniz", "2024-03-12", "09:00", ""}};
    for (const Row& r : rows)
        f.exec(
            QStringLiteral(
                "insert into RANDEVU (ID, TYPE, CAPTION, REMINDERDATE, \"START\", FINISH, RESOURCEID, "
                "LOCATION) values (:ID, 0, :CAPTION, :DAY, :START, :FINISH, :RESOURCE, '0532')"),
            {{QStringLiteral("ID"), r.id},
             {QStringLiteral("CAPTION"), QString::fromUtf8(r.caption)},
             {QStringLiteral("DAY"), QDate::fromString(QString::fromLatin1(r.day), Qt::ISODate)},
             {QStringLiteral("START"),
              QDateTime::fromString(QStringLiteral("%1T%2").arg(r.day, r.start), Qt::ISODate)},
             {QStringLiteral("FINISH"),
              QDateTime::fromString(QStringLiteral("%1T%2").arg(r.day, r.start), Qt::ISODate).addSecs(1800)},
             {QStringLiteral("RESOURCE"),
              *r.resource ? QVariant(QString::fromUtf8(r.resource)) : QVariant()}});
    f.addUser(1, QStringLiteral("Selin"), QStringLiteral("True"));
    f.addUser(2, QStringLiteral("Burak"), QStringLiteral("False"));
    f.exec(QStringLiteral("insert into KOOPERATIF (BLGLKODU, UNVANI) values (1, 'MERKEZ YEMEKHANE')"));
}

struct Fields {
    QDate from;
    QDate to;
    QString person;
    bool byDateOrder = true;
};

void fillIn(Tfrmrandevusorgu& w, const Fields& fields)
{
    w.findChild<yt::ui::NullableDateEdit*>(QStringLiteral("TAR3"))->setDate(fields.from);
    w.findChild<yt::ui::NullableDateEdit*>(QStringLiteral("TAR4"))->setDate(fields.to);
    w.findChild<QComboBox*>(QStringLiteral("kisi"))->setCurrentText(fields.person);
    w.findChild<QRadioButton*>(fields.byDateOrder ? QStringLiteral("tariheGore")
                                                  : QStringLiteral("kisiyeGore"))
        ->setChecked(true);
}
} // namespace

Q_DECLARE_METATYPE(Fields)

// "Randevu Sorgu": which appointments each list shows, in which order, under which headings.
class TestRandevuSorgu : public QObject
{
    Q_OBJECT

private slots:
    void byDate_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QStringList>("captions");
        const QDate d4(2024, 3, 4), d6(2024, 3, 6), d12(2024, 3, 12);
        QTest::newRow("a range, by date and start") << Fields{d4, d6} << QStringList{"Mehmet", "Ayşe", "Ali"};
        QTest::newRow("a range and a person: equal, not a prefix")
            << Fields{d4, d12, QStringLiteral("Selin")} << QStringList{"Ayşe", "Ali"};
        QTest::newRow("one date only: no date filter")
            << Fields{d6, QDate()} << QStringList{"Mehmet", "Ayşe", "Ali", "Can", "Deniz"};
        QTest::newRow("the second sort: no order")
            << Fields{d4, d12, QString(), false} << QStringList{"Ayşe", "Mehmet", "Ali", "Can", "Deniz"};
    }
    void byDate()
    {
        QFETCH(Fields, fields);
        QFETCH(QStringList, captions);
        CalendarFixture f;
        addAppointments(f);
        OperatorRow koop(*f.tr);
        Tfrmrandevusorgu w(*f.tr);
        w.show();
        fillIn(w, fields);
        const yt::report::PreparedReport list = w.listByDate();
        QStringList printed = printedBy(list, QStringLiteral("dAdSoyad"));
        if (!fields.byDateOrder)
            printed.sort(); // the database gives no order; compare the set
        QStringList expected = captions;
        if (!fields.byDateOrder)
            expected.sort();
        QCOMPARE(printed, expected);
        QCOMPARE(list.title, QStringLiteral("RANDEVU LİSTESİ"));
    }

    void byPerson_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("starts");
        const QDate d1(2024, 3, 1), d31(2024, 3, 31);
        QTest::newRow("one person in a range")
            << Fields{d1, d31, QStringLiteral("Selin")} << QStringList{"Ayşe", "Ali"}
            << QStringList{"Uygulayan Kişi : Selin"} << QStringList{"10:00", "08:30"};
        QTest::newRow("a person of another name")
            << Fields{d1, d31, QStringLiteral("Burak")} << QStringList{"Mehmet"}
            << QStringList{"Uygulayan Kişi : Burak"} << QStringList{"09:00"};
    }
    void byPerson()
    {
        QFETCH(Fields, fields);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, starts);
        CalendarFixture f;
        addAppointments(f);
        OperatorRow koop(*f.tr);
        Tfrmrandevusorgu w(*f.tr);
        w.show();
        fillIn(w, fields);
        const std::optional<yt::report::PreparedReport> list = w.listByPerson();
        QVERIFY(list);
        QCOMPARE(printedBy(*list, QStringLiteral("dAdSoyad")), captions);
        QCOMPARE(printedBy(*list, QStringLiteral("gKisi")), groups);
        QCOMPARE(printedBy(*list, QStringLiteral("dBaslangic")), starts);
    }

    // Without a person the list by person says so, lists nothing and leaves the window open.
    void byPersonNeedsPerson()
    {
        CalendarFixture f;
        addAppointments(f);
        OperatorRow koop(*f.tr);
        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        Tfrmrandevusorgu w(*f.tr);
        w.show();
        fillIn(w, {QDate(2024, 3, 1), QDate(2024, 3, 31), QString()});
        QVERIFY(!w.listByPerson());
        w.kisiyeGoreListe();
        QCOMPARE(boxes.texts(), (QStringList{"Lütfen Uygulayan Kişi alanını boş geçmeyiniz.",
                                             "Lütfen Uygulayan Kişi alanını boş geçmeyiniz."}));
        QVERIFY(w.isVisible());
        QCOMPARE(w.result(), 0);
    }

    // The window opens on today's date and offers every program user.
    void opensOnToday()
    {
        CalendarFixture f;
        addAppointments(f);
        yt::sys::FixedClock clock(QDateTime(QDate(2024, 3, 6), QTime(12, 0)));
        yt::sys::Clock::install(&clock);
        Tfrmrandevusorgu w(*f.tr);
        w.show();
        yt::sys::Clock::install(nullptr);
        QCOMPARE(w.filter().from, QDate(2024, 3, 6));
        QCOMPARE(w.filter().to, QDate(2024, 3, 6));
        QComboBox* people = w.findChild<QComboBox*>(QStringLiteral("kisi"));
        QCOMPARE(people->count(), 3);
        QCOMPARE(people->itemText(2), QStringLiteral("Burak"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Randevu Sorgu"));
    }
};

QTEST_MAIN(TestRandevuSorgu)
#include "tst_randevusorgu.moc"
