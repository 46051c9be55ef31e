/*
 * Checks a bulk credit grant by running it on a small fixed set of card holders and then looking
 * at three traces: the returned result, the grant rows per card holder and the KONTOR flag.
 * grant_data() varies dates and number range and lists the keys expected to receive credits;
 * grant() checks the other keys too, so a grant too many fails as well. secondRunGrantsAgain()
 * covers repetition separately.
 */
#include "cardholderfixture.h"

#include "cardholders/creditgrant.h"
#include "cardholders/mealrights.h"
#include "platform/db/query.h"

#include <QTest>

using namespace yt::cardholders;

using Numbers = std::optional<int>;
// Lets the optional range bounds travel through QTest's columns, with an empty optional standing
// for a box left blank.
Q_DECLARE_METATYPE(std::optional<int>)

// Granting credits to many card holders at once.
class TestCreditGrant : public QObject
{
    Q_OBJECT

private slots:
    void grant_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<Numbers>("first");
        QTest::addColumn<Numbers>("last");
        QTest::addColumn<int>("credits");
        QTest::addColumn<QList<int>>("granted"); // KARTID of the new rows, in key order

        const QDate d1(2024, 3, 1), d2(2024, 3, 31);
        // Card holders: key 1 number 100, key 2 number 200 (left), key 3 number 300, key 4 no number.
        QTest::newRow("no range: everyone, left ones too")
            << d1 << d2 << Numbers() << Numbers() << 1 << QList<int>{1, 2, 3, 4};
        // Key 1 with number 100 lies below the range and key 4 has no number to compare, so only
        // 200 and 300 match, both of them bounds.
        QTest::newRow("range inclusive") << d1 << d2 << Numbers(200) << Numbers(300) << 5 << QList<int>{2, 3};
        QTest::newRow("one box only: everyone")
            << d1 << d2 << Numbers(200) << Numbers() << 1 << QList<int>{1, 2, 3, 4};
        QTest::newRow("range with nobody") << d1 << d2 << Numbers(301) << Numbers(400) << 1 << QList<int>{};
        QTest::newRow("reversed range: nobody")
            << d1 << d2 << Numbers(300) << Numbers(100) << 1 << QList<int>{};
        QTest::newRow("empty first date") << QDate() << d2 << Numbers() << Numbers() << 1 << QList<int>{};
        QTest::newRow("empty second date")
            << d1 << QDate() << Numbers(100) << Numbers(300) << 1 << QList<int>{};
    }
    void grant()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(Numbers, first);
        QFETCH(Numbers, last);
        QFETCH(int, credits);
        QFETCH(QList<int>, granted);

        CardholderFixture f;
        f.addCardHolder(1, 100);
        f.addCardHolder(2, 200, QStringLiteral("AYRILDI"));
        f.addCardHolder(3, 300);
        f.exec("INSERT INTO KART (SIRA, ADI) VALUES (4, 'NUMARASIZ')");
        // A known 'False' everywhere makes a later 'True' proof that the run set it, and a
        // remaining 'False' proof that the card holder was passed over.
        f.exec("UPDATE KART SET KONTOR = 'False'");

        const CreditGrantResult result = CreditGrant(*f.tr).run({from, to, first, last, credits});

        // A missing date is reported in its own flag, since zero grants alone would look the same
        // as a range with nobody in it.
        const bool missingDate = !from.isValid() || !to.isValid();
        QCOMPARE(result.missingDate, missingDate);
        QCOMPARE(result.granted, granted.size());
        for (int key = 1; key <= 4; ++key) {
            const QList<CreditGrantRow> rows = creditGrantsOf(*f.tr, key);
            const bool got = granted.contains(key);
            QCOMPARE(rows.size(), got ? 1 : 0);
            if (got) {
                QCOMPARE(rows[0].granted, from);
                QCOMPARE(rows[0].last, std::optional<QDate>(to));
                QCOMPARE(rows[0].credits, credits);
            }
            yt::db::Query q(*f.tr, "SELECT KONTOR FROM KART WHERE SIRA = :SIRA");
            q.bindValue("SIRA", key);
            q.execute();
            QVERIFY(q.next());
            const QString kontor = q.value(0).toString();
            QCOMPARE(kontor, got ? QStringLiteral("True") : QStringLiteral("False"));
        }
        // Every grant is committed as it is made.
        QCOMPARE(f.committedScalar("SELECT COUNT(*) FROM KONTORHAKKI").toInt(), granted.size());
    }

    void secondRunGrantsAgain()
    {
        CardholderFixture f;
        f.addCardHolder(1, 100);
        CreditGrant grant(*f.tr);
        const CreditGrantRequest request{QDate(2024, 3, 1), QDate(2024, 3, 31), std::nullopt, std::nullopt,
                                         2};
        grant.run(request);
        // The same request is not recognised as already granted: two runs leave two rows for key 1
        // with equal dates.
        grant.run(request);
        QCOMPARE(creditGrantsOf(*f.tr, 1).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCreditGrant)
#include "tst_creditgrant.moc"
