// General income and expense on a small fixture: the entry windows (new rows, the amount rule as typed,
// saving with its bank movement, what is refused, deleting), the group windows and the small buttons,
// the receipts, the report windows' lists and totals and the screens' filters.
#include "cardholders/cardholderfixture.h"
#include "cardholders/reportprobe.h"

#include "finance/financeerror.h"
#include "finance/untborc.h"
#include "finance/untgelirgruptanim.h"
#include "finance/untgenelgelir.h"
#include "finance/untgenelgelirekrani.h"
#include "finance/untgenelgider.h"
#include "finance/untgenelgiderekrani.h"
#include "finance/untgenelodeme.h"
#include "finance/untgidergruptanim.h"
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/report/preparedreport.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/displayformat.h"
#include "platform/ui/lookupedit.h"
#include "platform/ui/nullabledateedit.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

using State = yt::db::Dataset::State;
using yt::app::Button;

// Every test works on its own database with message boxes that answer from a script and a clock
// that stands still. General rows share the tables BORC and ODEME with the members' rows and are
// told apart by KARTID 0, so many checks ask for that value. The helpers at the end build the
// window of either side, type into its boxes and add finished rows directly.
class TestGenelGelirGider : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every data row, not just once for each test
    // function, so no row sees what another one stored.
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        // The backend lives as long as the test object, while the fixture is made anew; without
        // this, texts() could still hold messages of an earlier test.
        m_boxes.clear();
        m_scope = std::make_unique<yt::app::ScopedMessageBackend>(m_boxes);
        // New rows take their dates from this clock: 20 March is the transaction date that newRows
        // and bankMovementOnce expect.
        m_clock = std::make_unique<yt::sys::FixedClock>(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        m_clockScope = std::make_unique<yt::sys::ScopedClock>(*m_clock);
        // The rate of 2.5 is on purpose an exact half: the new income row in newRows has to show
        // it as 2, rounded to the even number.
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZORANI) VALUES (1, 'ÖRNEK KOOPERATİF', 2.5)");
        // The kinds 20 and 21 are expenses and 30 is an income. No kind 99 is defined; reports()
        // uses that number for a row that has to be left out.
        m_f->exec(
            "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (1, '20', 'KIRTASİYE', 'Gider')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (2, '21', 'TEMİZLİK', 'Gider')");
        m_f->exec(
            "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, TIPI) VALUES (3, '30', 'KİRA GELİRİ', 'Gelir')");
        m_f->exec(
            "INSERT INTO BANKA (SIRA, BANKANO, BANKAAD, SUBE) VALUES (1, 'B1', 'ZİRAAT BANKASI', 'MERKEZ')");
        m_f->exec("INSERT INTO CARI (BLRSKODU, CARIKODU, UNVANI) VALUES (7, 'F7', 'ACME KIRTASİYE LTD')");
        // A member's debts and payment: their keys are not the general rows' keys.
        for (int sira : {1, 2, 3})
            m_f->exec(QStringLiteral("INSERT INTO BORC (SIRA, KARTID, TUTAR, ISLEMTAR, ODEMETURU) "
                                     "VALUES (%1, 5, 40, '2024-03-01', '20')")
                          .arg(sira));
        // The member's payment has the defined income kind 30, so only its KARTID keeps it out of
        // the general incomes.
        m_f->exec("INSERT INTO ODEME (SIRA, KARTID, TUTAR, ISLEMTAR, ODEMETARIHI, ODEMETURU) "
                  "VALUES (1, 5, 40, '2024-03-01', '2024-03-01', '30')");
        // The starting data is committed, so a rollback in a window under test cannot remove it.
        m_f->tr->commitRetaining();
    }
    void cleanup()
    {
        // The scopes go first, while the clock and the backend they refer to still exist. The
        // clock itself stays until init() replaces it, when no scope uses it any more.
        m_clockScope.reset();
        m_scope.reset();
        m_f.reset();
    }

    // A first row of each side: its defaults and key 1 although member rows hold keys 1 to 3; an income is
    // dated for its transaction date too and carries the user.
    void newRows_data()
    {
        // One text holds all expected fields of a row, so the two sides can list different fields
        // in the same column.
        QTest::addColumn<bool>("income");
        QTest::addColumn<QString>("values"); // FIELD=value;...
        QTest::newRow("expense") << false
                                 << "SIRA=1;KARTID=0;ISLEMTAR=2024-03-20;VADETAR=2024-03-20;ODEMETIPI=Nakit;"
                                    "ISLEMTUR=Nakit;ODEME=Ödendi;HIZMETTUR=Fatura;PARABIRIMI=TL;TUR=Borç;"
                                    "ISLEMTIPI=Genel Gider Masraf Girişi;KULLANICI=KEMAL AKSOY";
        // VADETAR is the 15th of the clock's month, although the row is made on the 20th; an
        // expense is due on the day itself.
        QTest::newRow("income")
            << true
            << "SIRA=1;KARTID=0;ODEMETARIHI=2024-03-20;ISLEMTAR=2024-03-20;VADETAR=2024-03-15;"
               "ISLEMTUR=Nakit;ODEME=Ödendi;PARABIRIMI=TL;TUR=Alacak;"
               "ISLEMTIPI=Genel Gelir Girişi;KULLANICI=KEMAL AKSOY;ORAN=2";
    }
    void newRows()
    {
        QFETCH(bool, income);
        QFETCH(QString, values);
        auto w = window(income);
        w->show();
        yt::db::Dataset& r = w->rows();
        QCOMPARE(r.state(), State::Insert);
        // Field and value are compared as one text, so a failure shows which field is wrong.
        for (const QString& pair : values.split(';')) {
            const QString field = pair.section('=', 0, 0);
            // Dates are brought into ISO form first, so the expected text does not depend on how
            // QVariant or the locale writes them.
            const QVariant v = r.value(field);
            QCOMPARE(field + '=' +
                         (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString()),
                     pair);
        }
        // A widget has the focus only while its window is active, which a test run without a real
        // desktop may not grant; in that case the check is let through.
        QVERIFY(w->findChild<yt::ui::LookupEdit*>("odemeTuru")->lineEdit()->hasFocus() ||
                !w->isActiveWindow());
    }

    // The amount as the price, VAT, discount, rate and currency are typed: price + (VAT - discount) x
    // price / 100, times the rate in another currency; the box below shows it.
    void amountAsTyped_data()
    {
        QTest::addColumn<bool>("income");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("currency"); // index in "TL", "$", "€", "GBP"
        QTest::addColumn<QString>("amount");
        QTest::newRow("VAT 18") << false << "100"
                                << "18"
                                << ""
                                << "" << 0 << "118,00";
        // The discount is taken from the VAT rate and not from the price with VAT: 100 + (18 - 10)
        // x 100 / 100 = 108. One after the other, the two would give 106.20.
        QTest::newRow("VAT 18, discount 10") << false << "100"
                                             << "18"
                                             << "10"
                                             << "" << 0 << "108,00";
        // The rate is applied last: 118 x 30 = 3540, shown with a point for thousands and a comma
        // for decimals.
        QTest::newRow("dollars at 30") << false << "100"
                                       << "18"
                                       << ""
                                       << "30" << 1 << "3.540,00";
        QTest::newRow("nothing but the price") << true << "100"
                                               << ""
                                               << ""
                                               << "" << 0 << "100,00";
        // 0.10 + 20 x 0.10 / 100 = 0.12.
        QTest::newRow("income, pence") << true << "0,10"
                                       << "20"
                                       << ""
                                       << "" << 0 << "0,12";
        // 12.5 x 35.2 = 440. Input uses the decimal comma too.
        QTest::newRow("income in euros") << true << "12,5"
                                         << ""
                                         << ""
                                         << "35,2" << 2 << "440,00";
    }
    void amountAsTyped()
    {
        QFETCH(bool, income);
        QFETCH(QString, price);
        QFETCH(QString, vat);
        QFETCH(QString, discount);
        QFETCH(QString, rate);
        QFETCH(int, currency);
        QFETCH(QString, amount);
        auto w = window(income);
        w->show();
        // The currency is chosen after everything else has been typed, so its change alone has to
        // bring the amount up to date.
        type(*w, "fiyati", price);
        type(*w, "kdv", vat);
        type(*w, "indirim", discount);
        type(*w, "kur", rate);
        auto* birimi = w->findChild<yt::ui::DefinitionCombo*>("birimi");
        birimi->setCurrentIndex(currency);
        // A combo box sends activated only for a choice made by the user, not for
        // setCurrentIndex(), so the test sends it itself.
        emit birimi->activated(currency);
        QCOMPARE(w->findChild<QLineEdit*>("tutar")->text(), amount);
        // The kind is needed for the save below: an expense without one is not stored, as
        // savedWithoutAKind shows.
        type(*w, "turYeri", "20");
        w->Kaydet();
        const double stored =
            m_f->scalar(
                   QStringLiteral("SELECT TUTAR FROM %1 WHERE KARTID = 0").arg(income ? "ODEME" : "BORC"))
                .toDouble();
        // The stored number goes through the same format as the box, so what was shown and what
        // was saved have to agree to two places.
        QCOMPARE(yt::ui::DisplayFormat::formatNumber(stored, QStringLiteral(",0.00")), amount);
    }

    // Saving without a kind: an expense stores nothing, an income is stored; both say so.
    void savedWithoutAKind_data()
    {
        QTest::addColumn<bool>("income");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("message");
        // The two sides differ on purpose in these rows: the expense is held back, while the
        // income is stored and the message is only a hint.
        QTest::newRow("expense") << false << 0 << "Masraf Adı alanı boş geçilmemelidir.";
        QTest::newRow("income") << true << 1 << "Gelir Adı alanı boş geçilmemelidir.";
    }
    void savedWithoutAKind()
    {
        QFETCH(bool, income);
        QFETCH(int, stored);
        QFETCH(QString, message);
        auto w = window(income);
        w->show();
        type(*w, "fiyati", "50");
        // The command is triggered as from the window's button or menu; amountAsTyped calls
        // Kaydet() directly instead.
        QVERIFY(w->commands().trigger("Kaydet"));
        QCOMPARE(m_boxes.texts(), QStringList{message});
        // The count is limited to KARTID 0 because both tables already hold member rows from
        // init().
        QCOMPARE(
            m_f->committedScalar(
                   QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KARTID = 0").arg(income ? "ODEME" : "BORC"))
                .toInt(),
            stored);
        // No bank was chosen, so even the stored income leaves no movement.
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BANKAHAREKET").toInt(), 0);
    }

    // A row with a bank chosen from the drop-down: saved twice, one movement out for an expense, in for an
    // income, on the transaction date, "GENEL ÖDEME", the kind's name; the row is marked as sent.
    void bankMovementOnce_data()
    {
        // A movement is written as bank number, direction, BORCTUTAR, ALACAKTUTAR, date, name,
        // memo and KARTID, with "-" for an empty amount. An expense of 100 with 18 % VAT fills
        // ALACAKTUTAR with 118.00, an income fills BORCTUTAR.
        QTest::addColumn<bool>("income");
        QTest::addColumn<QString>("movement");
        QTest::addColumn<QStringList>("messages");
        // An income says so only when it is sent to the bank.
        QTest::newRow("expense") << false << "B1|Çıkış|-|118.00|2024-03-20|GENEL ÖDEME|KIRTASİYE|0"
                                 << QStringList{"Masraf Bilgileri Kayıt Edildi",
                                                "Masraf Bilgileri Kayıt Edildi"};
        QTest::newRow("income") << true << "B1|Giriş|118.00|-|2024-03-20|GENEL ÖDEME|KİRA GELİRİ|0"
                                << QStringList{"Gelir Bilgileri Kayıt Edildi"};
    }
    void bankMovementOnce()
    {
        QFETCH(bool, income);
        QFETCH(QString, movement);
        QFETCH(QStringList, messages);
        auto w = window(income);
        w->show();
        type(*w, "turYeri", income ? "30" : "20");
        // The kind's name beside it follows what is typed.
        QCOMPARE(w->findChild<QLineEdit*>("odemeAdi")->text(), income ? "KİRA GELİRİ" : "KIRTASİYE");
        type(*w, "fiyati", "100");
        type(*w, "kdv", "18");
        // The argument is the row in the list of banks, and init() has put one bank there. The
        // choice also changes the way of payment from "Nakit" to "Banka", which the next line
        // checks.
        w->bankaSecildi(0);
        QCOMPARE(w->rows().value("ISLEMTUR").toString(), QStringLiteral("Banka"));
        QCOMPARE(w->rows().value("BANKAAD").toString(), QStringLiteral("ZİRAAT BANKASI"));
        QVERIFY(w->commands().trigger("Kaydet"));
        // The second save is the point of the test: the row is already marked as sent, so it must
        // not be booked again.
        QVERIFY(w->commands().trigger("Kaydet"));
        QCOMPARE(m_boxes.texts(), messages);
        // LIST joins all movements, so a second one would make the text longer and fail. COALESCE
        // is needed because joining a NULL with || makes the whole text NULL, and LIST would then
        // skip that movement. The cast fixes the amount at two decimals.
        QCOMPARE(
            m_f->committedScalar(
                   "SELECT LIST(S, ' ') FROM (SELECT BANKANO || '|' || ISLEMTIPI || '|' || "
                   "COALESCE(CAST(BORCTUTAR AS NUMERIC(18, 2)), '-') || '|' || "
                   "COALESCE(CAST(ALACAKTUTAR AS NUMERIC(18, 2)), '-') || '|' || ODETAR || '|' || ADSOYAD || "
                   "'|' || ACIKLAMA || '|' || KARTID AS S FROM BANKAHAREKET)")
                .toString(),
            movement);
        // ODEDI = 1 is the mark that the row was sent, and ODEMEAD is the kind's name stored with
        // the row.
        QCOMPARE(
            m_f->committedScalar(QStringLiteral("SELECT ODEDI || '|' || ODEMEAD FROM %1 WHERE KARTID = 0")
                                     .arg(income ? "ODEME" : "BORC"))
                .toString(),
            QStringLiteral("1|%1").arg(income ? "KİRA GELİRİ" : "KIRTASİYE"));
    }

    // What saving refuses, storing nothing: another currency without a rate, a VAT or discount that is no
    // whole number, a price that is no number, a firm's title longer than the expense's column.
    void refused_data()
    {
        // The first column is the object name of the box to fill, except for "birimi" and "firma",
        // which refused() handles as choices from a list.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no rate") << "birimi"
                                 << "$"
                                 << "Lütfen Döviz Kurunu Giriniz.";
        QTest::newRow("VAT") << "kdv"
                             << "on sekiz"
                             << "Kdv";
        QTest::newRow("discount") << "indirim"
                                  << "2,5"
                                  << "İndirim";
        QTest::newRow("price") << "fiyati"
                               << "yüz"
                               << "Fiyatı";
        // The title has 68 characters, 8 more than the column takes.
        QTest::newRow("firm title") << "firma"
                                    << "ACME KIRTASİYE VE BÜRO MALZEMELERİ SANAYİ VE TİCARET LİMİTED ŞİRKETİ"
                                    << "Firma Adı en fazla 60 karakter olabilir";
    }
    void refused()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Tfrmborc w(*m_f->tr, "1", "KEMAL AKSOY");
        w.show();
        type(w, "turYeri", "20");
        // A valid price comes first so that nothing but the entry under test can be refused; for
        // the price box itself it would only be overwritten.
        if (box != QLatin1String("fiyati"))
            type(w, "fiyati", "100");
        QString refusal;
        // The refusal may come while the entry is made or only on saving, so both are inside the
        // try.
        try {
            if (box == QLatin1String("birimi")) {
                auto* birimi = w.findChild<yt::ui::DefinitionCombo*>("birimi");
                // Index 1 is the dollar; no rate has been typed, so the save has to stop.
                birimi->setCurrentIndex(1);
                emit birimi->activated(1);
            } else if (box == QLatin1String("firma")) {
                m_f->exec(QStringLiteral("UPDATE CARI SET UNVANI = '%1'").arg(text));
                // The window read its firms when it was built, so the longer title is seen only
                // after a refresh.
                w.firms().refresh();
                w.firmaSecildi(0);
            } else {
                type(w, box, text);
            }
            w.Kaydet();
        } catch (const std::exception& error) {
            refusal = QString::fromUtf8(error.what());
        }
        // If nothing was thrown, refusal is empty and this fails. The shorter expected texts are
        // only the name of the field that the message has to mention.
        QVERIFY2(refusal.contains(message), qPrintable(refusal));
        QCOMPARE(m_f->scalar("SELECT COUNT(*) FROM BORC WHERE KARTID = 0").toInt(), 0);
    }

    // The window lists and changes the general rows only: "Sil" deletes the chosen one, not the member's
    // row of the same key; the footer sums exactly.
    void generalRowsOnly()
    {
        // The keys 1 and 2 are also keys of member 5's debts from init(). The amounts 0.1 and 0.2
        // are chosen because their sum as doubles is not exactly 0.3.
        addExpense(1, "2024-03-02", "20", 0.1);
        addExpense(2, "2024-03-03", "21", 0.2);
        Tfrmborc w(*m_f->tr, "1", "KEMAL AKSOY");
        w.show();
        QCOMPARE(w.rows().fetchedRows(), 2);
        // The blank at the end belongs to the footer's text.
        QCOMPARE(w.tutarToplami(), QStringLiteral("0,30 "));
        // locate() moves to the row, and "Sil" then acts on this current row; the kind's name
        // beside the box has to follow the move as well.
        QVERIFY(w.rows().locate("SIRA", 2));
        QCOMPARE(w.rows().value("ODEMEADI").toString(), QStringLiteral("TEMİZLİK"));
        QCOMPARE(w.findChild<QLineEdit*>("odemeAdi")->text(), QStringLiteral("TEMİZLİK"));
        // The answer has to be waiting before the command runs, because the question is asked
        // inside the call to trigger().
        m_boxes.answer(Button::Yes);
        QVERIFY(w.commands().trigger("Sil"));
        // Two debts had key 2, one general and one of member 5. Only "5:2" may be left, so the
        // delete has to look at KARTID as well as SIRA.
        QCOMPARE(
            m_f->committedScalar("SELECT LIST(KARTID || ':' || SIRA) FROM BORC WHERE SIRA = 2").toString(),
            QStringLiteral("5:2"));
        QCOMPARE(w.tutarToplami(), QStringLiteral("0,10 "));
    }

    // The small buttons open their windows; afterwards the lists hold what was added there.
    void buttonsReadTheirListsAgain()
    {
        Tfrmborc w(*m_f->tr, "1", "KEMAL AKSOY");
        w.show();
        QStringList opened;
        // The hook plays the user in each window that a button opens: it adds one entry where the
        // test needs it and closes the window, so click() returns.
        yt::app::ScopedOpenHook hook([&](QDialog& window) {
            opened << QString::fromLatin1(window.metaObject()->className());
            if (auto* groups = qobject_cast<Tfrmgidergruptanim*>(&window)) {
                QCOMPARE(groups->table().state(), State::Browse); // opening only opens the table
                QVERIFY(groups->commands().trigger("Yeni"));
                groups->table().setValue("GRUPAD", QStringLiteral("OFİS"));
                QVERIFY(groups->commands().trigger("Kaydet"));
            } else if (QLatin1String(window.metaObject()->className()) == QLatin1String("Tfrmbanka")) {
                // The new bank and firm are written straight into the tables; what is tested is
                // that the entry window reads its lists again afterwards, not how those windows
                // save.
                m_f->exec("INSERT INTO BANKA (SIRA, BANKANO, BANKAAD) VALUES (2, 'B2', 'GARANTİ')");
            } else if (QLatin1String(window.metaObject()->className()) == QLatin1String("Tfrmcari")) {
                m_f->exec("INSERT INTO CARI (BLRSKODU, CARIKODU, UNVANI) VALUES (8, 'F8', 'BETA AŞ')");
            }
            window.reject();
        });
        // The order of the buttons is the order of the names in opened.
        for (const char* button : {"grupTanim", "bankaKarti", "firmaKarti", "turTanim"})
            w.findChild<QToolButton*>(button)->click();
        QCOMPARE(opened, (QStringList{"Tfrmgidergruptanim", "Tfrmbanka", "Tfrmcari", "Tfrmturtanim"}));
        QVERIFY(w.findChild<yt::ui::DefinitionCombo*>("grubu")->findText("OFİS") >= 0);
        // One bank and one firm come from init(), the second of each from the hook.
        QCOMPARE(w.banks().fetchedRows(), 2);
        QCOMPARE(w.firms().fetchedRows(), 2);
        // The group is visible in the drop-down but not committed: its window works in the
        // transaction of the caller, which decides when to commit.
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM GIDERGRUPTANIM").toInt(),
                 0); // no commit of its own
        // A firm chosen from its drop-down: its title and key.
        QVERIFY(w.firms().locate("UNVANI", QStringLiteral("BETA AŞ")));
        // firmaSecildi() takes a row number, so the row found by locate() is handed over and no
        // position is assumed.
        w.firmaSecildi(w.firms().currentRow());
        // GRUP holds the title of the firm in an expense row, and CARINO its key from BLRSKODU.
        QCOMPARE(w.rows().value("GRUP").toString() + '/' + w.rows().value("CARINO").toString(),
                 QStringLiteral("BETA AŞ/8"));
    }

    // "Tahsilat Makbuzu (1 li)" and "(2 li)": the current row, once or twice.
    void receipts_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("1 li") << 1;
        QTest::newRow("2 li") << 2;
    }
    void receipts()
    {
        QFETCH(int, copies);
        addExpense(1, "2024-03-02", "20", 118, "ACME KIRTASİYE LTD");
        OperatorRow koop(*m_f->tr);
        Tfrmborc w(*m_f->tr, "1", "KEMAL AKSOY");
        w.show();
        const yt::report::PreparedReport receipt = w.prepareReceipt(copies);
        // The title has to be printed once for each copy: the list holds the same text one or two
        // times.
        QCOMPARE(printedBy(receipt, "baslik"), QStringList(copies, QStringLiteral("ÖDEME MAKBUZU")));
        QCOMPARE(printedBy(receipt, "cumle").first(),
                 QStringLiteral("Yukarda Yazılı 118,00 TL KIRTASİYE' na verdim."));
        QCOMPARE(printedBy(receipt, "firma").first(), QStringLiteral(": ACME KIRTASİYE LTD"));
        // Both copies share one page.
        QCOMPARE(receipt.pageCount(), 1);
    }

    // The report windows: the rows of defined kinds narrowed by the filters, the exact totals by kind (and
    // for incomes by group), the expenses grouped by kind.
    void reports_data()
    {
        QTest::addColumn<bool>("income");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("paymentType");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QStringList>("printed");
        // An invalid date means no lower limit.
        const QDate all;
        QTest::newRow("expense list") << false << 1 << all << ""
                                      << ""
                                      << "dTutar" << QStringList{"0,10", "0,20", "50,00"};
        // 0.10 + 0.20 + 50.00 = 50.30. The expense of 1000 has the undefined kind 99 and must not
        // be in the sum.
        QTest::newRow("expense list total") << false << 1 << all << ""
                                            << ""
                                            << "ozetToplam" << QStringList{"50,30"};
        QTest::newRow("expense list from the 3rd") << false << 1 << QDate(2024, 3, 3) << ""
                                                   << ""
                                                   << "dTutar" << QStringList{"0,20", "50,00"};
        QTest::newRow("expense by payment type") << false << 1 << all << ""
                                                 << "Banka"
                                                 << "dTutar" << QStringList{"50,00"};
        // One line for each kind: 0.10 + 50.00 for kind 20, and 0.20 for kind 21.
        QTest::newRow("expense totals") << false << 2 << all << ""
                                        << ""
                                        << "dTutar" << QStringList{"50,10", "0,20"};
        QTest::newRow("expense totals' names") << false << 2 << all << ""
                                               << ""
                                               << "dOdemeAdi" << QStringList{"KIRTASİYE", "TEMİZLİK"};
        QTest::newRow("expense by kind") << false << 3 << all << ""
                                         << ""
                                         << "turAltToplam" << QStringList{"50,10", "0,20"};
        // The group is looked up in OZELKOD, which addExpense() fills from its group argument;
        // only the first expense has one.
        QTest::newRow("expense group") << false << 1 << all << "OFİS"
                                       << ""
                                       << "dTutar" << QStringList{"0,10"};
        QTest::newRow("income list") << true << 1 << all << ""
                                     << ""
                                     << "dTutar" << QStringList{"300,00", "250,50"};
        QTest::newRow("income payment type") << true << 1 << all << ""
                                             << "Banka"
                                             << "dTutar" << QStringList{"250,50"};
        // The groups come out in order of name, not in the order in which the rows were added.
        QTest::newRow("income totals by group") << true << 2 << all << ""
                                                << ""
                                                << "dGrubu" << QStringList{"BAĞIŞ", "KİRA"};
        QTest::newRow("income totals") << true << 2 << all << ""
                                       << ""
                                       << "ozetToplam" << QStringList{"550,50"};
        // Incomes have no third report, so a wrong number prints nothing instead of failing.
        QTest::newRow("no such kind") << true << 3 << all << ""
                                      << ""
                                      << "dTutar" << QStringList{};
    }
    void reports()
    {
        QFETCH(bool, income);
        QFETCH(int, kind);
        QFETCH(QDate, from);
        QFETCH(QString, group);
        QFETCH(QString, paymentType);
        QFETCH(QString, memo);
        QFETCH(QStringList, printed);
        // The rows are added before the window is built and are not committed; the window sees
        // them because it works in the same transaction.
        addExpense(1, "2024-03-02", "20", 0.1, {}, "OFİS");
        addExpense(2, "2024-03-03", "21", 0.2);
        addExpense(3, "2024-03-04", "20", 50, {}, {}, "Banka");
        addExpense(4, "2024-03-05", "99", 1000); // a kind that is not defined
        addIncome(1, "2024-03-06", "30", 300, "KİRA", "Nakit");
        addIncome(2, "2024-03-07", "30", 250.5, "BAĞIŞ", "Banka");
        OperatorRow koop(*m_f->tr);
        // Both sides share this base class, so the steps below are the same for incomes and
        // expenses.
        std::unique_ptr<GeneralReportWindow> w;
        if (income)
            w = std::make_unique<Tfrmgenelgelir>(*m_f->tr, kind);
        else
            w = std::make_unique<TFrmgenelgider>(*m_f->tr, kind);
        w->show();
        w->findChild<yt::ui::NullableDateEdit*>("tarih1")->setDate(from);
        // Both limits are set or both are left empty; the end of the year lies after all rows, so
        // only the lower limit narrows the list.
        w->findChild<yt::ui::NullableDateEdit*>("tarih2")->setDate(from.isValid() ? QDate(2024, 12, 31)
                                                                                  : QDate());
        w->findChild<yt::ui::DefinitionCombo*>("grupKodu")->setValue(group);
        w->findChild<yt::ui::DefinitionCombo*>("odemeTipi")->setValue(paymentType);
        // The report is prepared in memory, and printedBy() reads what a named field printed on
        // it, in order.
        const yt::report::PreparedReport report = w->prepareReport();
        QCOMPARE(printedBy(report, memo), printed);
    }

    // The screens list every general row of a defined kind when they open and after "Hepsi"; "Filtrele"
    // narrows by the date, the kind's name, the group and the user; "Rapor" prints without the user.
    void screens_data()
    {
        QTest::addColumn<bool>("income");
        QTest::addColumn<QString>("kindName");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("rows");
        // The total is a column of its own because it need not match the rows: with a user chosen,
        // the list shows 1 expense while the report still adds up all three to 50,30.
        QTest::addColumn<QString>("printedTotal");
        QTest::newRow("expenses, all") << false << ""
                                       << "" << 3 << "50,30";
        QTest::newRow("expenses of a kind") << false << "KIRTASİYE"
                                            << "" << 2 << "50,10";
        QTest::newRow("expenses of a user") << false << ""
                                            << "AYŞE" << 1 << "50,30";
        QTest::newRow("incomes, all") << true << ""
                                      << "" << 2 << "550,50";
        QTest::newRow("incomes of a user") << true << ""
                                           << "KEMAL AKSOY" << 1 << "550,50";
    }
    void screens()
    {
        QFETCH(bool, income);
        QFETCH(QString, kindName);
        QFETCH(QString, user);
        QFETCH(int, rows);
        QFETCH(QString, printedTotal);
        addExpense(1, "2024-03-02", "20", 0.1);
        addExpense(2, "2024-03-03", "21", 0.2);
        addExpense(3, "2024-03-04", "20", 50);
        addIncome(1, "2024-03-06", "30", 300, "KİRA", "Nakit");
        addIncome(2, "2024-03-07", "30", 250.5, "BAĞIŞ", "Banka");
        // The helpers leave KULLANICI empty, so the user filter has exactly one row to find on
        // each side.
        m_f->exec("UPDATE BORC SET KULLANICI = 'AYŞE' WHERE KARTID = 0 AND SIRA = 3");
        m_f->exec("UPDATE ODEME SET KULLANICI = 'KEMAL AKSOY' WHERE KARTID = 0 AND SIRA = 2");
        OperatorRow koop(*m_f->tr);
        std::unique_ptr<GeneralScreenWindow> w;
        if (income)
            w = std::make_unique<Tfrmgenelgelirekrani>(*m_f->tr);
        else
            w = std::make_unique<Tfrmgenelgiderekrani>(*m_f->tr);
        w->show();
        // Going to the last row makes the dataset read all rows; fetchedRows() counts those read
        // so far, so the same step is repeated before each count.
        w->rows().last();
        QCOMPARE(w->rows().fetchedRows(), income ? 2 : 3);
        w->findChild<yt::ui::DefinitionCombo*>("odemeTuru")->setValue(kindName);
        type(*w, "kullanici", user);
        QVERIFY(w->commands().trigger("Filtrele"));
        w->rows().last();
        QCOMPARE(w->rows().fetchedRows(), rows);
        const yt::report::PreparedReport report = w->prepareReport();
        QCOMPARE(printedBy(report, "ozetToplam"), QStringList{printedTotal});
        // The filter boxes are still filled at this point, so "Hepsi" has to bring back the full
        // list in spite of them.
        QVERIFY(w->commands().trigger("Hepsi"));
        w->rows().last();
        QCOMPARE(w->rows().fetchedRows(), income ? 2 : 3);
    }

    // The sub-menu's lists open the side's report window with their kind.
    void listsOfTheSubMenu()
    {
        Tfrmgenelodeme w(*m_f->tr, "1", "KEMAL AKSOY");
        w.show();
        // The four entries are compared with their order, so moving one in the menu fails too.
        QCOMPARE(w.commands().menuItems("Raporlar"),
                 (QStringList{"TahsilatMakbuzu1", "TahsilatMakbuzu2", "GenelGelirlerinListesi",
                              "ToplamGenelGelirListesi"}));
        QCOMPARE(w.commands().caption("Raporlar"), QStringLiteral("Raporlar"));
        QString opened;
        yt::app::ScopedOpenHook hook([&](QDialog& window) {
            // Class and title are noted together, since the title alone would not prove which
            // window was opened.
            opened = QString::fromLatin1(window.metaObject()->className()) + ' ' + window.windowTitle();
            window.reject();
        });
        QVERIFY(w.commands().trigger("ToplamGenelGelirListesi"));
        QCOMPARE(opened, QStringLiteral("Tfrmgenelgelir Genel Gelir Raporları"));
    }

private:
    // Makes the entry window of one side behind the base class, so that a test can run the same
    // steps for both. The user's name given here is the one that newRows expects in KULLANICI.
    std::unique_ptr<GeneralEntryWindow> window(bool income)
    {
        if (income)
            return std::make_unique<Tfrmgenelodeme>(*m_f->tr, "1", "KEMAL AKSOY");
        return std::make_unique<Tfrmborc>(*m_f->tr, "1", "KEMAL AKSOY");
    }

    // Types into the box of the window with the object name (a drop-down's box by its place).
    static void type(QWidget& w, const QString& name, const QString& text)
    {
        QWidget* box = w.findChild<QWidget*>(name);
        QVERIFY2(box, qPrintable(name));
        // The name may belong to a drop-down, whose typing box lies inside it; that inner box is
        // then used. A plain box has no such child and is used as it is.
        if (auto* lookup = box->findChild<yt::ui::LookupEdit*>())
            box = lookup->lineEdit();
        auto* line = qobject_cast<QLineEdit*>(box);
        QVERIFY2(line, qPrintable(name));
        line->setFocus();
        // With the old text selected, typing replaces it instead of adding to a default that is
        // already there.
        line->selectAll();
        // Typing nothing would leave the old text in place, so an empty text is entered by
        // deleting the selection.
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Backspace);
        else
            typeText(line, text);
        // A line edit sends editingFinished on Return or when it loses the focus. The test does
        // neither here, so the signal is sent by hand to make the window take over the entry.
        QMetaObject::invokeMethod(line, "editingFinished");
    }

    // The names differ from the columns: firm goes into GRUP and group into OZELKOD. The row gets
    // KARTID 0 and is not committed.
    void addExpense(int sira, const char* date, const char* kind, double amount, const QString& firm = {},
                    const QString& group = {}, const QString& method = QStringLiteral("Nakit"))
    {
        // :TUTAR stands in the statement twice and is bound once, so price and amount are equal,
        // as for a TL row without VAT.
        yt::db::Query q(*m_f->tr,
                        "INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, ODEMETURU, TUTAR, FIYATI, "
                        "PARABIRIMI, KDV, GRUP, OZELKOD, ISLEMTUR, TUR) VALUES (:SIRA, 0, :TARIH, :TUR, "
                        ":TUTAR, :TUTAR, 'TL', 0, :GRUP, :OZELKOD, :ISLEMTUR, 'Borç')");
        q.bindValue("SIRA", sira);
        q.bindValue("TARIH", QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        q.bindValue("TUR", QString::fromLatin1(kind));
        q.bindValue("TUTAR", amount);
        // An empty text is stored as NULL, so the row looks like one in which no firm or group was
        // ever chosen.
        q.bindValue("GRUP", firm.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(firm));
        q.bindValue("OZELKOD", group.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(group));
        q.bindValue("ISLEMTUR", method);
        q.execute();
    }

    void addIncome(int sira, const char* date, const char* kind, double amount, const QString& group,
                   const QString& method)
    {
        // One date fills both the transaction and the payment date, and one method both ISLEMTUR
        // and ODEMETIPI, so these rows do not show which of the two columns a filter reads.
        yt::db::Query q(*m_f->tr,
                        "INSERT INTO ODEME (SIRA, KARTID, ISLEMTAR, ODEMETARIHI, ODEMETURU, TUTAR, "
                        "PARABIRIMI, OZELKOD, ISLEMTUR, ODEMETIPI, TUR) VALUES (:SIRA, 0, :TARIH, :TARIH, "
                        ":TUR, :TUTAR, 'TL', :OZELKOD, :YONTEM, :YONTEM, 'Alacak')");
        q.bindValue("SIRA", sira);
        q.bindValue("TARIH", QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        q.bindValue("TUR", QString::fromLatin1(kind));
        q.bindValue("TUTAR", amount);
        q.bindValue("OZELKOD", group);
        q.bindValue("YONTEM", method);
        q.execute();
    }

    std::unique_ptr<CardholderFixture> m_f;
    // Declared before the scope that refers to it, as is the clock below: members are destroyed in
    // reverse order, so each scope ends before its object even if cleanup() did not run.
    yt::app::ScriptedMessageBackend m_boxes;
    std::unique_ptr<yt::app::ScopedMessageBackend> m_scope;
    std::unique_ptr<yt::sys::FixedClock> m_clock;
    std::unique_ptr<yt::sys::ScopedClock> m_clockScope;
};

QTEST_MAIN(TestGenelGelirGider)
#include "tst_genelgelirgider.moc"
