#pragma once

#include "platform/sys/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace yt::finance
{

// The late-interest accrual of one member: the statement lines (debts, payments, interest by month) and
// the member's totals up to an accrual date, computed from the member's debts and payments alone. Free of
// the database: the store (accrualstore.h) reads the rows and writes what comes out.
//
//   AccrualEngine engine({InterestMethod::Monthly, rate, graceDays, AccrualEngine::kAllMembersMonths});
//   MemberAccrual accrual = engine.run(account, accrualDate);
//   for (const AccrualLine& line : accrual.lines) ...   // in the order they are numbered
//
// Every amount is an exact decimal: sums never drift, rates are whole per cent a month.

// How late interest is computed (KOOPERATIF.FAIZTIPI): "Aylık" on the running balance at each month end
// with grace days, "Günlük" on each debt by the day from its month end until it is paid.
enum class InterestMethod { None, Monthly, Daily };
// The method a FAIZTIPI text names exactly; None for any other text.
InterestMethod interestMethodOf(const QString& faizTipi);

// A debt of the member (BORC).
struct AccrualDebt {
    int key = 0; // SIRA: debts of one date keep their order by it
    QDate date;  // ISLEMTAR; a debt without one is no debt of any date
    yt::sys::Decimal amount;
    QString kind;          // ODEMETURU
    QString paymentType;   // ODEMETIPI
    QString currency;      // PARABIRIMI
    QString user;          // KULLANICI
    yt::sys::Decimal rate; // ORAN, per cent a month, as stored
};

// A payment of the member (ODEME).
struct AccrualPayment {
    int key = 0;   // SIRA
    QDate date;    // ODEMETARIHI; a payment without one counts nowhere
    QDate dueDate; // VADETAR: the order the payment lines are written in
    yt::sys::Decimal amount;
    QString kind;     // ODEMETURU
    QString slip;     // DEKONTNO
    QVariant receipt; // MAKBUZNO
    QString user;     // KULLANICI
    QString currency; // PARABIRIMI
};

// What the accrual knows of one member: the debts and payments in any order.
class MemberAccount
{
public:
    MemberAccount() = default;
    MemberAccount(int member, bool exempt, QList<AccrualDebt> debts, QList<AccrualPayment> payments);

    int member() const { return m_member; }
    // KART.OZEL_KODU2 "Faiz İşlemesin": no late interest for the member.
    bool exempt() const { return m_exempt; }
    // By date, then key.
    const QList<AccrualDebt>& debts() const { return m_debts; }
    // By due date, then key.
    const QList<AccrualPayment>& payments() const { return m_payments; }

    // D(x): the debts dated up to x, inclusive. P(x): the payments likewise.
    yt::sys::Decimal debtsUpTo(QDate x) const;
    yt::sys::Decimal paymentsUpTo(QDate x) const;
    // The rate of the latest debt dated up to x, rounded to a whole number (halves to even); 0 without one.
    yt::sys::Decimal latestRate(QDate x) const;

    // Whether an exempt-from-interest mark is set (KART.OZEL_KODU2).
    static bool isExemptMark(const QString& ozelKodu2);

private:
    int m_member = 0;
    bool m_exempt = false;
    QList<AccrualDebt> m_debts;
    QList<AccrualPayment> m_payments;
    QList<AccrualPayment> m_paymentsByDate; // by ODEMETARIHI, then key
    QList<QDate> m_debtDates;               // of m_debts that have a date, in order
    QList<yt::sys::Decimal> m_debtSums;     // running sums of those
    QList<QDate> m_paymentDates;
    QList<yt::sys::Decimal> m_paymentSums;

    friend class AccrualEngine;
};

enum class AccrualLineKind { Debt, Payment, Interest };

// One statement line (a TAHAKKUK row). Amount fields that a kind of line leaves empty are unset.
struct AccrualLine {
    AccrualLineKind kind = AccrualLineKind::Debt;
    QDate accrualDate;                        // TAHAKKUKTARIH
    QDate date;                               // ISLEMTARIHI
    QString code;                             // ODEMETURU: the debt's or payment's kind, "25" for interest
    QString slip;                             // ISLEMADI: a payment's DEKONTNO
    yt::sys::Decimal amount;                  // TUTAR
    QString currency;                         // PARABIRIMI
    QVariant receipt;                         // MAKBUZNO (a payment's, monthly method only)
    int month = 0;                            // MAY, 1 to 12; 0 when the line has none
    QString monthName;                        // AY
    std::optional<yt::sys::Decimal> debt;     // BORC
    std::optional<yt::sys::Decimal> paid;     // ODENEN
    std::optional<yt::sys::Decimal> interest; // FAIZ
    yt::sys::Decimal balance;                 // KALAN, from runningBalances()
    QString user;                             // KULLANICI
    QString paymentType;                      // ODEMETIPI

    // ISLEMTUR: "Borç", "Ödenen", "Gecikme Faizi".
    QString kindText() const;
};

// The member's accrual: its lines in the order they are written (and numbered), and its totals row
// (DURUM): debts and payments up to the accrual date, the interest of the lines, and their balance.
struct MemberAccrual {
    QList<AccrualLine> lines;
    yt::sys::Decimal debts;    // D(A)
    yt::sys::Decimal payments; // P(A)
    yt::sys::Decimal interest; // the sum of the lines' FAIZ
    bool hasDebts = false;     // whether any debt of the member is dated up to the accrual date

    yt::sys::Decimal total() const { return debts - payments + interest; }
};

struct AccrualTerms {
    InterestMethod method = InterestMethod::None;
    yt::sys::Decimal operatorRate; // KOOPERATIF.FAIZORANI, as stored
    int graceDays = 0;             // OPSIYONGUN (monthly method)
    int furtherMonths = 0;         // month ends charged after the last debt (monthly method)
};

class AccrualEngine
{
public:
    // Month ends after the last debt: in a run for every member, in a run for one member.
    static constexpr int kAllMembersMonths = 50;
    static constexpr int kOneMemberMonths = 36;
    // Decimals kept of a daily interest (a debt times rate times days over 3000 seldom ends).
    static constexpr int kDailyInterestPlaces = 12;

    explicit AccrualEngine(AccrualTerms terms) : m_terms(std::move(terms)) {}

    const AccrualTerms& terms() const { return m_terms; }

    // The lines and totals of the member up to the accrual date; the lines' balances are the running
    // balance in statement order. Nothing for a method None.
    MemberAccrual run(const MemberAccount& account, QDate accrualDate) const;

private:
    void monthly(const MemberAccount& account, QDate accrualDate, MemberAccrual& out) const;
    void daily(const MemberAccount& account, QDate accrualDate, MemberAccrual& out) const;

    AccrualTerms m_terms;
};

// The last day of d's month.
QDate monthEnd(QDate d);

// Whether line a comes before line b on a statement: by date, kind code (as the database orders the
// text), paid amount (none first), then the order they were written in (the lines' positions ia, ib).
bool statementBefore(const AccrualLine& a, int ia, const AccrualLine& b, int ib);
// The statement order of the lines: their positions, sorted.
QList<int> statementOrder(const QList<AccrualLine>& lines);
// Sets each line's balance to the running sum of debt - paid + interest in statement order.
void runningBalances(QList<AccrualLine>& lines);

} // namespace yt::finance
