/*
 * Generates the benchmark databases with prepared inserts and keeps them as cache files, so that a
 * run pays for the build only when its file is missing. A request goes from cachedFile() to
 * cached(), which returns an existing file or has build() create the schema, the definitions, the
 * people, the passages and the folded totals, in that order. Both fixtures share insertPeople()
 * and foldTotals() and differ in how their passages are made. YearPassages serves the bulk fill
 * and addDay() alike, so rows added later have the same shape as the stored ones. Benchmarks work
 * on the copy that openWorkCopy() makes.
 */
#include "benchfixture.h"

#include "passage/passagetotals.h"
#include "platform/db/database.h"
#include "platform/db/indexstatistics.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <tuple>

using yt::db::Query;

namespace
{

// The HAKEDIS insert spells this day as a literal and YearFixture::firstDay() returns it
// separately, so moving the start of the data means changing all three.
const QDate kFirstDay(2024, 1, 1);

// Rows go in through prepared statements reused inside one transaction: one in-process call per row.
// `months` of money loads and credits from 01.01.2024; the entitlements last as long.
void insertPeople(yt::db::Transaction& tr, int holders, int months)
{
    Query person(
        tr, "insert into KART (SIRA, KARTNO, ADI, SOYADI, CEPTEL, SIRKETI, DEPARTMANI, BOLUMU, GRUBU, "
            "OZELNOT6, BASTAR, KONTOR, HAFTALIK) values (:P, :P, :ADI, :SOYADI, :TEL, :SIRKET, :DEPARTMAN, "
            ":BOLUM, :GRUP, 'Personel', '2023-01-01', :KONTOR, :HAFTALIK)");
    Query right(tr, "insert into HAKEDIS (KARTID, BASTAR, BITTAR, OGUNADI, BASSAAT, BITSAAT, CIKIS, MIKTAR) "
                    "values (:P, '2024-01-01', :BITTAR, :OGUN, :BAS, :BIT, :CIKIS, 1)");
    Query load(tr, "insert into PARAYUKLEME (KARTID, TARIH, TARIH2, FIYATI) values (:P, :T, :T2, 1000)");
    Query credit(tr, "insert into KONTORHAKKI (KARTID, TARIH, KONTOR, TARIHB) values (:P, :T, 100, :TARIHB)");
    Query weekly(tr, "insert into HHAKEDIS (SIRA, KARTID, GUN, OGUNADI, BASSAAT, BITSAAT, MIKTAR) "
                     "values (:S, :P, :GUN, 'Öğle', '11:30:00', '13:30:00', 1)");
    const QStringList weekdays{"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma"};
    // The last day of the last month: 12 months end on 31.12.2024, 24 months on 31.12.2025.
    const QDate end = kFirstDay.addMonths(months).addDays(-1);
    for (int p = 1; p <= holders; ++p) {
        const QString n = QString::number(p);
        person.bindValue("P", p);
        person.bindValue("ADI", "Ad" + n);
        person.bindValue("SOYADI", "Soyad" + n);
        person.bindValue("TEL", "0532" + n);
        // The remainders start at 0, so the companies run from "Şirket 0" to "Şirket 19".
        // YearPassages::add() repeats these formulas, and build() fills the definition tables with
        // the same numbers; the three have to change together.
        person.bindValue("SIRKET", QString("Şirket %1").arg(p % 20));
        person.bindValue("DEPARTMAN", QString("Departman %1").arg(p % 30));
        person.bindValue("BOLUM", QString("Bölüm %1").arg(p % 10));
        person.bindValue("GRUP", QString("Grup %1").arg(p % 8));
        // The last digit of the person's number picks the plan: 0 to 2 go on credits, 9 on a
        // weekly plan, 3 to 8 on neither. The flags are stored as the texts "True" and "False".
        person.bindValue("KONTOR", p % 10 < 3 ? "True" : "False");
        person.bindValue("HAFTALIK", p % 10 == 9 ? "True" : "False");
        person.execute();
        right.bindValue("P", p);
        right.bindValue("BITTAR", end);
        // Inside this loop `end` is the meal's closing time and hides the date of the same name.
        // BITTAR is therefore bound before the loop, and its value, like P, stays bound for both
        // executes.
        for (const auto& [meal, start, end, exit] :
             {std::tuple{"Öğle", QTime(11, 30), QTime(13, 30), QTime(14, 30)},
              std::tuple{"Akşam", QTime(17, 0), QTime(20, 0), QTime(21, 0)}}) {
            right.bindValue("OGUN", QString::fromUtf8(meal));
            right.bindValue("BAS", start);
            right.bindValue("BIT", end);
            right.bindValue("CIKIS", exit);
            right.execute();
        }
        for (int m = 0; m < months; ++m) {
            const QDate first = kFirstDay.addMonths(m);
            load.bindValue("P", p);
            load.bindValue("T", first);
            // A load covers its own month, so the one of February 2024 ends on the 29th. The
            // credits below all run to the end of the whole period instead.
            load.bindValue("T2", first.addMonths(1).addDays(-1));
            load.execute();
            credit.bindValue("P", p);
            credit.bindValue("T", first);
            credit.bindValue("TARIHB", end);
            credit.execute();
        }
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
    // The index alone decides person, meal and day: 5,000 rows make one meal, 10,000 one day. Row
    // 12,345 gives person 2,346 and slot 2, the lunch of 02.01.2024. A count that is no multiple
    // of 5,000 leaves the last meal incomplete.
    for (int i = 0; i < passages; ++i) {
        const int p = i % BenchFixture::cardHolders + 1;
        const int slot = i / BenchFixture::cardHolders;
        const bool lunch = slot % 2 == 0;
        passage.bindValue("K", i + 1);
        passage.bindValue("TARIH", kFirstDay.addDays(slot / 2));
        passage.bindValue("KISI", QString::number(p));
        passage.bindValue("AD", QString("Ad%1 Soyad%1").arg(p));
        passage.bindValue("SAAT", lunch ? QTime(12, 0) : QTime(18, 0));
        passage.bindValue("OGUN", lunch ? QStringLiteral("Öğle") : QStringLiteral("Akşam"));
        passage.bindValue("GRUP", lunch ? QStringLiteral("ÖĞLE") : QStringLiteral("AKŞAM"));
        passage.execute();
    }
}

// One passage of the year fixture: the i-th of `perDay` rows on `day`, numbered `key`.
struct YearPassages {
    explicit YearPassages(yt::db::Transaction& tr)
        : insert(tr,
                 "insert into ISLEM (SIRAKOD, TARIH, ISLEMTIPI, ISLEMAD, ILGILIKISIKOD, ILGILIKISIAD, "
                 "PARMAKIZINO, SIRKETI, DEPARTMAN, BOLUMADI, GRUBU, TUR1, YAKA, EVRAKTURU, GIDISTARIHI, "
                 "GELISSAAT, DONUSTARIHI, CIKISSAAT, OGUNADI, BANKAAD, YGRUBU, FIYAT, ACIKLAMA, KONU, DURUM) "
                 "values (:K, :TARIH, :TIP, 'Yemekhane Giriş', :KISI, :AD, :KISI, :SIRKET, :DEPARTMAN, "
                 ":BOLUM, :GRUP, 'Yemekhane', 'G1', :EVRAK, :TARIH, :GELIS, :DONUS, :CIKIS, :OGUN, :OGUN, "
                 ":YGRUBU, :FIYAT, :ACIKLAMA, :KONU, 'True')")
    {
    }

    // The key fixes the person and the outcome, the position `i` within the day fixes the meal and
    // the time. Every parameter is bound on each call, because a binding left out would keep the
    // value of the previous row.
    void add(int key, const QDate& day, int i, int perDay)
    {
        // Keys start at 1: key 2,000 is person 2,000 and key 2,001 is person 1 again.
        const int p = (key - 1) % YearFixture::cardHolders + 1;
        // Three fifths of the day are lunches: of 2,732 rows the first 1,639 are lunch and the
        // other 1,093 dinner.
        const bool lunch = i < perDay * 3 / 5;
        // Key 10 is an exit, key 25 a refusal, key 15 a plain entry. As 2,000 is a multiple of 20,
        // a person has the same outcome in all rows: person 10 has exits, person 25 refusals.
        const bool exit = key % 10 == 0;
        const bool refused = !exit && key % 20 == 5;
        // Times rise with `i` and stay inside the meal hours of HAKEDIS. With 2,732 rows a day the
        // last lunch is 4,316 seconds after 11:30, at 12:41:56, and dinner starts again from
        // 17:00.
        const QTime time = lunch ? QTime(11, 30).addSecs(i * 7200 / perDay)
                                 : QTime(17, 0).addSecs((i - perDay * 3 / 5) * 10800 / perDay);
        insert.bindValue("K", key);
        insert.bindValue("TARIH", day);
        insert.bindValue("TIP", exit ? QStringLiteral("Çıkış") : QStringLiteral("Giriş"));
        insert.bindValue("KISI", QString::number(p));
        insert.bindValue("AD", QString("Ad%1 Soyad%1").arg(p));
        insert.bindValue("SIRKET", QString("Şirket %1").arg(p % 20));
        insert.bindValue("DEPARTMAN", QString("Departman %1").arg(p % 30));
        insert.bindValue("BOLUM", QString("Bölüm %1").arg(p % 10));
        insert.bindValue("GRUP", QString("Grup %1").arg(p % 8));
        insert.bindValue("EVRAK", exit ? QStringLiteral("Çıktı") : QStringLiteral("Geldi"));
        // An invalid QVariant stores null. An entry has only GELISSAAT, an exit only DONUSTARIHI
        // and CIKISSAAT, while GIDISTARIHI holds the day in both cases.
        insert.bindValue("GELIS", exit ? QVariant() : QVariant(time));
        insert.bindValue("DONUS", exit ? QVariant(day) : QVariant());
        insert.bindValue("CIKIS", exit ? QVariant(time) : QVariant());
        insert.bindValue("OGUN", lunch ? QStringLiteral("Öğle") : QStringLiteral("Akşam"));
        insert.bindValue("YGRUBU", lunch ? QStringLiteral("ÖĞLE") : QStringLiteral("AKŞAM"));
        // Exits and refusals cost nothing; the others pay the TUTAR that build() stores in
        // OGUNTANIM, 5 for lunch and 6 for dinner.
        insert.bindValue("FIYAT", exit || refused ? 0 : lunch ? 5 : 6);
        insert.bindValue("ACIKLAMA", exit      ? QStringLiteral("Çıkış İzni Verildi Teşekkürler")
                                     : refused ? QStringLiteral("Giriş Reddedildi")
                                               : QStringLiteral("Giriş İzni Verildi Teşekkürler"));
        // DURUM is 'True' on refused rows too, so ACIKLAMA and KONU are what tell a refusal apart.
        insert.bindValue("KONU",
                         refused ? QStringLiteral("Yemek Hakkı Yok") : QStringLiteral("Yemek Hakkı Var"));
        insert.execute();
    }

    Query insert;
};

// The passages of the year, day after day, the same number each day (the first days take the rest).
void insertYear(yt::db::Transaction& tr, int passages)
{
    YearPassages rows(tr);
    // daysTo() leaves out the first day, hence the added one: 366 days for 2024.
    const int days = int(YearFixture::firstDay().daysTo(YearFixture::lastDay())) + 1;
    // Keys run from 1 to `passages` without a gap, so a later addDay() needs a firstKey above that
    // count to avoid repeating one.
    int key = 0;
    for (int d = 0; d < days; ++d) {
        // 1,000,000 passages over 366 days are 2,732 a day with 88 left over, so the first 88 days
        // take 2,733.
        const int perDay = passages / days + (d < passages % days ? 1 : 0);
        for (int i = 0; i < perDay; ++i)
            rows.add(++key, YearFixture::firstDay().addDays(d), i, perDay);
    }
}

// The passage totals of a file in use: the decisions fold a person's differences as they come, so each
// person holds one folded row and few differences. The rows stored here in bulk are folded at once and
// the removed differences collected.
void foldTotals(yt::db::Transaction& tr, int holders)
{
    yt::passage::PassageTotals totals(tr);
    for (int p = 1; p <= holders; ++p)
        totals.fold(QString::number(p));
    // This also commits everything build() has inserted so far. It has to come before the count,
    // since Firebird can collect deleted rows only once their deletion is committed.
    tr.commit();
    // The number is not used. Counting reads the whole table, and that visit is what lets the
    // engine clear the removed differences out of the file.
    Query sweep(tr, "select count(*) from ISLEMTOPLAMFARK");
    sweep.execute();
    sweep.next();
    sweep.close();
    tr.commit();
}

QString schemaText()
{
    QFile schema(QStringLiteral(YT_SCHEMA_FILE));
    // qFatal() ends the program, so an unreadable schema can never lead to a file named after the
    // hash of an empty text.
    if (!schema.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", YT_SCHEMA_FILE);
    return QString::fromUtf8(schema.readAll());
}

void build(const QString& path, bool year, int passages)
{
    QElapsedTimer timer;
    timer.start();
    yt::db::Database db;
    db.create({path, QStringLiteral("SYSDBA"), QStringLiteral("bench"), 10});
    yt::db::runScript(db, schemaText());
    yt::db::Transaction tr(db);
    Query(tr, "insert into OGUNTANIM (SIRA, OGUNADI, GRUBU, TUTAR, TUTAR1, TUTAR2, TUTAR3) "
              "values (1, 'Öğle', 'ÖĞLE', 5, 4, 3, 2)")
        .execute();
    Query(tr, "insert into OGUNTANIM (SIRA, OGUNADI, GRUBU, TUTAR, TUTAR1, TUTAR2, TUTAR3) "
              "values (2, 'Akşam', 'AKŞAM', 6, 5, 4, 3)")
        .execute();
    Query(tr, "insert into CIHAZGRUPTANIM (SIRA, ADI, SAYI) values (1, 'G1', 5000)").execute();
    if (year) {
        // Numbered from 0 to match the remainders in insertPeople() and YearPassages::add(): 30
        // departments, 8 groups, 20 companies.
        for (int n = 0; n < 30; ++n)
            Query(tr, QString("insert into DEPARTMANTANIM (SIRA, ADI) values (%1, 'Departman %1')").arg(n))
                .execute();
        for (int n = 0; n < 8; ++n)
            Query(tr, QString("insert into GRUPTANIM (SIRA, GRUPAD) values (%1, 'Grup %1')").arg(n))
                .execute();
        for (int n = 0; n < 20; ++n)
            Query(tr, QString("insert into SIRKETTANIM (SIRA, ADI) values (%1, 'Şirket %1')").arg(n))
                .execute();
        Query(tr, "insert into KOOPERATIF (BLGLKODU, UNVANI) values (1, 'Yemekhane')").execute();
        // 24 months rather than 12, so that YearFixture::nextDay(), in January 2025, still falls
        // inside the entitlements and loads.
        insertPeople(tr, YearFixture::cardHolders, 24);
        insertYear(tr, passages);
        foldTotals(tr, YearFixture::cardHolders);
        // Runs after the bulk insert and the fold, so that the statistics describe the filled
        // indexes.
        yt::db::recomputeIndexStatistics(tr);
    } else {
        insertPeople(tr, BenchFixture::cardHolders, 12);
        insertPassages(tr, passages);
        foldTotals(tr, BenchFixture::cardHolders);
    }
    tr.commit();
    QTextStream(stdout) << "built " << path << " (" << passages << " passages) in "
                        << timer.elapsed() / 1000.0 << " s\n";
}

// A cached file is built again when the schema changes: its name carries the schema's hash.
QString cached(const QString& name, bool year, int passages)
{
    // Only the schema and the passage count enter the name. After a change to the inserts in this
    // file, the old cache files have to be deleted by hand before it shows.
    const QString path =
        QStringLiteral(YT_BENCH_CACHE_DIR "/%1-%2.fdb")
            .arg(name)
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(schemaText().toUtf8(), QCryptographicHash::Md5).toHex().left(8)));
    if (!QFile::exists(path)) {
        // Built under another name and renamed at the end: an interrupted build leaves only a
        // ".building" file, which the next run removes, and it is never taken for a finished
        // fixture.
        const QString building = path + QStringLiteral(".building");
        QFile::remove(building);
        build(building, year, passages);
        QFile::rename(building, path);
    }
    return path;
}

} // namespace

QString BenchFixture::cachedFile(int passages)
{
    return cached(QStringLiteral("passages-%1").arg(passages), false, passages);
}

QDate BenchFixture::nextDay(int passages)
{
    // Both divisions round up, so a started meal or day counts as used. 12,000 passages fill 3
    // meal slots, the last being the lunch of 02.01., and the result is 03.01.2024.
    const int mealSlots = (passages + cardHolders - 1) / cardHolders;
    return kFirstDay.addDays((mealSlots + 1) / 2);
}

QString YearFixture::cachedFile(int passages)
{
    return cached(QStringLiteral("year-%1").arg(passages), true, passages);
}

// Writes straight into `file`, so pass a work copy and not the cached file. `rows` also serves as
// the day's total: 100 rows become 60 lunches and 40 dinners. The totals are not folded
// afterwards, unlike in build().
void YearFixture::addDay(const QString& file, const QDate& day, int rows, int firstKey)
{
    yt::db::Database db;
    db.open({file, QStringLiteral("SYSDBA"), QStringLiteral("bench"), 10});
    yt::db::Transaction tr(db);
    YearPassages passages(tr);
    for (int i = 0; i < rows; ++i)
        passages.add(firstKey + i, day, i, rows);
    tr.commit();
}

void openWorkCopy(const QString& cachedFile, const QTemporaryDir& work, yt::db::Database& db)
{
    const QString file = work.filePath(QStringLiteral("work.fdb"));
    // QFile::copy() does not overwrite, so an earlier work copy in the same directory has to go
    // first. The directory deletes its content when destroyed and must outlive the use of `db`.
    QFile::remove(file);
    QFile::copy(cachedFile, file);
    // The copy takes over the permissions of the cached file; this makes it writable even if that
    // one is read-only.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    db.open({file, QStringLiteral("SYSDBA"), QStringLiteral("bench"), 10});
}
