/*
 * Runs the call window, the call report window and the report's SQL builder against the ISLEM
 * table, where phone calls and meal passages share one key sequence. Each test first inserts its
 * rows through the fixture's transaction, then constructs a window on that same transaction,
 * because the window chooses its opening record and key from what the table holds at that moment.
 * Results are then read from the window's dataset, from the table by SQL, or from the prepared
 * report. Message boxes go through the fixture, so a test sets the answer to a question before it
 * triggers the command that asks it.
 */
#include "messagingfixture.h"

#include "cardholders/reportprobe.h"
#include "messaging/phonecalls.h"
#include "messaging/untraportelefon.h"
#include "messaging/unttelefon.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/report/preparedreport.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace yt::messaging;

// The phone-call log and its report on a small fixture of calls and passages.
class TestTelefon : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessagingFixture> f;

    // Writes one row straight into ISLEM without going through a window. Member number, partner,
    // note and SOYADI are the same in every row, so tests tell rows apart by key, kind, date, name
    // and phone only. It does not commit; a caller that needs a committed row does that itself.
    void addIslem(int key, const QString& kind, const QDate& date, const QString& name,
                  const QString& phone = {})
    {
        yt::db::Query q(*f->tr,
                        "insert into ISLEM (SIRAKOD, ISLEMAD, TARIH, ADI, UYEKOD, FAX, GORUSULENKISI, "
                        "ACIKLAMA, SOYADI) values (:K, :AD, :T, :ADI, '7', :FAX, 'Eşi', 'Aidat', 'Yüzme')");
        q.bindValue("K", key);
        q.bindValue("AD", kind);
        q.bindValue("T", date);
        q.bindValue("ADI", name);
        q.bindValue("FAX", phone);
        q.execute();
    }

private slots:
    // Qt Test calls this before every test function and again for every data row, so each row of
    // reportFilters can insert the keys 1 to 6 anew.
    void init() { f = std::make_unique<MessagingFixture>(); }
    // Destroys the fixture before the next init. Without this, make_unique would build the new
    // fixture while the old one is still alive.
    void cleanup() { f.reset(); }

    void firstCallOfAnEmptyTableIsKeyOne();
    void callTakesTheMemberAndIsStored();
    void callKeyIsAboveEveryPassage();
    void reportFilters_data();
    void reportFilters();
    void reportQueryBindsEveryValue();
};

// With no key in the table to go above, numbering has to start at 1, and the window has to open in
// insert mode with kind, direction and date already filled in.
void TestTelefon::firstCallOfAnEmptyTableIsKeyOne()
{
    Tfrmtelefon window(*f->tr, kIncomingCall, kIncomingDirection);
    QCOMPARE(window.calls().state(), yt::db::Dataset::State::Insert);
    QCOMPARE(window.calls().value("SIRAKOD").toInt(), 1);
    QCOMPARE(window.calls().value("ISLEMAD").toString(), kIncomingCall);
    QCOMPARE(window.calls().value("ISLEMTIPI").toString(), kIncomingDirection);
    QCOMPARE(window.calls().value("TARIH").toDate(), QDate(2024, 6, 10));
}

// Follows one call from a new record through member choice, typing, saving and a refused and a
// confirmed deletion.
void TestTelefon::callTakesTheMemberAndIsStored()
{
    f->exec("insert into PERSONEL (SIRA, AD, SOYAD) values (1, 'Sevgi', 'Yılmaz')");
    // The surname is 40 characters long, so "Ali " plus the surname puts 44 characters into ADI,
    // and the stored row shows that none are cut. The member's key 7 and its carikodu 107 differ
    // on purpose of the check: UYEKOD must come out as 7.
    f->addMember({.sira = 7,
                  .adi = "Ali",
                  .soyadi = "Kırkkarakterliksoyadkırkkarakterliksoyad",
                  .grubu = "Yüzücüler",
                  .ozelKodu1 = "Yüzme",
                  .carikodu = 107,
                  .tckimlikno = "12345678901"});
    addIslem(3, kOutgoingCall, QDate(2024, 6, 1), "Başka Üye");
    f->tr->commitRetaining();

    Tfrmtelefon window(*f->tr, kIncomingCall, kIncomingDirection);
    window.show();
    // QApplication::focusWidget() gives a widget only while a window of the program is active, so
    // the focus check further down depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The outgoing call is not among the incoming ones: the window starts a new call.
    QCOMPARE(window.calls().state(), yt::db::Dataset::State::Insert);
    // The highest key is 3, held by the outgoing call. Keys are counted over all kinds, so the new
    // incoming call gets 3 + 1 = 4.
    QCOMPARE(window.calls().value("SIRAKOD").toInt(), 4);
    // Takes the member added above into the call: the group lands in UNVANI, first name and
    // surname together in ADI, and ozelKodu1 in SOYADI. The focus then moves to the SOYADI field.
    window.UyeSec(0);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(window, "SOYADI"));
    typeText(child<QLineEdit>(window, "GORUSULENKISI"), "Eşi");
    typeText(child<QLineEdit>(window, "FAX"), "0532 111 22 33");
    typeText(child<QLineEdit>(window, "ACIKLAMA"), "Aidat borcu hakkında");
    // The list offers PERSONEL entries as AD and SOYAD joined by a space. The name typed next is
    // not in that list and must still be stored as typed.
    auto* user = child<yt::ui::DefinitionCombo>(window, "ILGILIKISIAD");
    QCOMPARE(user->itemText(0), QStringLiteral("Sevgi Yılmaz"));
    typeText(user->lineEdit(), "Nöbetçi");
    QVERIFY(window.commands().trigger("BilgileriKaydet"));
    QCOMPARE(f->boxes.texts(), QStringList{"Bilgileri Kayıt Edildi"});
    QCOMPARE(f->boxes.last().icon, yt::app::Icon::Information);

    const QString stored = "select SIRAKOD, ISLEMAD, ISLEMTIPI, TARIH, UYEKOD, UNVANI, ADI, SOYADI, "
                           "GORUSULENKISI, FAX, ACIKLAMA, "
                           "ILGILIKISIAD from ISLEM where SIRAKOD = 4";
    const QString row = "4|Gelen Telefon Görüşmesi|Giriş|10.06.2024|7|Yüzücüler|"
                        "Ali Kırkkarakterliksoyadkırkkarakterliksoyad|Yüzme|Eşi|0532 111 22 33|"
                        "Aidat borcu hakkında|Nöbetçi";
    QCOMPARE(f->rows(stored), QStringList{row});
    QCOMPARE(f->committedScalar("select count(*) from ISLEM where SIRAKOD = 4").toInt(), 1);

    // The answer has to be waiting before the command is triggered, since the question comes up
    // inside the command. No must leave the row exactly as it was; Yes below removes it.
    f->boxes.answer(yt::app::Button::No);
    QVERIFY(window.commands().trigger("UyeKaydiniSil"));
    QCOMPARE(f->rows(stored), QStringList{row});
    f->boxes.answer(yt::app::Button::Yes);
    QVERIFY(window.commands().trigger("UyeKaydiniSil"));
    QCOMPARE(f->committedScalar("select count(*) from ISLEM where SIRAKOD = 4").toInt(), 0);
    // The outgoing call with key 3 remains, so the deletion took only the window's own record.
    QCOMPARE(f->committedScalar("select count(*) from ISLEM").toInt(), 1);
}

// The passage has key 40 and the only incoming call key 12. The window opens on 12, but a new call
// gets 41; counting from the last call would give 13, and later calls would run into the passage's
// key.
void TestTelefon::callKeyIsAboveEveryPassage()
{
    addIslem(40, "Yemekhane Giriş", QDate(2024, 6, 10), "Yemek Yiyen");
    addIslem(12, kIncomingCall, QDate(2024, 6, 9), "Arayan");
    Tfrmtelefon window(*f->tr, kIncomingCall, kIncomingDirection);
    // The window opens on the last call of its kind.
    QCOMPARE(window.calls().state(), yt::db::Dataset::State::Browse);
    QCOMPARE(window.calls().value("SIRAKOD").toInt(), 12);
    QVERIFY(window.commands().trigger("Yeni"));
    QCOMPARE(window.calls().value("SIRAKOD").toInt(), 41);
}

// The expected names follow from the six rows that reportFilters inserts. Their key order is Zeki,
// Bora, Ahmet, Ahmet, which differs from the date order, so a report that skipped the sorting
// would fail.
void TestTelefon::reportFilters_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("sort");
    QTest::addColumn<QStringList>("names");

    // A default QDate is invalid and stands for an empty date field.
    const QDate none;
    QTest::newRow("no dates: every call of the kind, by date")
        << none << none << kIncomingCall << 0 << QStringList{"Zeki", "Ahmet", "Bora", "Ahmet"};
    // Of the incoming calls on 1, 3, 5 and 9 June, those on 3 and 5 remain. Bora's call is on the
    // end date itself, so the upper bound is inclusive.
    QTest::newRow("between two dates")
        << QDate(2024, 6, 2) << QDate(2024, 6, 5) << kIncomingCall << 0 << QStringList{"Ahmet", "Bora"};
    // Zeki's call on 1 June lies before the start date and is still expected, because the date
    // filter needs both ends.
    QTest::newRow("one date alone filters nothing")
        << QDate(2024, 6, 2) << none << kIncomingCall << 0 << QStringList{"Zeki", "Ahmet", "Bora", "Ahmet"};
    QTest::newRow("by member name, then date")
        << none << none << kIncomingCall << 1 << QStringList{"Ahmet", "Ahmet", "Bora", "Zeki"};
    QTest::newRow("the outgoing calls") << none << none << kOutgoingCall << 0 << QStringList{"Cem"};
}

void TestTelefon::reportFilters()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, kind);
    QFETCH(int, sort);
    QFETCH(QStringList, names);
    addIslem(1, kIncomingCall, QDate(2024, 6, 1), "Zeki", "111");
    addIslem(2, kIncomingCall, QDate(2024, 6, 5), "Bora");
    addIslem(3, kIncomingCall, QDate(2024, 6, 3), "Ahmet");
    addIslem(4, kIncomingCall, QDate(2024, 6, 9), "Ahmet");
    addIslem(5, kOutgoingCall, QDate(2024, 6, 4), "Cem");
    addIslem(6, "Yemekhane Giriş", QDate(2024, 6, 4), "Yemek Yiyen");

    OperatorRow dm(*f->tr);
    Tfrmraportelefon window(*f->tr, kIncomingCall);
    child<yt::ui::NullableDateEdit>(window, "TAR3")->setDate(from);
    child<yt::ui::NullableDateEdit>(window, "TAR4")->setDate(to);
    auto* kindBox = child<QComboBox>(window, "Gorusme");
    // The window must preselect the kind it was constructed with. This is checked before the data
    // row's kind overwrites it.
    QCOMPARE(kindBox->currentText(), kIncomingCall);
    kindBox->setCurrentText(kind);
    child<QComboBox>(window, "Siralama")->setCurrentIndex(sort);
    // The report is built from what the controls hold now, so every filter has to be set before
    // this call.
    const yt::report::PreparedReport report = window.prepareReport();
    QCOMPARE(printedBy(report, "dAdiSoyadi"), names);
    // Only Zeki's row carries a phone number, and it comes first only for incoming calls by date
    // with no start date. In the other data rows the first number would be another caller's.
    if (kind == kIncomingCall && sort == 0 && !from.isValid())
        QCOMPARE(printedBy(report, "dTel").first(), QStringLiteral("111"));
}

// Checks the SQL text without a window or a database. Values have to travel as parameters and not
// as part of the statement.
void TestTelefon::reportQueryBindsEveryValue()
{
    const CallReportQuery all = callReportQuery({{}, {}, {}, CallSort::ByName});
    // With empty criteria no condition follows 1=1. The comparison is on the exact text, so the
    // spaces count too.
    QCOMPARE(all.sql, QStringLiteral("Select * from ISLEM k where 1=1   order by ADI,TARIH "));
    QVERIFY(all.parameters.isEmpty());
    // Pasted between quotes, this value would close the literal and add a condition that is true
    // for every row. Bound as a parameter, it is just an unusual kind name.
    const QString kind = "x' or '1'='1";
    const CallReportQuery narrowed =
        callReportQuery({QDate(2024, 6, 1), QDate(2024, 6, 30), kind, CallSort::ByDate});
    QVERIFY(!narrowed.sql.contains(kind));
    QCOMPARE(narrowed.parameters.value("ISLEMAD").toString(), kind);
    QCOMPARE(narrowed.parameters.value("TAR3").toDate(), QDate(2024, 6, 1));
    QVERIFY(narrowed.sql.endsWith(" order by TARIH,ADI "));
}

QTEST_MAIN(TestTelefon)
#include "tst_telefon.moc"
