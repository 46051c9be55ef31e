/*
 * Turns a described passage case into database rows and gives a test the transaction and clock to
 * run it on. A test adjusts a PassageFixture and hands it with a FixtureDatabase to a
 * FixtureScope, which opens an attachment, sets the clock and calls store. Because store does not
 * commit, the scope's rollback removes the rows again. Tests whose code commits store the fixture
 * on a transaction of their own and call clearTables between cases, since a rollback cannot take
 * back committed rows.
 */
#include "passagefixture.h"

#include "passage/passagetexts.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/testdatabase.h"

using namespace yt::passage;
using yt::db::Query;

// Key 7 is also written literally as KARTID by the entitlement, credit and load inserts in store,
// so those rows belong to this holder only while the key stays 7. The end date is left unset and
// is stored as null.
CardHolder PassageFixture::defaultHolder()
{
    CardHolder h;
    h.key = 7;
    h.cardNumber = 123;
    h.firstName = QStringLiteral("Ali");
    h.surname = QStringLiteral("Veli");
    h.mobile = QStringLiteral("05321234567");
    h.company = QStringLiteral("Şirket A");
    h.department = QStringLiteral("Üretim");
    h.section = QStringLiteral("Montaj");
    h.group = QStringLiteral("Vardiya 1");
    h.personType = QStringLiteral("Memur");
    h.startDate = QDate(2024, 1, 1);
    h.credits = kFalse;
    h.weekly = kFalse;
    return h;
}

// Assigns both lists, so grants or loads added before the call are lost; add extra ones
// afterwards. The default today, 5 June 2024, lies inside both periods.
void PassageFixture::onCredits()
{
    holder.credits = kTrue;
    credits = {{10, QDate(2024, 6, 30)}};
    loads = {{QDate(2024, 6, 1), QDate(2024, 6, 30), 100}};
}

// A count of zero or less adds nothing. Keys are given out later by store, so calls for 3 and then
// 2 rows end up as keys 1 to 5.
void PassageFixture::addEarlier(int count, const EarlierPassage& row)
{
    for (int i = 0; i < count; ++i)
        earlier << row;
}

namespace
{

QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

// Committing is left to the caller. Keys are the same on every call, so the tables should be empty
// of an earlier fixture's rows.
void PassageFixture::store(yt::db::Transaction& tr) const
{
    // :S stands twice and is bound once, so the terminal's number is also its machine number: 2
    // and 2 by default.
    Query terminalRow(
        tr, "insert into BAGLANTI (SIRA, CIHAZADI, MAKINENO, GRUP, DURUMU) values (:S, :A, :S, :G, :D)");
    terminalRow.bindValue("S", terminal.number);
    terminalRow.bindValue("A", terminal.name);
    terminalRow.bindValue("G", terminal.group);
    terminalRow.bindValue("D", terminal.direction);
    terminalRow.execute();

    // The group name is fixed, so groupCapacity concerns a terminal only while its group is "G1".
    Query group(tr, "insert into CIHAZGRUPTANIM (SIRA, ADI, SAYI) values (1, 'G1', :N)");
    group.bindValue("N", groupCapacity);
    group.execute();

    // Without this row, entitlements and earlier passages still name the meal, which gives the
    // case of an undefined meal.
    if (mealDefined)
        Query(tr, "insert into OGUNTANIM (SIRA, OGUNADI, GRUBU, TUTAR, TUTAR1, TUTAR2, TUTAR3) "
                  "values (2, 'Öğle', 'ÖĞLE', 10, 8, 6, 4)")
            .execute();

    Query person(
        tr, "insert into KART (SIRA, KARTNO, ADI, SOYADI, CEPTEL, SIRKETI, DEPARTMANI, BOLUMU, GRUBU, "
            "OZELNOT6, BASTAR, BITTAR, KONTOR, HAFTALIK) values (:SIRA, :KARTNO, :ADI, :SOYADI, :CEPTEL, "
            ":SIRKETI, :DEPARTMANI, :BOLUMU, :GRUBU, :OZELNOT6, :BASTAR, :BITTAR, :KONTOR, :HAFTALIK)");
    person.bindValue("SIRA", holder.key);
    person.bindValue("KARTNO", holder.cardNumber);
    person.bindValue("ADI", holder.firstName);
    person.bindValue("SOYADI", holder.surname);
    person.bindValue("CEPTEL", holder.mobile);
    person.bindValue("SIRKETI", holder.company);
    person.bindValue("DEPARTMANI", holder.department);
    person.bindValue("BOLUMU", holder.section);
    person.bindValue("GRUBU", holder.group);
    person.bindValue("OZELNOT6", holder.personType);
    person.bindValue("BASTAR", dateOrNull(holder.startDate));
    person.bindValue("BITTAR", dateOrNull(holder.endDate));
    person.bindValue("KONTOR", holder.credits);
    person.bindValue("HAFTALIK", holder.weekly);
    person.execute();

    Query right(tr, "insert into HAKEDIS (KARTID, BASTAR, BITTAR, OGUNADI, BASSAAT, BITSAAT, CIKIS, MIKTAR) "
                    "values (7, :BASTAR, :BITTAR, :OGUNADI, :BASSAAT, :BITSAAT, :CIKIS, :MIKTAR)");
    // One statement serves all rows; every parameter is bound again each time, so no value carries
    // over from the row before.
    for (const DateRangeRight& r : dateRange) {
        right.bindValue("BASTAR", r.from);
        right.bindValue("BITTAR", r.to);
        right.bindValue("OGUNADI", r.meal.isEmpty() ? QVariant() : QVariant(r.meal));
        right.bindValue("BASSAAT", r.start);
        right.bindValue("BITSAAT", r.end);
        right.bindValue("CIKIS", r.exitBound);
        right.bindValue("MIKTAR", r.quantity);
        right.execute();
    }

    Query week(tr, "insert into HHAKEDIS (SIRA, KARTID, GUN, OGUNADI, BASSAAT, BITSAAT, MIKTAR) "
                   "values (1, 7, :GUN, :OGUNADI, :BASSAAT, :BITSAAT, :MIKTAR)");
    for (const WeeklyRight& w : weekly) {
        week.bindValue("GUN", w.day);
        week.bindValue("OGUNADI", w.meal);
        week.bindValue("BASSAAT", w.start);
        week.bindValue("BITSAAT", w.end);
        week.bindValue("MIKTAR", w.quantity);
        week.execute();
    }

    // :OGUN fills both OGUNADI and BANKAAD. ISLEMAD has the same text for exits too; the direction
    // is in ISLEMTIPI alone.
    Query passage(tr, "insert into ISLEM (SIRAKOD, TARIH, ISLEMTIPI, ISLEMAD, ILGILIKISIKOD, YAKA, OGUNADI, "
                      "BANKAAD, FIYAT, ACIKLAMA, DURUM, GELISSAAT, CIKISSAAT, PARMAKIZINO) values (:K, "
                      ":TARIH, :TIP, 'Yemekhane Giriş', "
                      ":KISI, :YAKA, :OGUN, :OGUN, :FIYAT, :ACIKLAMA, :DURUM, :GELIS, :CIKIS, :KART)");
    // Keys follow the list order from 1, so with three earlier rows a phoneCallKey has to be above
    // 3 to avoid them.
    int key = 1;
    for (const EarlierPassage& e : earlier) {
        passage.bindValue("K", key++);
        passage.bindValue("TARIH", e.date);
        passage.bindValue("TIP", e.direction);
        passage.bindValue("KISI", e.person);
        passage.bindValue("YAKA", e.terminalGroup);
        passage.bindValue("OGUN", e.meal);
        passage.bindValue("FIYAT", e.price);
        passage.bindValue("ACIKLAMA", e.decision);
        passage.bindValue("DURUM", e.counted.isEmpty() ? QVariant() : QVariant(e.counted));
        // The time goes into one column by direction: an exit at 12:10 gets CIKISSAAT 12:10 and a
        // null GELISSAAT. An unset time leaves both null.
        const QVariant time = e.time.isValid() ? QVariant(e.time) : QVariant();
        passage.bindValue("GELIS", e.direction == kExit ? QVariant() : time);
        passage.bindValue("CIKIS", e.direction == kExit ? time : QVariant());
        passage.bindValue("KART", e.cardNumber);
        passage.execute();
    }
    // This row takes a key in ISLEM but has no date, person or direction.
    if (phoneCallKey) {
        Query call(tr, "insert into ISLEM (SIRAKOD, ISLEMAD, UYEKOD) values (:K, 'Telefon', '1')");
        call.bindValue("K", phoneCallKey);
        call.execute();
    }

    Query credit(tr, "insert into KONTORHAKKI (KARTID, TARIH, KONTOR, TARIHB) values (7, :T, :K, :B)");
    for (const CreditGrant& c : credits) {
        credit.bindValue("T", QDate(2024, 1, 1));
        credit.bindValue("K", c.credits);
        credit.bindValue("B", c.validUntil);
        credit.execute();
    }
    Query load(tr, "insert into PARAYUKLEME (KARTID, TARIH, TARIH2, FIYATI) values (7, :T, :T2, :F)");
    for (const MoneyLoad& m : loads) {
        load.bindValue("T", m.from);
        load.bindValue("T2", m.to);
        load.bindValue("F", m.amount);
        load.execute();
    }
}

// The file lives in a QTemporaryDir, which deletes its folder when this object is destroyed.
FixtureDatabase::FixtureDatabase()
{
    yt::testsupport::createTestDatabase(m_dir.filePath(QStringLiteral("QAVKOOP.GDB")));
}

std::unique_ptr<yt::db::Database> FixtureDatabase::open() const
{
    return yt::testsupport::openTestDatabase(m_dir.filePath(QStringLiteral("QAVKOOP.GDB")));
}

// Members are built in the order the struct declares them: the transaction needs the open
// database, and the scoped clock needs the fixed one. Reordering the declarations would break
// this.
FixtureScope::FixtureScope(const FixtureDatabase& database, const PassageFixture& f)
    : db(database.open()), tr(*db), clock(QDateTime(f.today, QTime(12, 30))), useClock(clock)
{
    f.store(tr);
}

// The body runs before the members are destroyed, so the database is still open for the rollback.
FixtureScope::~FixtureScope()
{
    tr.rollback();
}

// Counts on the scope's own transaction and so includes uncommitted rows. Earlier passages and the
// phone call count too: two earlier rows and a call give 3 before any decision.
int FixtureScope::passageRows()
{
    Query rows(tr, "select count(*) from ISLEM");
    rows.execute();
    rows.next();
    return rows.value(0).toInt();
}

void FixtureScope::clearTables(const FixtureDatabase& database)
{
    auto db = database.open();
    yt::db::Transaction tr(*db);
    // A table name cannot be a bound parameter, so it is put into the text; the names come from
    // this fixed list.
    for (const char* table : {"ISLEM", "ISLEMTOPLAMFARK", "ISLEMTOPLAM", "KART", "HAKEDIS", "HHAKEDIS",
                              "KONTORHAKKI", "PARAYUKLEME", "OGUNTANIM", "BAGLANTI", "CIHAZGRUPTANIM"})
        Query(tr, QStringLiteral("delete from %1").arg(QLatin1String(table))).execute();
    tr.commit();
}
