/*
 * Builds the cash book from three selects: the dues from TAHAKKUK joined to KART, the general
 * expenses from BORC and the general income from ODEME, the last two limited to KARTID 0.
 * CashBook::read pairs each select with a test for late interest, and linesOf folds the rows into
 * one line per kind. The folding relies on the ORDER BY of each select. The totals are added up
 * from the lists at each call, so they follow any change to the lists.
 */
#include "finance/cashbook.h"

#include "finance/paymentkinds.h"
#include "finance/reportfilter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <functional>

namespace yt::finance
{

using yt::sys::Decimal;

namespace
{

Decimal sum(const QList<CashBookLine>& lines, Decimal CashBookLine::*field)
{
    Decimal total;
    for (const CashBookLine& line : lines)
        total += line.*field;
    return total;
}

// The lines of a select that reads (code, name, amount) ordered so that the rows of one kind come together:
// one line per kind, the amounts summed. `interest` tells which amounts are late interest.
QList<CashBookLine> linesOf(yt::db::Transaction& transaction, const FilteredSelect& select,
                            const std::function<bool(const QString& code)>& interest)
{
    yt::db::Query q(transaction, select.sql);
    bindParameters(q, select.parameters);
    q.execute();
    QList<CashBookLine> lines;
    while (q.next()) {
        const QString code = q.value(0).toString();
        const QString name = q.value(1).toString();
        // A row is compared with the last line only, so equal pairs must arrive next to each
        // other: codes A, A, B give two lines, while A, B, A would give three. A code that appears
        // under two names gets a line for each name.
        if (lines.isEmpty() || lines.constLast().code != code || lines.constLast().name != name)
            lines.append({code, name, {}, {}});
        // Each amount goes to exactly one of the two fields, which is why amount() can add them
        // without counting anything twice.
        CashBookLine& line = lines.last();
        (interest(code) ? line.interest : line.paid) += Decimal::fromVariant(q.value(2));
    }
    return lines;
}

// The table and order become part of the SQL text, so callers pass fixed text; the filter's values
// travel as parameters. The inner join drops rows whose kind is not defined. The programme filter
// is not applied here.
FilteredSelect generalRows(const QString& table, const CashBookFilter& filter, const QString& order)
{
    ReportFilter f;
    f.between(QStringLiteral("G.ISLEMTAR"), filter.from, filter.to);
    f.equal(QStringLiteral("G.ODEMETIPI"), filter.paymentType);
    return {
        QStringLiteral("SELECT G.ODEMETURU, T.ACIKLAMA, G.TUTAR FROM %1 G JOIN %2 T ON T.TURAD = G.ODEMETURU "
                       "WHERE G.KARTID = 0")
                .arg(table, PaymentKinds::oneRowPerCode()) +
            f.where() + QStringLiteral(" ORDER BY ") + order,
        f.parameters()};
}

} // namespace

Decimal CashBook::duesPaid() const
{
    return sum(dues, &CashBookLine::paid);
}

Decimal CashBook::duesInterest() const
{
    return sum(dues, &CashBookLine::interest);
}

Decimal CashBook::expenseTotal() const
{
    return sum(expenses, &CashBookLine::paid);
}

Decimal CashBook::incomeTotal() const
{
    return sum(incomes, &CashBookLine::paid);
}

CashBook CashBook::read(yt::db::Transaction& transaction, const CashBookFilter& filter)
{
    ReportFilter f;
    f.between(QStringLiteral("H.ISLEMTARIHI"), filter.from, filter.to);
    f.equal(QStringLiteral("K.GRUBU"), filter.group);
    f.equal(QStringLiteral("H.ODEMETIPI"), filter.paymentType);
    // The condition that is true for every row gives the filter's text a WHERE to continue, also
    // when no field is filled.
    const FilteredSelect duesSelect{
        QStringLiteral(
            "SELECT H.ODEMETURU, H.ODEMEAD, H.ODENEN FROM TAHAKKUK H JOIN KART K ON K.SIRA = H.KARTID "
            "WHERE 1 = 1") +
            f.where() + QStringLiteral(" ORDER BY H.ODEMEAD, H.ODEMETURU"),
        f.parameters()};
    const QString interestKind = QString::fromLatin1(PaymentKinds::kLateInterestCode);
    const auto isInterest = [&interestKind](const QString& code) { return code == interestKind; };
    const auto never = [](const QString&) { return false; };

    CashBook book;
    book.dues = linesOf(transaction, duesSelect, isInterest);
    // Expenses sort by code first and incomes by name first, but both orders name both columns, as
    // linesOf needs.
    book.expenses = linesOf(
        transaction, generalRows(QStringLiteral("BORC"), filter, QStringLiteral("G.ODEMETURU, T.ACIKLAMA")),
        never);
    book.incomes = linesOf(
        transaction, generalRows(QStringLiteral("ODEME"), filter, QStringLiteral("T.ACIKLAMA, G.ODEMETURU")),
        never);
    return book;
}

} // namespace yt::finance
