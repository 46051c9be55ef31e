// The schema of a fresh file: every column as the data models give it, the indexes, sequences,
// the change event of the passage table, the character sets and the absence of constraints
// the programs do not expect.

#include "schemafixture.h"

#include "platform/db/dberror.h"
#include "platform/db/eventlistener.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using yt::db::Database;
using yt::db::Query;
using yt::db::Transaction;

namespace
{

// One line of columns.txt. The column name is held without quotes, and the type is in the notation
// that typeCode() returns, so the two can be compared as plain strings.
struct ModelColumn {
    QString table;
    QString column;
    QString type;
};

// tests/schema/columns.txt, written from the data models independently of schema.sql.
QList<ModelColumn> modelColumns()
{
    // The quoted form is tried first, so a name with a blank, such as "TAHAKKUK TARIHI", is taken
    // as one column. The type ends at the first character that is not a word character and the
    // rest of the line is ignored. A type read from the file therefore has no slash in it, which
    // typeCode() relies on for its mismatch codes.
    static const QRegularExpression line(QStringLiteral("^(\\w+)\\s+(\"[^\"]+\"|\\w+)\\s+(\\w+)"));
    QList<ModelColumn> columns;
    for (const QString& raw : sourceText(QStringLiteral("tests/schema/columns.txt")).split('\n')) {
        // Everything from the first # on is a remark. A line that holds nothing else becomes empty
        // here and is skipped.
        const QString text = raw.section('#', 0, 0).trimmed();
        if (text.isEmpty())
            continue;
        const QRegularExpressionMatch m = line.match(text);
        // An unreadable line ends the whole run. Skipping it would quietly shorten the list that
        // the catalog is measured against. QVERIFY is no option here, as it returns without a
        // value.
        if (!m.hasMatch())
            qFatal("unreadable line in columns.txt: %s", qPrintable(raw));
        // The quotes belong to SQL notation only; the catalog stores the bare name.
        QString column = m.captured(2);
        column.remove('"');
        columns.append({m.captured(1), column, m.captured(3)});
    }
    return columns;
}

// Each table once, in the order of its first line in columns.txt; tables() sorts the list before
// comparing.
QStringList modelTables()
{
    QStringList tables;
    for (const ModelColumn& c : modelColumns()) {
        if (!tables.contains(c.table))
            tables << c.table;
    }
    return tables;
}

// The character set id that counts as the normal case and is left out of the type code. A text
// column of 20 characters gives S20 with id 55, but S20/cs0 with id 0.
constexpr int win1254 = 55;

// The type of a catalog column in the notation of columns.txt; a text column outside WIN1254
// shows its character set.
QString typeCode(int fieldType, int subType, int length, int charSet)
{
    // The cases are values of RDB$FIELD_TYPE as initTestCase() reads them. Subtype and character
    // set matter only for the text and blob cases, and length only for text, where it counts
    // characters and not bytes.
    switch (fieldType) {
    case 8:
        return QStringLiteral("I");
    case 27:
        return QStringLiteral("F");
    case 12:
        return QStringLiteral("D");
    case 13:
        return QStringLiteral("T");
    case 35:
        return QStringLiteral("DT");
    case 37:
        return charSet == win1254 ? QStringLiteral("S%1").arg(length)
                                  : QStringLiteral("S%1/cs%2").arg(length).arg(charSet);
    case 261:
        if (subType == 0)
            return QStringLiteral("B");
        // This test has to stand before the general one for subtype 1, which would otherwise turn
        // character set 0 into M/cs0 and never yield MN.
        if (subType == 1 && charSet == 0)
            return QStringLiteral("MN");
        if (subType == 1)
            return charSet == win1254 ? QStringLiteral("M") : QStringLiteral("M/cs%1").arg(charSet);
        // A blob of another subtype falls through to the generic code, for example type261/2.
        break;
    }
    // A type without a case still gets a readable code. Since a model type has no slash, such a
    // column fails in columns() and the report shows what the catalog holds.
    return QStringLiteral("type%1/%2").arg(fieldType).arg(subType);
}

// An index as the tests look for it. The segments are written in index order, with commas and no
// blanks, exactly as initTestCase() joins them; any other spelling would not be found.
struct ExpectedIndex {
    const char* name; // the name the data model gives, or nullptr when it names none
    const char* table;
    const char* segments;
    bool descending;
};

// The indexes of the data models, then those added for the passage path and the member details.
const ExpectedIndex expectedIndexes[] = {
    {"KART_KARTNO", "KART", "KARTNO", false},
    {nullptr, "HHAKEDIS", "KARTID,SIRA", false},
    {nullptr, "YHAKEDIS", "SIRA", false},
    {nullptr, "KONTORHAKKI", "KARTID,TARIH", false},
    {nullptr, "PARAYUKLEME", "TARIH", false},
    {"SIRKETTANIM_ADI", "SIRKETTANIM", "ADI", false},
    {"SIRKETTANIM_SIRA", "SIRKETTANIM", "SIRA", false},
    {"DEPARTMANTANIM_ADI", "DEPARTMANTANIM", "ADI", false},
    {"DEPARTMANTANIM_SIRA", "DEPARTMANTANIM", "SIRA", false},
    {"BOLUMTANIM_ADI", "BOLUMTANIM", "ADI", false},
    {"GRUPTANIM_ADI", "GRUPTANIM", "GRUPAD", false},
    {"GRUPTANIM_SIRA", "GRUPTANIM", "SIRA", false},
    {"TIPITANIM_ADI", "TIPITANIM", "ADI", false},
    {"TIPITANIM_SIRA", "TIPITANIM", "SIRA", false},
    {"OGUNTANIM_SIRA", "OGUNTANIM", "SIRA", false},
    {"BAGLANTI_SIRA", "BAGLANTI", "SIRA", false},
    {"CIHAZGRUPTANIM_ADI", "CIHAZGRUPTANIM", "ADI", false},
    {nullptr, "ISLEM", "TARIH", false},
    {nullptr, "ISLEM", "SIRAKOD", true},
    {"HESAPTANIM_KODU", "HESAPTANIM", "HESAPKODU", false},
    {"BORC_ISLEMTAR", "BORC", "ISLEMTAR", false},
    {"BORC_EVRAKNO", "BORC", "EVRAKNO", false},
    {"ODEME_ODEMETARIHI", "ODEME", "ODEMETARIHI", false},
    {"TAHAKKUK_TARIH", "TAHAKKUK", "ISLEMTARIHI,ISLEMTUR", false},
    {"CR_CARIKODU", "CARI", "CARIKODU", false},
    {"CR_UNVANI", "CARI", "UNVANI", false},
    {"CR_ADI", "CARI", "ADI", false},
    {"CR_SOYADI", "CARI", "SOYADI", false},
    {"CR_GRUBU", "CARI", "GRUBU", false},
    {"CR_ILI", "CARI", "ILI", false},
    {"CR_OZEL_KODU1", "CARI", "OZEL_KODU1", false},
    {"IBANKANO", "BANKA", "BANKANO", false},
    {"IADI", "BANKA", "BANKAAD", false},
    {"IHESAPNO", "BANKA", "HESAPNO", false},
    {nullptr, "ISLEM", "ILGILIKISIKOD,TARIH", false},
    {nullptr, "ISLEM", "PARMAKIZINO,TARIH", false},
    {nullptr, "HAKEDIS", "KARTID", false},
    {nullptr, "PARAYUKLEME", "KARTID", false},
    {nullptr, "BORC", "KARTID", false},
    {nullptr, "ODEME", "KARTID", false},
    {nullptr, "TAHAKKUK", "KARTID", false},
    {nullptr, "ISLEMTOPLAMFARK", "ILGILIKISIKOD", false},
};

} // namespace

// The slots share one database file and one attachment, and Qt Test runs them in the order they
// are declared. Tests that insert rows through db_ roll back, so the next ones find the tables
// empty. passageEvent() has to commit and leaves rows behind, so it stands last.
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void columns_data();
    void columns();
    void columnOrder_data();
    void columnOrder();
    void tables();

    void indexes_data();
    void indexes();
    void noOtherIndexes();
    void uniqueOnlyWhereDeclared();
    void duplicateKeysAccepted_data();
    void duplicateKeysAccepted();
    void requiredColumns_data();
    void requiredColumns();

    void sequences();
    void databaseDefaults();
    void namesSortInTurkishOrder_data();
    void namesSortInTurkishOrder();
    void pictureBlobsKeepTheirBytes_data();
    void pictureBlobsKeepTheirBytes();

    void passageEvent_data();
    void passageEvent();

private:
    // Members are destroyed in reverse order, so the Database in db_ goes before the fixture that
    // created its file. Keep fixture_ declared first.
    SchemaFixture fixture_;
    // Kept so that passageEvent() can open a second attachment to the same file.
    QString file_;
    std::unique_ptr<Database> db_;
    QHash<QString, QString> catalogTypes_;    // "TABLE.COLUMN" -> type code
    QMap<QString, QStringList> catalogOrder_; // table -> columns by position
    QStringList catalogIndexes_;              // "name table segments asc|desc unique?"
};

// Reads the catalog once into the three containers that the column, table and index tests compare
// with. They are a snapshot of the fresh file and are not refreshed later.
void TestSchema::initTestCase()
{
    file_ = fixture_.create(QStringLiteral("schema.fdb"));
    db_ = SchemaFixture::open(file_);
    // The names are trimmed because the catalog pads them with blanks, which would spoil the keys.
    // A missing character set becomes -1, which matches neither 55 nor 0. Views are not filtered
    // out, so a view would show up in tables() as an unexpected table.
    const QStringList columns = rows(
        *db_, QStringLiteral("select trim(RF.RDB$RELATION_NAME), trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                             "coalesce(F.RDB$FIELD_SUB_TYPE, 0), coalesce(F.RDB$CHARACTER_LENGTH, 0), "
                             "coalesce(F.RDB$CHARACTER_SET_ID, -1) "
                             "from RDB$RELATION_FIELDS RF "
                             "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                             "join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                             "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 "
                             "order by RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
    for (const QString& row : columns) {
        const QStringList v = row.split('|');
        // A row "KART|ADI|37|0|30|55", for instance, would be stored as KART.ADI with the type
        // S30.
        catalogTypes_.insert(v[0] + '.' + v[1],
                             typeCode(v[2].toInt(), v[3].toInt(), v[4].toInt(), v[5].toInt()));
        // Appending gives the right order only because the query sorts by field position within
        // each table.
        catalogOrder_[v[0]].append(v[1]);
    }
    // Gives one row per index segment, sorted by segment position, so an index over two columns
    // arrives as two rows.
    const QStringList segments = rows(
        *db_, QStringLiteral(
                  "select trim(I.RDB$INDEX_NAME), trim(I.RDB$RELATION_NAME), coalesce(I.RDB$INDEX_TYPE, 0), "
                  "coalesce(I.RDB$UNIQUE_FLAG, 0), trim(S.RDB$FIELD_NAME) "
                  "from RDB$INDICES I join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                  "where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0 "
                  "order by I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    // The segments are gathered per index here, while head takes table, direction and uniqueness.
    // Those are the same in each row of one index, so overwriting them does no harm.
    QMap<QString, QStringList> byIndex;
    QMap<QString, QString> head;
    for (const QString& row : segments) {
        const QStringList v = row.split('|');
        byIndex[v[0]].append(v[4]);
        head[v[0]] = v[1] + '|' + (v[2] == "1" ? "desc" : "asc") + '|' + (v[3] == "1" ? "unique" : "");
    }
    // The index on TAHAKKUK becomes "TAHAKKUK_TARIH TAHAKKUK ISLEMTARIHI,ISLEMTUR asc". The tests
    // pick the parts by counting blanks: 0 is the name, 1 the table, 2 the segments, 3 the
    // direction. Trimming removes the blank that an index which is not unique would leave at the
    // end.
    for (auto it = byIndex.cbegin(); it != byIndex.cend(); ++it) {
        const QStringList h = head.value(it.key()).split('|');
        catalogIndexes_ << QStringLiteral("%1 %2 %3 %4 %5")
                               .arg(it.key(), h[0], it.value().join(','), h[1], h[2])
                               .trimmed();
    }
}

// One data row per model column, so a run names each wrong column instead of stopping at the
// first. Columns that the model lacks are not noticed here but in columnOrder().
void TestSchema::columns_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    for (const ModelColumn& c : modelColumns()) {
        const QString key = c.table + '.' + c.column;
        QTest::newRow(qPrintable(key)) << key << c.type;
    }
}

void TestSchema::columns()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    // Asked first because value() returns an empty string for an unknown key, which would look
    // like a wrong type.
    QVERIFY2(catalogTypes_.contains(key), "column missing");
    QCOMPARE(catalogTypes_.value(key), type);
}

// The lines of one table must stand in columns.txt in the order of the table's columns. The order
// of the tables themselves does not matter, since the map groups them.
void TestSchema::columnOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QMap<QString, QStringList> byTable;
    for (const ModelColumn& c : modelColumns())
        byTable[c.table].append(c.column);
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

// Every column of the table is in the model, in the model's order: nothing missing, nothing extra
// (programs that insert "in this order" rely on it).
void TestSchema::columnOrder()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QCOMPARE(catalogOrder_.value(table), columns);
}

void TestSchema::tables()
{
    QStringList model = modelTables();
    // The keys of a QMap come out sorted, so the model has to be sorted the same way.
    model.sort();
    // The 42 tables of the programs, the engines' two bookkeeping tables and the passage totals' two.
    QCOMPARE(model.size(), 46);
    // This is the check that catches a table the model does not know; columnOrder() asks only for
    // tables of the model.
    QCOMPARE(catalogOrder_.keys(), model);
}

void TestSchema::indexes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    for (const ExpectedIndex& e : expectedIndexes) {
        const QString key = QStringLiteral("%1 %2 %3")
                                .arg(QString::fromLatin1(e.table), QString::fromLatin1(e.segments),
                                     e.descending ? "desc" : "asc");
        // For an entry without a name, fromLatin1(nullptr) gives an empty string, and indexes()
        // then accepts whatever name the file uses.
        QTest::newRow(qPrintable(key)) << QString::fromLatin1(e.name) << key;
    }
}

void TestSchema::indexes()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QStringList found;
    for (const QString& index : catalogIndexes_) {
        // Compares table, segments and direction, for example "ISLEM SIRAKOD desc"; an ascending
        // index on the same column would not count.
        if (index.section(' ', 1, 3) == key)
            found << index.section(' ', 0, 0);
    }
    // None means the index is missing, two mean it was created twice under different names. A
    // failure returns here, so found.first() below is not called on an empty list.
    QCOMPARE(found.size(), 1);
    if (!name.isEmpty())
        QCOMPARE(found.first(), name);
}

void TestSchema::noOtherIndexes()
{
    QStringList expected;
    for (const ExpectedIndex& e : expectedIndexes)
        expected << QStringLiteral("%1 %2 %3")
                        .arg(QString::fromLatin1(e.table), QString::fromLatin1(e.segments),
                             e.descending ? "desc" : "asc");
    QStringList unexpected;
    for (const QString& index : catalogIndexes_) {
        // Indexes that Firebird makes for unnamed constraints have names starting with RDB$ and
        // are passed over; the unique ones among them are covered by uniqueOnlyWhereDeclared().
        // The others are matched without regard to name or uniqueness.
        if (!index.startsWith(QStringLiteral("RDB$")) && !expected.contains(index.section(' ', 1, 3)))
            unexpected << index;
    }
    QCOMPARE(unexpected, QStringList());
}

// Keys are numbered by the programs and several tables keep duplicates on purpose; only the firm
// groups declare a primary key and a unique name, the bookkeeping table has one row per terminal,
// the SMACKBIO records waiting for their decision one row per terminal and record, and the passage
// totals one folded row per card holder.
void TestSchema::uniqueOnlyWhereDeclared()
{
    QStringList unique;
    for (const QString& index : catalogIndexes_) {
        if (index.endsWith(QStringLiteral(" unique")))
            unique << index.section(' ', 1, 2);
    }
    // The catalog list is ordered by index name, while the expected list is ordered by table.
    unique.sort();
    QCOMPARE(unique, (QStringList{"CARIGRUP BLCGKODU", "CARIGRUP GRUP_ADI", "CIHAZBEKLEYEN CIHAZSIRA,KAYITNO",
                                  "CIHAZLOGDURUM CIHAZSIRA", "ISLEMTOPLAM ILGILIKISIKOD"}));
    // Foreign keys need their own query: their indexes are not unique, and under a generated RDB$
    // name noOtherIndexes() skips them too.
    QCOMPARE(rows(*db_, QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS "
                                       "where RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")),
             QStringList{"0"});
}

// Each statement gives the key a fixed value, so running it twice is enough to make a duplicate.
void TestSchema::duplicateKeysAccepted_data()
{
    QTest::addColumn<QString>("insert");
    QTest::newRow("KART.SIRA") << "insert into KART (SIRA, ADI) values (7, 'Ali')";
    QTest::newRow("ISLEM.SIRAKOD") << "insert into ISLEM (SIRAKOD, ILGILIKISIKOD) values (7, '7')";
    QTest::newRow("BORC.SIRA") << "insert into BORC (SIRA, KARTID) values (7, 0)";
    QTest::newRow("ODEME.SIRA") << "insert into ODEME (SIRA, KARTID) values (7, 0)";
    QTest::newRow("KONTORHAKKI") << "insert into KONTORHAKKI (KARTID, KONTOR) values (7, 1)";
}

void TestSchema::duplicateKeysAccepted()
{
    QFETCH(QString, insert);
    // Both inserts share one transaction. A unique index would already refuse the second one
    // there, without a commit.
    Transaction tr(*db_);
    Query(tr, insert).execute();
    Query(tr, insert).execute();
    tr.rollback();
}

void TestSchema::requiredColumns_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("operator without key") << "insert into KOOPERATIF (UNVANI) values ('A')" << false;
    QTest::newRow("operator with key") << "insert into KOOPERATIF (BLGLKODU) values (1)" << true;
    QTest::newRow("firm debt without firm") << "insert into CARIKART (TUTAR) values (5)" << false;
    QTest::newRow("firm group without name") << "insert into CARIGRUP (BLCGKODU) values (1)" << false;
    // Both rows come from one statement because requiredColumns() executes just one; RDB$DATABASE
    // has a single row, so each select yields one. The codes 1 and 2 differ, which leaves the
    // repeated name as the reason for the refusal.
    QTest::newRow("firm group twice")
        << "insert into CARIGRUP (BLCGKODU, GRUP_ADI) select 1, 'A' from RDB$DATABASE union all "
           "select 2, 'A' from RDB$DATABASE"
        << false;
    QTest::newRow("firm without code") << "insert into CARI (UNVANI) values ('A')" << true;
}

void TestSchema::requiredColumns()
{
    QFETCH(QString, insert);
    QFETCH(bool, accepted);
    Transaction tr(*db_);
    bool ok = true;
    // The outcome is kept in a flag so that the rollback comes before the comparison, which leaves
    // the function when it fails. Errors other than DbError are not taken for a refusal.
    try {
        Query(tr, insert).execute();
    } catch (const yt::db::DbError&) {
        ok = false;
    }
    tr.rollback();
    QCOMPARE(ok, accepted);
}

void TestSchema::sequences()
{
    // The engine's own generators are filtered out by the system flag, and the sorting makes the
    // result comparable with a fixed list.
    QCOMPARE(rows(*db_, QStringLiteral("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS "
                                       "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1")),
             (QStringList{"ISLEM_SEQ", "KART_SEQ", "RANDEVU_SEQ"}));
}

void TestSchema::databaseDefaults()
{
    QCOMPARE(rows(*db_, QStringLiteral("select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE")),
             QStringList{"WIN1254"});
    // In dialect 3 double quotes mark an identifier, which the quoted column names below depend
    // on.
    QCOMPARE(rows(*db_, QStringLiteral("select MON$SQL_DIALECT from MON$DATABASE")), QStringList{"3"});
    // The cache the file asks of the engine, kept in its header.
    QCOMPARE(rows(*db_, QStringLiteral("select MON$PAGE_BUFFERS from MON$DATABASE")),
             QStringList{QString::number(Database::pageBuffers)});
    // The names with a blank and the reserved word are quoted identifiers.
    QCOMPARE(rows(*db_, QStringLiteral("select count(\"TAHAKKUK TARIHI\") from DURUM")), QStringList{"0"});
    // The statement fails if the column does not exist under this exact name. The count is 0
    // because the table is empty.
    QCOMPARE(rows(*db_, QStringLiteral("select count(\"START\") from RANDEVU")), QStringList{"0"});
    QCOMPARE(rows(*db_, QStringLiteral("select count(\"NOT\") from BANKA")), QStringList{"0"});
}

void TestSchema::namesSortInTurkishOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    const QList<QPair<const char*, QStringList>> sorted{
        {"KART", {"ADI", "SOYADI", "SIRKETI", "DEPARTMANI", "BOLUMU", "GRUBU"}},
        {"ISLEM", {"ILGILIKISIAD", "ADI", "SOYADI", "SIRKETI", "DEPARTMAN", "BOLUMADI", "GRUBU", "BANKAAD"}},
        {"TEMPGUNLUK", {"DEPARTMANI"}},
        {"SIRKETTANIM", {"ADI"}},
        {"DEPARTMANTANIM", {"ADI"}},
        {"BOLUMTANIM", {"ADI"}},
        {"GRUPTANIM", {"GRUPAD"}},
        {"TIPITANIM", {"ADI"}},
        {"CIHAZGRUPTANIM", {"ADI"}}};
    // Table and column go into the SQL text through arg(), as identifiers cannot be bound as
    // parameters; only the names themselves are bound.
    for (const auto& [table, columns] : sorted)
        for (const QString& column : columns)
            QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(QLatin1String(table), column)))
                << QString::fromLatin1(table) << column;
}

// The name columns that lists, reports and drop-downs sort keep the Turkish alphabet: Ç after C, I
// before İ, Ş after S, Ü after U; letter case still tells names apart.
void TestSchema::namesSortInTurkishOrder()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    const QStringList turkishOrder{"Bakım",  "Can",  "Çelik", "Işık", "İdari İşler",
                                   "Montaj", "Sarı", "Şahin", "Uçar", "Üretim"};
    Transaction tr(*db_);
    Query insert(tr, QStringLiteral("insert into %1 (%2) values (:N)").arg(table, column));
    // Inserted from last to first, so rows that merely come back in the order they were stored
    // would give the reversed list and fail.
    for (qsizetype i = turkishOrder.size() - 1; i >= 0; --i) {
        insert.bindValue(QStringLiteral("N"), turkishOrder.at(i));
        insert.execute();
    }
    // There is no where clause, so the comparison needs a table that was empty before these ten
    // rows.
    Query sorted(tr, QStringLiteral("select %2 from %1 order by %2").arg(table, column));
    sorted.execute();
    QStringList names;
    while (sorted.next())
        names << sorted.value(0).toString();
    QCOMPARE(names, turkishOrder);
    Query exact(tr, QStringLiteral("select count(*) from %1 where %2 = :N").arg(table, column));
    // "Çelik" is stored, so a collation that ignores case would count 1 here instead of 0.
    exact.bindValue(QStringLiteral("N"), QStringLiteral("ÇELİK"));
    exact.execute();
    exact.next();
    QCOMPARE(exact.value(0).toInt(), 0);
    // Needed between the data rows: KART is used for six columns, and rows left from ADI would
    // appear as nulls when SOYADI is sorted.
    tr.rollback();
}

void TestSchema::pictureBlobsKeepTheirBytes_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("select");
    QTest::newRow("KOOPERATIF.LOGO") << "insert into KOOPERATIF (BLGLKODU, LOGO) values (99, :P)"
                                     << "select LOGO from KOOPERATIF where BLGLKODU = 99";
    QTest::newRow("PERSONEL.RESIM") << "insert into PERSONEL (SIRA, RESIM) values (99, :P)"
                                    << "select RESIM from PERSONEL where SIRA = 99";
}

// Bitmap bytes (every byte value, the ones WIN1254 has no character for included) come back as
// they went in.
void TestSchema::pictureBlobsKeepTheirBytes()
{
    QFETCH(QString, insert);
    QFETCH(QString, select);
    // The picture is 258 bytes long: "BM" and then the values 0 to 255. The zero byte comes third,
    // so code that treats the data as a C string would return two bytes and fail the comparison.
    QByteArray bitmap("BM");
    for (int i = 0; i < 256; ++i)
        bitmap.append(char(i));
    Transaction tr(*db_);
    Query in(tr, insert);
    in.bindValue(QStringLiteral("P"), bitmap);
    in.execute();
    // Reads within the same transaction, which sees its own row before any commit.
    Query out(tr, select);
    out.execute();
    QVERIFY(out.next());
    QCOMPARE(out.value(0).toByteArray(), bitmap);
    tr.rollback();
}

// The update and delete have no where clause; they act on the one row that passageEvent() puts
// there first.
void TestSchema::passageEvent_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("posted");
    QTest::newRow("insert") << "insert into ISLEM (SIRAKOD, ISLEMAD) values (1, 'Yemekhane Giriş')" << true;
    QTest::newRow("update") << "update ISLEM set ACIKLAMA = 'Giriş Reddedildi'" << false;
    QTest::newRow("delete") << "delete from ISLEM" << true;
    QTest::newRow("other table") << "insert into KART (SIRA) values (1)" << false;
}

// A workstation that follows the passages hears about new and deleted rows from another
// attachment, and not about updates.
void TestSchema::passageEvent()
{
    QFETCH(QString, statement);
    QFETCH(bool, posted);
    // The writer has its own attachment, while the listener sits on db_, like two workstations on
    // one file.
    auto writer = SchemaFixture::open(file_);
    {
        // A passage row for the update and delete cases to act on.
        Transaction tr(*writer);
        // Clears what the previous data row committed, so that exactly one passage exists
        // whichever case ran before.
        Query(tr, QStringLiteral("delete from ISLEM")).execute();
        Query(tr, QStringLiteral("insert into ISLEM (SIRAKOD) values (1)")).execute();
        tr.commit();
    }
    // Created after the commit above, so that the preparing delete and insert are not taken for
    // the event under test.
    yt::db::EventListener listener(*db_, QStringLiteral("KAYIT_DEGISTI"));
    QSignalSpy spy(&listener, &yt::db::EventListener::posted);
    QVERIFY(listener.isArmed());
    QTest::qWait(50); // an arming delivery, if the library makes one, is not what this test counts
    spy.clear();

    Transaction tr(*writer);
    Query(tr, statement).execute();
    // Firebird delivers events at commit, so this test cannot roll back as the others do.
    tr.commit();
    // The first wait ends as soon as a signal arrives, with 5 seconds as its limit. The second has
    // to let its full 500 ms pass, so each silent case costs that time.
    if (posted)
        QVERIFY(spy.wait(5000));
    else
        QVERIFY(!spy.wait(500));
}

// Runs without a display but still with an application object, whose event loop the waits in
// passageEvent() need.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
