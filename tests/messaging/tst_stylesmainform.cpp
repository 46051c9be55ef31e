/*
 * Runs the appointment window against a real RANDEVU table, using its menus, its editor, the mouse
 * and its files. A fixed clock makes 6 March 2024 today, and scripted message boxes answer the
 * questions and record the texts. The mouse tests take pixel positions from the view's scene, drag
 * in the viewport and then read the row back from the table. Where a dialog would wait for an
 * operator, a hook or callback set beforehand acts in its place, so it has to be in place before
 * the command is called.
 */
#include "calendarfixture.h"

#include "messaging/stylesmainform.h"
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/scheduler/eventeditor.h"
#include "platform/scheduler/schedulerview.h"
#include "platform/sys/clock.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimeEdit>

using namespace yt::scheduler;

namespace
{
// The expected ranges and the SQL literals of the tests are built around this day; changing it
// means changing them too.
const QDate kToday(2024, 3, 6); // a Wednesday

// What the editor's fields are set to by a test.
struct Typed {
    QString caption;
    QTime start;
    QTime finish;
    QString rule; // empty: no recurrence
};

// Fills the editor by the object names of its fields, so a renamed field leaves a null pointer
// here. Both dates are set to the same day, which leaves the times to decide whether the finish
// comes before the start.
void type(QDialog& dialog, const Typed& t)
{
    dialog.findChild<QLineEdit*>(QStringLiteral("caption"))->setText(t.caption);
    dialog.findChild<QDateEdit*>(QStringLiteral("startDate"))->setDate(kToday);
    dialog.findChild<QTimeEdit*>(QStringLiteral("startTime"))->setTime(t.start);
    dialog.findChild<QDateEdit*>(QStringLiteral("finishDate"))->setDate(kToday);
    dialog.findChild<QTimeEdit*>(QStringLiteral("finishTime"))->setTime(t.finish);
    auto* box = dialog.findChild<QGroupBox*>(QStringLiteral("recurrenceBox"));
    box->setChecked(!t.rule.isEmpty());
    if (!t.rule.isEmpty()) {
        auto* rule = dialog.findChild<QLineEdit*>(QStringLiteral("ruleText"));
        rule->setText(t.rule);
        // setText() doesn't emit textEdited(), which Qt sends only for typing by a user, so the
        // signal is sent by hand.
        emit rule->textEdited(t.rule);
    }
}

// The centre of a cell of the view that starts at the time, in viewport pixels.
QPoint cellCentre(const SchedulerView& view, const QDateTime& start)
{
    for (const SceneCell& cell : view.scene().cells)
        if (cell.isTimed() && cell.start == start)
            return view.viewportRect(cell.rect, cell.fixed).center();
    // No timed cell starts at that moment. The result is then the point (0, 0), so callers must
    // pass a time at which a cell of the visible day begins.
    return {};
}

// The place holds only until the next change of layout: after a move or a scroll it has to be
// asked for again. The index must be within the scene's events.
QRect eventRect(const SchedulerView& view, int index = 0)
{
    const SceneEvent& e = view.scene().events.at(index);
    return view.viewportRect(e.rect, e.fixed);
}

void drag(SchedulerView& view, QPoint from, QPoint to)
{
    QWidget* port = view.viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, from);
    // A first short step before the jump to the target. Its 12 pixels are more than Qt's default
    // start distance for a drag, which is 10.
    QTest::mouseMove(port, from + QPoint(0, 12));
    QTest::mouseMove(port, to);
    QTest::mouseRelease(port, Qt::LeftButton, {}, to);
}
} // namespace

// Lets a Typed travel through a test table. The macro specialises a Qt template, so it has to
// stand outside the anonymous namespace and ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(Typed)

// The appointment calendar window as an operator uses it.
class TestStylesMainForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<CalendarFixture> m_f;
    yt::sys::FixedClock m_clock{QDateTime(kToday, QTime(8, 30))};
    yt::app::ScriptedMessageBackend m_boxes;

    // The caller owns the window, and as a local of the test it is destroyed before cleanup()
    // takes the fixture away.
    std::unique_ptr<TStylesMainForm> open(const QString& about = {})
    {
        auto w = std::make_unique<TStylesMainForm>(*m_f->tr, about);
        w->show();
        return w;
    }
    // Counts through the fixture's own transaction, so rows not yet committed are included. The
    // condition goes into the SQL as it is; the default is true for each row.
    int rows(const QString& where = QStringLiteral("1=1"))
    {
        return m_f->scalar(QStringLiteral("select count(*) from RANDEVU where %1").arg(where)).toInt();
    }

private slots:
    void init()
    {
        // Clock and message boxes are set before a window exists, so its first view already falls
        // on the fixed day and no real box can open.
        yt::sys::Clock::install(&m_clock);
        yt::app::Messages::setBackend(&m_boxes);
        // The backend is one object for all tests; texts left by the one before would otherwise be
        // counted.
        m_boxes.clear();
        m_f = std::make_unique<CalendarFixture>();
        m_f->addUser(1, QStringLiteral("Selin"), QStringLiteral("True"));
        m_f->addUser(2, QStringLiteral("Burak"), QStringLiteral("True"));
        // The user with the value False must not turn up among the resources.
        m_f->addUser(3, QStringLiteral("Kasa"), QStringLiteral("False"));
    }
    void cleanup()
    {
        // The hook set by newAppointment() holds references to locals of that test, so it can't be
        // left in place after it. The backend and the clock are taken out in the same way before
        // this object goes away.
        yt::app::Launcher::clearOpenHook();
        yt::app::Messages::setBackend(nullptr);
        yt::sys::Clock::install(nullptr);
        m_f.reset();
    }

    void opening()
    {
        auto w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Randevu Tanım İşlemi"));
        QCOMPARE(w->size(), QSize(700, 550));
        QCOMPARE(w->view().resources(), (QStringList{"Selin", "Burak"}));
        QVERIFY(w->action(QStringLiteral("Kaynaklar"))->isVisible());
        QCOMPARE(w->view().viewKind(), ViewKind::Day);
        QCOMPARE(w->view().visibleRange(), qMakePair(kToday, kToday));
        QVERIFY(!w->view().options().allDayContainer);
        QVERIFY(!w->action(QStringLiteral("Seçenekler/Gün Görünümü/Tüm Gün Alanı"))->isChecked());
        QCOMPARE(w->statusText(), QStringLiteral("Data Storage contains 0 events"));
        QStringList menus;
        // The last menu item has an empty text. aboutWindow() reaches it through
        // action(QString()).
        for (QAction* a : w->menuBar().actions())
            menus << a->text();
        QCOMPARE(menus, (QStringList{"Dosya", "Görünüm", "Stiller", "Seçenekler", "Olaylar", "Kaynaklar",
                                     "Dış Görünüm", ""}));
    }

    void noResourcesNoResourceMenu()
    {
        // Changed before the window opens, so that it finds no user to offer as a resource and
        // hides the menu.
        m_f->exec(QStringLiteral("update PERSONEL set HESAPNO = 'False'"));
        auto w = open();
        QVERIFY(w->view().resources().isEmpty());
        QVERIFY(!w->action(QStringLiteral("Kaynaklar"))->isVisible());
    }

    void viewCommands_data()
    {
        QTest::addColumn<QString>("command");
        // The view kind is carried as an int, which QTest can store and print without a
        // declaration.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // Weeks start on Monday, so the one around Wednesday 6 March begins on the 4th.
        QTest::newRow("work week") << "Çalışma Haftası" << int(ViewKind::WorkWeek) << QDate(2024, 3, 4)
                                   << QDate(2024, 3, 8);
        QTest::newRow("week") << "Hafta" << int(ViewKind::Week) << QDate(2024, 3, 4) << QDate(2024, 3, 10);
        // The month is filled up to whole weeks. 1 March 2024 is a Friday, so the first row starts
        // on Monday 26 February; six rows of seven days end on 7 April, although 31 March already
        // closes the fifth.
        QTest::newRow("month") << "Ay" << int(ViewKind::Month) << QDate(2024, 2, 26) << QDate(2024, 4, 7);
        QTest::newRow("time grid") << "Zaman Tablosu" << int(ViewKind::TimeGrid) << kToday << kToday;
        QTest::newRow("year") << "Yıl" << int(ViewKind::Year) << QDate(2024, 1, 1) << QDate(2024, 12, 31);
    }
    void viewCommands()
    {
        QFETCH(QString, command);
        QFETCH(int, kind);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        auto w = open();
        w->action(QStringLiteral("Görünüm/") + command)->trigger();
        QCOMPARE(int(w->view().viewKind()), kind);
        QCOMPARE(w->view().visibleRange(), qMakePair(first, last));
        // Every view lays itself out and paints.
        QVERIFY(!w->view().scene().cells.isEmpty());
        QVERIFY(!w->view().render().isNull());
    }

    // A new appointment through the editor: what the editor refuses, and the row it stores.
    void newAppointment_data()
    {
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::addColumn<int>("shown");       // occurrences this week
        QTest::newRow("an appointment")
            << Typed{"Ayşe Kaya", QTime(10, 0), QTime(10, 30), {}} << QString() << 1;
        // The rule repeats daily: three times from Wednesday gives 6, 7 and 8 March. All of them
        // lie in the week up to the 10th, so one stored row shows three times.
        QTest::newRow("a weekly series")
            << Typed{"Diyet", QTime(11, 0), QTime(11, 30), "RRULE:FREQ=DAILY;COUNT=3"} << QString() << 3;
        QTest::newRow("finish before start") << Typed{"Ters", QTime(10, 0), QTime(9, 0), {}}
                                             << "Bitiş zamanı başlangıç zamanından önce olamaz." << 0;
        QTest::newRow("a rule libical refuses")
            << Typed{"Kural", QTime(10, 0), QTime(10, 30), "RRULE:FREQ=SOMETIMES"}
            << "Tekrar kuralı kabul edilmedi: Tekrar kuralı okunamadı: FREQ=SOMETIMES" << 0;
    }
    void newAppointment()
    {
        QFETCH(Typed, typed);
        QFETCH(QString, refusal);
        QFETCH(int, shown);
        auto w = open();
        bool stayedOpen = false;
        // The launcher passes the editor to this function, which types, presses the button and
        // notes whether the dialog is still there. A QVERIFY failing in here leaves only the
        // lambda and not the test.
        yt::app::Launcher::setOpenHook([&](QDialog& dialog) {
            QVERIFY(qobject_cast<EventEditor*>(&dialog));
            type(dialog, typed);
            dialog.findChild<QPushButton*>(QStringLiteral("tamam"))->click();
            stayedOpen = dialog.isVisible();
            // A refused entry keeps the editor open with its fields, so it has to be dismissed
            // here, and nothing may be stored.
            if (stayedOpen)
                dialog.reject();
        });
        w->newEvent(false);
        QCOMPARE(stayedOpen, !refusal.isEmpty());
        QCOMPARE(m_boxes.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(rows(), refusal.isEmpty() ? 1 : 0);
        // The day view would show only the first occurrence of a series; the week takes in all
        // three.
        w->view().setViewKind(ViewKind::Week);
        QCOMPARE(w->view().scene().events.size(), shown);
        if (!refusal.isEmpty())
            return;
        QCOMPARE(m_f->scalar(QStringLiteral("select CAPTION from RANDEVU")).toString(), typed.caption);
        QCOMPARE(m_f->scalar(QStringLiteral("select \"START\" from RANDEVU")).toDateTime(),
                 QDateTime(kToday, typed.start));
        // The status line follows through the event loop, so the check waits for it instead of
        // reading it once.
        QTRY_COMPARE(w->statusText(), QStringLiteral("Data Storage contains 1 events"));
        // Closing the window makes the row durable.
        QCOMPARE(m_f->committedScalar(QStringLiteral("select count(*) from RANDEVU")).toInt(), 0);
        w->close();
        QCOMPARE(m_f->committedScalar(QStringLiteral("select count(*) from RANDEVU")).toInt(), 1);
    }

    // Dragging an appointment's body moves it; dragging its lower edge changes its finish.
    void moveAndResizeWithTheMouse()
    {
        m_f->exec(QStringLiteral("insert into RANDEVU (ID, TYPE, CAPTION, \"START\", FINISH) values "
                                 "(1, 0, 'Ayşe', '2024-03-06 10:00', '2024-03-06 10:30')"));
        auto w = open();
        w->resize(900, 1400); // the whole working day in sight
        // Lets the new size reach the layout first, as the pixel positions below are taken from
        // it.
        QApplication::processEvents();
        SchedulerView& view = w->view();
        view.scrollToTime(QTime(9, 0));
        QCOMPARE(view.scene().events.size(), 1);
        const QRect box = eventRect(view);
        // Grabbed in the middle and dropped on the 11:30 cell, the appointment starts at 11:30 and
        // keeps its half hour, so it ends at 12:00.
        drag(view, box.center(), cellCentre(view, wallClock(kToday, QTime(11, 30))));
        QCOMPARE(m_f->scalar(QStringLiteral("select \"START\" from RANDEVU")).toDateTime(),
                 QDateTime(kToday, QTime(11, 30)));
        QCOMPARE(m_f->scalar(QStringLiteral("select FINISH from RANDEVU")).toDateTime(),
                 QDateTime(kToday, QTime(12, 0)));

        const QRect moved = eventRect(view);
        // One pixel above the bottom counts as the lower edge. The finish goes to the end of the
        // cell under the mouse: dropped on the half-hour cell of 13:00, it becomes 13:30.
        drag(view, QPoint(moved.center().x(), moved.bottom() - 1),
             cellCentre(view, wallClock(kToday, QTime(13, 0))));
        QCOMPARE(m_f->scalar(QStringLiteral("select FINISH from RANDEVU")).toDateTime(),
                 QDateTime(kToday, QTime(13, 30)));
        // Both drags changed the row in place; neither added one.
        QCOMPARE(rows(), 1);
    }

    // Moving one occurrence of a series changes that occurrence only.
    void moveOneOccurrence()
    {
        // The series runs on 5, 6 and 7 March, so today's occurrence is the second.
        m_f->exec(QStringLiteral(
            "insert into RANDEVU (ID, TYPE, CAPTION, \"START\", FINISH, RECURRENCEINFO) values "
            "(1, 1, 'Diyet', '2024-03-05 10:00', '2024-03-05 10:30', "
            "'RRULE:FREQ=DAILY;COUNT=3')"));
        auto w = open();
        w->resize(900, 1400);
        QApplication::processEvents();
        SchedulerView& view = w->view();
        view.scrollToTime(QTime(9, 0));
        QCOMPARE(view.scene().events.size(), 1); // today's occurrence
        drag(view, eventRect(view).center(), cellCentre(view, wallClock(kToday, QTime(15, 0))));
        // The series row stays as it was, and the moved occurrence gets a row of its own.
        QCOMPARE(rows(), 2);
        // The new row names its series in PARENTID and its place in RECURRENCEINDEX. The index
        // counts from 0, so the second occurrence, on 6 March, has 1.
        QCOMPARE(
            m_f->scalar(QStringLiteral("select TYPE || '|' || PARENTID || '|' || RECURRENCEINDEX || '|' || "
                                       "\"START\" from RANDEVU where ID <> 1"))
                .toString(),
            QStringLiteral("4|1|1|2024-03-06 15:00:00.0000"));
        view.setViewKind(ViewKind::Week);
        QStringList starts;
        for (const SceneEvent& e : view.scene().events)
            starts << e.occurrence.start.toString(QStringLiteral("dd HH:mm"));
        // The moved occurrence takes the place of the one the rule gives for 6 March; it isn't
        // shown beside it.
        QCOMPARE(starts, (QStringList{"05 10:00", "06 15:00", "07 10:00"}));
    }

    // "Kesişim" off: an appointment may not be dropped onto another of the same resource.
    void intersectionRefused()
    {
        m_f->exec(QStringLiteral("insert into RANDEVU (ID, TYPE, CAPTION, \"START\", FINISH) values "
                                 "(1, 0, 'Ayşe', '2024-03-06 10:00', '2024-03-06 10:30')"));
        m_f->exec(QStringLiteral("insert into RANDEVU (ID, TYPE, CAPTION, \"START\", FINISH) values "
                                 "(2, 0, 'Can', '2024-03-06 12:00', '2024-03-06 12:30')"));
        auto w = open();
        w->resize(900, 1400);
        QApplication::processEvents();
        w->action(QStringLiteral("Olaylar/Kesişim"))->setChecked(false);
        SchedulerView& view = w->view();
        view.scrollToTime(QTime(9, 0));
        // Dropped exactly on the second appointment. Neither row names a resource, and that counts
        // as the same resource here.
        drag(view, eventRect(view, 0).center(), cellCentre(view, wallClock(kToday, QTime(12, 0))));
        QCOMPARE(m_boxes.texts(), QStringList{"Bu zaman aralığında aynı kaynağın başka bir randevusu var."});
        // The refusal must leave the stored start at 10:00, not only put the picture back.
        QCOMPARE(m_f->scalar(QStringLiteral("select \"START\" from RANDEVU where ID = 1")).toDateTime(),
                 QDateTime(kToday, QTime(10, 0)));
    }

    // Deleting one occurrence of a series, or the series.
    void deleteOccurrenceOrSeries_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rowsLeft");
        QTest::addColumn<int>("shownThisWeek");
        // Deleting one occurrence adds a row instead of removing one: the series stays, and a
        // second row marks the gap, so two of three are still shown. The series answer clears the
        // table, and cancelling leaves one row with three occurrences.
        QTest::newRow("this occurrence") << int(yt::app::Button::Yes) << 2 << 2;
        QTest::newRow("the series") << int(yt::app::Button::No) << 0 << 0;
        QTest::newRow("cancel") << int(yt::app::Button::Cancel) << 1 << 3;
    }
    void deleteOccurrenceOrSeries()
    {
        QFETCH(int, answer);
        QFETCH(int, rowsLeft);
        QFETCH(int, shownThisWeek);
        m_f->exec(QStringLiteral(
            "insert into RANDEVU (ID, TYPE, CAPTION, \"START\", FINISH, RECURRENCEINFO) values "
            "(1, 1, 'Diyet', '2024-03-05 10:00', '2024-03-05 10:30', "
            "'RRULE:FREQ=DAILY;COUNT=3')"));
        auto w = open();
        m_boxes.answer(yt::app::Button(answer));
        // The occurrence with index 1 of event 1, the one on 6 March. The result is dereferenced
        // unchecked, so the series must contain it.
        w->deleteOccurrence(*w->store().occurrenceAt(1, 1));
        QCOMPARE(rows(), rowsLeft);
        w->view().setViewKind(ViewKind::Week);
        QCOMPARE(w->view().scene().events.size(), shownThisWeek);
    }

    // An older program's recurrence data: said once, the event shown once.
    void olderRecurrenceDataSaid()
    {
        // The recurrence data is bound as a parameter because it is raw bytes and not text.
        m_f->exec(QStringLiteral(
                      "insert into RANDEVU (ID, TYPE, CAPTION, \"START\", FINISH, RECURRENCEINFO) values "
                      "(1, 1, 'Eski', '2024-03-06 10:00', '2024-03-06 10:30', :INFO)"),
                  {{QStringLiteral("INFO"), QByteArray("\x01\x02\x03", 3)}});
        auto w = open();
        // The notice comes after the window has opened, by way of the event loop, so the test has
        // to wait for it.
        QTRY_COMPARE(m_boxes.shown().size(), 1);
        QVERIFY(
            m_boxes.last().text.startsWith(QStringLiteral("1 randevunun kayıtlı tekrar bilgisi okunamadı")));
        QCOMPARE(w->view().scene().events.size(), 1);
    }

    // The last menu item shows the text beside the program, in one window that is kept.
    void aboutWindow()
    {
        QTemporaryFile about;
        QVERIFY(about.open());
        about.write("Randevu penceresi hakkında.\n");
        // The window reads the file by its name while it is still open here, so the text must have
        // left the buffer.
        about.flush();
        auto w = open(about.fileName());
        w->action(QString())->trigger();
        auto* shown = qobject_cast<QPlainTextEdit*>(w->aboutWindow());
        QVERIFY(shown);
        QVERIFY(shown->isReadOnly());
        QCOMPARE(shown->toPlainText(), QStringLiteral("Randevu penceresi hakkında.\n"));
        w->action(QString())->trigger();
        // The same pointer again: the second call brings back the existing window and doesn't
        // build another.
        QCOMPARE(w->aboutWindow(), shown);
    }

    // "Dışarı Aktar" and "Eşleştirme" through their file dialogs: the files written, an exchange file read
    // back into the table, and a broken one refused with nothing stored.
    void exportAndExchangeFiles()
    {
        m_f->exec(
            QStringLiteral("insert into RANDEVU (ID, TYPE, CAPTION, \"START\", FINISH, RESOURCEID) values "
                           "(1, 0, 'Ayşe <Kaya>', '2024-03-06 10:00', '2024-03-06 10:30', 'Selin')"));
        QTemporaryDir dir;
        auto w = open();
        QString answer;
        QString chosenFilter;
        // Takes the place of the file dialogs. It reads answer and chosenFilter by reference at
        // each call, so the assignments below steer the next command. With no filter chosen it
        // picks the first one offered, and the filter pointer may be null.
        w->setFileAsker([&](bool, const QString&, const QStringList& filters, QString* filter) {
            if (filter)
                *filter = chosenFilter.isEmpty() ? filters.value(0) : chosenFilter;
            return answer;
        });
        // The name is given without an ending; the export adds .xml to match the chosen filter.
        answer = dir.filePath(QStringLiteral("liste"));
        chosenFilter = QStringLiteral("XML dosyası (*.xml)");
        w->exportEvents();
        QFile xml(dir.filePath(QStringLiteral("liste.xml")));
        QVERIFY(xml.open(QIODevice::ReadOnly));
        const QByteArray exported = xml.readAll();
        QVERIFY(exported.contains("Caption=\"Event 1\""));
        QVERIFY(exported.contains("Ayşe &lt;Kaya&gt;"));

        chosenFilter.clear();
        answer = dir.filePath(QStringLiteral("takvim.ics"));
        w->syncToFile();
        // Exporting gives the row an identifier and stores it in SYNCIDFIELD. The same value is
        // written to the file, which is how a later import finds the row again.
        const QString uid =
            m_f->scalar(QStringLiteral("select SYNCIDFIELD from RANDEVU where ID = 1")).toString();
        QVERIFY(!uid.isEmpty());
        QFile ics(answer);
        QVERIFY(ics.open(QIODevice::ReadOnly));
        QByteArray calendar = ics.readAll();
        QVERIFY(calendar.contains(uid.toLatin1()));

        // The mail client moved the appointment and added one: the same UID changes the row, a new one adds.
        calendar.replace("DTSTART:20240306T100000", "DTSTART:20240306T110000");
        calendar.replace("DTEND:20240306T103000", "DTEND:20240306T113000");
        // The new event goes in just before the calendar's closing line, with the CRLF line ends
        // that iCalendar uses.
        calendar.replace("END:VCALENDAR",
                         "BEGIN:VEVENT\r\nUID:yeni-1\r\nSUMMARY:Can\r\nDTSTART:20240307T090000\r\n"
                         "DTEND:20240307T093000\r\nEND:VEVENT\r\nEND:VCALENDAR");
        QFile changed(dir.filePath(QStringLiteral("degisen.ics")));
        QVERIFY(changed.open(QIODevice::WriteOnly));
        changed.write(calendar);
        // Closed before the import so that the window reads the complete file.
        changed.close();
        answer = changed.fileName();
        w->syncFromFile();
        QCOMPARE(m_boxes.texts(), QStringList());
        // One row changed and one added; had the UID not been matched, there would be three.
        QCOMPARE(rows(), 2);
        QCOMPARE(m_f->scalar(QStringLiteral("select \"START\" from RANDEVU where ID = 1")).toDateTime(),
                 QDateTime(kToday, QTime(11, 0)));
        QCOMPARE(m_f->scalar(QStringLiteral("select CAPTION from RANDEVU where SYNCIDFIELD = 'yeni-1'"))
                     .toString(),
                 QStringLiteral("Can"));

        // A file broken after its first event stores none of it.
        calendar.replace("SUMMARY:Can", "SUMMARY:Can\r\nBOZUK SATIR");
        // A fresh UID: if the import stored this event before meeting the bad line, it would show
        // up as a third row.
        calendar.replace("yeni-1", "yeni-2");
        QVERIFY(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        changed.write(calendar);
        changed.close();
        w->syncFromFile();
        QCOMPARE(m_boxes.shown().size(), 1);
        QVERIFY(m_boxes.last().text.startsWith(QStringLiteral("Takvim dosyasında okunamayan bir satır var")));
        QCOMPARE(rows(), 2);
    }

    // Options and styles reach the view.
    void menuMarksApply()
    {
        auto w = open();
        w->action(QStringLiteral("Kaynaklar/Grupla/Kaynak"))->trigger();
        QCOMPARE(w->view().options().grouping, Grouping::ByResource);
        QStringList headers;
        // The scene also holds headers of other kinds, so only those of resources are collected.
        for (const SceneHeader& h : w->view().scene().headers)
            if (h.kind == SceneHeader::Kind::Resource)
                headers << h.text;
        QCOMPARE(headers, (QStringList{"Selin", "Burak"}));
        // With one resource to a page, the first page holds just the first of the two.
        w->action(QStringLiteral("Kaynaklar/Sayfa Başı Kaynağı/1"))->trigger();
        QCOMPARE(w->view().pageResources(), QStringList{"Selin"});
        w->action(QStringLiteral("Stiller/Başlıklar"))->trigger();
        QVERIFY(w->view().styles().headers.has_value());
        // The same menu item works as a switch: the first call sets the header style, the second
        // removes it, so that the optional is empty again.
        w->action(QStringLiteral("Stiller/Başlıklar"))->trigger();
        QVERIFY(!w->view().styles().headers.has_value());
        w->action(QStringLiteral("Görünüm/Günü Göster"))->trigger();
        // The check relies on open() having shown the window, since a child of a hidden window is
        // never visible.
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("navigator"))->isVisible());
    }
};

QTEST_MAIN(TestStylesMainForm)
#include "tst_stylesmainform.moc"
