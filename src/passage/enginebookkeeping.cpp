/*
 * Keeps one CIHAZLOGDURUM row per terminal, holding two independent places: the done count with
 * its mark, and the last received log and number. Each setter names only its own columns, so
 * updating one place leaves the other as it was. Nothing is committed here; the caller commits the
 * change together with the passage row it covers.
 */
#include "passage/enginebookkeeping.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QVariant>

namespace yt::passage
{

EngineBookkeeping::EngineBookkeeping(db::Transaction& transaction) : m_transaction(transaction) {}

DoneMark EngineBookkeeping::done(int terminal)
{
    db::Query q(m_transaction,
                QStringLiteral("SELECT ISLENEN, SONKAYIT FROM CIHAZLOGDURUM WHERE CIHAZSIRA = :SIRA"));
    q.bindValue(QStringLiteral("SIRA"), terminal);
    q.execute();
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toString()};
}

ReceivedPlace EngineBookkeeping::received(int terminal)
{
    db::Query q(m_transaction,
                QStringLiteral("SELECT ALINANLOG, ALINANNO FROM CIHAZLOGDURUM WHERE CIHAZSIRA = :SIRA"));
    q.bindValue(QStringLiteral("SIRA"), terminal);
    q.execute();
    // The row may exist because setDone() made it, with ALINANLOG still NULL; that also means
    // nothing was received.
    if (!q.next() || q.isNull(0))
        return {};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

void EngineBookkeeping::setReceived(int terminal, const ReceivedPlace& place)
{
    db::Query q(m_transaction,
                QStringLiteral("UPDATE OR INSERT INTO CIHAZLOGDURUM (CIHAZSIRA, ALINANLOG, ALINANNO) "
                               "VALUES (:SIRA, :LOG, :NO) MATCHING (CIHAZSIRA)"));
    q.bindValue(QStringLiteral("SIRA"), terminal);
    q.bindValue(QStringLiteral("LOG"), place.log);
    q.bindValue(QStringLiteral("NO"), place.number);
    q.execute();
}

void EngineBookkeeping::setDone(int terminal, int count, const QString& last)
{
    db::Query q(m_transaction,
                QStringLiteral("UPDATE OR INSERT INTO CIHAZLOGDURUM (CIHAZSIRA, ISLENEN, SONKAYIT) "
                               "VALUES (:SIRA, :ISLENEN, :SONKAYIT) MATCHING (CIHAZSIRA)"));
    q.bindValue(QStringLiteral("SIRA"), terminal);
    q.bindValue(QStringLiteral("ISLENEN"), count);
    // An unknown mark is stored as NULL and read back as an empty string, for which
    // firstToHandle() skips the comparison and goes by the count alone.
    q.bindValue(QStringLiteral("SONKAYIT"), last.isEmpty() ? QVariant() : QVariant(last));
    q.execute();
}

} // namespace yt::passage
