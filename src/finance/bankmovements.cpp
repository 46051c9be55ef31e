/*
 * Keeps the bank journal BANKAHAREKET: writes movements into it and sums them per bank. Both
 * writers run check() before their first write, so an overlong text is refused while nothing has
 * changed. postOnce() marks the source row through ODEDI and then calls add(), both inside one
 * savepoint, so the mark and the movement stand or fall together. Nothing here commits; the caller
 * owns the transaction and decides when the work becomes permanent.
 */
#include "finance/bankmovements.h"

#include "finance/columnwidths.h"
#include "finance/financeerror.h"
#include "platform/db/dberror.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace yt::finance::BankMovements
{

using yt::sys::Decimal;

namespace
{

// An empty text becomes a typed NULL, so a field that was not filled in is stored as "not set" and
// not as an empty string.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

QVariant amountOrNull(bool set, const Decimal& amount)
{
    return set ? QVariant(amount.toDouble()) : QVariant(QMetaType(QMetaType::Double));
}

// The tables whose rows are sent to a bank and carry ODEDI.
QString postedTable(const QString& table)
{
    // The name is put into the SQL text, because a table name cannot be a bound parameter. Only
    // these two names get through, in upper case: "odeme" comes back as ODEME.
    const QString upper = table.toUpper();
    if (upper != QLatin1String("ODEME") && upper != QLatin1String("BORC"))
        throw yt::db::DbError(QStringLiteral("Bankaya gönderilemeyen tablo: %1").arg(table));
    return upper;
}

} // namespace

QString direction(bool incoming)
{
    return QString::fromUtf8(incoming ? kIn : kOut);
}

void check(yt::db::Transaction& transaction, const BankMovement& movement)
{
    // ISLEMTIPI needs no check, since direction() yields one of two fixed texts.
    const ColumnWidths widths(transaction, QStringLiteral("BANKAHAREKET"));
    widths.check(QStringLiteral("BANKANO"), movement.bank, QStringLiteral("Banka No"));
    widths.check(QStringLiteral("ACIKLAMA"), movement.kindName, QStringLiteral("Ödeme Adı"));
    widths.check(QStringLiteral("ADSOYAD"), movement.name, QStringLiteral("Adı Soyadı"));
    widths.check(QStringLiteral("DEKONT"), movement.receipt, QStringLiteral("Dekont No"));
    widths.check(QStringLiteral("PARABIRIMI"), movement.currency, QStringLiteral("Birimi"));
}

int add(yt::db::Transaction& transaction, const BankMovement& movement)
{
    check(transaction, movement);
    // The key is taken just before the insert, so several movements in one transaction follow each
    // other: with 41 as the largest SIRA, two calls write 42 and 43.
    const int key =
        int(yt::db::maxPlusOne(transaction, QStringLiteral("BANKAHAREKET"), QStringLiteral("SIRA")));
    yt::db::Query insert(
        transaction, QStringLiteral("INSERT INTO BANKAHAREKET (SIRA, BANKANO, ODETAR, ISLEMTIPI, BORCTUTAR, "
                                    "ALACAKTUTAR, ACIKLAMA, ADSOYAD, KARTID, DEKONT, PARABIRIMI) VALUES "
                                    "(:SIRA, :BANKANO, :ODETAR, :ISLEMTIPI, :BORCTUTAR, :ALACAKTUTAR, "
                                    ":ACIKLAMA, :ADSOYAD, :KARTID, :DEKONT, :PARABIRIMI)"));
    insert.bindValue(QStringLiteral("SIRA"), key);
    insert.bindValue(QStringLiteral("BANKANO"), textOrNull(movement.bank));
    insert.bindValue(QStringLiteral("ODETAR"), movement.date.isValid()
                                                   ? QVariant(movement.date)
                                                   : QVariant(QMetaType(QMetaType::QDate)));
    insert.bindValue(QStringLiteral("ISLEMTIPI"), direction(movement.incoming));
    // The direction decides which of the two columns holds the amount; the other stays NULL. An
    // incoming 150 gives BORCTUTAR 150 and no ALACAKTUTAR, an outgoing 150 the reverse.
    insert.bindValue(QStringLiteral("BORCTUTAR"), amountOrNull(movement.incoming, movement.amount));
    insert.bindValue(QStringLiteral("ALACAKTUTAR"), amountOrNull(!movement.incoming, movement.amount));
    insert.bindValue(QStringLiteral("ACIKLAMA"), textOrNull(movement.kindName));
    insert.bindValue(QStringLiteral("ADSOYAD"), textOrNull(movement.name));
    // Key 0 is a real value (general income and expense) and is written as 0; just a null or
    // invalid variant becomes NULL.
    insert.bindValue(QStringLiteral("KARTID"), movement.member.isNull() || !movement.member.isValid()
                                                   ? QVariant(QMetaType(QMetaType::Int))
                                                   : QVariant(movement.member.toInt()));
    insert.bindValue(QStringLiteral("DEKONT"), textOrNull(movement.receipt));
    insert.bindValue(QStringLiteral("PARABIRIMI"), textOrNull(movement.currency));
    insert.execute();
    return key;
}

bool postOnce(yt::db::Transaction& transaction, const QString& table, const QByteArray& rowKey,
              const BankMovement& movement)
{
    const QString posted = postedTable(table);
    // A row that has not been stored yet has no RDB$DB_KEY, so there would be nothing to mark.
    if (rowKey.isEmpty())
        throw FinanceError(QStringLiteral("Bankaya gönderilecek kayıt henüz kaydedilmedi."));
    // add() checks again, but this call refuses the movement before the row is marked.
    check(transaction, movement);
    // An exception before release() undoes the mark too; otherwise a failed insert would leave the
    // row marked as posted without a movement.
    yt::db::SavepointScope posting(transaction, QStringLiteral("BANKAYA_GONDER"));
    // The mark and the movement go together; the condition on ODEDI makes a second post find nothing
    // to mark. Of two workstations posting the row at once, the second meets the first one's lock on the
    // row and fails without writing anything.
    yt::db::Query mark(transaction, QStringLiteral("UPDATE %1 SET ODEDI = 1 WHERE RDB$DB_KEY = :K "
                                                   "AND ODEDI IS DISTINCT FROM 1")
                                        .arg(posted));
    mark.bindValue(QStringLiteral("K"), rowKey);
    mark.execute();
    // IS DISTINCT FROM also matches a NULL ODEDI, which a plain <> would pass over. No row updated
    // therefore means that ODEDI is already 1 or that the row is gone, and the count tells these
    // apart.
    if (mark.rowsAffected() == 0) {
        yt::db::Query exists(transaction,
                             QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RDB$DB_KEY = :K").arg(posted));
        exists.bindValue(QStringLiteral("K"), rowKey);
        exists.execute();
        if (!exists.next() || exists.value(0).toInt() == 0)
            throw FinanceError(QStringLiteral("Bankaya gönderilecek kayıt bulunamadı: silinmiş olabilir."));
        // Nothing was written on this path; the release just ends the savepoint normally.
        posting.release();
        return false;
    }
    add(transaction, movement);
    posting.release();
    return true;
}

BankFigures figures(yt::db::Transaction& transaction, const QString& bank)
{
    BankFigures f;
    yt::db::Query q(
        transaction,
        QStringLiteral("SELECT BORCTUTAR, ALACAKTUTAR FROM BANKAHAREKET WHERE BANKANO = :BANKANO"));
    q.bindValue(QStringLiteral("BANKANO"), bank);
    q.execute();
    // The rows are added one at a time as Decimal, not by a SUM in the database. Rows of 100 in,
    // 40 in and 30 out give in 140, out 30 and a balance() of 110.
    while (q.next()) {
        f.in += Decimal::fromVariant(q.value(0));
        f.out += Decimal::fromVariant(q.value(1));
    }
    return f;
}

} // namespace yt::finance::BankMovements
