/*
 * Turns lines of TEMPALACAK into bank movements and ODEME rows in two passes under one savepoint.
 * The first pass locks and reads each line, derives its plan and checks it against the database;
 * the second writes from the two parallel lists that the first one filled. An exception in either
 * pass leaves before the savepoint is released, so a failure at the last line also concerns the
 * rows written for the first.
 */
#include "finance/quickbooking.h"

#include "finance/bankmovements.h"
#include "finance/columnwidths.h"
#include "finance/debtrules.h"
#include "finance/financeerror.h"
#include "platform/db/dberror.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <limits>

namespace yt::finance
{

using yt::sys::Decimal;

namespace
{

QString lineName(const PendingPayment& line)
{
    // The name goes in with the last arg() call, so a "%1" inside it is not taken for a place
    // marker.
    return line.memberName.isEmpty() ? QStringLiteral("%1. satır").arg(line.line)
                                     : QStringLiteral("%1. satır (%2)").arg(line.line).arg(line.memberName);
}

// Never returns, so the code after a call may rely on the condition just tested, as
// quickBookingPlan does when it dereferences the amount.
[[noreturn]] void refuse(const PendingPayment& line, const QString& why)
{
    throw FinanceError(lineName(line) + QStringLiteral(": ") + why +
                       QStringLiteral(" Hiçbir ödeme kaydedilmedi."));
}

// Judges the text of the value: a number 0 counts as filled, a text of blanks does not.
bool filled(const QVariant& value)
{
    return value.isValid() && !value.isNull() && !value.toString().trimmed().isEmpty();
}

// An empty text becomes a NULL of string type instead of ''. A text of blanks only is kept as it
// is.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// The FAIZORANI of the first operator row of the open file, rounded.
double firstOperatorRate(yt::db::Transaction& transaction)
{
    yt::db::Query q(transaction,
                    QStringLiteral("SELECT FIRST 1 FAIZORANI FROM KOOPERATIF ORDER BY BLGLKODU"));
    q.execute();
    // Without an operator row the rate is 0.
    return q.next() ? wholeRate(q.value(0)) : 0.0;
}

bool memberExists(yt::db::Transaction& transaction, const QVariant& member)
{
    yt::db::Query q(transaction, QStringLiteral("SELECT COUNT(*) FROM KART WHERE SIRA = :SIRA"));
    q.bindValue(QStringLiteral("SIRA"), member.toDouble());
    q.execute();
    return q.next() && q.value(0).toInt() > 0;
}

PendingPayment readLocked(yt::db::Transaction& transaction, const QByteArray& key, int line)
{
    // WITH LOCK makes Firebird lock the row as it is fetched, so no other transaction can change
    // or delete it until this one ends. The key names one row, so a single fetch is enough.
    yt::db::Query q(
        transaction,
        QStringLiteral("SELECT KARTID, EVRAKNO, ISLEMTAR, ODEMETURU, OZELKOD, MAKBUZNO, TUTAR, "
                       "PARABIRIMI, ACIKLAMA, BANKNO FROM TEMPALACAK WHERE RDB$DB_KEY = :K WITH LOCK"));
    q.bindValue(QStringLiteral("K"), key);
    bool found = false;
    // Both the execute and the fetch stand inside the try, because the lock is taken while
    // fetching. Only a lock conflict is turned into a message for the operator; other database
    // errors pass on unchanged.
    try {
        q.execute();
        found = q.next();
    } catch (const yt::db::DbError& error) {
        if (!error.isLockConflict())
            throw;
        throw FinanceError(QStringLiteral("%1. satır şu anda başka bir iş istasyonunda kaydediliyor ya da "
                                          "değiştiriliyor. Hiçbir ödeme kaydedilmedi.")
                               .arg(line));
    }
    if (!found)
        throw FinanceError(QStringLiteral("%1. satır bu arada başka bir iş istasyonunda kaydedilmiş ya da "
                                          "silinmiş. Hiçbir ödeme kaydedilmedi; liste yeniden okundu.")
                               .arg(line));
    PendingPayment p;
    p.line = line;
    p.member = q.value(0);
    p.memberName = q.value(1).toString();
    p.date = q.value(2).toDate();
    p.kind = q.value(3).toString();
    p.method = q.value(4).toString();
    // Receipt and bank are trimmed on reading because quickBookingPlan tests them with isEmpty();
    // a text of blanks would otherwise count as typed.
    p.receipt = q.value(5).toString().trimmed();
    p.amount = q.value(6);
    p.currency = q.value(7).toString();
    p.text = q.value(8).toString();
    p.bank = q.value(9).toString().trimmed();
    return p;
}

} // namespace

QuickBookingPlan quickBookingPlan(const PendingPayment& line)
{
    QuickBookingPlan plan;
    plan.movement = !line.bank.isEmpty();
    // A member key of 0 counts as no member. KARTID 57 without a bank gives a payment only, a bank
    // without a member gives a movement only, and both together give the two of them with sent
    // set.
    plan.payment = filled(line.member) && line.member.toDouble() != 0;
    plan.sent = plan.payment && plan.movement;
    // A line with neither member nor bank gets through only when its amount is empty too; its plan
    // goes back with all flags false.
    if (!plan.movement && !plan.payment) {
        if (filled(line.amount))
            refuse(line,
                   QStringLiteral("Kart ID ya da Banka No girilmemiş; satır hiçbir yere kaydedilemez."));
        return plan;
    }
    if (!filled(line.amount))
        refuse(line, QStringLiteral("Tutar girilmemiş."));
    // An empty result is refused, so each plan that books something carries a converted amount.
    const std::optional<Decimal> amount = Decimal::fromDouble(line.amount.toDouble());
    if (!amount)
        refuse(line, QStringLiteral("Tutar bir sayı değil."));
    plan.amount = *amount;
    // The number is optional. It is parsed as 64 bits so that the range test comes before the cast
    // to int: "0012" becomes 12, while "2147483648", "-1" and "12a" are refused.
    if (!line.receipt.isEmpty()) {
        bool whole = false;
        const qlonglong number = line.receipt.toLongLong(&whole);
        if (!whole || number < 0 || number > std::numeric_limits<int>::max())
            refuse(line, QStringLiteral("Makbuz No bir tam sayı olmalıdır: %1.").arg(line.receipt));
        plan.receiptNumber = int(number);
    }
    return plan;
}

void bookQuickPayments(yt::db::Transaction& transaction, const QList<QByteArray>& lines)
{
    yt::db::SavepointScope booking(transaction, QStringLiteral("HIZLI_ODEME"));

    // Everything is read and checked before the first row is written.
    QList<PendingPayment> pending;
    QList<QuickBookingPlan> plans;
    const ColumnWidths payments(transaction, QStringLiteral("ODEME"));
    for (int i = 0; i < lines.size(); ++i) {
        PendingPayment line = readLocked(transaction, lines[i], i + 1);
        // Planned outside the try below, since its refusals already name the line and the handler
        // would put that name in front a second time.
        const QuickBookingPlan plan = quickBookingPlan(line);
        try {
            if (plan.payment && !memberExists(transaction, line.member))
                throw FinanceError(
                    QStringLiteral("Kart ID %1 olan bir üye yok.").arg(line.member.toString()));
            // The values checked are the ones BankMovements::add gets in the second pass; the
            // line's description goes in as the movement's receipt text.
            if (plan.movement)
                BankMovements::check(transaction,
                                     {.bank = line.bank, .name = line.memberName, .receipt = line.text});
            // Texts are measured against the ODEME column they end up in, so the method read from
            // OZELKOD is checked against DEKONTNO.
            if (plan.payment) {
                payments.check(QStringLiteral("ACIKLAMA"), line.text, QStringLiteral("Açıklama"));
                payments.check(QStringLiteral("BANKNO"), line.bank, QStringLiteral("Banka No"));
                payments.check(QStringLiteral("DEKONTNO"), line.method, QStringLiteral("Ödeme Tipi"));
                payments.check(QStringLiteral("ODEMETURU"), line.kind, QStringLiteral("Ödeme Türü"));
                payments.check(QStringLiteral("PARABIRIMI"), line.currency, QStringLiteral("Para Birimi"));
            }
        } catch (const FinanceError& error) {
            refuse(line, error.message());
        }
        // Blank lines are appended too: the second pass relies on lines[i], pending[i] and
        // plans[i] being the same line.
        pending << line;
        plans << plan;
    }

    // Read once, so the payments of one run share the same ORAN.
    const double rate = firstOperatorRate(transaction);
    // The parameter TARIH stands for three date columns and TUTAR for two amount columns, so one
    // bound value fills each group.
    yt::db::Query insert(
        transaction,
        QStringLiteral(
            "INSERT INTO ODEME (SIRA, ACIKLAMA, VADETAR, ISLEMTAR, ODEMETARIHI, BANKNO, ODEDI, DEKONTNO, "
            "MAKBUZNO, ODEMETURU, TUTAR, GENELTOPLAM, KARTID, ISLEMTUR, PARABIRIMI, TUR, ORAN) VALUES "
            "(:SIRA, :ACIKLAMA, :TARIH, :TARIH, :TARIH, :BANKNO, :ODEDI, :DEKONTNO, :MAKBUZNO, "
            ":ODEMETURU, :TUTAR, :TUTAR, :KARTID, 'Nakit', :PARABIRIMI, 'Alacak', :ORAN)"));
    yt::db::Query remove(transaction, QStringLiteral("DELETE FROM TEMPALACAK WHERE RDB$DB_KEY = :K"));
    for (int i = 0; i < pending.size(); ++i) {
        const PendingPayment& line = pending[i];
        const QuickBookingPlan& plan = plans[i];
        if (plan.movement)
            BankMovements::add(transaction, {.bank = line.bank,
                                             .date = line.date,
                                             .incoming = true,
                                             .amount = plan.amount,
                                             .member = filled(line.member) ? line.member : QVariant(),
                                             .name = line.memberName,
                                             .receipt = line.text});
        if (plan.payment) {
            // The key is asked for again for each payment, after the one before it was inserted; a
            // number taken once before the loop would repeat.
            insert.bindValue(
                QStringLiteral("SIRA"),
                int(yt::db::maxPlusOne(transaction, QStringLiteral("ODEME"), QStringLiteral("SIRA"))));
            insert.bindValue(QStringLiteral("ACIKLAMA"), textOrNull(line.text));
            insert.bindValue(QStringLiteral("TARIH"), line.date.isValid()
                                                          ? QVariant(line.date)
                                                          : QVariant(QMetaType(QMetaType::QDate)));
            insert.bindValue(QStringLiteral("BANKNO"), textOrNull(line.bank));
            // A payment without a bank gets NULL here, not 0.
            insert.bindValue(QStringLiteral("ODEDI"),
                             plan.sent ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)));
            insert.bindValue(QStringLiteral("DEKONTNO"), textOrNull(line.method));
            // The optional keeps a typed 0, which is stored as 0, apart from no receipt number,
            // which is stored as NULL.
            insert.bindValue(QStringLiteral("MAKBUZNO"), plan.receiptNumber
                                                             ? QVariant(*plan.receiptNumber)
                                                             : QVariant(QMetaType(QMetaType::Int)));
            insert.bindValue(QStringLiteral("ODEMETURU"), textOrNull(line.kind));
            insert.bindValue(QStringLiteral("TUTAR"), plan.amount.toDouble());
            insert.bindValue(QStringLiteral("KARTID"), line.member.toInt());
            insert.bindValue(QStringLiteral("PARABIRIMI"), textOrNull(line.currency));
            insert.bindValue(QStringLiteral("ORAN"), rate);
            insert.execute();
        }
        // Runs for blank lines as well, so they leave the work table with the booked ones.
        remove.bindValue(QStringLiteral("K"), lines[i]);
        remove.execute();
    }
    booking.release();
}

} // namespace yt::finance
