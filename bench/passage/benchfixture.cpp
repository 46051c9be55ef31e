/*
 * Builds Firebird files with predictable people, entitlements and passages, and hands out the path
 * of a cached one. cachedFile starts a build only when no finished file exists; the build loads
 * the schema, then the meal and group rows, then people and passages, in one transaction. nextDay
 * repeats the arithmetic that spreads passages over days, so the two must change together. A
 * cached file is known by its passage count alone, so after a change to the schema or the
 * generated data old files have to be deleted by hand.
 */
#include "benchfixture.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <tuple>

using yt::db::Query;

namespace
{

// A Monday. The entitlements below carry literal dates that run to the end of 2024, so moving this
// day means moving them too.
const QDate kFirstDay(2024, 1, 1);

// Rows go in through prepared statements reused inside one transaction: one in-process call per row.
void insertPeople(yt::db::Transaction& tr)
{
    // The parameter :P stands twice in the values, so one binding gives a person the same number
    // as SIRA and as KARTNO.
    Query person(
        tr, "insert into KART (SIRA, KARTNO, ADI, SOYADI, CEPTEL, SIRKETI, DEPARTMANI, BOLUMU, GRUBU, "
            "OZELNOT6, BASTAR, KONTOR, HAFTALIK) values (:P, :P, :ADI, :SOYADI, :TEL, :SIRKET, :DEPARTMAN, "
            ":BOLUM, :GRUP, 'Personel', '2023-01-01', :KONTOR, :HAFTALIK)");
    Query right(tr, "insert into HAKEDIS (KARTID, BASTAR, BITTAR, OGUNADI, BASSAAT, BITSAAT, CIKIS, MIKTAR) "
                    "values (:P, '2024-01-01', '2024-12-31', :OGUN, :BAS, :BIT, :CIKIS, 1)");
    Query load(tr, "insert into PARAYUKLEME (KARTID, TARIH, TARIH2, FIYATI) values (:P, :T, :T2, 1000)");
    Query credit(
        tr, "insert into KONTORHAKKI (KARTID, TARIH, KONTOR, TARIHB) values (:P, :T, 100, '2024-12-31')");
    Query weekly(tr, "insert into HHAKEDIS (SIRA, KARTID, GUN, OGUNADI, BASSAAT, BITSAAT, MIKTAR) "
                     "values (:S, :P, :GUN, 'Öğle', '11:30:00', '13:30:00', 1)");
    const QStringList weekdays{"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma"};
    for (int p = 1; p <= BenchFixture::cardHolders; ++p) {
        const QString n = QString::number(p);
        person.bindValue("P", p);
        person.bindValue("ADI", "Ad" + n);
        person.bindValue("SOYADI", "Soyad" + n);
        person.bindValue("TEL", "0532" + n);
        person.bindValue("SIRKET", QString("Şirket %1").arg(p % 20));
        person.bindValue("DEPARTMAN", QString("Departman %1").arg(p % 30));
        person.bindValue("BOLUM", QString("Bölüm %1").arg(p % 10));
        person.bindValue("GRUP", QString("Grup %1").arg(p % 8));
        // The last digit of p picks the kind of person: 0, 1 and 2 have KONTOR set, 9 has HAFTALIK
        // set, and 3 to 8 have neither. Person 12 is of the first kind, 19 of the second and 14 of
        // the third.
        person.bindValue("KONTOR", p % 10 < 3 ? "True" : "False");
        person.bindValue("HAFTALIK", p % 10 == 9 ? "True" : "False");
        person.execute();
        // Bound once for both meals: the value stays in the statement from one execute to the
        // next.
        right.bindValue("P", p);
        for (const auto& [meal, start, end, exit] :
             {std::tuple{"Öğle", QTime(11, 30), QTime(13, 30), QTime(14, 30)},
              std::tuple{"Akşam", QTime(17, 0), QTime(20, 0), QTime(21, 0)}}) {
            right.bindValue("OGUN", QString::fromUtf8(meal));
            right.bindValue("BAS", start);
            right.bindValue("BIT", end);
            right.bindValue("CIKIS", exit);
            right.execute();
        }
        // One load and one credit row per month of the year, given to everyone whatever their
        // kind.
        for (int m = 0; m < 12; ++m) {
            const QDate first = kFirstDay.addMonths(m);
            load.bindValue("P", p);
            load.bindValue("T", first);
            // The day before the next month begins, which copes with differing month lengths: for
            // m = 1 it gives 29 February 2024.
            load.bindValue("T2", first.addMonths(1).addDays(-1));
            load.execute();
            credit.bindValue("P", p);
            credit.bindValue("T", first);
            credit.execute();
        }
        // The same test as for HAFTALIK above, so weekly rows exist exactly for the people flagged
        // for them. There are five each, Monday to Friday, numbered 1 to 5 anew for every person.
        if (p % 10 == 9) {
            for (int d = 0; d < weekdays.size(); ++d) {
                weekly.bindValue("S", d + 1);
                weekly.bindValue("P", p);
                weekly.bindValue("GUN", weekdays[d]);
                weekly.execute();
            }
        }
    }
}

// Two meals a day for every person, day after day from 01.01.2024.
void insertPassages(yt::db::Transaction& tr, int passages)
{
    Query passage(
        tr, "insert into ISLEM (SIRAKOD, TARIH, ISLEMTIPI, ISLEMAD, ILGILIKISIKOD, ILGILIKISIAD, "
            "PARMAKIZINO, TUR1, YAKA, EVRAKTURU, GIDISTARIHI, GELISSAAT, OGUNADI, BANKAAD, YGRUBU, FIYAT, "
            "ACIKLAMA, KONU, DURUM) values (:K, :TARIH, 'Giriş', 'Yemekhane Giriş', :KISI, :AD, :KISI, "
            "'Yemekhane', 'G1', 'Geldi', :TARIH, :SAAT, :OGUN, :OGUN, :GRUP, 5, "
            "'Giriş İzni Verildi Teşekkürler', 'Yemek Hakkı Var', 'True')");
    for (int i = 0; i < passages; ++i) {
        // People take turns within a meal, and a slot is one meal for everyone. With 5,000 people,
        // passage 7500 belongs to person 2501 in slot 1, the first day's dinner; passage 10000 is
        // person 1 at lunch on the second day.
        const int p = i % BenchFixture::cardHolders + 1;
        const int slot = i / BenchFixture::cardHolders;
        const bool lunch = slot % 2 == 0;
        passage.bindValue("K", i + 1);
        // Two slots make one day: slots 0 and 1 fall on the first day, 2 and 3 on the next.
        passage.bindValue("TARIH", kFirstDay.addDays(slot / 2));
        passage.bindValue("KISI", QString::number(p));
        passage.bindValue("AD", QString("Ad%1 Soyad%1").arg(p));
        // Both times lie inside the meal windows that insertPeople grants.
        passage.bindValue("SAAT", lunch ? QTime(12, 0) : QTime(18, 0));
        passage.bindValue("OGUN", lunch ? QStringLiteral("Öğle") : QStringLiteral("Akşam"));
        passage.bindValue("GRUP", lunch ? QStringLiteral("ÖĞLE") : QStringLiteral("AKŞAM"));
        passage.execute();
    }
}

void build(const QString& path, int passages)
{
    // Opened before the database is created, so a missing schema ends the program without leaving
    // a new file behind.
    QFile schema(QStringLiteral(YT_SCHEMA_FILE));
    if (!schema.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", YT_SCHEMA_FILE);
    QElapsedTimer timer;
    timer.start();
    yt::db::Database db;
    db.create({path, QStringLiteral("SYSDBA"), QStringLiteral("bench"), 10});
    yt::db::runScript(db, QString::fromUtf8(schema.readAll()));
    // Everything after the schema is committed once at the end, which avoids a forced write per
    // row and leaves no partly filled tables if the build breaks off.
    yt::db::Transaction tr(db);
    // The meal names and groups must match the texts insertPeople and insertPassages write, or the
    // stored rows refer to meals that aren't defined.
    Query(tr, "insert into OGUNTANIM (SIRA, OGUNADI, GRUBU, TUTAR, TUTAR1, TUTAR2, TUTAR3) "
              "values (1, 'Öğle', 'ÖĞLE', 5, 4, 3, 2)")
        .execute();
    Query(tr, "insert into OGUNTANIM (SIRA, OGUNADI, GRUBU, TUTAR, TUTAR1, TUTAR2, TUTAR3) "
              "values (2, 'Akşam', 'AKŞAM', 6, 5, 4, 3)")
        .execute();
    Query(tr, "insert into CIHAZGRUPTANIM (SIRA, ADI, SAYI) values (1, 'G1', 5000)").execute();
    insertPeople(tr);
    insertPassages(tr, passages);
    tr.commit();
    QTextStream(stdout) << "built " << path << " (" << passages << " passages) in "
                        << timer.elapsed() / 1000.0 << " s\n";
}

} // namespace

QString BenchFixture::cachedFile(int passages)
{
    const QString path = QStringLiteral(YT_BENCH_CACHE_DIR "/passages-%1.fdb").arg(passages);
    if (!QFile::exists(path)) {
        // The file grows under a temporary name and gets its final one when complete, so an
        // interrupted build is never taken for a finished file. Remains of such a build are
        // removed first.
        const QString building = path + QStringLiteral(".building");
        QFile::remove(building);
        build(building, passages);
        // By now build() has returned and its connection is destroyed, so the file is no longer
        // open under the old name.
        QFile::rename(building, path);
    }
    return path;
}

// Rounds up twice, first to started meals and then to started days. 10,000 passages of 5,000
// people are 2 meals, so the result is 2 January; 12,500 are 3 meals, and the half-used second day
// is skipped for 3 January. Zero passages give the first day itself.
QDate BenchFixture::nextDay(int passages)
{
    const int mealSlots = (passages + cardHolders - 1) / cardHolders;
    return kFirstDay.addDays((mealSlots + 1) / 2);
}
