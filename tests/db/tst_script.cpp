/*
 * Checks how an SQL script is cut into statements and how it runs as a whole. The splitting tests
 * call splitScript() on text alone and need no database. The other tests hand the script to
 * DbFixture, whose constructor executes it, and then look at the resulting database or at the
 * error.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"

#include <QTest>

using namespace yt::db;

class TestScript : public QObject
{
    Q_OBJECT
private slots:
    void splits_data();
    void splits();
    void runsTriggersProceduresAndData();
    void stopsAtTheFirstError();
};

void TestScript::splits_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");

    QTest::newRow("plain") << "create table A (X integer);\ncreate table B (Y integer);"
                           << QStringList{"create table A (X integer)", "create table B (Y integer)"};
    QTest::newRow("last without terminator")
        << "select 1 from RDB$DATABASE" << QStringList{"select 1 from RDB$DATABASE"};
    QTest::newRow("semicolon in a literal")
        << "insert into A values ('a;b');" << QStringList{"insert into A values ('a;b')"};
    // A comment in front of a statement stays part of it, while a comment after the last
    // terminator makes no statement of its own.
    QTest::newRow("semicolon in comments") << "-- one; two\ncreate table A (X integer); /* a;b */"
                                           << QStringList{"-- one; two\ncreate table A (X integer)"};
    QTest::newRow("only comments") << "/* nothing */ -- here\n;\n;" << QStringList{};
    // While ^ is the terminator, the semicolons inside the trigger body do not split it. The SET
    // TERM lines themselves are not returned.
    QTest::newRow("set term block")
        << "SET TERM ^ ;\ncreate trigger TR for A after insert as begin post_event 'E'; end^\nSET TERM ; ^\n"
           "create table B (Y integer);"
        << QStringList{"create trigger TR for A after insert as begin post_event 'E'; end",
                       "create table B (Y integer)"};
    QTest::newRow("set term with a longer terminator")
        << "set term !! ;\ncreate procedure P as begin exit; end!!\nset term ; !!"
        << QStringList{"create procedure P as begin exit; end"};
    // SET GENERATOR begins like the console commands but is a real SQL statement, so the first
    // word alone cannot decide what is dropped.
    QTest::newRow("console commands dropped")
        << "SET SQL DIALECT 3;\nSET NAMES WIN1254;\nSET AUTODDL ON;\nSET GENERATOR G TO 5;"
        << QStringList{"SET GENERATOR G TO 5"};
}

void TestScript::splits()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QCOMPARE(splitScript(script), statements);
}

// The trigger numbers the rows 1 and 2 in the order of the inserts, so ordering by X puts 'Şeker;'
// first. Its semicolon shows that the literal was not cut.
void TestScript::runsTriggersProceduresAndData()
{
    const QString script = QStringLiteral(R"(
/* schema; with comments */
create table A (X integer, AD varchar(10));
create sequence A_SEQ;
SET TERM ^ ;
create trigger A_BI for A before insert as
begin
  if (new.X is null) then new.X = gen_id(A_SEQ, 1);
end^
create procedure SAY returns (N integer) as
begin
  select count(*) from A into :N;
  suspend;
end^
SET TERM ; ^
insert into A (AD) values ('Şeker;');
insert into A (AD) values ('İki');
commit;
)");
    DbFixture fixture(script);
    auto db = fixture.open();
    Transaction tr(*db);
    Query count(tr, "select N from SAY");
    count.execute();
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 2);
    Query names(tr, "select AD from A order by X");
    names.execute();
    QVERIFY(names.next());
    QCOMPARE(names.value(0).toString(), QStringLiteral("Şeker;"));
}

// The second statement fails because A already exists, and the error must leave the DbFixture
// constructor.
void TestScript::stopsAtTheFirstError()
{
    QVERIFY_THROWS_EXCEPTION(DbError, DbFixture("create table A (X integer);\ncreate table A (Y integer);"));
}

QTEST_GUILESS_MAIN(TestScript)
#include "tst_script.moc"
