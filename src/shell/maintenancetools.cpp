/*
 * Bulk repairs on the card holders in KART and on the rows elsewhere that refer to them by SIRA.
 * The repairs first read the card holders into memory, let the block scope end the reading cursor,
 * and then run prepared updates from that list, so an update cannot disturb the read it came from.
 * konturDus and tipiEsitle commit-retain after a card holder is done, while indexDuzelt and
 * harfDuzelt leave the commit to the caller. The functions of the maintenance namespace share
 * names with the repairs but just return dialog texts.
 */
#include "shell/maintenancetools.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shell/dmpas.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace
{

// Table and column names are spliced into the SQL, because identifiers cannot be bound as
// parameters, so they have to be fixed literals. asText picks the type of the bound values: a
// number for numeric columns, its decimal text for the others.
struct KeyColumn {
    const char* table;
    const char* column;
    bool asText;
};

// Every column that stores a card holder's key: as a number, or as the key's text.
constexpr KeyColumn kKeyColumns[] = {
    {"HAKEDIS", "KARTID", false},     {"HHAKEDIS", "KARTID", false},     {"KONTORHAKKI", "KARTID", false},
    {"PARAYUKLEME", "KARTID", false}, {"ISLEM", "ILGILIKISIKOD", true},  {"BORC", "KARTID", false},
    {"ODEME", "KARTID", false},       {"TEMPALACAK", "KARTID", false},   {"TAHAKKUK", "KARTID", false},
    {"DURUM", "KARTID", false},       {"BANKAHAREKET", "KARTID", false}, {"AILE", "ORTAKNO", true},
    {"BESLENME", "KARTID", false},    {"ANTREMAN", "SIRA", false},       {"ISLEM", "UYEKOD", true},
};

// A key that has dependent rows, with the value those rows are to carry afterwards.
struct Renumbering {
    qint64 oldKey;
    qint64 newKey;
};

} // namespace

MaintenanceTools::MaintenanceTools(yt::db::Transaction& transaction) : m_tr(transaction) {}

// Rounding to a whole number before formatting keeps the text free of a decimal point or exponent.
// QString::number on the double itself would give "1e+06" for 1000000, which would match no stored
// key.
QString MaintenanceTools::keyText(double sira)
{
    return QString::number(static_cast<qint64>(std::llround(sira)));
}

void MaintenanceTools::indexDuzelt()
{
    // The whole list first: renumbered rows must not come round again in a cursor ordered by SIRA.
    struct Row {
        // The database key addresses the physical row, so it still finds the right one when two
        // card holders share a SIRA or when SIRA is empty.
        QVariant dbKey;
        qint64 oldKey;
        qint64 newKey;
        bool keyless; // SIRA empty: taken as 0, and no row refers to it
    };
    QList<Row> rows;
    {
        yt::db::Query kart(m_tr, QStringLiteral("select RDB$DB_KEY as K, SIRA from KART order by SIRA"));
        kart.execute();
        qint64 i = 0;
        while (kart.next()) {
            // An empty SIRA converts to 0 here, which is why isNull is recorded separately below.
            const qint64 old = std::llround(kart.value(1).toDouble()); // the key as an integer
            ++i;
            // Old keys 5, 5 and 9 at positions 1, 2 and 3 become 1007, 1008 and 1013. Among rows
            // with a SIRA the old key does not fall while i grows, so their new keys are distinct
            // even where the old ones were duplicates.
            rows.append({kart.value(0), old, old + 1001 + i, kart.isNull(1)});
        }
    }

    // The rows of an old key follow the first card holder that had it.
    QList<Renumbering> moves;
    QSet<qint64> seen;
    for (const Row& row : rows) {
        // A card holder without a key has no rows of its own; 0 marks the rows of no card holder.
        if (!row.keyless && !seen.contains(row.oldKey)) {
            seen.insert(row.oldKey);
            // For old keys 5, 5 and 9 the moves are 5 to 1007 and 9 to 1013. The second holder of
            // 5 still gets 1008 in KART, but no dependent rows go with it.
            moves.append({row.oldKey, row.newKey});
        }
    }
    // A new key is above its old key and above every smaller old key, so carrying the largest old key
    // first never lets a later update catch rows that were already moved: no card holder's rows merge
    // into another's.
    std::sort(moves.begin(), moves.end(),
              [](const Renumbering& a, const Renumbering& b) { return a.oldKey > b.oldKey; });

    // Covers both the KART update and the dependent tables. An exception before release() undoes
    // them together, so the keys and the rows referring to them cannot drift apart.
    yt::db::SavepointScope unit(m_tr, QStringLiteral("INDEX_DUZELT"));
    {
        yt::db::Query post(m_tr, QStringLiteral("update KART set SIRA = :SIRA where RDB$DB_KEY = :K"));
        // Rows are matched by database key and not by SIRA, so a new key that equals another row's
        // old key does not make an update hit two rows.
        for (const Row& row : rows) {
            post.bindValue(QStringLiteral("SIRA"), static_cast<double>(row.newKey));
            post.bindValue(QStringLiteral("K"), row.dbKey);
            post.execute();
        }
    }
    for (const KeyColumn& key : kKeyColumns) {
        yt::db::Query carry(m_tr, QStringLiteral("update %1 set %2 = :PKARTID where %2 = :PKK")
                                      .arg(QLatin1String(key.table), QLatin1String(key.column)));
        // With old keys 1 and 1003 the moves are 1 to 1003 and 1003 to 2006. Running 1 first would
        // turn its rows into 1003 and the next step would sweep them on to 2006, so 1003 goes
        // first.
        for (const Renumbering& move : moves) {
            if (key.asText) {
                carry.bindValue(QStringLiteral("PKARTID"), QString::number(move.newKey));
                carry.bindValue(QStringLiteral("PKK"), QString::number(move.oldKey));
            } else {
                carry.bindValue(QStringLiteral("PKARTID"), move.newKey);
                carry.bindValue(QStringLiteral("PKK"), move.oldKey);
            }
            carry.execute();
        }
    }
    // Keeps the changes in the surrounding transaction without committing them.
    unit.release();
}

// Builds the set of keys seen that day, lists the card holders not in it, then lowers the latest
// credit row of those that have one. The day's passages are read once, before the first deduction.
int MaintenanceTools::konturDus(const QDate& day)
{
    // Who came that day, compared as numbers as the database would compare them; a passage row whose
    // key is empty, missing or not a number marks nobody present (and stops nothing).
    QSet<qint64> present;
    {
        yt::db::Query came(m_tr, QStringLiteral("select ILGILIKISIKOD from ISLEM where TARIH = :PTAR"));
        came.bindValue(QStringLiteral("PTAR"), day);
        came.execute();
        while (came.next()) {
            bool ok = false;
            // Parsing as a number makes "7", " 7 " and "7.0" the same key 7. Null becomes an empty
            // text, fails to parse and is left out.
            const double key = came.value(0).toString().trimmed().toDouble(&ok);
            if (ok)
                present.insert(std::llround(key));
        }
    }
    QList<double> absent;
    {
        yt::db::Query kart(m_tr, QStringLiteral("select SIRA from KART"));
        kart.execute();
        while (kart.next()) {
            if (kart.isNull(0))
                continue;
            const double sira = kart.value(0).toDouble();
            if (!present.contains(std::llround(sira)))
                absent.append(sira);
        }
    }

    int lowered = 0;
    yt::db::Query grants(m_tr, QStringLiteral("select RDB$DB_KEY as K, KONTOR from KONTORHAKKI "
                                              "where KARTID = :KARTID order by TARIH"));
    yt::db::Query lower(m_tr,
                        QStringLiteral("update KONTORHAKKI set KONTOR = :KONTOR where RDB$DB_KEY = :K"));
    for (const double sira : absent) {
        grants.bindValue(QStringLiteral("KARTID"), static_cast<qint64>(std::llround(sira)));
        grants.execute();
        QVariant latest;
        int kontor = 0;
        // Rows arrive in ascending TARIH, so what remains after the loop belongs to the latest
        // one.
        while (grants.next()) {
            latest = grants.value(0);
            kontor = grants.value(1).toInt();
        }
        // Ends the cursor before the row it delivered is updated and before the query is bound
        // again for the next card holder.
        grants.close();
        // Still invalid when the loop read no row: this card holder has no credit to lower.
        if (!latest.isValid())
            continue;
        // There is no lower limit: 3 becomes 2, and 0 or an empty KONTOR becomes -1.
        lower.bindValue(QStringLiteral("KONTOR"), kontor - 1);
        lower.bindValue(QStringLiteral("K"), latest);
        lower.execute();
        // Deductions made so far survive an error at a later card holder. Running the command
        // again for the same day would then lower those rows a second time.
        m_tr.commitRetaining();
        ++lowered;
    }
    return lowered;
}

// Applies the pairs one after another to the whole name, so "şule" becomes "SUle". Letters outside
// the list, such as l and e, stay as they are, so this is not a general upper-casing.
QString MaintenanceTools::harfKatla(const QString& name)
{
    static const QList<QPair<QString, QString>> kFolds = {
        {QStringLiteral("ş"), QStringLiteral("S")}, {QStringLiteral("ü"), QStringLiteral("U")},
        {QStringLiteral("ö"), QStringLiteral("O")}, {QStringLiteral("ç"), QStringLiteral("C")},
        {QStringLiteral("ğ"), QStringLiteral("G")}, {QStringLiteral("ı"), QStringLiteral("I")},
        {QStringLiteral("u"), QStringLiteral("U")}, {QStringLiteral("İ"), QStringLiteral("I")},
        {QStringLiteral("Ü"), QStringLiteral("U")}, {QStringLiteral("Ö"), QStringLiteral("O")},
        {QStringLiteral("Ç"), QStringLiteral("C")}, {QStringLiteral("Ş"), QStringLiteral("S")},
        {QStringLiteral("Ğ"), QStringLiteral("G")},
    };
    QString folded = name;
    for (const auto& [find, replacement] : kFolds)
        folded = Tdm::HepsiniDegistir(folded, find, replacement);
    return folded;
}

void MaintenanceTools::harfDuzelt()
{
    struct Row {
        QVariant dbKey;
        QVariant adi;
        QVariant soyadi;
    };
    QList<Row> rows;
    {
        yt::db::Query kart(m_tr,
                           QStringLiteral("select RDB$DB_KEY as K, ADI, SOYADI from KART order by SIRA"));
        kart.execute();
        while (kart.next())
            rows.append({kart.value(0), kart.value(1), kart.value(2)});
    }
    const auto fold = [](const QVariant& value) {
        // Null stays null; folding it would store an empty text in its place.
        return value.isNull() ? value : QVariant(harfKatla(value.toString()));
    };
    yt::db::Query post(m_tr,
                       QStringLiteral("update KART set ADI = :ADI, SOYADI = :SOYADI where RDB$DB_KEY = :K"));
    for (const Row& row : rows) {
        post.bindValue(QStringLiteral("ADI"), fold(row.adi));
        post.bindValue(QStringLiteral("SOYADI"), fold(row.soyadi));
        post.bindValue(QStringLiteral("K"), row.dbKey);
        post.execute();
    }
}

// Copies OZELNOT6, DEPARTMANI, BOLUMU and GRUBU of a card holder into TUR2, DEPARTMAN, BOLUMADI
// and GRUBU of its ISLEM rows. An empty value is copied too and overwrites what the passage row
// held.
void MaintenanceTools::tipiEsitle()
{
    struct Holder {
        QString key;
        QVariant tur;
        QVariant departman;
        QVariant bolum;
        QVariant grup;
    };
    QList<Holder> holders;
    {
        yt::db::Query kart(m_tr, QStringLiteral("select  * FROM KART  ORDER BY SIRA"));
        kart.execute();
        while (kart.next()) {
            // An empty SIRA would turn into the key text "0" and rewrite passages that belong to
            // no card holder.
            if (kart.value(QStringLiteral("SIRA")).isNull())
                continue;
            holders.append({keyText(kart.value(QStringLiteral("SIRA")).toDouble()),
                            kart.value(QStringLiteral("OZELNOT6")), kart.value(QStringLiteral("DEPARTMANI")),
                            kart.value(QStringLiteral("BOLUMU")), kart.value(QStringLiteral("GRUBU"))});
        }
    }
    yt::db::Query tur(m_tr, QStringLiteral("UPDATE ISLEM SET TUR2=:PTUR WHERE ILGILIKISIKOD=:POZEL"));
    yt::db::Query departman(m_tr,
                            QStringLiteral("UPDATE ISLEM SET DEPARTMAN=:PTUR WHERE ILGILIKISIKOD=:POZEL"));
    yt::db::Query bolum(m_tr, QStringLiteral("UPDATE ISLEM SET BOLUMADI=:PTUR WHERE ILGILIKISIKOD=:POZEL"));
    yt::db::Query grup(m_tr, QStringLiteral("UPDATE ISLEM SET GRUBU=:PTUR WHERE ILGILIKISIKOD=:POZEL"));
    for (const Holder& holder : holders) {
        // The four statements use the same parameter names, so one helper can bind them; a new
        // statement has to keep PTUR and POZEL.
        const auto run = [&holder](yt::db::Query& update, const QVariant& value) {
            update.bindValue(QStringLiteral("PTUR"), value);
            update.bindValue(QStringLiteral("POZEL"), holder.key);
            update.execute();
        };
        run(tur, holder.tur);
        run(departman, holder.departman);
        run(bolum, holder.bolum);
        run(grup, holder.grup);
        // An error leaves the earlier card holders done. Repeating the command is harmless for
        // them, as it writes the same values again.
        m_tr.commitRetaining();
    }
}

namespace maintenance
{

MaintenanceGuardText indexDuzelt()
{
    return {QStringLiteral("İndex Düzeltme İşlemi"), QStringLiteral("İndex Düzeltmek için şifreyi Giriniz:")};
}

MaintenanceGuardText konturDus()
{
    return {QStringLiteral("Kontör Düşmeİşlemi"), QStringLiteral("Kontör düşmek için şifreyi Giriniz")};
}

MaintenanceGuardText harfDuzelt()
{
    return {QStringLiteral("Küçük Harf Büyük Harf Düzeltme İşlemi"),
            QStringLiteral("Küçük Harf Büyük Harf Düzeltmek için şifreyi Giriniz:")};
}

MaintenanceGuardText tipiEsitle()
{
    return {QStringLiteral("Tipi verilerini eşitle"), QStringLiteral("Tipi verilerini eşitle:")};
}

MaintenanceGuardText txtIleEsitle()
{
    return {QStringLiteral("Program ile Yedeği Eşitle"),
            QStringLiteral("Yedek Klosörü İçindeki Txt Dosyası ile Programı Eşitle:")};
}

QString konturDusTamam()
{
    return QStringLiteral("Kontör Düşme İşlemi Tamamlanmıştır.");
}

} // namespace maintenance
