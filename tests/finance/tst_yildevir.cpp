// The year-end carry-over: the checks on the previous period's file, the opening rows that keep every
// member's balance for the accrual of the new period, a carry-over cut off half-way, and the window with
// its access code and confirmation.
#include "cardholders/cardholderfixture.h"

#include "finance/accrualstore.h"
#include "finance/carryover.h"
#include "finance/financeerror.h"
#include "finance/previousperiod.h"
#include "finance/untyildevir.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

using yt::finance::CarryOver;
using yt::finance::CarryOverInput;
using yt::finance::FinanceError;
using yt::finance::PreviousPeriod;
using yt::sys::Decimal;

namespace
{

// The day after kYearEnd. The opening rows carry this date and the new period's accrual is run on
// it, so no further days lie between the two totals that are compared.
const QDate kCarryDate(2024, 1, 1);
const QDate kYearEnd(2023, 12, 31);

// Gives the first column of the first row, or an invalid QVariant when the query finds no row;
// toString() then yields an empty text.
QVariant scalarOf(yt::db::Transaction& tr, const QString& sql)
{
    yt::db::Query q(tr, sql);
    q.execute();
    return q.next() ? q.value(0) : QVariant();
}

// Executes one statement and leaves the commit to the caller, so several calls can form one unit.
void run(yt::db::Transaction& tr, const QString& sql)
{
    yt::db::Query(tr, sql).execute();
}

// The member number is 1000 + key, so key 2 is shown as "1002". The two differ on purpose:
// staleStatements expects member numbers, while the ledger and totals texts show keys.
void addMembers(yt::db::Transaction& tr, std::initializer_list<int> keys)
{
    for (int sira : keys)
        run(tr,
            QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI) VALUES (%1, %2, 'ÜYE', 'SOYAD')")
                .arg(sira)
                .arg(1000 + sira));
}

// One date serves as both entry and due date. The amount is passed as text and placed unquoted in
// the SQL, so "0.1" reaches the database as a decimal literal and never passes through a binary
// double.
void addDebt(yt::db::Transaction& tr, int sira, int member, const char* date, const char* amount)
{
    run(tr, QStringLiteral("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, TUTAR, ODEMETURU, PARABIRIMI, "
                           "ORAN, TUR) VALUES (%1, %2, '%3', '%3', %4, '1', 'TL', 2, 'Borç')")
                .arg(sira)
                .arg(member)
                .arg(QLatin1String(date), QLatin1String(amount)));
}

// The single date fills all three date columns. Like addDebt, it writes the given SIRA as it is,
// so the caller has to keep track of the numbers in use.
void addPayment(yt::db::Transaction& tr, int sira, int member, const char* date, const char* amount,
                const char* kind = "1")
{
    run(tr,
        QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, ISLEMTAR, ODEMETARIHI, VADETAR, TUTAR, ODEMETURU, "
                       "PARABIRIMI, TUR) VALUES (%1, %2, '%3', '%3', '%3', %4, '%5', 'TL', 'Alacak')")
            .arg(sira)
            .arg(member)
            .arg(QLatin1String(date), QLatin1String(amount), QLatin1String(kind)));
}

// A file with the program's schema and the operator's terms.
void prepareFile(yt::db::Transaction& tr, const QString& method)
{
    // Both files get the same record, and the accruals can be compared only while the terms agree.
    // A test that changes the method in one file must change it in the other too.
    run(tr,
        QStringLiteral("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZTIPI, FAIZORANI, OPSIYONGUN) VALUES "
                       "(1, 'ÖRNEK KOOPERATİF', '%1', 2, 10)")
            .arg(method));
    run(tr, "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'AİDAT')");
    run(tr, "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '25', 'GECİKME FAİZİ')");
    // The carry-over tests book their opening rows under "90". Only "1", "25" and "90" are
    // defined, which is why "77" serves as the undefined kind in refusedInput.
    run(tr, "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (3, '90', 'DEVİR')");
}

// Each member's totals row of the last accrual, "member:total" in key order.
QString totalsOf(yt::db::Transaction& tr)
{
    // Amounts are cast to two decimals so that totals can be compared as text: a credit of 150 for
    // member 2 reads "2:-150.00". Rows without an accrual date are left out.
    return scalarOf(tr, QStringLiteral("SELECT LIST(T, ' ') FROM (SELECT KARTID || ':' || CAST(TOPLAM AS "
                                       "NUMERIC(18, 2)) T FROM DURUM WHERE \"TAHAKKUK TARIHI\" IS NOT NULL "
                                       "ORDER BY KARTID)"))
        .toString();
}

// The members' rows of the ledger, "table:member:amount" in key order.
QString ledgerOf(yt::db::Transaction& tr)
{
    // A NULL KARTID is written as -1, because NULL would turn the whole text into NULL and LIST
    // would skip the row unseen. Column T puts debts before payments, then come member and SIRA.
    // The sort uses the raw KARTID, and Firebird puts NULL first, so "B:-1" leads the list.
    return scalarOf(
               tr,
               QStringLiteral(
                   "SELECT LIST(R, ' ') FROM (SELECT 'B:' || COALESCE(KARTID, -1) || ':' || "
                   "CAST(TUTAR AS NUMERIC(18, 2)) R, 1 T, KARTID K, SIRA S FROM BORC UNION ALL SELECT "
                   "'O:' || COALESCE(KARTID, -1) || ':' || CAST(TUTAR AS NUMERIC(18, 2)), 2, KARTID, SIRA "
                   "FROM ODEME ORDER BY 2, 3, 4)"))
        .toString();
}

// The previous period: five members at the year's end, and a sixth who is no card holder any more.
class PreviousFile
{
public:
    // Creates the file, fills it, runs the year-end accrual and keeps the resulting totals. The
    // connection is local, so the file is closed again when the constructor returns and can be
    // copied, patched or opened by the code under test.
    PreviousFile(const QString& path, const QString& method) : m_path(path)
    {
        yt::testsupport::createTestDatabase(path);
        auto db = yt::testsupport::openTestDatabase(path);
        {
            // The transaction lives in its own block so that it ends before the connection it
            // belongs to.
            yt::db::Transaction tr(*db);
            prepareFile(tr, method);
            addMembers(tr, {1, 2, 3, 4, 5, 9});
            // 1 owes with late interest; 2 overpaid 150; 3 is settled; 4 has nothing; 5 owes in kuruş.
            addDebt(tr, 1, 1, "2023-01-05", "300");
            addPayment(tr, 1, 1, "2023-02-08", "200");
            addDebt(tr, 2, 2, "2023-03-05", "100");
            addPayment(tr, 2, 2, "2023-03-20", "250");
            addDebt(tr, 3, 3, "2023-06-01", "100");
            addPayment(tr, 3, 3, "2023-06-10", "100");
            // As binary doubles 0.1 + 0.2 would give 0.30000000000000004; the tests expect exactly
            // 0.30 for this member.
            addDebt(tr, 4, 5, "2023-12-01", "0.1");
            addDebt(tr, 5, 5, "2023-12-02", "0.2");
            // Member 9 has a card only in this file. The working file knows keys 1 to 5, so this
            // debt becomes the one balance without a card in the plan.
            addDebt(tr, 6, 9, "2023-05-01", "75");
            tr.commitRetaining();
            // The accrual comes after all the rows, so its statements take them all in. Whatever
            // change() does later is newer than the accrual, and this is what the stale cases rely
            // on.
            yt::finance::AccrualStore(tr, QStringLiteral("1")).runAll(kYearEnd);
            // Expected totals are taken from this accrual instead of being written into the tests,
            // since late interest depends on the method.
            m_totals = totalsOf(tr);
            tr.commit();
        }
    }
    QString path() const { return m_path; }
    // The members' totals rows as the previous period's accrual left them.
    QString totals() const { return m_totals; }

    // Works over a connection of its own and commits, so a PreviousPeriod opened afterwards sees
    // the change. Call it before opening; the stored totals() are not refreshed.
    void change(const QString& sql) const
    {
        auto db = yt::testsupport::openTestDatabase(m_path);
        yt::db::Transaction tr(*db);
        run(tr, sql);
        tr.commit();
    }

private:
    QString m_path;
    QString m_totals;
};

} // namespace

// The tests work with two databases in one temporary folder: the fixture's working file, which
// init fills anew, and a PreviousFile built where needed. PreviousPeriod opens the old file and
// supplies balances, CarryOver turns them into a plan and books it, and the outcome is compared as
// ledger and totals texts. Reads through m_f->scalar see the open transaction, while
// committedScalar shows what has become durable.
class TestYilDevir : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        prepareFile(*m_f->tr, QStringLiteral("Aylık"));
        // Key 9 of the previous file is missing here on purpose; its balance has no card to go to.
        addMembers(*m_f->tr, {1, 2, 3, 4, 5});
        // The new period's rows so far: the members' (they go) and the general ones (they stay).
        addDebt(*m_f->tr, 1, 1, "2023-01-05", "300");
        addPayment(*m_f->tr, 1, 2, "2023-03-20", "250");
        // KARTID 0 marks a general row. SIRA 1 is already used by member 1's debt, so SIRA alone
        // does not identify a row in this table.
        addDebt(*m_f->tr, 1, 0, "2023-11-03", "80");
        addPayment(*m_f->tr, 1, 0, "2023-11-04", "40");
        // A row with no member at all (NULL) has to survive too. Its SIRA 9 is the highest among
        // the rows that stay, so opening debts must start at 10.
        run(*m_f->tr, "INSERT INTO BORC (SIRA, TUTAR) VALUES (9, 5)");
        // Makes the starting rows durable, so that a carry-over that is undone has a committed
        // state to fall back to.
        m_f->tr->commitRetaining();
    }
    void cleanup() { m_f.reset(); }

    // What a chosen name or file is refused for, before anything is read from it.
    void fileChecks_data()
    {
        // Names in angle brackets stand for paths known only at run time; fileChecks puts the real
        // path in. The other texts are passed on unchanged. An empty refusal means the file must
        // open.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("nothing chosen") << ""
                                        << "seçiniz";
        QTest::newRow("host prefix") << "sunucu:/srv/ESKI.GDB"
                                     << "sunucu adı içeren";
        QTest::newRow("host and port") << "127.0.0.1/3050:ESKI"
                                       << "sunucu adı içeren";
        QTest::newRow("url") << "inet://127.0.0.1/srv/ESKI.GDB"
                             << "sunucu adı içeren";
        QTest::newRow("alias or relative name") << "ESKI"
                                                << "tam yoluyla";
        QTest::newRow("missing file") << "<root>/YOK.GDB"
                                      << "bulunamadı";
        QTest::newRow("a folder") << "<root>"
                                  << "bir dosya değil";
        QTest::newRow("not a database") << "<text>"
                                        << "bir veritabanı dosyası değil";
        QTest::newRow("older on-disk format") << "<ods11>"
                                              << "ODS 11";
        QTest::newRow("another server's format") << "<foreign>"
                                                 << "açamadığı bir veritabanı biçiminde";
        QTest::newRow("the current file") << "<current>"
                                          << "çalışılan veritabanı dosyasının kendisi";
        QTest::newRow("the current file by a link") << "<link>"
                                                    << "çalışılan veritabanı dosyasının kendisi";
        QTest::newRow("another program's database") << "<empty>"
                                                    << "bu programın veritabanı değil";
        QTest::newRow("the previous period") << "<previous>"
                                             << "";
    }
    void fileChecks()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, refusal);
        const QString root = m_f->root.path();
        const QString current = m_f->root.filePath(QStringLiteral("QAVKOOP.GDB"));
        PreviousFile previous(m_f->root.filePath(QStringLiteral("ESKI.GDB")), QStringLiteral("Aylık"));
        // Copies the valid previous file and overwrites only the two bytes at offset 18, where a
        // Firebird header page keeps its on-disk structure version. The rest stays a real
        // database, so nothing but the version can cause the refusal.
        const auto patchedCopy = [&](const QString& name, quint8 low, quint8 high) {
            const QString path = m_f->root.filePath(name);
            QFile::copy(previous.path(), path);
            QFile file(path);
            // ReadWrite keeps the copied content; WriteOnly alone would empty the file before the
            // two bytes are written.
            file.open(QIODevice::ReadWrite);
            file.seek(18);
            // Low byte first: 0x0B is the 11 that the "ODS 11" refusal names.
            const char version[] = {char(low), char(high)};
            file.write(version, 2);
            return path;
        };
        if (chosen == QLatin1String("<text>")) {
            chosen = m_f->root.filePath(QStringLiteral("NOT.TXT"));
            QFile file(chosen);
            file.open(QIODevice::WriteOnly);
            // The file exists under a full path, so the checks on the name pass and only the
            // content is left to refuse.
            file.write(QByteArray(4096, 'x'));
        } else if (chosen == QLatin1String("<ods11>")) {
            chosen = patchedCopy(QStringLiteral("ODS11.GDB"), 0x0B, 0x80);
        } else if (chosen == QLatin1String("<foreign>")) {
            chosen = patchedCopy(QStringLiteral("YABANCI.GDB"), 0x0A, 0x00);
        } else if (chosen == QLatin1String("<current>")) {
            chosen = current;
        } else if (chosen == QLatin1String("<link>")) {
            chosen = m_f->root.filePath(QStringLiteral("BAG.GDB"));
            // The link's path differs from the working file's as text, so comparing names would
            // miss it; the link has to be resolved.
            QVERIFY(QFile::link(current, chosen));
        } else if (chosen == QLatin1String("<empty>")) {
            chosen = m_f->root.filePath(QStringLiteral("BOS.GDB"));
            // A genuine database without this program's tables. The object is local to the branch,
            // so the file is closed before it is opened as the previous period.
            yt::db::Database empty;
            empty.create(yt::testsupport::testConnection(chosen));
        } else if (chosen == QLatin1String("<previous>")) {
            chosen = previous.path();
        }
        // Has an effect only on "<root>" and "<root>/YOK.GDB"; the paths built above no longer
        // contain the mark.
        chosen.replace(QStringLiteral("<root>"), root);
        try {
            const auto opened = PreviousPeriod::open(chosen, *m_f->tr, QStringLiteral("x"));
            QVERIFY2(refusal.isEmpty(), "opened a file it should refuse");
            // Compared with the canonical path because the temporary folder may itself be reached
            // through a link.
            QCOMPARE(opened->path(), QFileInfo(previous.path()).canonicalFilePath());
            QCOMPARE(opened->accrualDate(), kYearEnd);
        } catch (const FinanceError& e) {
            // The test for an empty refusal is needed: every text contains the empty one, so an
            // unexpected error in the good case would otherwise pass.
            QVERIFY2(!refusal.isEmpty() && e.message().contains(refusal), qPrintable(e.message()));
        }
    }

    // Statements that leave out a later debt or payment, a row entered, changed or removed after the
    // accrual whatever its date, or a member with rows and no line, are refused with the members named;
    // rebuilt statements pass.
    void staleStatements_data()
    {
        // The second column lists member numbers, not keys: a change to key 2 must report "1002".
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("stale");
        QTest::newRow("rebuilt at the year's end") << "" << QStringList{};
        QTest::newRow("a debt after the accrual")
            << "INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR) VALUES (20, 2, '2024-01-15', 10)"
            << QStringList{"1002"};
        QTest::newRow("a payment after the accrual")
            << "INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, TUTAR) VALUES (20, 3, '2024-01-15', 10)"
            << QStringList{"1003"};
        // Dated seven months before the accrual but entered after it, so comparing row dates with
        // the accrual date would not find it.
        QTest::newRow("a debt entered after the accrual, dated before it")
            << "INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR) VALUES (20, 2, '2023-06-01', 10)"
            << QStringList{"1002"};
        QTest::newRow("a payment entered after the accrual, dated before it")
            << "INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, TUTAR) VALUES (20, 1, '2023-07-01', 50)"
            << QStringList{"1001"};
        // SIRA 1 is member 1's debt of 300. The number of rows stays the same and only the amount
        // moves, so counting rows is not enough.
        QTest::newRow("a debt changed after the accrual")
            << "UPDATE BORC SET TUTAR = 350 WHERE SIRA = 1" << QStringList{"1001"};
        // SIRA 3 is member 3's payment of 100. No newer row is left to be found; the statements
        // simply no longer match the ledger.
        QTest::newRow("a payment removed after the accrual")
            << "DELETE FROM ODEME WHERE SIRA = 3" << QStringList{"1003"};
        // Member 5 still has two debts but no statement line, so there is nothing to take a
        // balance from.
        QTest::newRow("a member's lines cleared")
            << "DELETE FROM TAHAKKUK WHERE KARTID = 5" << QStringList{"1005"};
        QTest::newRow("general rows do not count")
            << "INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, TUTAR) VALUES (20, 0, '2024-01-15', 10)"
            << QStringList{};
    }
    void staleStatements()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, stale);
        PreviousFile previous(m_f->root.filePath(QStringLiteral("ESKI.GDB")), QStringLiteral("Aylık"));
        if (!change.isEmpty())
            previous.change(change);
        const auto opened = PreviousPeriod::open(previous.path(), *m_f->tr, QStringLiteral("x"));
        QCOMPARE(opened->staleMembers(), stale);
        if (stale.isEmpty()) {
            // Passing means returning without an exception; one thrown here would leave the test
            // function and fail it.
            opened->checkStatementsCurrent();
        } else {
            try {
                opened->checkStatementsCurrent();
                QFAIL("stale statements passed");
            } catch (const FinanceError& e) {
                QVERIFY2(e.message().contains(stale.join(QStringLiteral(", "))), qPrintable(e.message()));
            }
        }
    }

    // Every card holder gets one opening row of the balance the previous statements give; the new period's
    // accrual on the carry-over date then shows each member the same total as the previous period's last
    // accrual, by either method. The general rows stay; the opening rows copy the settings record's rate.
    void carryOverKeepsBalances_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("monthly") << "Aylık";
        QTest::newRow("daily") << "Günlük";
    }
    void carryOverKeepsBalances()
    {
        QFETCH(QString, method);
        // The working file must accrue by the method the previous file was built with, otherwise
        // the totals would differ for reasons unrelated to the carry-over.
        run(*m_f->tr, QStringLiteral("UPDATE KOOPERATIF SET FAIZTIPI = '%1'").arg(method));
        PreviousFile previous(m_f->root.filePath(QStringLiteral("ESKI.GDB")), method);
        const auto opened = PreviousPeriod::open(previous.path(), *m_f->tr, QStringLiteral("x"));
        opened->checkStatementsCurrent();

        // The 2.5 given here differs from the 2 in the KOOPERATIF record; ORAN is checked as 2 in
        // the opening rows below.
        CarryOver carry(*m_f->tr, 2.5);
        const CarryOverInput input{kCarryDate, QStringLiteral("90"), QStringLiteral("2023 devri")};
        // Asks for the refusals without booking anything. apply makes them on its own too:
        // refusedInput calls it without check.
        carry.check(input);
        const yt::finance::CarryOverPlan plan = carry.plan(opened->balances());
        // One row for each card holder, zero balances included. The rows to be deleted are member
        // 1's debt and member 2's payment; the general rows are not counted.
        QCOMPARE(plan.rows.size(), 5);
        QCOMPARE(plan.memberDebts, 1);
        QCOMPARE(plan.memberPayments, 1);
        QCOMPARE(plan.balancesWithoutCard, 1);
        // Members 2, 3 and 4. A zero balance is booked on the payment side as 0.00, so only member
        // 2 adds to the total: 250 paid - 100 owed = 150. Members 1 and 5 get debts.
        QCOMPARE(plan.creditRows, 3);
        QCOMPARE(plan.creditTotal, Decimal(150));
        carry.apply(plan, input);

        // Before (the previous accrual) and after (the new one), member by member; member 9 has no card.
        QStringList before = previous.totals().split(u' ');
        // The totals are in key order, so the last entry is member 9, who gets no opening row and
        // no total in the working file.
        before.removeLast();
        yt::finance::AccrualStore(*m_f->tr, QStringLiteral("1")).runAll(kCarryDate);
        QCOMPARE(totalsOf(*m_f->tr), before.join(u' '));
        // Two fixed values, so that the comparison above cannot succeed on two lists that are
        // empty or wrong in the same way.
        QVERIFY(before.contains(QStringLiteral("2:-150.00")));
        QVERIFY(before.contains(QStringLiteral("5:0.30")));

        // Member 1's balance includes late interest that depends on the method, so the expected
        // amount is cut from the earlier total: everything after the first colon of "1:amount".
        const QString debt1 = before.at(0).section(u':', 1);
        // The members' old rows, 300 owed and 250 paid, are gone and the three general rows are
        // still there. Each card holder appears exactly once, as a debt or as a payment.
        QCOMPARE(ledgerOf(*m_f->tr),
                 QStringLiteral("B:-1:5.00 B:0:80.00 B:1:%1 B:5:0.30 O:0:40.00 O:2:150.00 "
                                "O:3:0.00 O:4:0.00")
                     .arg(debt1));
        // Durable at once, dated so that the accrual counts the credits, the settings record's rate rounded.
        QCOMPARE(m_f->committedScalar(
                        "SELECT COUNT(*) FROM ODEME WHERE KARTID <> 0 AND ODEMETARIHI = '2024-01-01' "
                        "AND ISLEMTAR = '2024-01-01' AND VADETAR = '2024-01-01' AND TUR = 'Alacak' "
                        "AND ODEMETURU = '90' AND ACIKLAMA = '2023 devri' AND ORAN = 2")
                     .toInt(),
                 3);
        // The two debts are those of members 1 and 5. The test has not committed since apply, so
        // rows seen here were committed by apply itself or by the accrual run.
        QCOMPARE(m_f->committedScalar(
                        "SELECT COUNT(*) FROM BORC WHERE KARTID <> 0 AND ISLEMTAR = '2024-01-01' AND "
                        "VADETAR = '2024-01-01' AND TUR = 'Borç' AND PARABIRIMI = 'TL' AND ORAN = 2")
                     .toInt(),
                 2);
        // The opening rows are numbered after the general rows that stayed.
        QCOMPARE(m_f->scalar("SELECT MIN(SIRA) FROM BORC WHERE KARTID <> 0").toInt(), 10);
        // The general payment that stayed has SIRA 1, so payments go on at 2. Each table is
        // numbered on its own.
        QCOMPARE(m_f->scalar("SELECT MIN(SIRA) FROM ODEME WHERE KARTID <> 0").toInt(), 2);
        // The previous period's file is as it was.
        QCOMPARE(opened->balances().value(2), Decimal(-150));
    }

    // What the carry-over refuses before it deletes anything.
    void refusedInput_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("refusal");
        // A default QDate is invalid and stands for a date box left empty.
        QTest::newRow("no date") << QDate() << "90"
                                 << ""
                                 << "devir tarihi";
        QTest::newRow("no kind") << kCarryDate << ""
                                 << ""
                                 << "ödeme türünü";
        QTest::newRow("undefined kind") << kCarryDate << "77"
                                        << ""
                                        << "tanımlı bir ödeme türü değil";
        // 101 characters, one more than the limit of 100 named in the refusal.
        QTest::newRow("text too long") << kCarryDate << "90" << QString(101, u'a') << "en çok 100";
    }
    void refusedInput()
    {
        QFETCH(QDate, date);
        QFETCH(QString, kind);
        QFETCH(QString, description);
        QFETCH(QString, refusal);
        const QString ledger = ledgerOf(*m_f->tr);
        CarryOver carry(*m_f->tr, 2);
        yt::finance::CarryOverPlan plan;
        // A plan made by hand is enough, as the input must be refused before the plan is used. One
        // row keeps it from being empty, so the refusal cannot come from having nothing to book.
        plan.rows.append({1, true, Decimal(10)});
        try {
            carry.apply(plan, {date, kind, description});
            QFAIL("refused input was booked");
        } catch (const FinanceError& e) {
            QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
        }
        // The members' old rows are part of this text, so a deletion made before the refusal would
        // show here.
        QCOMPARE(ledgerOf(*m_f->tr), ledger);
    }

    // A failure part way (here a row the database refuses for the fourth card holder) undoes the deletions
    // and the rows written before it: the working file stays as it was, also after the next commit.
    void interruptedCarryOver()
    {
        m_f->exec("CREATE EXCEPTION DEVIR_KESILDI 'kesildi'");
        // Firebird makes new metadata available at the commit, so the exception has to be
        // committed before a trigger can name it, and the trigger before it can fire.
        m_f->tr->commitRetaining();
        // Member 4 has a zero balance, which is booked as a payment of 0.00, so this trigger on
        // ODEME does fire. By then the old rows are deleted and members 1 to 3 have their opening
        // rows, which gives the undo something to restore.
        m_f->exec("CREATE TRIGGER DEVIR_KES FOR ODEME BEFORE INSERT AS BEGIN IF (NEW.KARTID = 4) THEN "
                  "EXCEPTION DEVIR_KESILDI; END");
        m_f->tr->commitRetaining();
        const QString ledger = ledgerOf(*m_f->tr);
        PreviousFile previous(m_f->root.filePath(QStringLiteral("ESKI.GDB")), QStringLiteral("Aylık"));
        const auto opened = PreviousPeriod::open(previous.path(), *m_f->tr, QStringLiteral("x"));
        CarryOver carry(*m_f->tr, 2);
        const CarryOverInput input{kCarryDate, QStringLiteral("90"), QString()};
        try {
            carry.apply(carry.plan(opened->balances()), input);
            QFAIL("the carry-over went through");
        } catch (const FinanceError& e) {
            // The message has to carry both the note that the work was undone and the database's
            // own reason, the text of the exception created above.
            QVERIFY2(e.message().contains(QStringLiteral("geri alındı")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("kesildi")), qPrintable(e.message()));
        }
        QCOMPARE(ledgerOf(*m_f->tr), ledger);
        // If a deletion or an opening row were still pending in the transaction, this commit would
        // make it durable and the counts below would change.
        m_f->tr->commitRetaining();
        // The three debts from init: member 1's, the general one and the one without a member.
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM BORC").toInt(), 3);
        QCOMPARE(m_f->committedScalar("SELECT COUNT(*) FROM ODEME WHERE KARTID = 2").toInt(), 1);
    }

    // The window: the chosen file, the fields, the access code and the confirmation that names what goes;
    // a wrong code or a "No" changes nothing, a refused file is shown in the error box.
    void window_data()
    {
        // "confirm" is the answer to the question and "carried" the expected outcome. "lastBox" is
        // part of the last message, which shows how far the window got: code, question, refusal or
        // completion.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("carried");
        QTest::addColumn<QString>("lastBox");
        QTest::newRow("carried over") << "ESKI.GDB"
                                      << "1234" << true << true << "tamamlandı: 5 üyenin";
        // The answer is "Yes" here, so the wrong code alone must stop the work.
        QTest::newRow("wrong code") << "ESKI.GDB"
                                    << "9999" << true << false << "şifreyi";
        QTest::newRow("not confirmed") << "ESKI.GDB"
                                       << "1234" << false << false << "Devam edilsin mi?";
        QTest::newRow("the working file") << "QAVKOOP.GDB"
                                          << "1234" << true << false << "kendisi";
    }
    void window()
    {
        QFETCH(QString, file);
        QFETCH(QString, code);
        QFETCH(bool, confirm);
        QFETCH(bool, carried);
        QFETCH(QString, lastBox);
        PreviousFile previous(m_f->root.filePath(QStringLiteral("ESKI.GDB")), QStringLiteral("Aylık"));
        const QString ledger = ledgerOf(*m_f->tr);
        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        // Code and answer are queued first, because the boxes open and want their replies while
        // the "DevirEt" command is still running.
        boxes.type(code);
        boxes.answer(confirm ? yt::app::Button::Yes : yt::app::Button::No);

        // The guard is given a check of its own, so the test decides which code is right: only
        // "1234" passes.
        Tfrmyildevir w(*m_f->tr,
                       {QStringLiteral("x"), 2.0, m_f->root.path(),
                        yt::app::AccessGuard([](const QString& typed) { return typed == "1234"; })});
        // Replaces the file dialog, so the click on "dosyaSec" returns at once with the path of
        // this data row.
        w.setFileChooser([&] { return m_f->root.filePath(file); });
        w.show();
        QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("dosyaSec")), Qt::LeftButton);
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("dosya"))->text(), m_f->root.filePath(file));
        w.findChild<yt::ui::NullableDateEdit*>(QStringLiteral("devirTarihi"))->setDate(kCarryDate);
        auto* kind = w.findChild<yt::ui::DefinitionCombo*>(QStringLiteral("odemeTuru"));
        // Steps down with the arrow key, as an operator would, until "90" is reached. The index
        // condition ends the loop at the last entry, so a missing kind fails the comparison below
        // instead of looping for ever.
        while (kind->value() != QLatin1String("90") && kind->currentIndex() < kind->count() - 1)
            QTest::keyClick(kind, Qt::Key_Down);
        QCOMPARE(kind->value(), QStringLiteral("90"));
        // The label follows the chosen kind and shows its ACIKLAMA from TURTANIM.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("odemeAdi"))->text(), QStringLiteral("DEVİR"));
        w.findChild<QLineEdit*>(QStringLiteral("aciklama"))->setText(QStringLiteral("Devir"));
        QVERIFY(w.commands().trigger(QStringLiteral("DevirEt")));
        QVERIFY2(boxes.last().text.contains(lastBox), qPrintable(boxes.texts().join(" | ")));
        if (carried) {
            const QStringList texts = boxes.texts();
            // The completion message comes last, so the confirmation is the box before it. Its
            // figures follow from init and the previous file: 1 debt and 1 payment go, members 1
            // and 5 get debts, members 2, 3 and 4 get credits.
            QVERIFY(texts.at(texts.size() - 2)
                        .contains(QStringLiteral("Silinecek üye kayıtları: 1 borç, 1 ödeme")));
            QVERIFY(texts.at(texts.size() - 2).contains(QStringLiteral("2 üyeye borç")));
            QVERIFY(texts.at(texts.size() - 2).contains(QStringLiteral("3 üyeye alacak (toplam 150,00)")));
            // Read as committed data: the window has to leave the result durable without a further
            // commit from the caller.
            QCOMPARE(
                m_f->committedScalar("SELECT COUNT(*) FROM ODEME WHERE KARTID <> 0 AND ACIKLAMA = 'Devir'")
                    .toInt(),
                3);
        } else {
            // The text lists each row with its member and amount, so this covers both a deletion
            // and an opening row left behind.
            QCOMPARE(ledgerOf(*m_f->tr), ledger);
        }
        w.close();
    }

private:
    // The only state the tests share, rebuilt by init. The scripted boxes are local to window(),
    // the one test that opens a window.
    std::unique_ptr<CardholderFixture> m_f;
};

QTEST_MAIN(TestYilDevir)
#include "tst_yildevir.moc"
