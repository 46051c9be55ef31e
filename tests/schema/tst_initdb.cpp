// The initdb tool: a new file with the demo data set, refusal to overwrite, and the upgrade of
// an older file, which adds what our schema adds and changes nothing the second time.

#include "schemafixture.h"

#include "platform/db/dberror.h"
#include "platform/db/schemacheck.h"
#include "platform/sys/passwordhash.h"
#include "platform/sys/workstationsettings.h"
#include "support/privatefirebirdserver.h"

#include <QRegularExpression>

#include <QTest>
#include <tuple>

using yt::db::Database;
using yt::db::Query;
using yt::db::Transaction;

namespace
{

// Starts the built tool as a process of its own; the build supplies INITDB_PATH. The tests
// therefore judge it by exit code, printed text and the file it leaves, and can hand it a changed
// environment.
Run initdb(const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    return runTool(QStringLiteral(INITDB_PATH), arguments, environment);
}

// Everything the upgrade is meant to bring: columns with their types, widths and collations, indexes
// by their key (an older file may name them otherwise), sequences and triggers with the actions they
// fire on.
QStringList catalogSnapshot(Database& db)
{
    // Each line begins with its kind, so the four queries can share one list without their entries
    // being confused.
    QStringList snapshot;
    // In SQL one NULL operand makes the whole concatenation NULL, which would turn the line into
    // an empty string. Hence the coalesce around each part that can be missing: the length counts
    // as 0 and the collation as '' for columns that hold no text. A collation set on the column
    // wins over the one of its domain.
    snapshot << rows(
        db,
        QStringLiteral("select 'column ' || trim(RF.RDB$RELATION_NAME) || '.' || trim(RF.RDB$FIELD_NAME) "
                       "|| ' ' || F.RDB$FIELD_TYPE || ' ' || coalesce(F.RDB$CHARACTER_LENGTH, 0) "
                       "|| ' ' || coalesce((select trim(C.RDB$COLLATION_NAME) from RDB$COLLATIONS C "
                       "where C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
                       "and C.RDB$COLLATION_ID = coalesce(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0)), '') "
                       "from RDB$RELATION_FIELDS RF "
                       "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "where coalesce(RF.RDB$SYSTEM_FLAG, 0) = 0"));
    // The name of the index is left out on purpose; table, direction, uniqueness and key columns
    // identify it. An ascending, non-unique index on TARIH reads "index ISLEM 0 0 TARIH". The
    // inner select is ordered by position because (A, B) and (B, A) are different keys.
    snapshot << rows(
        db, QStringLiteral("select 'index ' || trim(I.RDB$RELATION_NAME) || ' ' "
                           "|| coalesce(I.RDB$INDEX_TYPE, 0) || ' ' || coalesce(I.RDB$UNIQUE_FLAG, 0) "
                           "|| ' ' || (select list(trim(F), ',') from (select S.RDB$FIELD_NAME F "
                           "from RDB$INDEX_SEGMENTS S where S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                           "order by S.RDB$FIELD_POSITION)) "
                           "from RDB$INDICES I where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0"));
    snapshot << rows(db, QStringLiteral("select 'sequence ' || trim(RDB$GENERATOR_NAME) from RDB$GENERATORS "
                                        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    // RDB$TRIGGER_TYPE encodes the moment and the actions, so a trigger of the right name that
    // fires on fewer actions still shows up as a difference.
    snapshot << rows(
        db, QStringLiteral("select 'trigger ' || trim(RDB$TRIGGER_NAME) || ' ' || trim(RDB$RELATION_NAME) "
                           "|| ' ' || RDB$TRIGGER_TYPE || ' ' || coalesce(RDB$TRIGGER_INACTIVE, 0) "
                           "from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    // The queries have no order of their own, and an upgraded file creates its objects in another
    // order than a fresh one. Sorting lets the two lists be compared directly.
    snapshot.sort();
    return snapshot;
}

// The widths our schema widens, read from the comments of columns.txt ("widened from S30").
QList<QPair<QString, QString>> widenedColumns()
{
    // A line of the form "TABLE COLUMN S50 # widened from S30" gives ("TABLE.COLUMN", "30"). The
    // third group, the present width, is matched but not used; lines without such a remark are
    // passed over.
    static const QRegularExpression line(
        QStringLiteral("^(\\w+)\\s+(\\w+)\\s+S(\\d+)\\s+#\\s*widened from S(\\d+)"));
    QList<QPair<QString, QString>> widened; // (TABLE.COLUMN, narrower width)
    for (const QString& raw : sourceText(QStringLiteral("tests/schema/columns.txt")).split('\n')) {
        const QRegularExpressionMatch m = line.match(raw.trimmed());
        if (m.hasMatch())
            widened.append({m.captured(1) + '.' + m.captured(2), m.captured(4)});
    }
    return widened;
}

// The schema as an older file has it: without the sequences, the bookkeeping tables, the passage
// totals, the indexes of the passage path and the member details, with the copy targets at their old
// widths, the name columns in the default order, and with or without the change trigger of old.
QString olderSchema(bool withOldTrigger, bool renameDateIndex)
{
    // Matches the named domains by their number, which is also their width: AD_TR100 is rewritten
    // as VARCHAR(100).
    static const QRegularExpression namedDomain(QStringLiteral("\\bAD_TR(\\d+)\\b"));
    // Indexes an older file lacks. They are left out one by one below, while the other indexes of
    // the schema stay.
    static const QStringList added = {
        "ISLEM_KISI_TARIH", "ISLEM_PARMAKIZINO_TARIH", "HAKEDIS_KARTID", "PARAYUKLEME_KARTID", "BORC_KARTID",
        "ODEME_KARTID",     "TAHAKKUK_KARTID"};
    QStringList kept;
    for (QString statement : yt::db::splitScript(schemaText())) {
        // Whitespace is collapsed only in this copy, which serves to recognise the statement. The
        // edits below work on the original text, whose line breaks the search for a column
        // declaration relies on.
        const QString head = statement.simplified();
        // A name passed without a blank at its end also matches longer names: "TABLE ISLEMTOPLAM"
        // covers every table whose name begins that way. Index names are passed with the blank and
        // match exactly.
        const auto isCreate = [&](const QString& what) {
            return head.contains(QStringLiteral("CREATE ") + what);
        };
        // What depends on a dropped object has to go as well: the insert into ISLEMTOPLAM would
        // fail without its table, and that is why it is in this list.
        if (isCreate(QStringLiteral("SEQUENCE")) || isCreate(QStringLiteral("TRIGGER")) ||
            isCreate(QStringLiteral("TABLE CIHAZLOGDURUM")) ||
            isCreate(QStringLiteral("TABLE CIHAZBEKLEYEN")) ||
            isCreate(QStringLiteral("TABLE ISLEMTOPLAM")) ||
            isCreate(QStringLiteral("INDEX ISLEMTOPLAMFARK_KISI ")) || isCreate(QStringLiteral("DOMAIN")) ||
            head.contains(QStringLiteral("INSERT INTO ISLEMTOPLAM ")))
            continue;
        // The domains were skipped above, so columns must not refer to them any more. A plain
        // VARCHAR also gives the name columns the default order. This has to come before the
        // narrowing below, which looks for the word VARCHAR.
        statement.replace(namedDomain, QStringLiteral("VARCHAR(\\1)"));
        bool skip = false;
        for (const QString& index : added)
            skip = skip || isCreate(QStringLiteral("INDEX %1 ").arg(index));
        if (skip)
            continue;
        // With another name for the same key, the upgrade has to recognise the index by its
        // columns; going by the name it would build a second one.
        if (renameDateIndex)
            statement.replace(QStringLiteral("INDEX ISLEM_TARIH ON"),
                              QStringLiteral("INDEX IDX_ISLEM_TARIH ON"));
        // Narrows the widened columns of the table this statement creates; the other entries are
        // skipped. The bracket after the table name keeps a longer name with the same beginning
        // from matching.
        for (const auto& [key, width] : widenedColumns()) {
            const QString table = key.section('.', 0, 0);
            const QString column = key.section('.', 1, 1);
            if (!head.contains(QStringLiteral("CREATE TABLE %1 (").arg(table)))
                continue;
            // The column name must follow a line break and optional blanks, so TEL is not found
            // inside another name. Group 1 holds everything up to the opening bracket.
            const QRegularExpression declaration(
                QStringLiteral("(\\n\\s*%1\\s+VARCHAR\\()\\d+\\)").arg(column));
            // Stops the whole run when columns.txt names a column that db/schema.sql does not
            // declare in this form. Otherwise the older file would silently keep the new width and
            // the upgrade would have nothing to widen.
            if (!statement.contains(declaration))
                qFatal("no declaration of %s in the schema", qPrintable(key));
            // For width 30 the replacement text is "\130)". As the pattern has a single group,
            // this is read as group 1 followed by "30)", so "TEL VARCHAR(40)" becomes "TEL
            // VARCHAR(30)".
            statement.replace(declaration, QStringLiteral("\\1%1)").arg(width));
        }
        kept << statement;
    }
    QString script = kept.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
    // The trigger body contains a semicolon, so the terminator is switched to ^ around it and back
    // afterwards; otherwise the script would be split in the middle of the body.
    if (withOldTrigger)
        script +=
            QStringLiteral("SET TERM ^ ;\nCREATE TRIGGER ISLEM_KAYIT_DEGISTI FOR ISLEM ACTIVE AFTER INSERT "
                           "AS BEGIN POST_EVENT 'KAYIT_DEGISTI'; END^\nSET TERM ; ^\n");
    return script;
}

// Collects login and password from the lines the tool prints for its users. Both are taken up to
// the next blank, so a password containing one would be cut short.
QHash<QString, QString> printedPasswords(const QString& output)
{
    static const QRegularExpression line(QStringLiteral("Kullanıcı: (\\S+)\\s+Parola: (\\S+)"));
    QHash<QString, QString> passwords;
    for (auto it = line.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        passwords.insert(m.captured(1), m.captured(2));
    }
    return passwords;
}

} // namespace

// The demo files are made once, before the first test, and the demo tests only read them. The
// tests that change a file each create one under a name of their own in the same temporary folder.
class TestInitdb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void demoRows_data();
    void demoRows();
    void demoPasswordsAreHashes();
    void demoFileMatchesFreshSchema();
    void refusesExistingFile();
    void refusesMissingFileOnUpgrade();

    void upgrade_data();
    void upgrade();
    void upgradeAddsAMissingColumn();
    void upgradeWithThePasswordOfTheSettings_data();
    void upgradeWithThePasswordOfTheSettings();

private:
    // Owns the temporary folder; the files of all tests vanish with it.
    SchemaFixture fixture_;
    QString demoFile_;                  // operator 1's file
    QHash<QString, QString> demoFiles_; // "main", "1", "2", "3"
    // Kept for its output, the only place where the generated password can be read in clear.
    Run demoRun_;
};

// Makes the main file and the three operator files with the tool itself. If anything fails here,
// QtTest runs none of the other tests.
void TestInitdb::initTestCase()
{
    demoFiles_.insert(QStringLiteral("main"), fixture_.path(QStringLiteral("QAVKOOP.GDB")));
    for (int n = 1; n <= 3; ++n)
        demoFiles_.insert(QString::number(n), fixture_.path(QStringLiteral("QAVKOOP%1.GDB").arg(n)));
    demoFile_ = demoFiles_.value(QStringLiteral("1"));
    // A QHash has no fixed order, so the run to keep is picked by its file and not by its position
    // in the loop.
    for (auto it = demoFiles_.cbegin(); it != demoFiles_.cend(); ++it) {
        // Only yonetici gets a password here; the one of kasiyer is left for the tool to generate.
        // The Ç also takes a non-ASCII character through the command line, the hash and the
        // printed text.
        QStringList arguments{QStringLiteral("--demo"), QStringLiteral("--demo-password"),
                              QStringLiteral("yonetici=Çay-Saati.1")};
        if (it.key() != QLatin1String("main"))
            arguments << QStringLiteral("--demo-operator") << it.key();
        const Run run = initdb(arguments << it.value());
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        if (it.value() == demoFile_)
            demoRun_ = run;
    }
    // Operators 1 to 3 exist; any other number has to end in an error.
    QVERIFY(
        initdb({QStringLiteral("--demo-operator"), QStringLiteral("4"), fixture_.path("x.fdb")}).exitCode !=
        0);
}

void TestInitdb::demoRows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");
    // One operator per kind of terminal, each with its own file; the first row is the settings record.
    const QString operatorRows =
        "select BLGLKODU, UNVANI, ODA, TEL1, FAX, DOGYER, FAIZTIPI, TETIK, SAYMA from KOOPERATIF order by 1";
    const QStringList operators{
        "1|Anadolu Yemek Hizmetleri (Parmak "
        "İzi)|C:\\QavYemekhane\\QAVKOOP1.GDB|Online|False|False|True|True|False",
        "2|Kuzey Yemek Hizmetleri (Kart "
        "Okuyucu)|C:\\QavYemekhane\\QAVKOOP2.GDB|Online|False|False|True|True|False",
        "3|Ege Yemek Hizmetleri "
        "(SMACKBIO)|C:\\QavYemekhane\\QAVKOOP3.GDB|Online|False|False|True|True|False"};
    const QString terminals = "select SIRA, CIHAZNO, MAKINENO, PASSWORD, PORTNO, IPADRES, IPPORT, GRUP "
                              "from BAGLANTI order by SIRA";
    // The smallest and largest KOOPID together show that all holders of a file belong to its own
    // operator: "10|2|2" means ten holders, all of operator 2.
    const QString holdersOf = "select count(*), min(KOOPID), max(KOOPID) from KART";
    QTest::newRow("main: the operators") << "main" << operatorRows << operators;
    QTest::newRow("main: users") << "main"
                                 << "select SIRA, KULLANICI, HESAPNO from PERSONEL order by SIRA"
                                 << QStringList{"1|yonetici|True", "2|kasiyer|True"};
    // RDB$DATABASE always has exactly one row, which makes it a handy source for several counts
    // side by side in one result row.
    QTest::newRow("main: no card holders, no terminals")
        << "main"
        << "select (select count(*) from KART), (select count(*) from BAGLANTI) from RDB$DATABASE"
        << QStringList{"0|0"};
    // In an operator's file FAIZTIPI is the operator's late-interest method.
    QStringList financeRows = operators;
    // The whole tail of five values is replaced because "True" alone occurs twice in it. The third
    // of the five is FAIZTIPI: Günlük for operator 2, Aylık for the other two.
    for (QString& row : financeRows)
        row.replace(QStringLiteral("|False|False|True|True|False"),
                    row.startsWith(u'2') ? QStringLiteral("|False|False|Günlük|True|False")
                                         : QStringLiteral("|False|False|Aylık|True|False"));
    QTest::newRow("operator file: the operators") << "2" << operatorRows << financeRows;
    QTest::newRow("operator file: users")
        << "3"
        << "select SIRA, KULLANICI from PERSONEL order by SIRA" << QStringList{"1|yonetici", "2|kasiyer"};
    QTest::newRow("fingerprint terminal")
        << "1" << terminals
        << QStringList{"1|1|1|ZKSOFTWARE|Parmak İzi Okuyucu|127.0.0.2|4370|Ana Yemekhane"};
    QTest::newRow("card reader") << "2" << terminals
                                 << QStringList{"2|2|2|ZKSOFTWARE|Kart Okuyucu|127.0.0.3|4370|Ana Yemekhane"};
    QTest::newRow("SMACKBIO terminal")
        << "3" << terminals << QStringList{"3|3|3|SMACKBIO|Parmak İzi Okuyucu|127.0.0.4|5005|Ana Yemekhane"};
    QTest::newRow("card holders of operator 1") << "1" << holdersOf << QStringList{"10|1|1"};
    QTest::newRow("card holders of operator 2") << "2" << holdersOf << QStringList{"10|2|2"};
    QTest::newRow("card holders of operator 3") << "3" << holdersOf << QStringList{"10|3|3"};
    QTest::newRow("meals")
        << "1"
        << "select SIRA, OGUNADI, BASLAMA, BITIS, GRUBU, TUTAR from OGUNTANIM order by SIRA"
        << QStringList{"1|Kahvaltı|06:30:00|09:00:00|SABAH|25", "2|Öğle Yemeği|11:30:00|14:00:00|ÖĞLE|60",
                       "3|Akşam Yemeği|17:30:00|20:00:00|AKŞAM|60",
                       "4|Gece Yemeği|00:00:00|02:00:00|GECE|50"};
    QTest::newRow("device group") << "1"
                                  << "select ADI, SAYI from CIHAZGRUPTANIM"
                                  << QStringList{"Ana Yemekhane|250"};
    // The sum counts the holders whose UYENO is their SIRA written as a whole number; the cast to
    // integer removes decimals before the value becomes text. A sum equal to the count means that
    // it holds for all ten.
    QTest::newRow("card holders")
        << "1"
        << "select count(*), count(distinct KARTNO), min(SIRA), max(SIRA), sum(iif(UYENO = cast(cast(SIRA as "
           "integer) as varchar(20)), 1, 0)) from KART"
        << QStringList{"10|10|1|10|10"};
    QTest::newRow("classification counts")
        << "1"
        << "select (select count(*) from SIRKETTANIM), (select count(*) from DEPARTMANTANIM), "
           "(select count(*) from BOLUMTANIM), (select count(*) from GRUPTANIM), (select count(*) from "
           "TIPITANIM) "
           "from RDB$DATABASE"
        << QStringList{"3|5|4|4|4"};
    // Looks for holders with an undefined class, so the expected count is zero.
    QTest::newRow("card holders name defined classes")
        << "1"
        << "select count(*) from KART where SIRKETI not in (select ADI from SIRKETTANIM) "
           "or DEPARTMANI not in (select ADI from DEPARTMANTANIM) or BOLUMU not in (select ADI from "
           "BOLUMTANIM) "
           "or GRUBU not in (select GRUPAD from GRUPTANIM) or OZELNOT6 not in (select ADI from TIPITANIM)"
        << QStringList{"0"};
    // Equal numbers mean that each right passes both conditions. The date is the server's current
    // one, so the demo data must be dated relative to the day on which the tool runs.
    QTest::newRow("rights name defined meals and hold today")
        << "1"
        << "select count(*), sum(iif(OGUNADI in (select OGUNADI from OGUNTANIM) "
           "and current_date between BASTAR and BITTAR, 1, 0)) from HAKEDIS"
        << QStringList{"19|19"};
    QTest::newRow("weekly rights of weekly holders")
        << "1"
        << "select count(*), count(distinct GUN) from HHAKEDIS where KARTID in "
           "(select SIRA from KART where HAFTALIK = 'True')"
        << QStringList{"10|5"};
    // count(KARTID) leaves out NULL, so "5|0" says that there are five rows and none of them
    // belongs to a holder.
    QTest::newRow("weekly template") << "1"
                                     << "select count(*), count(KARTID) from YHAKEDIS" << QStringList{"5|0"};
    QTest::newRow("credits of credit holders") << "1"
                                               << "select count(*), sum(KONTOR) from KONTORHAKKI where "
                                                  "KARTID in (select SIRA from KART where KONTOR = 'True')"
                                                  " and current_date between TARIH and TARIHB"
                                               << QStringList{"2|44"};
    QTest::newRow("money loads for this month")
        << "1"
        << "select count(*), sum(FIYATI) from PARAYUKLEME where current_date between TARIH and TARIH2"
        << QStringList{"5|5250"};
    QTest::newRow("credit holders have a balance this month")
        << "1"
        << "select count(*) from KART K where K.KONTOR = 'True' and exists (select 1 from PARAYUKLEME P "
           "where P.KARTID = K.SIRA and current_date between P.TARIH and P.TARIH2)"
        << QStringList{"2"};
    QTest::newRow("one holder has left")
        << "1"
        << "select count(*) from KART where BITTAR < current_date" << QStringList{"1"};
    QTest::newRow("no passages") << "1"
                                 << "select count(*) from ISLEM" << QStringList{"0"};
    QTest::newRow("payment kinds, late interest among them, each code once")
        << "1"
        << "select count(*), count(distinct TURAD), sum(iif(TURAD = '25', 1, 0)) from TURTANIM"
        << QStringList{"9|9|1"};
    // The rows with KARTID 0 are expenses paid to firms, not debts of members, and are kept out.
    // The last value is the number of months between the oldest and the newest debt.
    QTest::newRow("members' debts over two years, each of a defined kind")
        << "1"
        << "select count(distinct KARTID), count(*), sum(iif(ODEMETURU in (select TURAD from TURTANIM), 1, "
           "0)), "
           "datediff(month from min(ISLEMTAR) to max(ISLEMTAR)) from BORC where KARTID > 0"
        << QStringList{"4|105|105|24"};
    QTest::newRow("payments of the members, dated")
        << "1"
        << "select count(distinct KARTID), sum(iif(ODEMETARIHI is null, 1, 0)) from ODEME where KARTID > 0"
        << QStringList{"4|0"};
    // ORTAKNO holds the member's number as text, so SIRA is turned into a whole number first and
    // then into text; otherwise the two would not compare equal.
    QTest::newRow("family members of two members")
        << "1"
        << "select count(*), count(distinct ORTAKNO) from AILE where ORTAKNO in "
           "(select cast(cast(SIRA as bigint) as varchar(30)) from KART)"
        << QStringList{"3|2"};
    // Firm numbers are matched as text in the same way. The third count takes only expenses marked
    // as paid whose firm is defined.
    QTest::newRow("firms with invoices and expenses paid to them")
        << "1"
        << "select (select count(*) from CARI), (select count(*) from CARIKART where CARINO in "
           "(select cast(cast(BLRSKODU as bigint) as varchar(10)) from CARI)), (select count(*) from BORC "
           "where KARTID = 0 and ODEME = 'Ödendi' and CARINO in (select cast(cast(BLRSKODU as bigint) as "
           "varchar(20)) from CARI)) from RDB$DATABASE"
        << QStringList{"3|4|2"};
}

void TestInitdb::demoRows()
{
    QFETCH(QString, file);
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    // Each data row opens its own connection, so no row depends on what an earlier one left
    // behind.
    auto db = SchemaFixture::open(demoFiles_.value(file));
    QCOMPARE(rows(*db, sql), expected);
}

// The password given on the command line and the generated one both sign in against the stored
// bcrypt hash; neither is stored as it is.
void TestInitdb::demoPasswordsAreHashes()
{
    const QHash<QString, QString> printed = printedPasswords(demoRun_.output);
    QCOMPARE(printed.value(QStringLiteral("yonetici")), QStringLiteral("Çay-Saati.1"));
    // The generated password differs from run to run, so only its length can be checked here. Its
    // value is tested below against the stored hash.
    QVERIFY(printed.value(QStringLiteral("kasiyer")).size() >= 10);
    auto db = SchemaFixture::open(demoFile_);
    for (const QString& row : rows(*db, QStringLiteral("select KULLANICI, PAROLA from PERSONEL"))) {
        const QString login = row.section('|', 0, 0);
        // Takes everything after the first bar, not just the second field.
        const QString stored = row.section('|', 1);
        QVERIFY2(yt::sys::PasswordHash::isHash(stored), qPrintable(login));
        QVERIFY(yt::sys::PasswordHash::verify(printed.value(login), stored));
        // One extra character must be enough for a refusal; a verify() that accepted everything
        // would pass the line above.
        QVERIFY(!yt::sys::PasswordHash::verify(printed.value(login) + 'x', stored));
    }
}

// Filling in the demo data must leave the structure alone: the tool's file is compared with one
// that the fixture makes directly from db/schema.sql.
void TestInitdb::demoFileMatchesFreshSchema()
{
    const QString fresh = fixture_.create(QStringLiteral("fresh.fdb"));
    auto demo = SchemaFixture::open(demoFile_);
    auto reference = SchemaFixture::open(fresh);
    QCOMPARE(catalogSnapshot(*demo), catalogSnapshot(*reference));
}

void TestInitdb::refusesExistingFile()
{
    const QString file = fixture_.create(QStringLiteral("existing.fdb"));
    {
        // The block ends before the tool starts, so the transaction and then the connection are
        // gone by the time the tool looks at the file.
        auto db = SchemaFixture::open(file);
        Transaction tr(*db);
        Query(tr, QStringLiteral("insert into KART (SIRA, ADI) values (1, 'Kalan')")).execute();
        tr.commit();
    }
    const Run run = initdb({QStringLiteral("--demo"), file});
    QVERIFY(run.exitCode != 0);
    QVERIFY(!run.errors.isEmpty());
    auto db = SchemaFixture::open(file);
    // The row is the proof that the file was neither replaced nor emptied; an exit code alone
    // would not show that.
    QCOMPARE(rows(*db, QStringLiteral("select ADI from KART")), QStringList{"Kalan"});
}

void TestInitdb::refusesMissingFileOnUpgrade()
{
    const QString file = fixture_.path(QStringLiteral("missing.fdb"));
    const Run run = initdb({QStringLiteral("--upgrade"), file});
    QVERIFY(run.exitCode != 0);
    QVERIFY(!run.errors.isEmpty());
    // Upgrading must not create the file it was asked to upgrade, not even an empty one.
    QVERIFY(!QFile::exists(file));
}

// The second row combines both peculiarities of an older file: a trigger that must be brought up
// to date and an index that must be left under its own name.
void TestInitdb::upgrade_data()
{
    QTest::addColumn<bool>("withOldTrigger");
    QTest::addColumn<bool>("renameDateIndex");
    QTest::newRow("without our additions") << false << false;
    QTest::newRow("insert-only trigger, index under another name") << true << true;
}

// An older file gets everything a fresh one has, keeps its rows, can store the wider values, and
// a second run finds nothing to do.
void TestInitdb::upgrade()
{
    QFETCH(bool, withOldTrigger);
    QFETCH(bool, renameDateIndex);
    // Both flags go into the name, giving "old-0-0.fdb" and "old-1-1.fdb", since the two data rows
    // share one folder.
    const QString name = QStringLiteral("old-%1-%2.fdb").arg(withOldTrigger).arg(renameDateIndex);
    const QString file = fixture_.create(name, olderSchema(withOldTrigger, renameDateIndex));
    if (QTest::currentTestFailed())
        return;
    // Fills 80 characters of the narrow column. The value is read back after the upgrade to show
    // that widening keeps what is stored.
    const QString tur1 = QString(80, 'T');
    QList<yt::db::UpgradeStep> gaps;
    {
        auto db = SchemaFixture::open(file);
        Transaction tr(*db);
        Query insert(tr, QStringLiteral("insert into ISLEM (SIRAKOD, TUR1) values (1, :T)"));
        insert.bindValue(QStringLiteral("T"), tur1);
        insert.execute();
        // Passages of two card holders, one of them also under his key with a trailing blank.
        Query passage(tr, QStringLiteral("insert into ISLEM (SIRAKOD, ILGILIKISIKOD, ACIKLAMA, FIYAT) "
                                         "values (:S, :K, :A, :F)"));
        const QString granted = QStringLiteral("Giriş İzni Verildi Teşekkürler");
        // For holder 7 this makes three passages, two of them granted, and 5 + 2.5 = 7.5 spent;
        // the refused one has no price. Holder 8 has one passage for 6. The trailing blank in "7 "
        // must not lead to a separate total.
        const QList<std::tuple<QString, QString, QVariant>> passages = {
            {"7", granted, 5.0},
            {"7 ", granted, 2.5},
            {"7", QStringLiteral("Giriş Reddedildi"), QVariant()},
            {"8", granted, 6.0}};
        int key = 10;
        for (const auto& [person, decision, price] : passages) {
            // The keys run from 11 to 14, clear of the rows 1 and 2 that this test inserts
            // elsewhere.
            passage.bindValue(QStringLiteral("S"), ++key);
            passage.bindValue(QStringLiteral("K"), person);
            passage.bindValue(QStringLiteral("A"), decision);
            passage.bindValue(QStringLiteral("F"), price);
            passage.execute();
        }
        tr.commit();
        // Makes sure that the file really is an older one. If the table were already there, the
        // checks after the upgrade would prove nothing.
        QVERIFY(
            rows(*db, QStringLiteral(
                          "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'CIHAZLOGDURUM'")) ==
            QStringList{"0"});
        // Taken before the upgrade and kept beyond the block, because the list is compared with
        // what the tool prints.
        gaps = yt::db::schemaGaps(*db);
    }
    // The program refuses the older file for what the upgrade then adds.
    QVERIFY(!gaps.isEmpty());

    const Run first = initdb({QStringLiteral("--upgrade"), file});
    QVERIFY2(first.exitCode == 0, qPrintable(first.errors));
    // Each gap must be reported as added. The comparison goes one way only, as the tool may report
    // further work, such as the rows of ISLEMTOPLAM.
    for (const yt::db::UpgradeStep& gap : gaps)
        QVERIFY2(first.output.contains(QStringLiteral("Eklendi: ") + gap.description),
                 qPrintable(gap.description));
    QVERIFY(first.output.contains(QStringLiteral("CIHAZLOGDURUM")));
    QVERIFY(first.output.contains(QStringLiteral("CIHAZBEKLEYEN")));

    // The reference is made from the full schema and lies beside the upgraded file under a name
    // that is different for each data row.
    const QString fresh = fixture_.create(QStringLiteral("reference-") + name);
    QStringList expected;
    {
        auto reference = SchemaFixture::open(fresh);
        expected = catalogSnapshot(*reference);
    }
    auto db = SchemaFixture::open(file);
    const QStringList upgraded = catalogSnapshot(*db);
    QCOMPARE(upgraded, expected);
    QVERIFY(yt::db::schemaGaps(*db).isEmpty());
    // Asks for the indexes whose only key column is TARIH. The single answer shows that the
    // renamed index was accepted and no second one was built next to it.
    if (renameDateIndex)
        QCOMPARE(rows(*db, QStringLiteral(
                               "select trim(RDB$INDEX_NAME) from RDB$INDICES I where RDB$RELATION_NAME = "
                               "'ISLEM' and exists (select 1 from RDB$INDEX_SEGMENTS S where "
                               "S.RDB$INDEX_NAME = I.RDB$INDEX_NAME and S.RDB$FIELD_NAME = 'TARIH' "
                               "and S.RDB$FIELD_POSITION = 0) and RDB$SEGMENT_COUNT = 1")),
                 QStringList{"IDX_ISLEM_TARIH"});

    QCOMPARE(rows(*db, QStringLiteral("select SIRAKOD, TUR1 from ISLEM where SIRAKOD = 1")),
             QStringList{"1|" + tur1});
    QCOMPARE(rows(*db, QStringLiteral("select MON$PAGE_BUFFERS from MON$DATABASE")),
             QStringList{QString::number(Database::pageBuffers)});
    // The card holders' totals start from the passages the file held.
    QVERIFY(first.output.contains(QStringLiteral("ISLEMTOPLAM satırları")));
    // The passage with SIRAKOD 1 has no holder and yields no row. "7|3|2|7.5" reads as passages,
    // granted passages and amount spent, with both spellings of the key in one row.
    QCOMPARE(rows(*db, QStringLiteral("select trim(ILGILIKISIKOD), ADET, IZINLI, HARCANAN from ISLEMTOPLAM "
                                      "order by 1")),
             (QStringList{"7|3|2|7.5", "8|1|1|6"}));
    // The indexes made while the table was empty count the row stored since.
    QCOMPARE(rows(*db, QStringLiteral("select count(*) from RDB$INDICES where RDB$RELATION_NAME = 'ISLEM' "
                                      "and RDB$STATISTICS = 0")),
             QStringList{"0"});
    {
        // Storing the row is the test: Firebird refuses a text that is too long for its column.
        // The rollback keeps this row and whatever the triggers do for it out of the file.
        Transaction tr(*db);
        Query wider(tr, QStringLiteral("insert into ISLEM (SIRAKOD, TUR1, TEL, ADI) values (2, :T, :P, :A)"));
        wider.bindValue(QStringLiteral("T"), QString(120, 'C'));
        wider.bindValue(QStringLiteral("P"), QString(40, '5'));
        wider.bindValue(QStringLiteral("A"), QString(100, 'A'));
        wider.execute();
        tr.rollback();
    }
    // Lets go of the file before the tool opens it for the second time.
    db->close();

    const Run second = initdb({QStringLiteral("--upgrade"), file});
    QVERIFY2(second.exitCode == 0, qPrintable(second.errors));
    // Not a single addition may be reported, and the snapshot below must equal the one taken after
    // the first run.
    QVERIFY2(!second.output.contains(QStringLiteral("Eklendi")), qPrintable(second.output));
    auto again = SchemaFixture::open(file);
    QCOMPARE(catalogSnapshot(*again), upgraded);
}

// A file of this program from before a column was added to one of its tables gets the column.
void TestInitdb::upgradeAddsAMissingColumn()
{
    // Starts from the complete schema and takes away one column, so the table exists and the
    // upgrade has to look inside it. In upgrade() the whole table is missing instead.
    const QString file = fixture_.create(QStringLiteral("without-column.fdb"));
    {
        auto db = SchemaFixture::open(file);
        Transaction tr(*db);
        Query(tr, QStringLiteral("alter table CIHAZLOGDURUM drop SONKAYIT")).execute();
        tr.commit();
    }
    const Run run = initdb({QStringLiteral("--upgrade"), file});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // The report names the column together with its table.
    QVERIFY2(run.output.contains(QStringLiteral("CIHAZLOGDURUM.SONKAYIT")), qPrintable(run.output));
    const QString fresh = fixture_.create(QStringLiteral("reference-with-column.fdb"));
    QStringList expected;
    {
        auto reference = SchemaFixture::open(fresh);
        expected = catalogSnapshot(*reference);
    }
    auto db = SchemaFixture::open(file);
    // The snapshot does not include the position of a column, so one that was added at the end of
    // the table compares equal to one declared in its place.
    QCOMPARE(catalogSnapshot(*db), expected);
}

void TestInitdb::upgradeWithThePasswordOfTheSettings_data()
{
    QTest::addColumn<bool>("rightPassword");
    QTest::newRow("the server's password") << true;
    // The counterpart is needed because a success alone would not show where the password came
    // from.
    QTest::newRow("another password") << false;
}

// The upgrade attaches to a server's file with the password that the workstation's settings keep for
// the program, read from the settings that XDG_CONFIG_HOME points to.
void TestInitdb::upgradeWithThePasswordOfTheSettings()
{
    QFETCH(bool, rightPassword);
    yt::testsupport::PrivateFirebirdServer server;
    server.addAlias(QStringLiteral("QAVKOOP"));
    server.start();
    // The database gets the full schema, so with the right password the tool finds nothing to add
    // and says just that.
    server.createDatabase(QStringLiteral("QAVKOOP"), schemaText());

    QTemporaryDir config;
    QVERIFY(config.isValid());
    {
        // The path below the folder is the one the tool looks up under XDG_CONFIG_HOME. The file
        // has to be saved before the tool starts.
        yt::sys::WorkstationSettings settings(config.filePath(QStringLiteral("yemekhane/workstation.ini")));
        settings.setText(yt::sys::WorkstationSettings::Item::DbPassword,
                         rightPassword ? server.password() : server.password() + 'x');
        QVERIFY(settings.save());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // The variable holds the right password in both data rows. If the tool used it, the row with
    // the wrong password in the settings would succeed and the test would fail.
    environment.insert(QStringLiteral("YT_DB_PASSWORD"), server.password()); // not the one taken
    const Run run = initdb({QStringLiteral("--upgrade"), QStringLiteral("--password-from-settings"),
                            server.connectionString(QStringLiteral("QAVKOOP"))},
                           environment);
    if (rightPassword) {
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(run.output.trimmed(), QStringLiteral("Dosya zaten güncel."));
    } else {
        // The exact code matters: runTool() returns -1 for a crash, which must not count as an
        // orderly refusal.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!run.errors.isEmpty());
    }
}

// The tests need no window system, so the main function creates no GUI application. The included
// moc file supplies the code for the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(TestInitdb)
#include "tst_initdb.moc"
