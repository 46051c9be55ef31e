#include "cardholders/personnelimport.h"

#include "cardholders/cardholderdata.h"
#include "platform/db/indexstatistics.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/terminal/sbxpc.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace yt::cardholders
{

namespace
{
using Values = QList<QPair<QString, QVariant>>;

// Inserts one card holder; the column names are fixed by the callers, every value is bound.
void insertCardHolder(yt::db::Transaction& transaction, const Values& values)
{
    // Both lists grow in the same pass, so each column lines up with its parameter: ADI and SOYADI
    // give "(ADI, SOYADI) VALUES (:ADI, :SOYADI)".
    QStringList columns, parameters;
    for (const auto& [column, value] : values) {
        columns.append(column);
        parameters.append(QLatin1Char(':') + column);
    }
    yt::db::Query q(transaction,
                    QStringLiteral("INSERT INTO KART (%1) VALUES (%2)")
                        .arg(columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", "))));
    for (const auto& [column, value] : values)
        q.bindValue(column, value);
    q.execute();
}

// An empty QVariant is bound as NULL, so a card holder without a valid start or end date gets no
// date in that column.
QVariant dateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

constexpr int kCardBackup = 11;
constexpr qint64 kLargestInteger = std::numeric_limits<int>::max(); // KART.KARTNO
} // namespace

// A refusal raises the counter and the loop goes on, so one terminal does not keep the card from
// the others. The counter is never reset and counts card and terminal pairs: three persons refused
// by two terminals give 6.
void CardRegistration::registerCard(qint64 person, qint64 card)
{
    yt::db::Query q(m_transaction, QStringLiteral("SELECT SIRA, IPADRES, IPPORT FROM BAGLANTI"));
    q.execute();
    while (q.next()) {
        const int number = q.value(0).toInt();
        m_smackBio.OpenLink(number, q.value(1).toString(), q.value(2).toString().toInt(), 0);
        int work = 0;
        if (!m_smackBio.WriteCardEnrollment(number, int(person), kCardBackup, 0, work, card))
            ++m_failures;
    }
}

void PersonnelImport::define(const QString& table, const QString& nameColumn, const QString& name)
{
    if (name.isEmpty())
        return;
    // Table and column names cannot be bound, so they are joined into the text and must come from
    // fixed literals, as they do in the calls below. The name itself is pasted text and is bound.
    yt::db::Query q(m_transaction,
                    QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :N ROWS 1").arg(table, nameColumn));
    q.bindValue(QStringLiteral("N"), name);
    q.execute();
    if (q.next())
        return;
    q.close();
    // The lookup and the insert share one transaction, so a name repeated further down the pasted
    // list is found the second time and gets no second row.
    const qint64 key = yt::db::maxPlusOne(m_transaction, table, QStringLiteral("SIRA"));
    yt::db::Query add(m_transaction,
                      QStringLiteral("INSERT INTO %1 (SIRA, %2) VALUES (:S, :N)").arg(table, nameColumn));
    add.bindValue(QStringLiteral("S"), key);
    add.bindValue(QStringLiteral("N"), name);
    add.execute();
}

std::optional<qint64> PersonnelImport::cardNumber(const PastedColumn& cards, qsizetype n)
{
    if (cards.line(n).isEmpty())
        return std::nullopt;
    return cards.wholeNumber(n);
}

void PersonnelImport::registerCard(qint64 person, const std::optional<qint64>& card)
{
    if (card)
        m_cards.registerCard(person, *card);
}

int PersonnelImport::importShort(const ShortImportColumns& c, const QDate& today)
{
    const qsizetype persons = c.ad.count();
    for (qsizetype n = 0; n < persons; ++n) {
        m_transaction.commitRetaining();
        // Every value of the line is read before anything of it is stored.
        const QString sicil = c.sicilNo.line(n), departman = c.departman.line(n), card = c.kartNo.line(n),
                      ad = c.ad.line(n), soyad = c.soyad.line(n);
        const std::optional<qint64> cardNo = cardNumber(c.kartNo, n);
        const qint64 key = newCardHolderKey(m_transaction);
        define(QStringLiteral("DEPARTMANTANIM"), QStringLiteral("ADI"), departman);
        insertCardHolder(m_transaction, {{"ISLEM", kStatusNormal},
                                         {"KOOPID", m_koopId},
                                         {"SIRA", double(key)},
                                         {"KARTNO", key},
                                         {"OZELNOT6", sicil},
                                         {"DEPARTMANI", departman},
                                         {"OZELNOT5", card},
                                         {"ADI", ad},
                                         {"SOYADI", soyad},
                                         {"BASTAR", today.addDays(-360)},
                                         {"BITTAR", today.addDays(720)}});
        registerCard(key, cardNo);
    }
    refreshStatistics();
    return int(persons);
}

int PersonnelImport::importFull(const FullImportColumns& c)
{
    const qsizetype persons = c.adi.count();
    for (qsizetype n = 0; n < persons; ++n) {
        const QString adi = c.adi.line(n), soyadi = c.soyadi.line(n);
        const qint64 kartNo = c.parmakIziNo.wholeNumber(n, kLargestInteger);
        const QString sirket = c.sirket.line(n).trimmed(), departman = c.departman.line(n).trimmed(),
                      bolum = c.bolum.line(n).trimmed(), tc = c.tcKimlik.line(n),
                      grubu = c.grubu.line(n).trimmed(), cep = c.cepTel.line(n),
                      tipi = c.tipi.line(n).trimmed();
        const QDate bas = c.baslangic.date(n), bit = c.bitis.date(n);
        const QString card = c.kartSeriNo.line(n);
        const std::optional<qint64> cardNo = cardNumber(c.kartSeriNo, n);
        const qint64 key = newCardHolderKey(m_transaction);
        define(QStringLiteral("DEPARTMANTANIM"), QStringLiteral("ADI"), departman);
        define(QStringLiteral("SIRKETTANIM"), QStringLiteral("ADI"), sirket);
        define(QStringLiteral("GRUPTANIM"), QStringLiteral("GRUPAD"), grubu);
        insertCardHolder(m_transaction, {{"ISLEM", kStatusNormal},
                                         {"KOOPID", m_koopId},
                                         {"SIRA", double(key)},
                                         {"UYENO", keyText(double(key))},
                                         {"ADI", adi},
                                         {"SOYADI", soyadi},
                                         {"KARTNO", kartNo},
                                         {"SIRKETI", sirket},
                                         {"DEPARTMANI", departman},
                                         {"BOLUMU", bolum},
                                         {"TCKIMLIK", tc},
                                         {"GRUBU", grubu},
                                         {"CEPTEL", cep},
                                         {"OZELNOT6", tipi},
                                         {"BASTAR", dateOrNull(bas)},
                                         {"BITTAR", dateOrNull(bit)},
                                         {"OZELNOT5", card}});
        registerCard(kartNo, cardNo);
    }
    refreshStatistics();
    return int(persons);
}

void PersonnelImport::refreshStatistics()
{
    yt::db::recomputeIndexStatistics(m_transaction,
                                     {QStringLiteral("KART"), QStringLiteral("DEPARTMANTANIM"),
                                      QStringLiteral("SIRKETTANIM"), QStringLiteral("GRUPTANIM")});
}

void PersonnelImport::updateDepartments(const FullImportColumns& c)
{
    for (qsizetype n = 0; n < c.parmakIziNo.count(); ++n) {
        const qint64 kartNo = c.parmakIziNo.wholeNumber(n, kLargestInteger);
        const QString departman = c.departman.line(n);
        define(QStringLiteral("DEPARTMANTANIM"), QStringLiteral("ADI"), departman);
        yt::db::Query q(m_transaction, QStringLiteral("UPDATE KART SET DEPARTMANI = :D WHERE KARTNO = :K"));
        q.bindValue(QStringLiteral("D"), departman);
        q.bindValue(QStringLiteral("K"), kartNo);
        q.execute();
    }
}

void PersonnelImport::updateQuantities()
{
    yt::db::Query holders(m_transaction,
                          QStringLiteral("SELECT SIRA FROM KART WHERE GRUBU = :G ORDER BY SIRA"));
    holders.bindValue(QStringLiteral("G"), QStringLiteral("PARMAKIZI"));
    holders.execute();
    // The keys are collected and the query closed first, so the commits in the second loop do not
    // fall into an open result set.
    QList<double> keys;
    while (holders.next())
        keys.append(holders.value(0).toDouble());
    holders.close();
    for (double key : keys) {
        yt::db::Query q(m_transaction, QStringLiteral("UPDATE HAKEDIS SET MIKTAR = 1 WHERE KARTID = :K"));
        q.bindValue(QStringLiteral("K"), key);
        q.execute();
        // Each card holder is committed separately, so an error part way keeps the quantities
        // already set.
        m_transaction.commitRetaining();
    }
}

void PersonnelImport::updateGroups(const FullImportColumns& c)
{
    for (qsizetype n = 0; n < c.parmakIziNo.count(); ++n) {
        const qint64 kartNo = c.parmakIziNo.wholeNumber(n, kLargestInteger);
        yt::db::Query q(m_transaction, QStringLiteral("UPDATE KART SET GRUBU = :G WHERE KARTNO = :K"));
        q.bindValue(QStringLiteral("G"), QStringLiteral("KART"));
        q.bindValue(QStringLiteral("K"), kartNo);
        q.execute();
    }
}

} // namespace yt::cardholders
