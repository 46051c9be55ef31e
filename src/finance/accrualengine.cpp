/*
 * Computes one member's statement and late interest. MemberAccount sorts the rows and builds
 * running sums by date, so the balance of a day is found by binary search. AccrualEngine::run()
 * lets monthly() or daily() append the lines, adds up the totals, and last sets the balances in
 * statement order. The order of appending matters twice: the lines are written in it, and it
 * breaks the last ties in statementBefore(). A run changes neither the engine nor the account.
 */
#include "finance/accrualengine.h"

#include "finance/paymentkinds.h"
#include "platform/db/textcompare.h"
#include "platform/db/win1254.h"
#include "platform/ui/displayformat.h"

#include <algorithm>
#include <numeric>

namespace yt::finance
{

using yt::sys::Decimal;

namespace
{

// The first day the sums count from (the database's day 0).
const QDate kDayZero(1899, 12, 30);

Decimal percentOf(const Decimal& amount, const Decimal& rate)
{
    // Multiplying by 0.01 avoids a division, which could need rounding: 1250 at 5 per cent is 1250
    // * 5 * 0.01 = 62.5.
    static const Decimal hundredth = *Decimal::parse(QStringLiteral("0.01"));
    return amount * rate * hundredth;
}

Decimal wholeRate(const Decimal& rate)
{
    return rate.roundedHalfEven(0);
}

// The sum of the amounts dated up to x: `sums` holds the running sums of the amounts of `dates`.
Decimal sumUpTo(const QList<QDate>& dates, const QList<Decimal>& sums, QDate x)
{
    if (!x.isValid())
        return {};
    // The sum wanted is the one just before the first later date, so days with several rows count
    // in full. With dates 1, 1 and 5 January and sums 10, 30 and 35, 3 January finds index 2 and
    // returns sums[1] = 30; a day before the first date gives 0.
    const auto end = std::upper_bound(dates.cbegin(), dates.cend(), x);
    return end == dates.cbegin() ? Decimal() : sums.at(int(end - dates.cbegin()) - 1);
}

template <typename Row> void sortByDate(QList<Row>& rows, QDate Row::*date)
{
    // Rows without a date first, as the database sorts an empty date.
    std::stable_sort(rows.begin(), rows.end(), [date](const Row& a, const Row& b) {
        const QDate da = a.*date;
        const QDate db = b.*date;
        if (da.isValid() != db.isValid())
            return !da.isValid();
        if (da != db)
            return da < db;
        return a.key < b.key;
    });
}

template <typename Row>
void runningSums(const QList<Row>& rows, QDate Row::*date, QList<QDate>& dates, QList<Decimal>& sums)
{
    // Sorts a copy of its own, because the payments arrive in due date order while sumUpTo() needs
    // ascending dates. `dates` and `sums` grow together and must stay the same length. Rows
    // without a date or dated before day 0 enter no sum.
    QList<std::pair<QDate, Decimal>> dated;
    for (const Row& row : rows)
        if ((row.*date).isValid() && row.*date >= kDayZero)
            dated.append({row.*date, row.amount});
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Decimal sum;
    for (const auto& [d, amount] : dated) {
        sum += amount;
        dates.append(d);
        sums.append(sum);
    }
}

AccrualLine lineOf(AccrualLineKind kind, QDate accrualDate, QDate date, const QString& code)
{
    AccrualLine line;
    line.kind = kind;
    line.accrualDate = accrualDate;
    line.date = date;
    line.code = code;
    line.monthName = yt::ui::DisplayFormat::monthName(date.month());
    return line;
}

// The line of a debt; the monthly method also keeps its payment type and month number.
AccrualLine debtLine(const AccrualDebt& debt, QDate accrualDate, bool monthly)
{
    AccrualLine line = lineOf(AccrualLineKind::Debt, accrualDate, debt.date, debt.kind);
    line.amount = debt.amount;
    line.debt = debt.amount;
    line.currency = debt.currency;
    line.user = debt.user;
    if (monthly) {
        line.paymentType = debt.paymentType;
        line.month = debt.date.month();
    }
    return line;
}

// The line of a payment; the monthly method also keeps its receipt, its slip as the payment type and its
// month number.
AccrualLine paymentLine(const AccrualPayment& payment, QDate accrualDate, bool monthly)
{
    AccrualLine line = lineOf(AccrualLineKind::Payment, accrualDate, payment.date, payment.kind);
    line.slip = payment.slip;
    line.amount = payment.amount;
    line.paid = payment.amount;
    line.currency = payment.currency;
    line.user = payment.user;
    if (monthly) {
        line.receipt = payment.receipt;
        line.paymentType = payment.slip;
        line.month = payment.date.month();
    }
    return line;
}

AccrualLine interestLine(QDate accrualDate, QDate date, QDate monthOf, const Decimal& amount,
                         const Decimal& interest, const QString& currency)
{
    AccrualLine line = lineOf(AccrualLineKind::Interest, accrualDate, date,
                              QString::fromLatin1(PaymentKinds::kLateInterestCode));
    // An interest line is dated after the grace days but named for the month it charges: month end
    // 31 January with 10 grace days is dated 10 February and still reads as January.
    line.monthName = yt::ui::DisplayFormat::monthName(monthOf.month());
    line.amount = amount;
    line.interest = interest;
    line.currency = currency;
    return line;
}

QByteArray storedText(const QString& text)
{
    // Codes are compared as Windows-1254 bytes without trailing blanks, because Unicode order can
    // differ from byte order for Turkish letters.
    return yt::db::win1254::encode(yt::db::withoutTrailingBlanks(text));
}

} // namespace

InterestMethod interestMethodOf(const QString& faizTipi)
{
    if (faizTipi == QStringLiteral("Aylık"))
        return InterestMethod::Monthly;
    if (faizTipi == QStringLiteral("Günlük"))
        return InterestMethod::Daily;
    return InterestMethod::None;
}

QDate monthEnd(QDate d)
{
    return QDate(d.year(), d.month(), 1).addMonths(1).addDays(-1);
}

MemberAccount::MemberAccount(int member, bool exempt, QList<AccrualDebt> debts,
                             QList<AccrualPayment> payments)
    : m_member(member), m_exempt(exempt), m_debts(std::move(debts)), m_payments(std::move(payments))
{
    // The parameters have been moved from, so everything below works on the members. The payments
    // are kept in two orders: by due date for writing the lines, by payment date for daily() to
    // find the day a balance was cleared.
    sortByDate(m_debts, &AccrualDebt::date);
    sortByDate(m_payments, &AccrualPayment::dueDate);
    m_paymentsByDate = m_payments;
    sortByDate(m_paymentsByDate, &AccrualPayment::date);
    runningSums(m_debts, &AccrualDebt::date, m_debtDates, m_debtSums);
    runningSums(m_payments, &AccrualPayment::date, m_paymentDates, m_paymentSums);
}

bool MemberAccount::isExemptMark(const QString& ozelKodu2)
{
    return ozelKodu2 == QStringLiteral("Faiz İşlemesin");
}

Decimal MemberAccount::debtsUpTo(QDate x) const
{
    return sumUpTo(m_debtDates, m_debtSums, x);
}

Decimal MemberAccount::paymentsUpTo(QDate x) const
{
    return sumUpTo(m_paymentDates, m_paymentSums, x);
}

Decimal MemberAccount::latestRate(QDate x) const
{
    // The debts ascend by date, so the first match from the back is the latest; on one day the
    // highest key wins. Its rate is rounded half to even: 2.5 gives 2, 3.5 gives 4.
    for (auto it = m_debts.crbegin(); it != m_debts.crend(); ++it)
        if (it->date.isValid() && it->date <= x)
            return wholeRate(it->rate);
    return {};
}

QString AccrualLine::kindText() const
{
    switch (kind) {
    case AccrualLineKind::Debt:
        return QStringLiteral("Borç");
    case AccrualLineKind::Payment:
        return QStringLiteral("Ödenen");
    case AccrualLineKind::Interest:
        return QStringLiteral("Gecikme Faizi");
    }
    return {};
}

MemberAccrual AccrualEngine::run(const MemberAccount& account, QDate accrualDate) const
{
    MemberAccrual out;
    if (m_terms.method == InterestMethod::None || !accrualDate.isValid())
        return out;
    if (m_terms.method == InterestMethod::Monthly)
        monthly(account, accrualDate, out);
    else
        daily(account, accrualDate, out);
    out.debts = account.debtsUpTo(accrualDate);
    out.payments = account.paymentsUpTo(accrualDate);
    for (const AccrualLine& line : out.lines) {
        if (line.interest)
            out.interest += *line.interest;
        if (line.kind == AccrualLineKind::Debt)
            out.hasDebts = true;
    }
    // Needs the finished list, since interest and payments are appended out of date order.
    runningBalances(out.lines);
    return out;
}

void AccrualEngine::monthly(const MemberAccount& account, QDate a, MemberAccrual& out) const
{
    const int g = m_terms.graceDays;
    const bool exempt = account.exempt();
    // The operator's rate stands only until a debt gets as far as the rate lookup in the loop;
    // from then on r comes from the debts.
    Decimal r = exempt ? Decimal() : wholeRate(m_terms.operatorRate);
    Decimal interestSoFar;        // I: the interest of the lines written so far
    QDate lastCharged = kDayZero; // L: the day after the last month end charged
    QDate lastMonthEnd;           // E of the last debt handled

    for (const AccrualDebt& debt : account.debts()) {
        if (!debt.date.isValid() || debt.date > a)
            continue;
        const QDate e = monthEnd(debt.date);
        lastMonthEnd = e;
        out.lines.append(debtLine(debt, a, true));

        // Nothing is charged unless the balance at the month end is positive and the grace days
        // have run out by the accrual date. For 31 January and 10 grace days, a run on 9 February
        // charges nothing yet; one on 10 February does.
        if ((account.debtsUpTo(e) - account.paymentsUpTo(e)).sign() <= 0 || exempt || e.addDays(g) > a)
            continue;
        // Debts up to G days before the month end, payments up to G days after it.
        const Decimal base = account.debtsUpTo(e.addDays(-g)) - account.paymentsUpTo(e.addDays(g));
        r = account.latestRate(e.addDays(-g));
        // With month end 31 January and 10 grace days, debts up to 21 January of 1000 less
        // payments up to 10 February of 200 leave 800; at 5 per cent the charge is 40. A debt of
        // 25 January is not in this base.
        const Decimal charge = percentOf(base, r);
        // Several debts can share a month end, which is charged once: after January is charged
        // lastCharged is 1 February, so another January debt stops here.
        if (r.isZero() || charge.sign() <= 0 || lastCharged.addDays(g) >= e)
            continue;
        AccrualLine interest = interestLine(a, e.addDays(g), e, charge, charge, debt.currency);
        interest.month = e.month();
        out.lines.append(interest);
        interestSoFar += charge;
        lastCharged = e.addDays(1);
    }

    for (const AccrualPayment& payment : account.payments()) {
        // Payment lines are written for exempt members too, which is why the exempt return comes
        // after this loop.
        if (!payment.date.isValid() || payment.date > a)
            continue;
        out.lines.append(paymentLine(payment, a, true));
    }

    if (exempt)
        return;
    // The month ends after the last debt, on the balance and the interest charged so far.
    const QString lastCurrency = account.debts().isEmpty() ? QString() : account.debts().constLast().currency;
    QDate w = lastMonthEnd.isValid() ? lastMonthEnd : kDayZero;
    // The count is of calendar months, not of charges, so a skipped month uses up a turn. Adding a
    // day before monthEnd() moves on to the next month: 31 January, 1 February, 28 or 29 February.
    for (int i = 0; i < m_terms.furtherMonths; ++i) {
        w = monthEnd(w.addDays(1));
        if (w.addDays(g) > a)
            continue;
        const Decimal base = account.debtsUpTo(w.addDays(-g)) - account.paymentsUpTo(w.addDays(g));
        // This test uses the rate carried over from before; the rate for the charge is read again
        // only once it passes.
        if (r.isZero() || percentOf(base, r).sign() <= 0)
            continue;
        r = account.latestRate(w);
        const Decimal charge = percentOf(base, r);
        // The amount includes interest on earlier interest, the interest field does not. With a
        // base of 1000, 50 charged so far and 5 per cent, the amount is 52.5 and the interest 50;
        // only the 50 enters the totals and interestSoFar.
        AccrualLine interest =
            interestLine(a, w.addDays(g), w, percentOf(base + interestSoFar, r), charge, lastCurrency);
        interest.month = w.month();
        out.lines.append(interest);
        interestSoFar += charge;
    }
}

void AccrualEngine::daily(const MemberAccount& account, QDate a, MemberAccrual& out) const
{
    static const Decimal one(1);
    const Decimal r = account.exempt() ? Decimal() : wholeRate(m_terms.operatorRate);

    for (const AccrualDebt& debt : account.debts()) {
        if (!debt.date.isValid() || debt.date > a)
            continue;
        const QDate e = monthEnd(debt.date);
        out.lines.append(debtLine(debt, a, false));

        // Paid on the day of the payment after the month end that clears the balance of the month end;
        // a remainder below 1 that is not cleared counts as unpaid.
        Decimal remaining = account.debtsUpTo(e) - account.paymentsUpTo(e);
        if (remaining.sign() <= 0)
            continue;
        // Stays at the accrual date unless a payment clears the balance. With 500 open on 31
        // January and payments of 300 on 10 February and 200 on 20 February, the day is 20
        // February, 20 days later; a debt of 600 at 5 per cent then costs 600 * 5 * 20 / 3000 =
        // 20.
        QDate paid = a;
        for (const AccrualPayment& payment : account.m_paymentsByDate) {
            if (!payment.date.isValid() || payment.date <= e)
                continue;
            remaining -= payment.amount;
            if (remaining < one) {
                if (remaining.sign() <= 0)
                    paid = payment.date;
                break;
            }
        }
        const qint64 days = e.daysTo(paid);
        // An accrual date before the month end makes the days negative: 20 January against 31
        // January is -11, so no interest is due yet.
        if (days <= 0 || debt.amount.sign() <= 0)
            continue;
        // r per cent per 30-day month.
        const Decimal charge = (debt.amount * r * Decimal(days)).dividedBy(3000, kDailyInterestPlaces);
        out.lines.append(interestLine(e, e, e, charge, charge, debt.currency));
    }

    for (const AccrualPayment& payment : account.payments()) {
        if (!payment.date.isValid() || payment.date > a)
            continue;
        out.lines.append(paymentLine(payment, a, false));
    }
}

bool statementBefore(const AccrualLine& a, int ia, const AccrualLine& b, int ib)
{
    if (a.date != b.date)
        return a.date < b.date;
    if (a.code != b.code) {
        const QByteArray ca = storedText(a.code);
        const QByteArray cb = storedText(b.code);
        if (ca != cb)
            return ca < cb;
    }
    // On the same date and code, lines that are not payments come before payments.
    if (a.paid.has_value() != b.paid.has_value())
        return !a.paid.has_value();
    if (a.paid && *a.paid != *b.paid)
        return *a.paid < *b.paid;
    // The written position makes the order total, so std::sort gives one fixed result although it
    // is not stable.
    return ia < ib;
}

QList<int> statementOrder(const QList<AccrualLine>& lines)
{
    QList<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&lines](int x, int y) { return statementBefore(lines.at(x), x, lines.at(y), y); });
    return order;
}

void runningBalances(QList<AccrualLine>& lines)
{
    Decimal balance;
    // The lines keep their places; only the balances follow statement order. A debt of 100, a
    // payment of 40 and interest of 5 in that order give 100, 60 and 65.
    for (int i : statementOrder(lines)) {
        AccrualLine& line = lines[i];
        balance +=
            line.debt.value_or(Decimal()) - line.paid.value_or(Decimal()) + line.interest.value_or(Decimal());
        line.balance = balance;
    }
}

} // namespace yt::finance
