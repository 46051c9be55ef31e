// The accrual runs on a small database: which rows a run deletes and rebuilds, their numbering and
// columns, the inputs refused before anything is touched, and a run that fails leaving everything as it was.
#include "cardholders/cardholderfixture.h"

#include "finance/accrualstore.h"
#include "finance/financeerror.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"

#include <QTest>

#include <memory>

using yt::finance::AccrualStore;
using yt::finance::FinanceError;

// Each test puts rows in, lets an AccrualStore work on the fixture's transaction and compares the
// resulting table contents as one text, so a wrong key, order, amount or empty column shows in the
// same comparison. lines() and totals() make these texts. By default they read committed data,
// which makes a run that forgets to commit fail. everything() joins both views for the tests where
// nothing may change.
class TestAccrualStore : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before each test function and each data row. The new database is what lets
    // the tests name literal keys such as 1 to 7.
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        // The expected amounts rest on the rate of 2 per cent a month: 60 owed gives 1.2, 50 owed
        // gives 1.
        m_f->exec("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZTIPI, FAIZORANI, OPSIYONGUN) "
                  "VALUES (1, 'ÖRNEK KOOPERATİF', 'Aylık', 2, 10)");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, RENGI) VALUES (1, '1', 'AİDAT', 'clRed')");
        // Code 25 is defined twice on purpose. The expected lines carry the name of the row with
        // the lower SIRA, and an interest line must not appear twice because two kinds match it.
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '25', 'GECİKME FAİZİ')");
        m_f->exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (3, '25', 'GECİKME FAİZİ (eski)')");
        // The member number is 1000 plus the key, so a message that says 1002 can be told from one
        // that printed the key 2. Member 3 gets no debt here and stands for a card holder with
        // nothing to charge.
        for (int sira : {1, 2, 3})
            m_f->exec(QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI) VALUES (%1, %2, 'ÜYE')")
                          .arg(sira)
                          .arg(1000 + sira));
        // Member 1: the case of a debt in January charged at 10.02 and 10.03; member 2: another debt.
        addDebt(1, 1, "2023-01-05", 100, "1");
        addDebt(2, 2, "2023-01-05", 50, "1");
        // The payment falls two days before the first interest date of 10.02, so interest is
        // charged on 60 and not on 100.
        addPayment(1, 1, "2023-02-08", 40, 7);
        // A row of the passage lists that shares the table.
        m_f->exec("INSERT INTO DURUM (SIRA, KARTID, PERSONELNO, ADSOYAD, TARIH) VALUES (1, 1, 1, 'ÜYE', "
                  "'2023-03-01')");
        // Committed so that the committed reads see these rows, and so that undoing a failed run
        // falls back to them and not to an empty database.
        m_f->tr->commitRetaining();
    }
    // The stores are locals of the tests, so they are gone before the fixture and the transaction
    // they work on.
    void cleanup() { m_f.reset(); }

    // One member's run: its lines and totals row are rebuilt, numbered above the table's keys; another
    // member's rows and the passage lists' row are kept.
    void oneMemberRun()
    {
        AccrualStore store(*m_f->tr, QStringLiteral("1"));
        store.runAll(QDate(2023, 3, 15));
        // The run over everybody used the keys 1 to 7, so 90 becomes the highest key and the next
        // run has to go on from 91. The row is left uncommitted here; the count further down
        // relies on that.
        m_f->exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTUR) VALUES (90, 3, 'Borç')");
        const QString otherLines = lines(2);
        store.runOne(1, QDate(2023, 3, 15));
        // The list is in statement order, not key order: payment 93 of 08.02 stands before
        // interest 92 of 10.02. The balance goes 100, then 100 - 40 = 60, and 60 x 2 % = 1.2 is
        // added on both interest dates, giving 61.2 and 62.4. An interest line names the month
        // before its date, so 10.02 carries Ocak 1. The last 7 is the receipt number.
        QCOMPARE(lines(1),
                 QStringLiteral("91 2023-01-05 Borç 100 - - 100 1 AİDAT clRed Ocak 1 | "
                                "93 2023-02-08 Ödenen - 40 - 60 1 AİDAT clRed Şubat 2 7 | "
                                "92 2023-02-10 Gecikme Faizi - - 1.2 61.2 25 GECİKME FAİZİ - Ocak 1 | "
                                "94 2023-03-10 Gecikme Faizi - - 1.2 62.4 25 GECİKME FAİZİ - Şubat 2"));
        QCOMPARE(lines(2), otherLines);
        // The test itself did not commit row 90, so finding it committed shows that the run
        // commits the transaction it was given, together with whatever was pending in it.
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 3").toInt(), 1);
        // Member 1's totals row moves from key 2 to 5, one above the highest key 4. Row 1 also
        // belongs to member 1 but is no totals row, so it stays. The total is 100 - 40 + 2.4 =
        // 62.4.
        QCOMPARE(totals(),
                 QStringLiteral("1:1 2023-03-01 - | 3:2 2023-03-15 50/0/2/52 | 4:3 2023-03-15 0/0/0/0 | "
                                "5:1 2023-03-15 100/40/2.4/62.4"));
    }

    // Every card holder's run: lines from key 1, a totals row for each (one without debts too), running
    // balances for every member; the passage lists' row stays.
    void allMembersRun()
    {
        // No card has the key 9. A run over everybody clears such a leftover line too, which is
        // why the numbering can start from 1 again and not from 501.
        m_f->exec("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTUR) VALUES (500, 9, 'Borç')");
        AccrualStore store(*m_f->tr, QStringLiteral("1"));
        // The result counts the card holders, including member 3, who has no lines.
        QCOMPARE(store.runAll(QDate(2023, 3, 15)), 3);
        // Member 1 has four lines, member 2 three and member 3 none, seven in all without a gap.
        QCOMPARE(m_f->committedScalar("SELECT LIST(SIRAKOD, ',') FROM (SELECT SIRAKOD FROM TAHAKKUK ORDER BY "
                                      "SIRAKOD)")
                     .toString(),
                 QStringLiteral("1,2,3,4,5,6,7"));
        QCOMPARE(lines(2), QStringLiteral("5 2023-01-05 Borç 50 - - 50 1 AİDAT clRed Ocak 1 | "
                                          "6 2023-02-10 Gecikme Faizi - - 1 51 25 GECİKME FAİZİ - Ocak 1 | "
                                          "7 2023-03-10 Gecikme Faizi - - 1 52 25 GECİKME FAİZİ - Şubat 2"));
        // These keys start at 2 because DURUM is not emptied: the passage row keeps key 1.
        QCOMPARE(totals(), QStringLiteral("1:1 2023-03-01 - | 2:1 2023-03-15 100/40/2.4/62.4 | "
                                          "3:2 2023-03-15 50/0/2/52 | 4:3 2023-03-15 0/0/0/0"));
    }

    // The interest lines' compound amount stays in TUTAR; a kind missing from the kinds leaves the name
    // and colour empty; the daily method writes no month number.
    void storedColumns()
    {
        m_f->exec("UPDATE KOOPERATIF SET FAIZTIPI = 'Günlük'");
        addDebt(3, 3, "2023-01-10", 300, "7");
        AccrualStore store(*m_f->tr, QStringLiteral("1"));
        store.runOne(3, QDate(2023, 3, 15));
        // The daily method gives one interest line instead of one a month. The figures fit 300 x 2
        // % / 30 = 0.2 a day, and the 43 days from 31.01 to 15.03 make 8.6. Code 7 has no row in
        // TURTANIM, hence the two dashes after it.
        QCOMPARE(lines(3),
                 QStringLiteral("1 2023-01-10 Borç 300 - - 300 7 - - Ocak - | "
                                "2 2023-01-31 Gecikme Faizi - - 8.6 308.6 25 GECİKME FAİZİ - Ocak -"));
        // The column holds the date of the interest line, not the 15.03 the run was asked for.
        QCOMPARE(m_f->scalar("SELECT TAHAKKUKTARIH FROM TAHAKKUK WHERE SIRAKOD = 2").toDate(),
                 QDate(2023, 1, 31));
        // The same store object is used again, so this also shows that the method is read at each
        // run and not kept from the first one.
        m_f->exec("UPDATE KOOPERATIF SET FAIZTIPI = 'Aylık'");
        store.runOne(1, QDate(2023, 3, 15));
        // TUTAR compounds: 60 x 2 % = 1.2, then 61.2 x 2 % = 1.224. FAIZ stays at 1.2 for both
        // lines, as the one member run shows.
        QCOMPARE(
            m_f->scalar("SELECT LIST(CAST(TUTAR AS NUMERIC(18, 4)), ' ') FROM (SELECT TUTAR FROM TAHAKKUK "
                        "WHERE KARTID = 1 AND ISLEMTUR = 'Gecikme Faizi' ORDER BY ISLEMTARIHI)")
                .toString(),
            QStringLiteral("1.2000 1.2240"));
    }

    // What a run refuses before it touches anything: the rows of the last run stay as they were.
    void refusedInputs_data()
    {
        // An empty setUp changes nothing. Member 0 asks for a run over everybody, a higher number
        // for that member's run.
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<int>("member");
        QTest::addColumn<QDate>("accrualDate");
        QTest::addColumn<QString>("message");
        QTest::newRow("no accrual date")
            << "" << 1 << QDate() << "Lütfen Geçerli Bir Tahakkuk Tarihi Giriniz.";
        QTest::newRow("meal ticket switch as the method")
            << "UPDATE KOOPERATIF SET FAIZTIPI = 'True'" << 1 << QDate(2023, 3, 15)
            << "Seçili yemekhanenin faiz tipi \"True\": gecikme faizi yalnız \"Aylık\" veya \"Günlük\" "
               "hesaplanır. Tahakkuk yapılmadı.";
        // A missing operator row reads as an empty method, so it meets the same refusal with
        // nothing between the quotes.
        QTest::newRow("no operator row")
            << "DELETE FROM KOOPERATIF" << 0 << QDate(2023, 3, 15)
            << "Seçili yemekhanenin faiz tipi \"\": gecikme faizi yalnız \"Aylık\" "
               "veya \"Günlük\" hesaplanır. Tahakkuk yapılmadı.";
        // A foreign currency debt with a price of 100 but a TUTAR of 0 counts as having no rate.
        // One such debt of member 2 stops the run for everybody.
        QTest::newRow("dollar debt without a rate") << "INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, "
                                                       "FIYATI, PARABIRIMI) VALUES (9, 2, '2023-02-01', 0, "
                                                       "100, '$')"
                                                    << 0 << QDate(2023, 3, 15)
                                                    << "Üye No 1002: 01.02.2023 tarihli $ borcunun kuru "
                                                       "girilmemiş. Kurunu girip tahakkuku yeniden yapınız.";
        QTest::newRow("euro payment without a rate")
            << "INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, TUTAR, PARABIRIMI) VALUES (9, 1, '2023-02-01', "
               "0, "
               "'€')"
            << 1 << QDate(2023, 3, 15)
            << "Üye No 1001: 01.02.2023 tarihli € ödemesinin kuru girilmemiş. Kurunu girip tahakkuku yeniden "
               "yapınız.";
        // There is no card 44, so there is nobody to run for.
        QTest::newRow("no such member") << "" << 44 << QDate(2023, 3, 15) << "Tahakkuk için üye bulunamadı.";
    }
    void refusedInputs()
    {
        QFETCH(QString, setUp);
        QFETCH(int, member);
        QFETCH(QDate, accrualDate);
        QFETCH(QString, message);
        AccrualStore store(*m_f->tr, QStringLiteral("1"));
        // The first run writes the rows that the refused run could lose.
        store.runAll(QDate(2023, 3, 15));
        const QString before = everything();
        if (!setUp.isEmpty())
            m_f->exec(setUp);
        // Only a FinanceError counts as a refusal; a database error would not be taken for one.
        try {
            if (member > 0)
                store.runOne(member, accrualDate);
            else
                store.runAll(accrualDate);
            QFAIL("the run was not refused");
        } catch (const FinanceError& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(everything(), before);
    }

    // A run that fails part way (here on the second member's lines) leaves every row as the last run left it.
    void failedRunChangesNothing()
    {
        AccrualStore store(*m_f->tr, QStringLiteral("1"));
        store.runAll(QDate(2023, 3, 15));
        const QString before = everything();
        // Member 2 already has lines at this point. The constraint bars new ones, so the run over
        // everybody breaks after it has dealt with member 1.
        m_f->exec("ALTER TABLE TAHAKKUK ADD CONSTRAINT NO_SECOND CHECK (KARTID <> 2)");
        // Committed on its own, so that undoing the first failed run cannot take the constraint
        // away before the second attempt.
        m_f->tr->commitRetaining();
        // The later date matters: a half finished run would leave totals rows dated 15.04 and so
        // differ from the text taken before.
        QVERIFY_THROWS_EXCEPTION(yt::db::DbError, store.runAll(QDate(2023, 4, 15)));
        QCOMPARE(everything(), before);
        QVERIFY_THROWS_EXCEPTION(yt::db::DbError, store.runOne(2, QDate(2023, 4, 15)));
        QCOMPARE(everything(), before);
    }

    // "Temizle" takes the member's lines and totals row, no one else's; the balance pass rewrites the
    // member's balances in statement order.
    void clearAndBalancePass()
    {
        AccrualStore store(*m_f->tr, QStringLiteral("1"));
        store.runAll(QDate(2023, 3, 15));
        // Zeroing every balance shows what the pass writes: member 1 gets his back, member 2 stays
        // at a sum of 0.
        m_f->exec("UPDATE TAHAKKUK SET KALAN = 0");
        store.runningBalancePass(1);
        QCOMPARE(m_f->committedScalar(
                        "SELECT LIST(K, ' ') FROM (SELECT CAST(KALAN AS NUMERIC(18, 2)) AS K FROM "
                        "TAHAKKUK WHERE KARTID = 1 ORDER BY ISLEMTARIHI, ODEMETURU, ODENEN, SIRAKOD)")
                     .toString(),
                 QStringLiteral("100.00 60.00 61.20 62.40"));
        QCOMPARE(m_f->scalar("SELECT SUM(KALAN) FROM TAHAKKUK WHERE KARTID = 2").toDouble(), 0.0);
        // The counts below read committed data, so clear() has to commit by itself.
        store.clear(1);
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 1").toInt(), 0);
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = 2").toInt(), 3);
        QCOMPARE(totals(),
                 QStringLiteral("1:1 2023-03-01 - | 3:2 2023-03-15 50/0/2/52 | 4:3 2023-03-15 0/0/0/0"));
    }

private:
    // TUTAR and FIYATI get the same amount, as a debt in TL needs no rate. The helpers are not
    // slots, so QTest does not run them as tests.
    void addDebt(int sira, int member, const char* date, double amount, const char* kind)
    {
        m_f->exec(
            QStringLiteral("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR, FIYATI, PARABIRIMI, ODEMETURU, "
                           "ORAN, ODEMETIPI) VALUES (%1, %2, '%3', %4, %4, 'TL', '%5', 2, 'Nakit')")
                .arg(sira)
                .arg(member)
                .arg(QLatin1String(date))
                .arg(amount)
                .arg(QLatin1String(kind)));
    }
    // The due date is set to the payment date, and the kind is fixed to 1 like that of member 1's
    // debt.
    void addPayment(int sira, int member, const char* date, double amount, int receipt)
    {
        m_f->exec(
            QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, VADETAR, TUTAR, PARABIRIMI, "
                           "ODEMETURU, MAKBUZNO, DEKONTNO) VALUES (%1, %2, '%3', '%3', %4, 'TL', '1', %5, "
                           "'Nakit')")
                .arg(sira)
                .arg(member)
                .arg(QLatin1String(date))
                .arg(amount)
                .arg(receipt));
    }
    // The member's committed lines in statement order: key, date, kind, BORC ODENEN FAIZ KALAN, code, name,
    // colour, month name and number (receipt of a payment).
    QString lines(int member, bool committed = true)
    {
        const auto read = [this, committed](const QString& sql) {
            return committed ? m_f->committedScalar(sql) : m_f->scalar(sql);
        };
        // The two trims shorten a number in steps: 1.2000 becomes 1.2, and 100.0000 becomes 100.
        // and then 100. Columns without COALESCE must be filled, because a null would turn the
        // whole line null and LIST would leave it out.
        return read(QStringLiteral(
                        "SELECT LIST(S, ' | ') FROM (SELECT SIRAKOD || ' ' || ISLEMTARIHI || ' ' || ISLEMTUR "
                        "|| ' ' "
                        "|| COALESCE(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(BORC AS NUMERIC(18, "
                        "4)))), '-') "
                        "|| ' ' || COALESCE(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(ODENEN AS "
                        "NUMERIC(18, "
                        "4)))), '-') || ' ' || COALESCE(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM "
                        "CAST(FAIZ AS "
                        "NUMERIC(18, 4)))), '-') || ' ' || TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM "
                        "CAST(KALAN "
                        "AS NUMERIC(18, 4)))) || ' ' || ODEMETURU || ' ' || COALESCE(ODEMEAD, '-') || ' ' || "
                        "COALESCE(RENGI, '-') || ' ' || AY || ' ' || COALESCE(MAY, '-') || COALESCE(' ' || "
                        "MAKBUZNO, "
                        "'') AS S FROM TAHAKKUK WHERE KARTID = %1 ORDER BY ISLEMTARIHI, ODEMETURU, ODENEN, "
                        "SIRAKOD)")
                        .arg(member))
            .toString();
    }
    // Every committed DURUM row: key:member, date, BORC/ALACAK/FAIZ/TOPLAM of a totals row.
    QString totals(bool committed = true)
    {
        const auto read = [this, committed](const QString& sql) {
            return committed ? m_f->committedScalar(sql) : m_f->scalar(sql);
        };
        // A passage row has no accrual date, so its TARIH is shown. One null among the four sums
        // turns the whole group into a single dash.
        return read("SELECT LIST(S, ' | ') FROM (SELECT SIRA || ':' || KARTID || ' ' || COALESCE(\"TAHAKKUK "
                    "TARIHI\", "
                    "TARIH) || ' ' || COALESCE(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(BORC AS "
                    "NUMERIC(18, "
                    "4)))) || '/' || TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(ALACAK AS "
                    "NUMERIC(18, 4)))) "
                    "|| '/' || TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(FAIZ AS NUMERIC(18, 4)))) "
                    "|| '/' || "
                    "TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(TOPLAM AS NUMERIC(18, 4)))), '-') AS "
                    "S FROM "
                    "DURUM ORDER BY SIRA)")
            .toString();
    }
    // Every line and totals row, as the run's own transaction and the other workstations see them.
    QString everything()
    {
        QString all;
        // Both views are needed: the run's own transaction shows changes left pending, the
        // committed one shows changes that got out.
        for (bool committed : {false, true})
            all += lines(1, committed) + u'#' + lines(2, committed) + u'#' + lines(3, committed) + u'#' +
                   totals(committed) + u'#';
        // The count over the whole table catches a line added or lost for a card other than 1 to
        // 3.
        return all + m_f->scalar("SELECT COUNT(*) FROM TAHAKKUK").toString();
    }

    std::unique_ptr<CardholderFixture> m_f;
};

QTEST_MAIN(TestAccrualStore)
#include "tst_accrualstore.moc"
