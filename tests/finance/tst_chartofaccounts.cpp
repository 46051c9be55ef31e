// The built-in chart of accounts and "Hesapları Aktar".
#include "cardholders/cardholderfixture.h"

#include "finance/chartofaccounts.h"
#include "platform/db/dberror.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using yt::finance::Account;
using yt::finance::builtInChart;

namespace
{

// The level of a code by its shape: 1 class, 2 group, 3 main account, 4 sub-account, 5 below it.
int levelOf(const QString& code)
{
    // The patterns are static, so they are built once and not again for each account that shape()
    // checks. Each is anchored at both ends and fits one length (1, 2, 3, 6 or 11 characters), so
    // at most one can match and the order does not matter.
    static const QRegularExpression shapes[] = {
        QRegularExpression(QStringLiteral("^[0-9]$")), QRegularExpression(QStringLiteral("^[0-9]{2}$")),
        QRegularExpression(QStringLiteral("^[0-9]{3}$")),
        QRegularExpression(QStringLiteral("^[0-9]{3}\\.[0-9]{2}$")),
        QRegularExpression(QStringLiteral("^[0-9]{3}\\.[0-9]{2}\\.[0-9]{4}$"))};
    for (int i = 0; i < 5; ++i)
        if (shapes[i].match(code).hasMatch())
            return i + 1;
    // 0 stands for a malformed code such as "1000" or "100.1"; shape() relies on real levels
    // starting at 1.
    return 0;
}

QString parentOf(const QString& code)
{
    // A dotted code loses its last part and a plain one its last digit: "100.01.0001" gives
    // "100.01", "100.01" gives "100", "100" gives "10". A class such as "1" would give an empty
    // text, so shape() asks only from level 2 on.
    const int point = code.lastIndexOf(u'.');
    return point > 0 ? code.left(point) : code.left(code.size() - 1);
}

} // namespace

class TestChartOfAccounts : public QObject
{
    Q_OBJECT

private slots:
    void shape()
    {
        const QList<Account>& chart = builtInChart();
        QCOMPARE(chart.size(), 547);
        int perLevel[6] = {};
        QSet<QString> codes;
        QSet<QString> subParents;
        // One pass is enough because of the text order: a code sorts before any longer code that
        // begins with it, so a parent is already in codes when its child comes up.
        for (int i = 0; i < chart.size(); ++i) {
            const Account& a = chart.at(i);
            const int level = levelOf(a.code);
            QVERIFY2(level > 0, qPrintable(a.code));
            ++perLevel[level];
            QVERIFY2(!a.name.trimmed().isEmpty(), qPrintable(a.code));
            // A name already in capitals is unchanged by toUpper(), so one small letter anywhere
            // makes the two differ.
            QVERIFY2(a.name == a.name.toUpper(), qPrintable(a.code));
            QVERIFY2(!codes.contains(a.code), qPrintable(a.code));
            if (i > 0)
                QVERIFY2(chart.at(i - 1).code < a.code, qPrintable(a.code)); // text order
            // Every account but a class follows its parent.
            if (level > 1)
                QVERIFY2(codes.contains(parentOf(a.code)), qPrintable(a.code));
            if (level == 4)
                subParents.insert(parentOf(a.code));
            // Inserted after the checks above; earlier, each code would count as its own
            // duplicate.
            codes.insert(a.code);
        }
        // The five counts add up to the size checked above: 9 + 58 + 286 + 101 + 93 = 547.
        QCOMPARE(perLevel[1], 9);
        QCOMPARE(perLevel[2], 58);
        QCOMPARE(perLevel[3], 286);
        QCOMPARE(perLevel[4], 101);
        QCOMPARE(perLevel[5], 93);
        // The 101 sub-accounts hang below 47 different main accounts.
        QCOMPARE(subParents.size(), 47);
        QCOMPARE(chart.at(0).code, QStringLiteral("1"));
        QCOMPARE(chart.at(1).code, QStringLiteral("10"));
        QCOMPARE(chart.at(2).code, QStringLiteral("100"));
        // An unknown code gives an empty name, which fails the comparison with the expected one.
        const auto at = [&](const char* code) {
            for (const Account& a : chart)
                if (a.code == QLatin1String(code))
                    return a.name;
            return QString();
        };
        QCOMPARE(at("100"), QStringLiteral("KASA"));
        QCOMPARE(at("102"), QStringLiteral("BANKALAR"));
        QCOMPARE(at("320"), QStringLiteral("SATICILAR"));
        QCOMPARE(at("770"), QStringLiteral("GENEL YÖNETİM GİDERLERİ"));
        QCOMPARE(at("79"), QStringLiteral("GİDER ÇEŞİTLERİ (7/B SEÇENEĞİ)"));
    }

    // Twice in a row: exactly the built-in accounts with the keys 1 to 547, committed; accounts added by
    // hand are gone, and a kind keeps the account it carries.
    void replacesTheWholeChart()
    {
        CardholderFixture f;
        // This row holds key 1, which the first built-in account needs too, so the exchange has to
        // remove it.
        f.exec("INSERT INTO HESAPTANIM (SIRA, HESAPKODU, HESAPADI, ACIKLAMA) VALUES (1, '999.99', 'ELLE', "
               "'not')");
        f.exec("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, HESAPKODU, HESAPADI) "
               "VALUES (1, '1', 'AİDAT', '999.99', 'ELLE')");
        for (int run = 0; run < 2; ++run) {
            yt::finance::replaceChart(*f.tr);
            QCOMPARE(f.committedScalar("SELECT COUNT(*) FROM HESAPTANIM").toInt(), 547);
        }
        QCOMPARE(f.scalar("SELECT COUNT(DISTINCT SIRA) FROM HESAPTANIM").toInt(), 547);
        QCOMPARE(f.scalar("SELECT MIN(SIRA) || '-' || MAX(SIRA) FROM HESAPTANIM").toString(),
                 QStringLiteral("1-547"));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM HESAPTANIM WHERE HESAPKODU = '999.99'").toInt(), 0);
        // Keys follow the order of the chart: "100" is its third entry, after "1" and "10".
        QCOMPARE(f.scalar("SELECT HESAPKODU FROM HESAPTANIM WHERE SIRA = 3").toString(),
                 QStringLiteral("100"));
        QCOMPARE(f.scalar("SELECT HESAPKODU || ' ' || HESAPADI FROM TURTANIM").toString(),
                 QStringLiteral("999.99 ELLE"));
    }

    // A failure part way leaves the chart as it was, not half exchanged.
    void failureLeavesTheChart()
    {
        CardholderFixture f;
        f.exec("INSERT INTO HESAPTANIM (SIRA, HESAPKODU, HESAPADI) VALUES (1, '999.99', 'ELLE')");
        // The constraint accepts the row already there and rejects account 500, so the exchange
        // breaks off in the middle.
        f.exec("ALTER TABLE HESAPTANIM ADD CONSTRAINT NO_500 CHECK (HESAPKODU <> '500')");
        // Row and constraint are committed first, so undoing the failed exchange cannot take them
        // away as well.
        f.tr->commitRetaining();
        QVERIFY_THROWS_EXCEPTION(yt::db::DbError, yt::finance::replaceChart(*f.tr));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM HESAPTANIM").toInt(), 1);
        QCOMPARE(f.scalar("SELECT HESAPKODU FROM HESAPTANIM").toString(), QStringLiteral("999.99"));
    }
};

QTEST_MAIN(TestChartOfAccounts)
#include "tst_chartofaccounts.moc"
