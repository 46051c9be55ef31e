/*
 * Fills KART with six card holders and checks which of them the search dialog lists for a typed
 * number or name, and which key KartAra() returns. The filter tests build the dialog directly on
 * the fixture's transaction. The key test goes through KartAra(), which gets its transaction from
 * an installed source and opens the dialog itself, so a hook plays the operator.
 */
#include "cardholderfixture.h"

#include "cardholders/untkartarama.h"
#include "platform/app/launcher.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"

#include <QLineEdit>
#include <QTest>

namespace
{
// KARTNO of every listed row, in the order shown.
QList<int> listedNumbers(Tfrmkartarama& w)
{
    // Walks the dialog's own dataset, so its cursor is moved by the call.
    QList<int> numbers;
    yt::db::Dataset& cards = w.cardHolders();
    for (bool more = cards.first(); more; more = cards.next())
        numbers << cards.value("KARTNO").toInt();
    return numbers;
}
} // namespace

// The card search: filtering by number or name as typed, and the key it hands back.
class TestKartArama : public QObject
{
    Q_OBJECT

    std::unique_ptr<CardholderFixture> m_f;

private slots:
    void init()
    {
        m_f = std::make_unique<CardholderFixture>();
        // SIRA and KARTNO differ in every row, so a key can never pass for a number. The doubled
        // quote is SQL for O'NEIL.
        const char* rows[] = {
            "(5, 1203, 'AYŞE', 'KAYA')",  "(2, 12, 'MEHMET', 'AYDIN')", "(3, 112, 'ALİ', 'YILMAZ')",
            "(4, 21, 'ZEYNEP', 'ÇELİK')", "(6, 3, 'O''NEIL', 'DEMİR')", "(7, 40, 'HASAN', '100%')",
        };
        for (const char* row : rows)
            m_f->exec(QStringLiteral("INSERT INTO KART (SIRA, KARTNO, ADI, SOYADI) VALUES %1").arg(row));
    }
    void cleanup() { m_f.reset(); }

    void filtersAsTyped_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("nothing typed: all in card-number order")
            << ""
            << "" << QList<int>{3, 12, 21, 40, 112, 1203};
        // 21 is left out: the digits must appear in the typed order.
        QTest::newRow("number contained anywhere") << "12"
                                                   << "" << QList<int>{12, 112, 1203};
        QTest::newRow("number matching none") << "999"
                                              << "" << QList<int>{};
        // Number 12 is found by the surname AYDIN, 1203 by the first name AYŞE.
        QTest::newRow("first name or surname") << ""
                                               << "AY" << QList<int>{12, 1203};
        QTest::newRow("quote searched literally") << ""
                                                  << "O'NE" << QList<int>{3};
        QTest::newRow("percent sign is no wildcard") << ""
                                                     << "0%" << QList<int>{40};
        // As a wildcard it would match an A followed by any character, such as the start of AYŞE.
        QTest::newRow("underscore is no wildcard") << ""
                                                   << "A_" << QList<int>{};
    }
    void filtersAsTyped()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QList<int>, listed);
        Tfrmkartarama w(*m_f->tr);
        w.show();
        // Only a box with something to type is touched, because filling one empties the other.
        if (!number.isEmpty())
            w.numberBox()->setText(number);
        if (!name.isEmpty())
            w.nameBox()->setText(name);
        QCOMPARE(listedNumbers(w), listed);
    }

    // The last text typed decides alone: "ALİ" drops the 12 and leaves 112, then "21" drops the
    // name.
    void oneBoxEmptiesTheOther()
    {
        Tfrmkartarama w(*m_f->tr);
        w.show();
        w.numberBox()->setText("12");
        w.nameBox()->setText("ALİ");
        QCOMPARE(w.numberBox()->text(), QString());
        QCOMPARE(listedNumbers(w), QList<int>{112});
        w.numberBox()->setText("21");
        QCOMPARE(w.nameBox()->text(), QString());
        QCOMPARE(listedNumbers(w), QList<int>{21});
        w.numberBox()->clear(); // both empty: the filter goes
        QCOMPARE(listedNumbers(w).size(), 6);
    }

    void returnsTheChosenKey_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<int>("key");
        QTest::newRow("double-click on the card holder numbered 112") << true << 3;
        QTest::newRow("closed without a choice") << false << 0;
    }
    void returnsTheChosenKey()
    {
        QFETCH(bool, choose);
        QFETCH(int, key);
        // Runs on the dialog KartAra() opens. The cast holds because that is a Tfrmkartarama.
        yt::app::ScopedOpenHook hook([choose](QDialog& dialog) {
            auto& w = static_cast<Tfrmkartarama&>(dialog);
            w.numberBox()->setText("112");
            // The number 112 leaves a single row, so row 0 is the card holder with key 3.
            if (choose)
                emit w.grid()->rowDoubleClicked(0);
            else
                w.reject();
        });
        setKartAraTransactionSource([this] { return m_f->tr.get(); });
        // The 7 passed in does not come back when the dialog is closed without a choice; the
        // result is then 0.
        QCOMPARE(KartAra(7), key);
        // The source captures this test object, so it is removed before the object can go away.
        setKartAraTransactionSource({});
        QCOMPARE(KartAra(0), 0); // no data module: no search
    }
};

QTEST_MAIN(TestKartArama)
#include "tst_kartarama.moc"
