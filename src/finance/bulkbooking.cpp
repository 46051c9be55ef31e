/*
 * Books the entered work lines for many members at once, as debts in BORC or as payments in ODEME
 * with their bank movements. prepare() loads and checks the lines and members and counts what
 * would be written, without writing anything; question() turns those counts into the text to
 * confirm. book() then writes from the same loaded lists, so the booking matches the figures
 * shown. The rows, the movements and the removal of the work lines share one savepoint, and the
 * commit follows once at the end.
 */
#include "finance/bulkbooking.h"

#include "finance/bankmovements.h"
#include "finance/financeerror.h"
#include "finance/ledgerrows.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/displayformat.h"

#include <QStringList>

namespace yt::finance
{

using yt::sys::Decimal;

namespace
{

// The comparison is exact. A line with an empty currency is not lira either, so readLines()
// demands a rate for it.
bool isLira(const QString& currency)
{
    return currency == QLatin1String("TL");
}

// In practice this serves the due date, which may be missing; readLines() has already refused a
// line without a transaction date.
QVariant dateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// The position counts from 1 in SIRA order, the order in which readLines() reads the lines; it is
// not the line's key.
QString lineRefusal(int position, const QString& text)
{
    return QStringLiteral("%1. satır: %2").arg(position).arg(text);
}

// The values a booked debt or payment takes from its line and member, under the same parameter names in
// both statements.
void bindLine(yt::db::Query& insert, int key, const BulkLine& line, const BulkMember& member, double rate)
{
    // One statement is reused for all rows, so each parameter is bound anew, with NULL where the
    // line has no value. Leaving one out would carry over the value of the previous line, such as
    // its due date.
    insert.bindValue(QStringLiteral("SIRA"), key);
    insert.bindValue(QStringLiteral("ACIKLAMA"), textOrNull(line.text));
    insert.bindValue(QStringLiteral("VADETAR"), dateOrNull(line.due));
    insert.bindValue(QStringLiteral("ISLEMTAR"), line.date);
    insert.bindValue(QStringLiteral("ODEMETURU"), textOrNull(line.kind));
    insert.bindValue(QStringLiteral("PARABIRIMI"), textOrNull(line.currency));
    insert.bindValue(QStringLiteral("FIYATI"), line.price.toDouble());
    // A lira row stores no rate. For other currencies the stored rate is the one amount()
    // multiplies by, so FIYATI times KUR gives TUTAR.
    insert.bindValue(QStringLiteral("KUR"), isLira(line.currency) ? QVariant(QMetaType(QMetaType::Double))
                                                                  : QVariant(line.rate.toDouble()));
    insert.bindValue(QStringLiteral("TUTAR"), line.amount().toDouble());
    insert.bindValue(QStringLiteral("KARTID"), member.key);
    insert.bindValue(QStringLiteral("ORAN"), rate);
}

// For the confirmation text only; the booked amounts do not pass through this rounding to two
// decimals.
QString money(const Decimal& amount)
{
    return yt::ui::DisplayFormat::formatNumber(amount.toDouble(), QStringLiteral(",0.00"));
}

} // namespace

// The line's value in lira: a price of 100 at a rate of 32.5 gives 3250, while a TL line ignores
// its rate.
Decimal BulkLine::amount() const
{
    return isLira(currency) ? price : price * rate;
}

BulkBooking::BulkBooking(const WorkLines& lines, Kind kind, QString operatorCode, BulkSelection selection)
    : m_work(lines), m_kind(kind), m_operator(std::move(operatorCode)), m_selection(std::move(selection))
{
}

void BulkBooking::readLines()
{
    // Cleared first, so that a repeated prepare() does not add the same lines twice. A refusal
    // further down can leave the list half filled, which does no harm because m_prepared is still
    // false.
    m_lines.clear();
    // The receipt or document number column lands at position 7 for both kinds, so the indexes
    // below hold for both.
    yt::db::Query q(
        m_work.transaction(),
        QStringLiteral("SELECT SIRA, VADETAR, ISLEMTAR, ODEMETURU, PARABIRIMI, ACIKLAMA, BANKNO, "
                       "%1, TUTAR, KUR FROM %2 WHERE ISLEMTUR = :SAHIP ORDER BY SIRA")
            .arg(m_kind == Kind::Payments ? QStringLiteral("DEKONTNO") : QStringLiteral("EVRAKNO"),
                 m_work.table()));
    // Just the rows carrying this work set's mark are read; lines in the table under another mark
    // stay out of the booking.
    q.bindValue(QStringLiteral("SAHIP"), m_work.mark());
    q.execute();
    int position = 0;
    while (q.next()) {
        ++position;
        BulkLine line;
        line.key = q.value(0).toInt();
        line.due = q.value(1).toDate();
        line.date = q.value(2).toDate();
        line.kind = q.value(3).toString();
        line.currency = q.value(4).toString();
        line.text = q.value(5).toString();
        // For charges the bank stays empty, so prepare() counts no bank movements for them.
        if (m_kind == Kind::Payments) {
            line.bank = q.value(6).toString().trimmed();
            line.receipt = q.value(7).toString();
        }
        line.price = Decimal::fromVariant(q.value(8));
        line.rate = Decimal::fromVariant(q.value(9));
        if (!line.date.isValid())
            throw FinanceError(lineRefusal(position, QStringLiteral("Lütfen İşlem Tarihini Giriniz.")));
        if (q.isNull(8) || line.price.isZero())
            throw FinanceError(lineRefusal(position, QStringLiteral("Lütfen Tutarı Giriniz.")));
        // The amount is price times rate, so a rate of 0 would book a price of 100 as 0.
        if (!isLira(line.currency) && line.rate.sign() <= 0)
            throw FinanceError(lineRefusal(position, QStringLiteral("Lütfen Döviz Kurunu Giriniz.")));
        m_lines.append(line);
    }
    if (m_lines.isEmpty())
        throw FinanceError(QStringLiteral("Gönderilecek satır yok."));

    if (m_kind != Kind::Payments)
        return;
    // A movement to a bank that is not defined would count for no bank.
    yt::db::Query bank(m_work.transaction(),
                       QStringLiteral("SELECT COUNT(*) FROM BANKA WHERE BANKANO = :NO"));
    for (int i = 0; i < m_lines.size(); ++i) {
        // A payment line may go without a bank; it is then booked with no bank movement.
        if (m_lines[i].bank.isEmpty())
            continue;
        bank.bindValue(QStringLiteral("NO"), m_lines[i].bank);
        bank.execute();
        const bool known = bank.next() && bank.value(0).toInt() > 0;
        // The query runs again for the next line, so its cursor is closed here, after the count
        // has been read.
        bank.close();
        if (!known)
            throw FinanceError(
                lineRefusal(i + 1, QStringLiteral("%1 Numaralı Banka Tanımlı Değil.").arg(m_lines[i].bank)));
    }
}

void BulkBooking::readMembers()
{
    m_members.clear();
    QStringList conditions;
    QVariantMap values;
    // Adds one condition and its bound value; a blank value adds nothing unless always is set.
    // Names are numbered by the values already held, so they stay unique: an operator and a
    // programme with the rest blank give "KOOPID = :P1 AND GRUBU = :P2". The column goes into the
    // SQL text and must be a fixed name, never input.
    const auto narrow = [&](const char* column, const QString& value, bool always) {
        if (!always && value.trimmed().isEmpty())
            return;
        const QString name = QStringLiteral("P%1").arg(values.size() + 1);
        conditions << QStringLiteral("%1 = :%2").arg(QLatin1String(column), name);
        values.insert(name, value);
    };
    // Each blank field widens the selection. With all five blank there is no WHERE, and every row
    // of KART is charged.
    if (m_kind == Kind::Charges) {
        narrow("KOOPID", m_operator, false);
        narrow("OZEL_KODU3", m_selection.membership, false);
        narrow("GRUBU", m_selection.programme, false);
        narrow("YAPIALANI", m_selection.area, false);
        narrow("NOT2", m_selection.note, false);
    } else {
        // The bulk payment selects by the membership type even when none is chosen.
        narrow("OZEL_KODU3", m_selection.membership, true);
    }
    QString sql = QStringLiteral("SELECT SIRA, ADI, SOYADI, CARIKODU FROM KART");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY SIRA");
    yt::db::Query q(m_work.transaction(), sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bindValue(it.key(), it.value());
    q.execute();
    while (q.next()) {
        BulkMember member;
        member.key = int(q.value(0).toDouble());
        member.name = (q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()).trimmed();
        // Having an account means that CARIKODU is not NULL. It matters for payments only.
        member.hasAccount = !q.isNull(3);
        m_members.append(member);
    }
}

BulkSummary BulkBooking::prepare()
{
    // Dropped first and set again only at the end, so that after any refusal book() prepares
    // afresh instead of using incomplete lists.
    m_prepared = false;
    readLines();
    readMembers();
    BulkSummary summary;
    summary.lines = int(m_lines.size());
    // What one member is booked over all lines. With lines of 100 and 50 and three members, the
    // summary shows 6 rows and a total of 450; if one of the lines names a bank, it also shows 3
    // movements.
    Decimal perMember;
    for (const BulkLine& line : m_lines)
        perMember += line.amount();
    for (const BulkMember& member : m_members) {
        // A payment is booked for members only: a card holder without a current-account code gets
        // neither the payment nor its bank movement.
        if (m_kind == Kind::Payments && !member.hasAccount) {
            // Kept by name, because question() lists the people who will get no payment.
            summary.skipped << member.name;
            continue;
        }
        ++summary.members;
        summary.total += perMember;
        for (const BulkLine& line : m_lines)
            if (!line.bank.isEmpty())
                ++summary.movements;
    }
    summary.rows = summary.members * summary.lines;
    if (summary.members == 0)
        throw FinanceError(m_kind == Kind::Charges
                               ? QStringLiteral("Seçilen ölçütlere uyan üye yok. Hiçbir borç yazılmadı.")
                               : QStringLiteral("Seçilen üyelik tipinde cari hesap kodu olan üye yok. "
                                                "Hiçbir ödeme yazılmadı."));
    m_prepared = true;
    return summary;
}

QString BulkBooking::question(Kind kind, const BulkSummary& summary)
{
    // The kind and the total are filled in by a single arg() call. The sentences on bank movements
    // and on skipped card holders appear only when there are some.
    QString text = QStringLiteral("%1 üyeye %2 satırdan toplam %3 %4 kaydı yazılacaktır.\r"
                                  "Toplam Tutar : %5 TL")
                       .arg(summary.members)
                       .arg(summary.lines)
                       .arg(summary.rows)
                       .arg(kind == Kind::Charges ? QStringLiteral("borç") : QStringLiteral("ödeme"),
                            money(summary.total));
    if (summary.movements > 0)
        text += QStringLiteral("\r%1 banka hareketi yazılacaktır.").arg(summary.movements);
    // The names go in last, so a percent sign followed by a digit inside a name is not taken for a
    // placeholder.
    if (!summary.skipped.isEmpty())
        text += QStringLiteral("\rCari hesap kodu olmayan %1 kart sahibine ödeme yazılmayacaktır: %2")
                    .arg(summary.skipped.size())
                    .arg(summary.skipped.join(QStringLiteral(", ")));
    return text + QStringLiteral("\rDevam Etmek İsiyor musunuz ?");
}

void BulkBooking::book()
{
    // An earlier prepare() is used as it stands, so what the user confirmed is what gets booked;
    // lines or members changed since then are not read again.
    if (!m_prepared)
        prepare();
    yt::db::Transaction& tr = m_work.transaction();
    const double rate = operatorRate(tr, m_operator);
    {
        // Covers all rows, movements and the removal below: an error at any member undoes the
        // whole booking.
        yt::db::SavepointScope booking(tr, QStringLiteral("TOPLU_GONDER"));
        // The first key is read once and then counted up in memory, not queried for every row.
        if (m_kind == Kind::Charges)
            bookCharges(int(yt::db::maxPlusOne(tr, QStringLiteral("BORC"), QStringLiteral("SIRA"))), rate);
        else
            bookPayments(int(yt::db::maxPlusOne(tr, QStringLiteral("ODEME"), QStringLiteral("SIRA"))), rate);
        // Inside the savepoint, so the entered lines disappear only together with their booking.
        // After a failure they are still there for another try.
        m_work.removeAll();
        booking.release();
    }
    // A further call of book() must read the work table again and not write the same lists twice.
    m_prepared = false;
    // Comes after the savepoint is released, so only a complete booking is committed. Retaining
    // keeps the transaction usable for its other users.
    tr.commitRetaining();
}

void BulkBooking::bookCharges(int firstKey, double rate)
{
    yt::db::Query insert(
        m_work.transaction(),
        QStringLiteral("INSERT INTO BORC (SIRA, ACIKLAMA, VADETAR, ISLEMTAR, ODEMETURU, PARABIRIMI, FIYATI, "
                       "KUR, TUTAR, KARTID, ISLEMTUR, TUR, ORAN) VALUES (:SIRA, :ACIKLAMA, :VADETAR, "
                       ":ISLEMTAR, :ODEMETURU, :PARABIRIMI, :FIYATI, :KUR, :TUTAR, :KARTID, 'Nakit', "
                       "'Borç', :ORAN)"));
    int key = firstKey;
    for (const BulkLine& line : m_lines) {
        // Charges go to every selected member, with or without an account code. Keys run line by
        // line: from 101, two lines and three members take 101 to 103 and then 104 to 106.
        for (const BulkMember& member : m_members) {
            bindLine(insert, key++, line, member, rate);
            insert.execute();
        }
    }
}

void BulkBooking::bookPayments(int firstKey, double rate)
{
    yt::db::Transaction& tr = m_work.transaction();
    // ISLEMTAR and TUTAR each fill two columns, so the payment date equals the transaction date
    // and GENELTOPLAM equals the amount. ODEDI is 1 from the start, so BankMovements::postOnce()
    // finds nothing to mark on these rows and writes no second movement.
    yt::db::Query insert(
        tr,
        QStringLiteral("INSERT INTO ODEME (SIRA, ACIKLAMA, VADETAR, BANKNO, DEKONTNO, ODEMETURU, PARABIRIMI, "
                       "ISLEMTAR, ODEMETARIHI, ODEDI, FIYATI, KUR, TUTAR, GENELTOPLAM, KARTID, ISLEMTUR, "
                       "TUR, ORAN) VALUES (:SIRA, :ACIKLAMA, :VADETAR, :BANKNO, :DEKONTNO, :ODEMETURU, "
                       ":PARABIRIMI, :ISLEMTAR, :ISLEMTAR, 1, :FIYATI, :KUR, :TUTAR, :TUTAR, :KARTID, "
                       "'Nakit', 'Alacak', :ORAN)"));
    int key = firstKey;
    for (const BulkLine& line : m_lines) {
        for (const BulkMember& member : m_members) {
            // The same condition as in prepare(); the two must stay alike, or the confirmed counts
            // would differ from what is written. Skipped members use up no key.
            if (!member.hasAccount)
                continue;
            // add() is called directly, as there is no stored row to mark yet; the savepoint in
            // book() ties the movement to its payment. The amount is the converted one, so 100 at
            // 32.5 enters the bank as 3250.
            if (!line.bank.isEmpty()) {
                BankMovement movement;
                movement.bank = line.bank;
                movement.date = line.date;
                movement.incoming = true;
                movement.amount = line.amount();
                movement.member = member.key;
                movement.name = member.name;
                movement.receipt = line.text;
                BankMovements::add(tr, movement);
            }
            bindLine(insert, key++, line, member, rate);
            // These two parameters exist only in the payment statement, so bindLine() leaves them
            // to be bound here for every row.
            insert.bindValue(QStringLiteral("BANKNO"), textOrNull(line.bank));
            insert.bindValue(QStringLiteral("DEKONTNO"), textOrNull(line.receipt));
            insert.execute();
        }
    }
}

} // namespace yt::finance
