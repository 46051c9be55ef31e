/*
 * Checks the training window, the diet window and the programme definitions by triggering their
 * commands and reading their datasets, the message boxes and the database. Each test builds its
 * own fixture and fills it with addMembers; most then open a window on the shared transaction, and
 * many run once per Kind, since both record windows are used through the same base class. Message
 * boxes and the clock are replaced once for the whole run, so answers are scripted and today is a
 * fixed date. Reports are caught by an open hook that copies them out of the preview.
 */
#include "cardholderfixture.h"
#include "reportprobe.h"

#include "cardholders/untantreman.h"
#include "cardholders/untbeslenme.h"
#include "cardholders/untprogramtanim.h"
#include "platform/app/launcher.h"
#include "platform/app/nameregistry.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"

#include <QLineEdit>
#include <QTest>

using yt::app::Button;
using yt::db::Dataset;

namespace
{
// A new entry gets this date. The SQL in saveTellsAndCommits holds it as the literal '2024-06-12',
// so both have to change together.
const QDate kToday(2024, 6, 12);

// Member 7 (with a training entry and a diet entry) and member 8 (with a diet entry of SIRA 5).
void addMembers(CardholderFixture& f)
{
    // CARIKODU is 1000 + SIRA for all three members; entriesOfTheMember and the cards rely on it
    // for the member number shown, such as 1007 for member 7.
    f.exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, UNVANI, BOY, KILO) "
           "VALUES (7, 1007, 'AYŞE', 'KAYA', 'HOCA', '170', '65')");
    f.exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (8, 1008, 'ALİ', 'DEMİR')");
    // Member 9 has no entries on purpose: opening a window for it has to start a new one.
    f.exec("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (9, 1009, 'YENİ', 'ÜYE')");
    f.exec("INSERT INTO ANTREMAN (SIRA, TARIH, PROGRAMADI, HAREKETADI) VALUES (7, '2024-06-01', 'KARDİYO', "
           "'KOŞU')");
    f.exec("INSERT INTO ANTREMAN (SIRA, TARIH, PROGRAMADI, HAREKETADI) VALUES (7, '2024-06-02', 'AĞIRLIK', "
           "'PRES')");
    f.exec("INSERT INTO ANTREMAN (SIRA, TARIH, PROGRAMADI) VALUES (8, '2024-06-01', 'KARDİYO')");
    // The two tables name the member differently. In ANTREMAN the member is SIRA; in BESLENME the
    // member is KARTID and SIRA is the row's own key. The largest key here is 5, so the next diet
    // entry must get 6.
    f.exec("INSERT INTO BESLENME (SIRA, KARTID, TARIH, ISLEMTIPI) VALUES (3, 7, '2024-06-01', 'Kilo Alma')");
    f.exec("INSERT INTO BESLENME (SIRA, KARTID, TARIH, ISLEMTIPI) VALUES (5, 8, '2024-06-01', 'Kilo Verme')");
    // The only programme: choosing index 0 must copy these two names, and the next definition must
    // get key 2.
    f.exec("INSERT INTO PROGRAMTANIM (SIRA, PROGRAMADI, HAREKETADI) VALUES (1, 'YÜZME', 'SERBEST')");
    f.exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'MERKEZ SPOR')");
}

enum class Kind { Training, Diet };

// The window is already shown when it is returned, because the tests look at the rows and the new
// entry as they are after showing. It works on the fixture's transaction, so the fixture has to be
// declared before the window and be destroyed after it.
std::unique_ptr<MemberRecordWindow> open(CardholderFixture& f, Kind kind, int member)
{
    std::unique_ptr<MemberRecordWindow> w;
    if (kind == Kind::Training)
        w = std::make_unique<Tfrmantreman>(*f.tr, member);
    else
        w = std::make_unique<Tfrmbeslenme>(*f.tr, member);
    w->show();
    return w;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

// The training and diet records of a member, and the programme definitions.
class TestAntreman : public QObject
{
    Q_OBJECT

    yt::app::ScriptedMessageBackend m_boxes;
    // Declared after m_boxes, so that it is destroyed first and the backend is still there while
    // the scope ends. The same order holds for m_clock and m_clockScope.
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    yt::sys::FixedClock m_clock{QDateTime(kToday, QTime(9, 0))};
    std::unique_ptr<yt::sys::ScopedClock> m_clockScope;

    static void bothKinds()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("training") << Kind::Training;
        QTest::newRow("diet") << Kind::Diet;
    }

private slots:
    void initTestCase()
    {
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
        m_clockScope = std::make_unique<yt::sys::ScopedClock>(m_clock);
    }
    // Boxes of an earlier test would otherwise still be found by last() and shown().
    void init() { m_boxes.clear(); }

    // Which entries a window lists, and what a new one holds.
    void entriesOfTheMember_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("member");
        QTest::addColumn<int>("listed");   // rows once the window is shown
        QTest::addColumn<bool>("started"); // a new entry was started
        QTest::newRow("training, member with entries") << Kind::Training << 7 << 2 << false;
        // The one listed row is the new entry itself, which is not saved yet.
        QTest::newRow("training, member without entries") << Kind::Training << 9 << 1 << true;
        QTest::newRow("diet, member with an entry") << Kind::Diet << 8 << 1 << false;
        QTest::newRow("diet, member without entries") << Kind::Diet << 9 << 1 << true;
    }
    void entriesOfTheMember()
    {
        QFETCH(Kind, kind);
        QFETCH(int, member);
        QFETCH(int, listed);
        QFETCH(bool, started);
        CardholderFixture f;
        addMembers(f);
        auto w = open(f, kind, member);
        Dataset& rows = w->entries();
        // The state is compared before last() moves the cursor, since it describes the window as
        // it opened.
        QCOMPARE(rows.state() == Dataset::State::Insert, started);
        // Going to the end first makes the count below cover the whole list and not only the rows
        // read so far.
        rows.last();
        QCOMPARE(rows.fetchedRows(), listed);
        const QString memberField = kind == Kind::Training ? "SIRA" : "KARTID";
        for (int r = 0; r < rows.fetchedRows(); ++r)
            QCOMPARE(rows.valueAt(r, rows.fieldIndex(memberField)).toInt(), member);
        if (started) {
            QCOMPARE(rows.value("TARIH").toDate(), kToday);
            if (kind == Kind::Diet) {
                QCOMPARE(rows.value("SIRA").toInt(), 6); // the largest of the table + 1
                QCOMPARE(rows.value("ISLEMTIPI").toString(), QStringLiteral("Kilo Verme Programı"));
            }
        }
        // The member page shows the member.
        QCOMPARE(w->findChild<QLineEdit*>("uyeNo")->text(), QString::number(1000 + member));
    }

    void firstDietRowGetsKeyOne()
    {
        CardholderFixture f;
        addMembers(f);
        // With the table empty there is no largest key to add 1 to, and the numbering has to begin
        // at 1. Member 7 has lost its diet entry as well, so the window starts a new one by
        // itself.
        f.exec("DELETE FROM BESLENME");
        auto w = open(f, Kind::Diet, 7);
        QCOMPARE(w->entries().value("SIRA").toInt(), 1);
        QCOMPARE(w->entries().value("KARTID").toInt(), 7);
    }

    void saveTellsAndCommits_data() { bothKinds(); }
    void saveTellsAndCommits()
    {
        QFETCH(Kind, kind);
        CardholderFixture f;
        addMembers(f);
        // Makes the members visible to other attachments while the transaction stays open for the
        // window.
        f.tr->commitRetaining();
        auto w = open(f, kind, 7);
        QVERIFY(w->commands().trigger("YeniKayit"));
        w->entries().setValue("ACIKLAMA", QStringLiteral("İLK HAFTA"));
        QVERIFY(w->commands().trigger("Kaydet"));
        QCOMPARE(w->entries().state(), Dataset::State::Browse);
        const yt::app::ShownBox box = m_boxes.last();
        QCOMPARE(box.text, kind == Kind::Training ? QStringLiteral("Antreman Bilgileri Kayıt Edildi")
                                                  : QStringLiteral("Beslenme Bilgileri Kayıt Edildi"));
        QCOMPARE(box.icon, yt::app::Icon::Information);
        QCOMPARE(box.buttons, QList<Button>{Button::Yes});
        const QString table = kind == Kind::Training ? "ANTREMAN" : "BESLENME";
        // Read through a second attachment, so the row counts only if Kaydet committed it.
        // Searching by the note and by the fixed date also shows that the new entry got today's
        // date without it being typed.
        QCOMPARE(f.committedScalar("SELECT COUNT(*) FROM " + table +
                                   " WHERE ACIKLAMA = 'İLK HAFTA' AND TARIH = "
                                   "'2024-06-12'")
                     .toInt(),
                 1);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Button>("answer");
        QTest::newRow("training, yes") << Kind::Training << Button::Yes;
        QTest::newRow("training, no") << Kind::Training << Button::No;
        QTest::newRow("diet, yes") << Kind::Diet << Button::Yes;
        QTest::newRow("diet, no") << Kind::Diet << Button::No;
    }
    void deleteAsksFirst()
    {
        QFETCH(Kind, kind);
        QFETCH(Button, answer);
        CardholderFixture f;
        addMembers(f);
        // Without this commit the answer No would leave a committed count of 0 instead of the 2
        // training entries or the 1 diet entry expected below.
        f.tr->commitRetaining();
        auto w = open(f, kind, 7);
        w->entries().first();
        // The answer has to be set before the command, because the box is asked and answered while
        // trigger() runs.
        m_boxes.answer(answer);
        QVERIFY(w->commands().trigger("Sil"));
        QVERIFY(m_boxes.last().text.startsWith(QStringLiteral("Bu Kayıt Silinecektir.")));
        const bool yes = answer == Button::Yes;
        const QString count = kind == Kind::Training ? "SELECT COUNT(*) FROM ANTREMAN WHERE SIRA = 7"
                                                     : "SELECT COUNT(*) FROM BESLENME WHERE KARTID = 7";
        const int before = kind == Kind::Training ? 2 : 1;
        // One row goes and not the member's whole list: after Yes training drops from 2 to 1 and
        // diet from 1 to 0. After No both stay as they were.
        QCOMPARE(f.committedScalar(count).toInt(), yes ? before - 1 : before);
        // The other member's rows stay.
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM ANTREMAN WHERE SIRA = 8").toInt(), 1);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM BESLENME WHERE KARTID = 8").toInt(), 1);
    }

    void choosingAProgrammeCopiesItsNames()
    {
        CardholderFixture f;
        addMembers(f);
        auto w = open(f, Kind::Training, 7);
        auto& training = static_cast<Tfrmantreman&>(*w);
        w->entries().first();
        // Calls the handler directly with the index of the programme. The entry is left in the
        // Edit state with the new names, so choosing a programme does not yet save it.
        training.ProgramSecildi(0);
        QCOMPARE(w->entries().state(), Dataset::State::Edit);
        QCOMPARE(w->entries().value("PROGRAMADI").toString(), QStringLiteral("YÜZME"));
        QCOMPARE(w->entries().value("HAREKETADI").toString(), QStringLiteral("SERBEST"));
    }

    void programmeDefinitionsSaveSilently()
    {
        CardholderFixture f;
        addMembers(f);
        Tfrmprogramtanim w(*f.tr);
        w.show();
        QVERIFY(w.commands().trigger("Yeni"));
        QCOMPARE(w.table().value("SIRA").toInt(), 2);
        w.table().setValue("PROGRAMADI", QStringLiteral("PİLATES"));
        w.table().setValue("HAREKETADI", QStringLiteral("MAT"));
        QVERIFY(w.commands().trigger("Kaydet"));
        // Unlike the record windows, this one shows no box after saving.
        QVERIFY(m_boxes.shown().isEmpty());
        QCOMPARE(f.scalar("SELECT HAREKETADI FROM PROGRAMTANIM WHERE SIRA = 2").toString(),
                 QStringLiteral("MAT"));
    }

    // The cards in the preview: the member's entries under the member's data.
    void cards_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("programmes"); // the programme column, in order
        QTest::addColumn<QStringList>("groups");
        // AĞIRLIK is the entry of 2 June and KARDİYO that of 1 June, so the expected order is not
        // the order in which they were inserted.
        QTest::newRow("training 1") << Kind::Training << "AntremanRaporu1"
                                    << QStringList{"AĞIRLIK", "KARDİYO"} << QStringList{};
        // The same entries as in the first report, but each programme also prints a group heading.
        // The first report has none, so its list is empty.
        QTest::newRow("training 2") << Kind::Training << "AntremanRaporu2"
                                    << QStringList{"AĞIRLIK", "KARDİYO"}
                                    << QStringList{"Program Adı : AĞIRLIK", "Program Adı : KARDİYO"};
        QTest::newRow("diet") << Kind::Diet << "BeslenmeRaporu" << QStringList{"Kilo Alma"} << QStringList{};
    }
    void cards()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, command);
        QFETCH(QStringList, programmes);
        QFETCH(QStringList, groups);
        CardholderFixture f;
        addMembers(f);
        // Registers "dm" for the report templates and must live until the command has run. Its row
        // comes from the KOOPERATIF insert in addMembers.
        OperatorRow koop(*f.tr);
        auto w = open(f, kind, 7);
        yt::report::PreparedReport report;
        // The report is copied because the preview may be gone once the command returns. Closing
        // the window lets trigger() go on. If another dialog opened instead, report would stay
        // empty and the comparisons below would fail.
        yt::app::ScopedOpenHook hook([&](QDialog& window) {
            if (auto* preview = qobject_cast<yt::report::PreviewWindow*>(&window))
                report = preview->report();
            window.close();
        });
        QVERIFY(w->commands().trigger(command));
        QCOMPARE(printedBy(report, "d3"), programmes);
        QCOMPARE(printedBy(report, "gProgram"), groups);
        // value(0) gives an empty string when the memo printed nothing, so the comparison fails
        // without reading past the end of the list.
        QCOMPARE(printedBy(report, "unvan").value(0), QStringLiteral("MERKEZ SPOR"));
        QCOMPARE(printedBy(report, "uye1").value(0), QStringLiteral("Üye No : 1007"));
        QCOMPARE(printedBy(report, "uye2").value(0), QStringLiteral("Adı Soyadı : AYŞE KAYA"));
    }
};

QTEST_MAIN(TestAntreman)
#include "tst_antreman.moc"
