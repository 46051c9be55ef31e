/*
 * Drives a Tfrmkart window against a database built by a fixture: a test inserts its rows with
 * SQL, opens the window, triggers commands by their string names, then checks the tables, the
 * window's datasets and the texts of the message boxes. The message backend and the clock are
 * installed once for the whole run, while the fixture is new for each test and each data row. Rows
 * that a window should list on opening go in before the window is constructed. Functions ending in
 * _data feed the test of the same name through QFETCH. Window commands that open other windows are
 * tested with callbacks registered in MemberWindows, which those tests clear again at their end.
 */
#include "cardholderfixture.h"
#include "reportprobe.h"

#include "cardholders/homeownercard.h"
#include "cardholders/memberwindows.h"
#include "cardholders/untkart.h"
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printservice.h"
#include "platform/report/printsink.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using yt::app::Button;
using yt::db::Dataset;

namespace
{
// The installed clock stands at noon of this day, so default dates can be checked exactly. The SQL
// checks repeat it as literals, along with dates derived from it: 2026-04-09 is 30 days later and
// 2027-03-10 one year later. Changing the constant means changing those literals too.
const QDate kToday(2026, 3, 10);
// Compared as a whole with the text of the box, so the line break, the spelling and the space
// before the question mark all count.
const QString kDeleteQuestion = QStringLiteral("Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?");

// Puts a number into the box as if the operator had typed it and left the field. An empty text
// types nothing, but the box is still cleared and the signal still goes out, which is how the
// tests enter "no number".
void typeKartNo(Tfrmkart& w, const QString& text)
{
    w.kartNoBox()->clear();
    QTest::keyClicks(w.kartNoBox(), text);
    // QLineEdit sends this signal by itself only on Enter or on losing the focus; the tests that
    // use this helper never show the window, so it is sent by hand.
    emit w.kartNoBox()->editingFinished();
}

// The cells typed into a detail grid, field by field, in the order an operator goes.
using Cells = QList<QPair<QString, QString>>;

// Types into a cell as an operator does: the cell's editor opens on the current row, its text is
// replaced by what is typed (a drop-down takes the typed item), and Enter leaves it.
void typeCell(yt::ui::DataGrid* grid, const QString& field, const QString& text)
{
    // The editor is found through the application's focus widget, which exists only while a window
    // is active. The caller therefore has to show the window and wait for its activation first.
    grid->editField(field);
    QWidget* editor = QApplication::focusWidget();
    // Stops the keys from going to a widget outside the grid. A failed check here returns from
    // this helper only: the test is marked as failed, but the caller's loop goes on to the next
    // cell.
    QVERIFY2(editor && grid->isAncestorOf(editor), qPrintable(field));
    // findText gives -1 for an item the list doesn't have, and setting that index deselects; the
    // check after it turns a wrong item text into a failure instead of an empty cell.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(combo->findText(text));
        QVERIFY2(combo->currentIndex() >= 0, qPrintable(text));
    } else {
        // Selects the old content, so that the first typed character replaces it. Without this the
        // new text would be added to what the cell already held.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text) { // key by key, Turkish letters too
            // The character travels as the event's text, with no key code of its own.
            // QTest::keyClicks goes through Latin-1, which has no ş, ğ or ı.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &press);
        }
    }
    QTest::keyClick(editor, Qt::Key_Return);
}
} // namespace

// The card-holder record window: new, save and delete with the key rule, the detail rows of the current
// card holder, its balance and the name search.
class TestKart : public QObject
{
    Q_OBJECT

    yt::app::ScriptedMessageBackend m_boxes;
    // Declared after m_boxes, so it is destroyed before the backend it was given.
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    // Installed by address, so it has to outlive its installation; cleanupTestCase takes it out
    // again before this object goes.
    yt::sys::FixedClock m_clock{QDateTime(kToday, QTime(12, 0))};
    // Owns the database and the transaction object that the windows are handed; replaced for each
    // test.
    std::unique_ptr<CardholderFixture> m_f;

    // Inserts a card holder directly, past the window and its checks. SIRA is the key and serves
    // as UYENO too, while KARTNO is the number the operator sees. The names go into the SQL text
    // as they are, so a quote has to be doubled by the caller, as in O''NEIL.
    void addPerson(int sira, int kartNo, const QString& adi, const QString& soyadi)
    {
        m_f->exec(QStringLiteral("INSERT INTO KART (SIRA, UYENO, KARTNO, ADI, SOYADI, ISLEM) "
                                 "VALUES (%1, '%1', %2, '%3', '%4', 'NORMAL')")
                      .arg(sira)
                      .arg(kartNo)
                      .arg(adi, soyadi));
    }
    int count(const QString& sql) { return m_f->scalar(sql).toInt(); }

private slots:
    void initTestCase()
    {
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
        yt::sys::Clock::install(&m_clock);
    }
    void cleanupTestCase() { yt::sys::Clock::install(nullptr); }
    // Qt Test calls this before each test function and, for data-driven ones, before each row. The
    // boxes are shared by the whole run, so without the clearing a test would see texts left by
    // the one before.
    void init()
    {
        m_boxes.clear();
        m_f = std::make_unique<CardholderFixture>();
    }
    // Runs after the test function has returned, when its local window is already destroyed; the
    // fixture thus outlives the window that works on its transaction.
    void cleanup() { m_f.reset(); }

    // With no card holder to show, the window starts one by itself: the dataset is in insert state
    // with key 1 and its defaults set. KOOPID comes from the aktifKoopKodu option given to the
    // constructor.
    void emptyTableStartsANewCardHolder()
    {
        Tfrmkart w(*m_f->tr, {.aktifKoopKodu = "3"});
        QCOMPARE(w.cards().state(), Dataset::State::Insert);
        QCOMPARE(w.cards().value("SIRA").toInt(), 1);
        QCOMPARE(w.cards().value("UYENO").toString(), QStringLiteral("1"));
        QCOMPARE(w.cards().value("ISLEM").toString(), QStringLiteral("NORMAL"));
        QCOMPARE(w.cards().value("KOOPID").toString(), QStringLiteral("3"));
        QCOMPARE(count("SELECT COUNT(*) FROM KART"), 0); // unsaved until "Bilgileri Kaydet"
    }

    // The stored column is read by save() only as zero or not zero, so 1 and 2 have the same
    // effect there.
    void save_data()
    {
        QTest::addColumn<QString>("kartNo");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("number given") << "77" << QStringList{"Personel Bilgileri Kayıt Edildi"} << 1;
        QTest::newRow("number used by another: warned, saved")
            << "5"
            << QStringList{"5 Numaralı Parmak İzi Numarasına Tanımlı Başka Bir Kullanıcı Var",
                           "Personel Bilgileri Kayıt Edildi"}
            << 2;
        QTest::newRow("no number: nothing stored")
            << "" << QStringList{"Lütfen Personel No, Adı ve Soyadı Alanını Boş Geçmeyiniz!"} << 0;
    }
    // Saves a new card holder with the given number and compares the complete list of boxes, in
    // order. Only ADI is filled in, so the rows that succeed also show that a missing SOYADI
    // doesn't stop the save, although the refusal text names it.
    void save()
    {
        QFETCH(QString, kartNo);
        QFETCH(QStringList, shown);
        QFETCH(int, stored);
        addPerson(4, 5, "ALİ", "KAYA");
        Tfrmkart w(*m_f->tr, {});
        QVERIFY(w.commands().trigger("Yeni"));
        const int key = w.cards().value("SIRA").toInt();
        // The existing row has key 4, so the new one gets 4 + 1 = 5. That this equals the other
        // person's KARTNO doesn't matter: the key and the number are separate columns.
        QCOMPARE(key, 5);
        typeKartNo(w, kartNo);
        w.cards().setValue("ADI", "AYŞE");
        QVERIFY(w.commands().trigger("BilgileriKaydet"));
        QCOMPARE(m_boxes.texts(), shown);
        // Looked up by key, because in the duplicate case two rows carry the number 5 and a query
        // by KARTNO would find both.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KART WHERE SIRA = %1").arg(key)), stored ? 1 : 0);
        if (stored)
            QCOMPARE(m_f->committedScalar(QStringLiteral("SELECT KARTNO FROM KART WHERE SIRA = %1").arg(key))
                         .toString(),
                     kartNo);
    }

    // Number 6 already belongs to the second person, and a new card holder given a used number is
    // warned in save(). Typing it into an existing row must stay silent; the row isn't saved here.
    void editedRowGetsNoDuplicateWarning()
    {
        addPerson(1, 5, "ALİ", "KAYA");
        addPerson(2, 6, "VELİ", "KAYA");
        Tfrmkart w(*m_f->tr, {});
        typeKartNo(w, "6"); // the first row, by number, edited
        QVERIFY(m_boxes.shown().isEmpty());
    }

    // After 2 is deleted the highest key left is 1, so counting on from the table would give 2
    // again, and the new card holder would inherit the old one's money load. The window has to go
    // on to 3.
    void deletedKeyIsNeverHandedOut()
    {
        Tfrmkart w(*m_f->tr, {}); // empty: card holder 1 is started
        typeKartNo(w, "5");
        QVERIFY(w.commands().trigger("BilgileriKaydet"));
        QVERIFY(w.commands().trigger("Yeni"));
        QCOMPARE(w.cards().value("SIRA").toInt(), 2);
        typeKartNo(w, "6");
        QVERIFY(w.commands().trigger("BilgileriKaydet"));
        m_f->exec("INSERT INTO PARAYUKLEME (KARTID, FIYATI) VALUES (2, 50)");
        // Drops the boxes of the two saves, so that only those of the deletion remain.
        m_boxes.clear();
        // The answer has to be scripted before the command that asks. With No, trigger still
        // returns true: it tells that the command ran, not that a row was deleted, hence the count
        // of 2 that follows.
        m_boxes.answer(Button::No);
        QVERIFY(w.commands().trigger("KayitSil"));
        QCOMPARE(count("SELECT COUNT(*) FROM KART"), 2);
        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger("KayitSil"));
        QCOMPARE(m_boxes.last().text, kDeleteQuestion);
        QCOMPARE(count("SELECT COUNT(*) FROM KART WHERE SIRA = 2"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM PARAYUKLEME WHERE KARTID = 2"), 1); // its rows stay
        QVERIFY(w.commands().trigger("Yeni"));
        QCOMPARE(w.cards().value("SIRA").toInt(), 3); // not the deleted 2, whose money load stays behind
        QVERIFY(w.loads().isEmpty());
    }

    // Each row names a "new" command and a query that finds the row only if its defaults are
    // right. Entitlements start and end today, credits and money loads run to 30 days later.
    void newDetailRows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("check");
        QTest::newRow("entitlement")
            << "HakedisYeni"
            << "SELECT COUNT(*) FROM HAKEDIS WHERE KARTID = 2 AND BASTAR = '2026-03-10' "
               "AND BITTAR = '2026-03-10'";
        // The default is Monday whatever the date: the fixed day, 10 March 2026, is a Tuesday.
        QTest::newRow("weekly") << "HaftalikYeni"
                                << "SELECT COUNT(*) FROM HHAKEDIS WHERE KARTID = 2 AND GUN = 'Pazartesi'";
        QTest::newRow("credit")
            << "KontorYeni"
            << "SELECT COUNT(*) FROM KONTORHAKKI WHERE KARTID = 2 AND TARIH = '2026-03-10' "
               "AND TARIHB = '2026-04-09'";
        QTest::newRow("money load") << "ParaYeni"
                                    << "SELECT COUNT(*) FROM PARAYUKLEME WHERE KARTID = 2 AND TARIH = "
                                       "'2026-03-10' AND TARIH2 = '2026-04-09' AND ADSOYAD = 'VELİ KAYA'";
    }
    void newDetailRows()
    {
        QFETCH(QString, command);
        QFETCH(QString, check);
        addPerson(1, 5, "ALİ", "KAYA");
        addPerson(2, 6, "VELİ", "KAYA");
        Tfrmkart w(*m_f->tr, {});
        // Moves off the row the window opened on, so that KARTID = 2 in the checks proves that the
        // detail row belongs to the current card holder and not to the first one.
        QVERIFY(w.cards().locate("SIRA", 2.0));
        QVERIFY(w.commands().trigger(command));
        // The save command shares its prefix with the new one: HakedisYeni becomes HakedisKaydet.
        // The replacement works on a copy and leaves the fetched name alone.
        const QString save = QString(command).replace("Yeni", "Kaydet");
        QVERIFY(w.commands().trigger(save));
        QCOMPARE(count(check), 1);
    }

    void typedDetailRowsAreStored_data()
    {
        QTest::addColumn<QString>("page"); // the grid's name and its command prefix
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<QString>("check");
        // Amounts are typed the Turkish way, with a point for thousands and a comma for decimals:
        // 1.150,75 must be stored as 1150.75.
        QTest::newRow("money load")
            << "paraGrid:Para"
            << Cells{{"TARIH", "01.04.2026"}, {"TARIH2", "30.04.2026"}, {"FIYATI", "1.150,75"}}
            << "SELECT COUNT(*) FROM PARAYUKLEME WHERE KARTID = 1 AND TARIH = '2026-04-01' "
               "AND TARIH2 = '2026-04-30' AND FIYATI = 1150.75 AND ADSOYAD = 'ALİ KAYA'";
        // TUTAR2 is typed with a point and no comma, and that point counts as the decimal sign:
        // 7.25 stays 7.25 and doesn't become 725. Times are typed with seconds and looked up as
        // hours and minutes.
        QTest::newRow("entitlement")
            << "hakedisGrid:Hakedis"
            << Cells{{"BASTAR", "01.04.2026"}, {"BITTAR", "31.12.2026"}, {"OGUNADI", "Öğle"},
                     {"BASSAAT", "11:30:00"},  {"BITSAAT", "13:30:00"},  {"CIKIS", "14:00:00"},
                     {"MIKTAR", "2"},          {"TUTAR", "12,5"},        {"TUTAR1", "10"},
                     {"TUTAR2", "7.25"}}
            << "SELECT COUNT(*) FROM HAKEDIS WHERE KARTID = 1 AND BASTAR = '2026-04-01' AND BITTAR = "
               "'2026-12-31' AND OGUNADI = 'Öğle' AND BASSAAT = '11:30' AND BITSAAT = '13:30' AND CIKIS = "
               "'14:00' AND MIKTAR = 2 AND TUTAR = 12.5 AND TUTAR1 = 10 AND TUTAR2 = 7.25";
        QTest::newRow("weekly entitlement")
            << "haftalikGrid:Haftalik"
            << Cells{{"GUN", "Salı"},         {"OGUNADI", "Akşam"}, {"BASSAAT", "18:00:00"},
                     {"BITSAAT", "19:30:00"}, {"MIKTAR", "1"},      {"TUTAR", "9,5"}}
            << "SELECT COUNT(*) FROM HHAKEDIS WHERE KARTID = 1 AND GUN = 'Salı' AND OGUNADI = 'Akşam' AND "
               "BASSAAT = '18:00' AND BITSAAT = '19:30' AND MIKTAR = 1 AND TUTAR = 9.5";
        QTest::newRow("credit")
            << "kontorGrid:Kontor"
            << Cells{{"TARIH", "02.03.2026"}, {"TARIHB", "02.05.2026"}, {"KONTOR", "20"}}
            << "SELECT COUNT(*) FROM KONTORHAKKI WHERE KARTID = 1 AND TARIH = '2026-03-02' "
               "AND TARIHB = '2026-05-02' AND KONTOR = 20";
    }
    void typedDetailRowsAreStored()
    {
        QFETCH(QString, page);
        QFETCH(Cells, cells);
        QFETCH(QString, check);
        addPerson(1, 5, "ALİ", "KAYA");
        Tfrmkart w(*m_f->tr, {});
        w.show();
        // typeCell looks for the widget with the focus, and there is none until the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // "paraGrid:Para" splits into the object name paraGrid, used to find the grid, and the
        // prefix Para, which gives the commands ParaYeni and ParaKaydet.
        const QString gridName = page.section(':', 0, 0), prefix = page.section(':', 1);
        auto* grid = w.findChild<yt::ui::DataGrid*>(gridName);
        QVERIFY(grid);
        QVERIFY(w.commands().trigger(prefix + "Yeni"));
        for (const auto& [field, text] : cells)
            typeCell(grid, field, text);
        QVERIFY(w.commands().trigger(prefix + "Kaydet"));
        // A box at this point would mean that a typed value was objected to, or that saving a
        // detail row had started to announce itself.
        QVERIFY(m_boxes.shown().isEmpty());
        QCOMPARE(m_f->committedScalar(check).toInt(), 1);
    }

    // Calls the handler with row 0 of the meal list instead of sending a real double click.
    // HakedisYeni comes first, so that there is a new entitlement to fill. Name, times and prices
    // come from the meal; MIKTAR = 1 doesn't, as the inserted meal has no such value.
    void mealDoubleClickFillsTheEntitlement()
    {
        addPerson(1, 5, "ALİ", "KAYA");
        m_f->exec(
            "INSERT INTO OGUNTANIM (SIRA, OGUNADI, BASLAMA, BITIS, CIKIS, TUTAR, TUTAR1, TUTAR2, TUTAR3) "
            "VALUES (1, 'Öğle', '11:30', '13:30', '14:00', 10, 12, 15, 20)");
        Tfrmkart w(*m_f->tr, {});
        QVERIFY(w.commands().trigger("HakedisYeni"));
        w.ogunSecildi(0);
        QVERIFY(w.commands().trigger("HakedisKaydet"));
        QCOMPARE(count("SELECT COUNT(*) FROM HAKEDIS WHERE KARTID = 1 AND OGUNADI = 'Öğle' AND BASSAAT = "
                       "'11:30' AND BITSAAT = '13:30' AND CIKIS = '14:00' AND MIKTAR = 1 AND TUTAR = 10 AND "
                       "TUTAR3 = 20"),
                 1);
    }

    // Dagit replaces the entitlements of the current card holder with one per defined meal. Three
    // meals and the old 'Eski' row must end as 3 rows, not 4, while the other card holder's row
    // stays.
    void distributeGivesEveryMealForAYear()
    {
        addPerson(1, 5, "ALİ", "KAYA");
        addPerson(2, 6, "VELİ", "KAYA");
        for (const char* meal : {"(1, 'Kahvaltı', '07:00', '09:00', '09:30', 5)",
                                 "(2, 'Öğle', '12:00', '13:00', "
                                 "'13:30', 9)",
                                 "(3, 'Akşam', '18:00', '19:00', '19:30', 9)"})
            m_f->exec(QStringLiteral(
                          "INSERT INTO OGUNTANIM (SIRA, OGUNADI, BASLAMA, BITIS, CIKIS, TUTAR) VALUES %1")
                          .arg(meal));
        m_f->exec("INSERT INTO HAKEDIS (KARTID, OGUNADI, MIKTAR) VALUES (1, 'Eski', 1)");
        m_f->exec("INSERT INTO HAKEDIS (KARTID, OGUNADI, MIKTAR) VALUES (2, 'Başkası', 1)");
        Tfrmkart w(*m_f->tr, {});
        QVERIFY(w.commands().trigger("Dagit"));
        QVERIFY(m_boxes.shown().isEmpty()); // no question
        QCOMPARE(count("SELECT COUNT(*) FROM HAKEDIS WHERE KARTID = 1"), 3);
        // Every new row has to meet all the conditions at once. CIKIS and TUTAR stay null even
        // though the meals define both, unlike the row filled from a chosen meal, which takes them
        // over.
        QCOMPARE(count("SELECT COUNT(*) FROM HAKEDIS WHERE KARTID = 1 AND BASTAR = '2026-03-10' AND BITTAR = "
                       "'2027-03-10' AND MIKTAR = 250 AND CIKIS IS NULL AND TUTAR IS NULL"),
                 3);
        QCOMPARE(count("SELECT COUNT(*) FROM HAKEDIS WHERE KARTID = 2"), 1);
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM HAKEDIS WHERE KARTID = 1 AND OGUNADI = 'Eski'")
                     .toInt(),
                 0);
        QCOMPARE(w.entitlements().isEmpty(), false);
    }

    // Two meals are defined, so a successful run gives 2 entitlements. The empty shown lists also
    // state that saving through Dagit is silent, where BilgileriKaydet reports success in a box.
    void distributeSavesTheCardHolderFirst_data()
    {
        QTest::addColumn<bool>("fresh"); // a new card holder, else an edited one
        QTest::addColumn<QString>("kartNo");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("entitlements");
        QTest::newRow("new card holder") << true << "7" << QStringList{} << 2;
        QTest::newRow("new card holder without a number")
            << true << "" << QStringList{"Lütfen Personel No, Adı ve Soyadı Alanını Boş Geçmeyiniz!"} << 0;
        QTest::newRow("edited card holder") << false << "8" << QStringList{} << 2;
    }
    // Dagit has to store what is still being typed, the card holder and the started credit, before
    // it can attach entitlements to the key. If the card holder is refused, none of the three may
    // be stored.
    void distributeSavesTheCardHolderFirst()
    {
        QFETCH(bool, fresh);
        QFETCH(QString, kartNo);
        QFETCH(QStringList, shown);
        QFETCH(int, entitlements);
        addPerson(1, 5, "ALİ", "KAYA");
        for (const char* meal : {"(1, 'Kahvaltı', '07:00', '09:00')", "(2, 'Öğle', '12:00', '13:00')"})
            m_f->exec(
                QStringLiteral("INSERT INTO OGUNTANIM (SIRA, OGUNADI, BASLAMA, BITIS) VALUES %1").arg(meal));
        Tfrmkart w(*m_f->tr, {});
        if (fresh)
            QVERIFY(w.commands().trigger("Yeni"));
        // 2 for a new card holder, the next after the existing key 1, or 1 when the existing one
        // is edited.
        const int key = w.cards().value("SIRA").toInt();
        typeKartNo(w, kartNo);
        w.cards().setValue("ADI", "AYŞE");
        QVERIFY(w.commands().trigger("KontorYeni")); // a credit still being typed
        // Returns true in the refused case as well; the refusal shows only in the boxes and in the
        // tables.
        QVERIFY(w.commands().trigger("Dagit"));
        QCOMPARE(m_boxes.texts(), shown);
        // Only %1 is filled here; the remaining %2 takes the number in the check below. An empty
        // number is replaced by 0 there just to keep the SQL valid, and no row is expected to
        // match it.
        const QString holder =
            QStringLiteral("SELECT COUNT(*) FROM KART WHERE SIRA = %1 AND KARTNO = %2 AND ADI = 'AYŞE'")
                .arg(key);
        QCOMPARE(m_f->committedScalar(holder.arg(kartNo.isEmpty() ? "0" : kartNo)).toInt(),
                 shown.isEmpty() ? 1 : 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM HAKEDIS WHERE KARTID = %1").arg(key)),
                 entitlements);
        QCOMPARE(m_f->committedScalar(
                        QStringLiteral("SELECT COUNT(*) FROM KONTORHAKKI WHERE KARTID = %1").arg(key))
                     .toInt(),
                 shown.isEmpty() ? 1 : 0);
    }

    // In the first row 100 + 20.5 = 120.50 is loaded, and less 30 that leaves 90.50. With nothing
    // loaded the remainder is shown as 0, not as -30,00. A missing sum appears as a plain 0,
    // without decimals.
    void balance_data()
    {
        QTest::addColumn<QStringList>("loads");
        QTest::addColumn<QString>("spent");
        QTest::addColumn<QStringList>("shown"); // Yüklenen, Harcanan, Kalan
        QTest::newRow("loaded and spent")
            << QStringList{"100", "20.5"} << "30" << QStringList{"120,50", "30,00", "90,50"};
        QTest::newRow("nothing loaded: nothing remains")
            << QStringList{} << "30" << QStringList{"0", "30,00", "0"};
        QTest::newRow("nothing spent") << QStringList{"40"} << "" << QStringList{"40,00", "0", "40,00"};
    }
    void balance()
    {
        QFETCH(QStringList, loads);
        QFETCH(QString, spent);
        QFETCH(QStringList, shown);
        addPerson(1, 5, "ALİ", "KAYA");
        for (const QString& amount : loads)
            m_f->exec("INSERT INTO PARAYUKLEME (KARTID, FIYATI) VALUES (1, " + amount + ")");
        if (!spent.isEmpty())
            m_f->exec("INSERT INTO ISLEM (SIRAKOD, ILGILIKISIKOD, FIYAT) VALUES (1, '1', " + spent + ")");
        // Another card holder's load. If the sum weren't limited to the current key, the loaded
        // amount would be 999 too high.
        m_f->exec("INSERT INTO PARAYUKLEME (KARTID, FIYATI) VALUES (2, 999)");
        Tfrmkart w(*m_f->tr, {});
        // The inner parentheses are needed: the preprocessor would otherwise split the braced list
        // at its commas into separate macro arguments.
        QCOMPARE((QStringList{w.balanceText("Yuklenen"), w.balanceText("Harcanan"), w.balanceText("Kalan")}),
                 shown);
        QCOMPARE(w.nameLabel(), QStringLiteral("ALİ KAYA"));
        QCOMPARE(w.kartNoBox()->text(), QStringLiteral("5"));
    }

    // The slip is headed by the settings record's title, as the meal ticket and the lists are, not by
    // the chosen operator's own row.
    void slipPrintsTheShownBalance()
    {
        addPerson(1, 5, "ALİ", "KAYA");
        // The title that must not be printed belongs to the code given to the window, 2, and is
        // inserted first. Neither the chosen code nor the insertion order can therefore lead to
        // the expected MERKEZ YEMEKHANE.
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (2, 'KUZEY YEMEKHANESİ')");
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'MERKEZ YEMEKHANE')");
        m_f->exec("INSERT INTO PARAYUKLEME (KARTID, FIYATI) VALUES (1, 100)");
        m_f->exec("INSERT INTO ISLEM (SIRAKOD, ILGILIKISIKOD, FIYAT) VALUES (1, '1', 30)");
        // Not named again; it only has to exist while the window works, and it is built after the
        // KOOPERATIF rows are in.
        OperatorRow dm(*m_f->tr);
        yt::report::RecordingPrintSink sink;
        // While this object lives, prints go to the recording sink and can be read back memo by
        // memo. The sink is declared before it and so outlives it.
        yt::report::ScopedPrintSink scoped(sink);
        Tfrmkart w(*m_f->tr, {.aktifKoopKodu = "2"});
        w.FisYazdir();
        QVERIFY(m_boxes.shown().isEmpty());
        // Has to come before front(), which needs at least one print; a failed QCOMPARE leaves the
        // test here.
        QCOMPARE(sink.prints().size(), size_t(1));
        using yt::report::RecordingPrintSink;
        const auto& slip = sink.prints().front();
        QCOMPARE(RecordingPrintSink::memoText(slip, "memoUnvan"), QStringLiteral("MERKEZ YEMEKHANE"));
        QCOMPARE(RecordingPrintSink::memoText(slip, "memoAdSoyad"), QStringLiteral("ALİ KAYA"));
        QCOMPARE((QStringList{RecordingPrintSink::memoText(slip, "memoYuklenen"),
                              RecordingPrintSink::memoText(slip, "memoHarcanan"),
                              RecordingPrintSink::memoText(slip, "memoKalan")}),
                 (QStringList{"100,00", "30,00", "70,00"}));
    }

    // Holder 1 has a credit and holder 2 none, so moving between them must reload the detail rows.
    // With a stale list, KontorSil on holder 2 would delete the credit of holder 1, which is why
    // the last count runs over the whole table.
    void detailsFollowEveryCardHolder()
    {
        addPerson(1, 5, "ALİ", "KAYA");
        m_f->exec("INSERT INTO KART (SIRA, ADI) VALUES (2, 'NUMARASIZ')"); // no KARTNO: listed first
        m_f->exec("INSERT INTO KONTORHAKKI (KARTID, KONTOR) VALUES (1, 5)");
        Tfrmkart w(*m_f->tr, {});
        QVERIFY(w.cards().locate("SIRA", 1.0));
        QVERIFY(!w.credits().isEmpty());
        QVERIFY(w.cards().locate("SIRA", 2.0));
        QVERIFY(w.credits().isEmpty()); // not the previous card holder's credits
        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger("KontorSil"));
        QCOMPARE(count("SELECT COUNT(*) FROM KONTORHAKKI"), 1);
    }

    // "ay" finds AYŞE and also HAYRİ, so the match may lie inside a name and ignores case. The
    // empty text lists everyone by KARTNO: 10, 20 and 30 belong to the keys 2, 1 and 3.
    void nameSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("first name, any case") << "ay" << QList<int>{1, 3};
        QTest::newRow("surname") << "DEMİR" << QList<int>{2};
        QTest::newRow("quote is searched for") << "O'N" << QList<int>{3};
        QTest::newRow("empty: all by number") << "" << QList<int>{2, 1, 3};
    }
    void nameSearch()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, keys);
        addPerson(1, 20, "AYŞE", "KAYA");
        addPerson(2, 10, "ALİ", "DEMİR");
        addPerson(3, 30, "HAYRİ", "O''NEIL");
        Tfrmkart w(*m_f->tr, {});
        // QLineEdit reports a change only when the text really differs. Setting "x" first makes
        // the empty text a change too; otherwise that row would never run the search.
        w.searchBox()->setText("x");
        w.searchBox()->setText(text);
        QList<int> listed;
        for (bool more = w.cards().first(); more; more = w.cards().next())
            listed << w.cards().value("SIRA").toInt();
        if (!text.isEmpty())
            std::sort(listed.begin(), listed.end()); // no defined order
        QCOMPARE(listed, keys);
    }

    // Shows the folding letter by letter: ş, ü, ğ and ı become the capitals S, U, G and I, while
    // k, r, a, l and the capital Ç stay as they are. Hence the mixed case of SUkrU and ÇaGlI.
    void foldingUpdatesEveryListedName()
    {
        m_f->exec("INSERT INTO KART (SIRA, KARTNO, ADI, SOYADI) VALUES (1, 1, 'şükrü', 'Çağlı')");
        Tfrmkart w(*m_f->tr, {});
        QVERIFY(w.commands().trigger("Guncelle"));
        QCOMPARE(m_f->scalar("SELECT ADI || '/' || SOYADI FROM KART").toString(),
                 QStringLiteral("SUkrU/ÇaGlI"));
    }

    void windowCommandsStandDisabledWithoutTheirWindows()
    {
        addPerson(1, 5, "ALİ", "KAYA");
        Tfrmkart w(*m_f->tr, {});
        QStringList ids;
        for (const auto* table : {&yt::cardholders::reportCommands(), &yt::cardholders::memberCommands()})
            for (const yt::cardholders::MemberCommand& command : *table)
                ids << command.id;
        // Six report commands and eight member commands. The fixed number keeps the loop below
        // from passing on empty or shortened tables, and has to be raised when a command is added.
        QCOMPARE(ids.size(), 14);
        for (const QString& id : ids) {
            // Checked apart from the enabled state, so that a command the window never registered
            // fails as missing and isn't taken for a disabled one.
            QVERIFY2(w.commands().contains(id), qPrintable(id));
            QVERIFY2(!w.commands().isEnabled(id), qPrintable(id));
        }
        QVERIFY(w.commands().isEnabled("KayitArama"));
        QVERIFY(w.commands().isEnabled("DaireBilgiKarti")); // a report of the window's own
    }

    // Each command of the record window that opens a window: the window of its class, with the
    // hand-over the window reads, for the card holder current when the command was chosen.
    void windowCommandOpensItsWindow_data()
    {
        using F = yt::cardholders::MemberHandOverFields;
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("raporTipi");
        QTest::addColumn<bool>("centred");
        const QStringList lists = {"Personel Listesi",        "Personel Telefon Listesi",
                                   "Personel Şirket Listesi", "Personel Departman Listesi",
                                   "Personel Bölümü Listesi", "Personel Grup Listesi"};
        // The report type counts from 1 and the list of names from 0. Rapor1 to Rapor6 share one
        // window class and differ only in the type they pass on.
        for (int tipi = 1; tipi <= 6; ++tipi)
            QTest::newRow(qPrintable(lists[tipi - 1]))
                << QStringLiteral("Rapor%1").arg(tipi) << "Tfrmraporfihrist" << int(F::RaporTipi) << tipi
                << false;
        QTest::newRow("training") << "UyeAntreman"
                                  << "Tfrmantreman" << int(F::AktifKartSira) << 0 << true;
        QTest::newRow("diet") << "UyeBeslenme"
                              << "Tfrmbeslenme" << int(F::AktifKartSira) << 0 << true;
        QTest::newRow("documents") << "UyeBelgeleri"
                                   << "Tfrmbelge" << int(F::BelgeKartSira) << 0 << false;
        QTest::newRow("family") << "AileBilgileri"
                                << "Tfrmaile" << int(F::BelgeKartSira) << 0 << false;
        QTest::newRow("payment") << "AidatOdeme"
                                 << "Tfrmodeme" << int(F::AktifKartSira) << 0 << true;
        QTest::newRow("debt") << "UyeBorc"
                              << "Tfrmborcislemi" << int(F::AktifKartSira) << 0 << true;
        QTest::newRow("accrual") << "Tahakkuk"
                                 << "Tfrmtahakkuk" << int(F::AktifKartSiraSms) << 0 << false;
        QTest::newRow("general income") << "GenelGelir"
                                        << "Tfrmgenelodeme" << int(F::AktifKartSira) << 0 << true;
    }
    void windowCommandOpensItsWindow()
    {
        QFETCH(QString, id);
        QFETCH(QString, window);
        QFETCH(int, fields);
        QFETCH(int, raporTipi);
        QFETCH(bool, centred);
        addPerson(1, 5, "ALİ", "KAYA");
        addPerson(2, 6, "VELİ", "ŞEN");
        m_f->exec("UPDATE KART SET CEPTEL = '0532 111 22 33' WHERE SIRA = 2");
        QList<yt::cardholders::MemberCommand> opened;
        yt::cardholders::MemberHandOver holder;
        // The first callback tells whether the program has a window, here yes for any name; the
        // second stands in for opening it and records what it was given. Both are set before the
        // window is constructed.
        yt::cardholders::MemberWindows::set(
            [](const QString&) { return true; },
            [&](const yt::cardholders::MemberCommand& command, const yt::cardholders::MemberHandOver& given) {
                opened << command;
                holder = given;
            });
        {
            Tfrmkart w(*m_f->tr, {});
            QVERIFY(w.cards().locate("SIRA", 2.0));
            QVERIFY(w.commands().isEnabled(id));
            QVERIFY(w.commands().trigger(id));
        }
        // The callback refers to local variables of this test, so it is taken out before they go,
        // and after the inner block has destroyed the window.
        yt::cardholders::MemberWindows::clear();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].window, window);
        QCOMPARE(int(opened[0].handOver), fields);
        QCOMPARE(opened[0].raporTipi, raporTipi);
        QCOMPARE(opened[0].centred, centred);
        // Key, phone and name are expected in every data row, whichever handOver value the command
        // has: that value says which fields the opened window reads, it doesn't thin out the
        // record.
        QCOMPARE(holder.key, 2.0);
        QCOMPARE((QStringList{holder.ceptel, holder.adi, holder.soyadi}),
                 (QStringList{"0532 111 22 33", "VELİ", "ŞEN"}));
    }

    // Checks two things apart: the content of the card, prepared by a direct call for key 1, and
    // the command, which has to hand over the card holder once and show a preview.
    void homeOwnerCard()
    {
        addPerson(1, 5, "ALİ", "KAYA");
        m_f->exec("UPDATE KART SET CARIKODU = 12, YAPIALANI = 'B Blok', EVTEL = '0212 555 11 22', "
                  "KAYIT_TARIHI = '2025-06-01' WHERE SIRA = 1");
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'ÇINAR SİTESİ')");
        OperatorRow dm(*m_f->tr);
        QList<double> handedOver;
        yt::cardholders::MemberWindows::setHandOver([&](const yt::cardholders::MemberCommand& command,
                                                        const yt::cardholders::MemberHandOver& holder) {
            // Inside the lambda a failed comparison returns only from the lambda, so the key isn't
            // recorded and the check of handedOver fails as well.
            QCOMPARE(command.handOver, yt::cardholders::MemberHandOverFields::AktifKartSira);
            handedOver << holder.key;
        });
        const yt::report::PreparedReport card = yt::cardholders::homeOwnerCard(*m_f->tr, 1);
        {
            Tfrmkart w(*m_f->tr, {});
            // Rejects the preview dialog as it opens, since nobody is there to close it.
            yt::app::ScopedOpenHook closePreview([](QDialog& preview) { preview.reject(); });
            QVERIFY(w.commands().trigger("DaireBilgiKarti"));
        }
        yt::cardholders::MemberWindows::clear();
        QCOMPARE(handedOver, QList<double>{1.0});
        QVERIFY(m_boxes.shown().isEmpty());
        QCOMPARE(card.pages.size(), size_t(1));
        QCOMPARE(printedBy(card, "unvan"), QStringList{"ÇINAR SİTESİ"});
        QCOMPARE(printedBy(card, "baslik1"), QStringList{"GENERAL INFORMATION OF HOME OWNER"});
        const QStringList values = printedBy(card, "d1") + printedBy(card, "d2") + printedBy(card, "d4") +
                                   printedBy(card, "d5") + printedBy(card, "d14");
        // Joined in the order d1, d2, d4, d5, d14. The date stored as 2025-06-01 is printed day
        // first, and d2 joins the first name and the surname.
        QCOMPARE(values, (QStringList{"12", "ALİ KAYA", "B Blok", "01.06.2025", "0212 555 11 22"}));
    }

    // A member command is enabled when the program has its window, and hands over the current card
    // holder when chosen.
    void memberCommandOpensItsWindow()
    {
        addPerson(1, 5, "ALİ", "KAYA");
        m_f->exec("UPDATE KART SET CEPTEL = '0532 111 22 33' WHERE SIRA = 1");
        QStringList opened;
        yt::cardholders::MemberHandOver handedOver;
        // Only one window class is reported as present, so of the member commands exactly UyeBorc
        // may be enabled. This is set before the window is built.
        yt::cardholders::MemberWindows::set(
            [](const QString& window) { return window == QLatin1String("Tfrmborcislemi"); },
            [&](const yt::cardholders::MemberCommand& command,
                const yt::cardholders::MemberHandOver& holder) {
                opened << command.window;
                handedOver = holder;
            });
        Tfrmkart w(*m_f->tr, {});
        for (const yt::cardholders::MemberCommand& command : yt::cardholders::memberCommands())
            QCOMPARE(w.commands().isEnabled(command.id), command.id == QLatin1String("UyeBorc"));
        QVERIFY(w.commands().trigger("UyeBorc"));
        // A disabled command is refused and trigger returns false. The list of opened windows,
        // compared below, must therefore hold a single entry.
        QVERIFY(!w.commands().trigger("AidatOdeme"));
        yt::cardholders::MemberWindows::clear();
        QCOMPARE(opened, QStringList{"Tfrmborcislemi"});
        QCOMPARE(handedOver.key, 1.0);
        QCOMPARE(handedOver.adi, QStringLiteral("ALİ"));
        QCOMPARE(handedOver.ceptel, QStringLiteral("0532 111 22 33"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestKart)
#include "tst_kart.moc"
