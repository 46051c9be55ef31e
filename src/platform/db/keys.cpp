/*
 * Hands out whole-number keys in two ways. nextKey() draws from a database sequence for a fixed
 * list of table and column pairs, while maxPlusOne() reads the largest stored value and adds one.
 * Table and column names become part of the SQL text, where they cannot be bound, so both check
 * them against fixed lists first.
 */
#include "platform/db/keys.h"

#include "platform/db/dberror.h"
#include "platform/db/query.h"

#include <QSet>

#include <cmath>

namespace yt::db
{
namespace
{

// Both names must be in upper case, since nextKey() compares them with upper-cased arguments.
struct RuledKey {
    const char* table;
    const char* column;
};

// The keys other rows refer to by value and several workstations take at once.
constexpr RuledKey ruledKeys[] = {{"KART", "SIRA"}, {"ISLEM", "SIRAKOD"}, {"RANDEVU", "ID"}};

const QSet<QString>& knownTables()
{
    static const QSet<QString> tables = {
        "KOOPERATIF",   "PERSONEL",    "KART",        "HAKEDIS",        "HHAKEDIS",       "YHAKEDIS",
        "KONTORHAKKI",  "PARAYUKLEME", "SIRKETTANIM", "DEPARTMANTANIM", "BOLUMTANIM",     "GRUPTANIM",
        "TIPITANIM",    "OGUNTANIM",   "BAGLANTI",    "CIHAZGRUPTANIM", "ANTREMAN",       "BESLENME",
        "PROGRAMTANIM", "ISLEM",       "TEMPGUNLUK",  "DURUM",          "SMSCONNECT",     "TEMPSMS",
        "RANDEVU",      "TURTANIM",    "HESAPTANIM",  "BORC",           "KURAGRUPTANIM",  "ODEME",
        "TEMPALACAK",   "TAHAKKUK",    "TEMPBORC",    "GELIRGRUPTANIM", "GIDERGRUPTANIM", "AILE",
        "CARI",         "CARIKART",    "CARIGRUP",    "CARIDURUM",      "BANKA",          "BANKAHAREKET"};
    return tables;
}

const QSet<QString>& knownColumns()
{
    static const QSet<QString> columns = {"SIRA",     "SIRAKOD",  "BLGLKODU", "MAKBUZNO", "ID",
                                          "BLRSKODU", "BLCGKODU", "ORTAKNO",  "KARTID",   "KOOPID",
                                          "UYENO",    "BANKANO",  "CIHAZNO",  "MAKINENO", "GRUPNO"};
    return columns;
}

// Returns the upper-case name that goes into the SQL, or throws; the last argument only words the
// message.
QString checked(const QString& name, const QSet<QString>& allowed, const char* what)
{
    const QString upper = name.toUpper();
    if (!allowed.contains(upper))
        throw DbError(QStringLiteral("Anahtar için izin verilmeyen %1: %2").arg(QLatin1String(what), name));
    return upper;
}

qint64 wholeKey(const QVariant& value)
{
    // max() over no rows is null and counts as 0, so the first key is 1. Fractions round down:
    // 12.7 gives 12.
    return value.isNull() ? 0 : qint64(std::floor(value.toDouble()));
}

qint64 scalar(Query& query)
{
    query.execute();
    if (!query.next())
        throw DbError(QStringLiteral("Sorgu satır döndürmedi: %1").arg(query.sql()));
    const qint64 result = wholeKey(query.value(0));
    query.close();
    return result;
}

} // namespace

qint64 nextKey(Transaction& transaction, const QString& table, const QString& column)
{
    const QString t = table.toUpper();
    const QString c = column.toUpper();
    bool ruled = false;
    for (const RuledKey& key : ruledKeys)
        ruled = ruled || (t == QLatin1String(key.table) && c == QLatin1String(key.column));
    if (!ruled)
        throw DbError(QStringLiteral("Sıra anahtarı tanımlı değil: %1.%2").arg(table, column));

    // The sequence is named after the table alone, such as KART_SEQ, and must exist in the
    // database.
    const QString sequence = t + QStringLiteral("_SEQ");
    Query take(transaction, QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(sequence));
    // Sequence steps are not undone by a rollback, so an abandoned key leaves a gap.
    const qint64 taken = scalar(take);
    Query largest(transaction, QStringLiteral("select max(%1) from %2").arg(c, t));
    const qint64 top = scalar(largest);
    if (taken > top)
        return taken;
    // The sequence lags behind the stored rows, so it is pushed past them. With 5 taken and 9 the
    // largest, the step is 5 and the result 10. If another station took 6 in between, this call
    // gets 11 and the other, stepping by 4, gets 15: still distinct and above 9.
    Query advance(transaction,
                  QStringLiteral("select gen_id(%1, cast(:STEP as bigint)) from RDB$DATABASE").arg(sequence));
    advance.bindValue(QStringLiteral("STEP"), top - taken + 1);
    return scalar(advance);
}

// Nothing is reserved: until a row with the number is stored, a second call returns the same one.
qint64 maxPlusOne(Transaction& transaction, const QString& table, const QString& column)
{
    const QString t = checked(table, knownTables(), "tablo");
    const QString c = checked(column, knownColumns(), "sütun");
    Query largest(transaction, QStringLiteral("select max(%1) from %2").arg(c, t));
    return scalar(largest) + 1;
}

// Numbers within one class: if the class holds 1, 2 and 7 the result is 8, and a class without
// rows starts at 1.
qint64 maxPlusOne(Transaction& transaction, const QString& table, const QString& column,
                  const QString& classColumn, const QVariant& classValue)
{
    const QString t = checked(table, knownTables(), "tablo");
    const QString c = checked(column, knownColumns(), "sütun");
    const QString k = checked(classColumn, knownColumns(), "sütun");
    Query largest(transaction, QStringLiteral("select max(%1) from %2 where %3 = :SINIF").arg(c, t, k));
    largest.bindValue(QStringLiteral("SINIF"), classValue);
    return scalar(largest) + 1;
}

} // namespace yt::db
