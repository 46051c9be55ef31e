/*
 * Keeps one database and one running transaction for a whole series of report tests. clear()
 * empties the tables between cases, the add methods insert rows that queries on the same
 * transaction see without a commit, and setOperatorTitle() opens the dataset that templates reach
 * through the registered name "dm". That dataset reads on the same transaction, so it is closed
 * before the tables are emptied and before the final rollback. pageTexts() turns a finished report
 * into one text to compare.
 */
#include "reportfixture.h"

#include "platform/app/nameregistry.h"
#include "platform/db/query.h"
#include "platform/report/printsink.h"
#include "support/testdatabase.h"

using yt::db::Query;

ReportDatabase::ReportDatabase()
{
    const QString file = m_dir.filePath(QStringLiteral("QAVKOOP.GDB"));
    yt::testsupport::createTestDatabase(file);
    m_db = yt::testsupport::openTestDatabase(file);
    m_tr = std::make_unique<yt::db::Transaction>(*m_db);
    m_tr->start();
    // Owned by m_dm as its parent, so the plain pointer is never deleted here. m_dm is declared
    // after the transaction and therefore destroyed before it, taking the dataset along.
    m_koop = new yt::db::Dataset(*m_tr, &m_dm);
    m_koop->setObjectName(QStringLiteral("IBKOOP"));
    m_koop->setTable(QStringLiteral("KOOPERATIF"));
    yt::app::NameRegistry::add(QStringLiteral("dm"), &m_dm);
}

ReportDatabase::~ReportDatabase()
{
    // The name is withdrawn first, so a lookup cannot find the object while it is being taken
    // down.
    yt::app::NameRegistry::remove(QStringLiteral("dm"), &m_dm);
    m_koop->close();
    m_tr->rollback();
}

void ReportDatabase::clear()
{
    // Stays closed until setOperatorTitle() opens it again.
    m_koop->close();
    for (const char* table : {"ISLEM", "KART", "PARAYUKLEME", "OGUNTANIM", "SIRKETTANIM", "DEPARTMANTANIM",
                              "BOLUMTANIM", "GRUPTANIM", "TIPITANIM", "TEMPGUNLUK", "DURUM", "KOOPERATIF"})
        Query(*m_tr, QStringLiteral("delete from %1").arg(QLatin1String(table))).execute();
    // Makes the deletions permanent but keeps the transaction running, so the next inserts need no
    // new start.
    m_tr->commitRetaining();
}

void ReportDatabase::addCardHolder(const ReportCardHolder& h)
{
    Query q(*m_tr,
            QStringLiteral("insert into KART (SIRA, KARTNO, ADI, SOYADI, SIRKETI, DEPARTMANI, BOLUMU, "
                           "GRUBU, OZELNOT6) values (:SIRA, :NO, :ADI, :SOYADI, :SIRKETI, :DEP, :BOLUM, "
                           ":GRUP, :TIP)"));
    q.bindValue("SIRA", h.key);
    q.bindValue("NO", h.number);
    q.bindValue("ADI", h.first);
    q.bindValue("SOYADI", h.last);
    q.bindValue("SIRKETI", h.company);
    q.bindValue("DEP", h.department);
    q.bindValue("BOLUM", h.section);
    q.bindValue("GRUP", h.group);
    q.bindValue("TIP", h.type);
    q.execute();
}

void ReportDatabase::addPassage(const ReportPassage& p)
{
    // Takes the highest key plus one: 1 on an empty table, 3 when keys 1 and 2 exist. Uncommitted
    // rows of this transaction count too.
    Query key(*m_tr, QStringLiteral("select coalesce(max(SIRAKOD), 0) + 1 from ISLEM"));
    key.execute();
    key.next();
    // The entry time alone decides the direction. For an exit a test must set it invalid; setting
    // only the exit time leaves the row an entry, and that time is not stored.
    const bool exit = !p.entry.isValid();
    Query q(*m_tr,
            QStringLiteral(
                "insert into ISLEM (SIRAKOD, TARIH, ISLEMTIPI, ILGILIKISIKOD, ILGILIKISIAD, PARMAKIZINO, "
                "SIRKETI, DEPARTMAN, BOLUMADI, GRUBU, GELISSAAT, CIKISSAAT, OGUNADI, BANKAAD, YGRUBU, "
                "ACIKLAMA, DURUM, FIYAT) values (:K, :TARIH, :TIP, :KISI, :AD, :NO, :SIRKET, :DEP, "
                ":BOLUM, :GRUP, :GELIS, :CIKIS, :OGUN, :OGUN, :YGRUBU, :ACIKLAMA, :DURUM, :FIYAT)"));
    q.bindValue("K", key.value(0));
    q.bindValue("TARIH", p.date);
    q.bindValue("TIP", exit ? QStringLiteral("Çıkış") : QStringLiteral("Giriş"));
    q.bindValue("KISI", p.person);
    q.bindValue("AD", p.name);
    q.bindValue("NO", p.cardNumber);
    q.bindValue("SIRKET", p.company);
    q.bindValue("DEP", p.department);
    q.bindValue("BOLUM", p.section);
    q.bindValue("GRUP", p.group);
    q.bindValue("GELIS", exit ? QVariant() : QVariant(p.entry));
    q.bindValue("CIKIS", exit ? QVariant(p.exit) : QVariant());
    q.bindValue("OGUN", p.meal);
    q.bindValue("YGRUBU", p.mealGroup);
    q.bindValue("ACIKLAMA", p.decision);
    q.bindValue("DURUM", p.counted);
    q.bindValue("FIYAT", p.price);
    q.execute();
}

void ReportDatabase::addLoad(int cardKey, double amount, const QDate& date)
{
    Query q(*m_tr, QStringLiteral("insert into PARAYUKLEME (SIRA, KARTID, TARIH, TARIH2, FIYATI) "
                                  "values (1, :K, :T, :T2, :F)"));
    q.bindValue("K", cardKey);
    q.bindValue("T", date);
    // The load is valid for one month: from 1 June to 1 July with the default date. A day the next
    // month lacks becomes its last day, so 31 January 2024 gives 29 February.
    q.bindValue("T2", date.addMonths(1));
    q.bindValue("F", amount);
    q.execute();
}

void ReportDatabase::addMeal(int sira, const QString& name, const QString& group)
{
    Query q(*m_tr, QStringLiteral("insert into OGUNTANIM (SIRA, OGUNADI, GRUBU) values (:S, :A, :G)"));
    q.bindValue("S", sira);
    q.bindValue("A", name);
    q.bindValue("G", group);
    q.execute();
}

void ReportDatabase::addName(const QString& table, const QString& column, const QString& name)
{
    // Table and column names cannot be bound as parameters, so they go into the statement's text;
    // only the name itself is bound.
    Query q(*m_tr, QStringLiteral("insert into %1 (%2) values (:A)").arg(table, column));
    q.bindValue("A", name);
    q.execute();
}

// Meant for one call after clear(), because the row's code is fixed at 1.
void ReportDatabase::setOperatorTitle(const QString& title)
{
    Query q(*m_tr, QStringLiteral("insert into KOOPERATIF (BLGLKODU, UNVANI) values (1, :U)"));
    q.bindValue("U", title);
    q.execute();
    // Opened after the insert, so that the dataset reads the new row.
    m_koop->open();
}

int ReportDatabase::count(const QString& table)
{
    // Sees the uncommitted rows of this transaction as well.
    Query q(*m_tr, QStringLiteral("select count(*) from %1").arg(table));
    q.execute();
    q.next();
    return q.value(0).toInt();
}

QString pageTexts(const yt::report::PreparedReport& report)
{
    QStringList texts;
    for (const yt::report::PreparedPage& page : report.pages)
        texts += yt::report::RecordingPrintSink::texts(page);
    return texts.join(QLatin1Char('\n'));
}
