/*
 * Rebuilds the table TEMPSMS from KART and reads back the numbers marked for sending. fill() goes
 * through clear(), so a refill starts from an empty table, and it writes the mark kTicked that
 * tickedNumbers() later filters on. Everything runs in the transaction passed in; the commit in
 * clear() comes before the inserts, and fill() itself issues none after them.
 */
#include "messaging/tempsmslist.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace yt::messaging
{

namespace
{
const QString kTicked = QStringLiteral("True");
} // namespace

void TempSmsList::clear()
{
    yt::db::Query(m_transaction, QStringLiteral("delete from tempsms")).execute();
    // Commits everything pending in the shared transaction, not just this delete; retaining keeps
    // the transaction usable for the inserts that fill() does next.
    m_transaction.commitRetaining();
}

int TempSmsList::fill()
{
    clear();
    yt::db::Query members(m_transaction,
                          QStringLiteral("select UYENO, ADI, SOYADI, CEPTEL, GRUBU from KART"));
    members.execute();
    yt::db::Query insert(m_transaction,
                         QStringLiteral("insert into TEMPSMS (SIRA, UYENO, AD, SOYAD, CEPTEL, GRUBU, SMS) "
                                        "values (:SIRA, :UYENO, :AD, :SOYAD, :CEPTEL, :GRUBU, :SMS)"));
    int added = 0;
    while (members.next()) {
        const QString ad = members.value(1).toString();
        const QString soyad = members.value(2).toString();
        const QString ceptel = members.value(3).toString();
        if (ad.trimmed().isEmpty() || soyad.trimmed().isEmpty() || ceptel.trimmed().isEmpty())
            continue;
        // Raised only past the blank check, so SIRA has no gaps: of three members with the second
        // lacking CEPTEL, the first and third get 1 and 2, and fill() returns 2.
        insert.bindValue(QStringLiteral("SIRA"), ++added);
        insert.bindValue(QStringLiteral("UYENO"), members.value(0));
        insert.bindValue(QStringLiteral("AD"), ad);
        insert.bindValue(QStringLiteral("SOYAD"), soyad);
        insert.bindValue(QStringLiteral("CEPTEL"), ceptel);
        insert.bindValue(QStringLiteral("GRUBU"), members.value(4));
        insert.bindValue(QStringLiteral("SMS"), kTicked);
        insert.execute();
    }
    return added;
}

QStringList TempSmsList::tickedNumbers() const
{
    yt::db::Query q(m_transaction,
                    QStringLiteral("select CEPTEL from TEMPSMS where SMS = :SMS order by SIRA"));
    q.bindValue(QStringLiteral("SMS"), kTicked);
    q.execute();
    QStringList numbers;
    while (q.next())
        numbers << q.value(0).toString().trimmed();
    return numbers;
}

} // namespace yt::messaging
