/*
 * Checks the translation of :NAME parameters into the positional ? marks that the database
 * expects. The result holds the rewritten SQL and a list of names, one per mark and in the same
 * order, so that values can be bound by position. Each data row gives an input with both expected
 * parts; many of them place a colon where it must be left alone.
 */
#include "platform/db/namedparameters.h"

#include <QTest>

using yt::db::translateNamedParameters;

class TestNamedParameters : public QObject
{
    Q_OBJECT
private slots:
    void translates_data();
    void translates();
};

void TestNamedParameters::translates_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("positional");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("none") << "select * from KART"
                          << "select * from KART" << QStringList{};
    QTest::newRow("one") << "select * from KART where SIRA = :SIRA"
                         << "select * from KART where SIRA = ?" << QStringList{"SIRA"};
    // A repeated name is listed once per mark, not once per name, and in upper case: three marks
    // give X, X, Y.
    QTest::newRow("repeated, mixed case") << "where A = :x or B = :X and C = :y"
                                          << "where A = ? or B = ? and C = ?" << QStringList{"X", "X", "Y"};
    QTest::newRow("no blank around") << "values(:A,:B)"
                                     << "values(?,?)" << QStringList{"A", "B"};
    // After its first letter a name may go on with digits, underscores and dollar signs.
    QTest::newRow("digits, underscore, dollar") << "= :T_1$x"
                                                << "= ?" << QStringList{"T_1$X"};
    QTest::newRow("Turkish letters in a name") << "= :ŞUBE"
                                               << "= ?" << QStringList{"ŞUBE"};
    QTest::newRow("inside a literal") << "where A = ':NO' and B = :YES"
                                      << "where A = ':NO' and B = ?" << QStringList{"YES"};
    // A doubled quote is part of the literal. If it were taken for the end, :NO would be replaced.
    QTest::newRow("doubled quote in a literal") << "where A = 'it''s :NO' and B = :YES"
                                                << "where A = 'it''s :NO' and B = ?" << QStringList{"YES"};
    QTest::newRow("quoted identifier") << "select \"a:NO\" from T where X = :P"
                                       << "select \"a:NO\" from T where X = ?" << QStringList{"P"};
    // The comment reaches to the line break only, so :P on the next line is a parameter again.
    QTest::newRow("line comment") << "select 1 -- :NO\nfrom T where X = :P"
                                  << "select 1 -- :NO\nfrom T where X = ?" << QStringList{"P"};
    QTest::newRow("block comment") << "select /* :NO */ 1 from T where X = :P"
                                   << "select /* :NO */ 1 from T where X = ?" << QStringList{"P"};
    // A literal that is never closed runs to the end of the text, which is passed on unchanged
    // without an error.
    QTest::newRow("unterminated literal") << "where A = ':NO"
                                          << "where A = ':NO" << QStringList{};
    // A colon begins a parameter only if a name follows directly; a second colon or a blank after
    // it leaves the text as it is.
    QTest::newRow("colon not before a name") << "select '12:30' , 5 :: x, : P"
                                             << "select '12:30' , 5 :: x, : P" << QStringList{};
    // A digit cannot begin a name, so 1:2 stays while :T1 is replaced.
    QTest::newRow("time literal outside quotes stays") << "where T = :T1 and H = 1:2"
                                                       << "where T = ? and H = 1:2" << QStringList{"T1"};
}

void TestNamedParameters::translates()
{
    QFETCH(QString, sql);
    QFETCH(QString, positional);
    QFETCH(QStringList, names);
    const auto result = translateNamedParameters(sql);
    // Both parts are compared, since a correct text with names missing or out of order would bind
    // values to the wrong marks.
    QCOMPARE(result.sql, positional);
    QCOMPARE(result.names, names);
}

QTEST_GUILESS_MAIN(TestNamedParameters)
#include "tst_namedparameters.moc"
