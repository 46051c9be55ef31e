// The late-interest accrual of one member, both methods, against cases worked out by hand: the lines a
// statement shows with their running balances, and the member's totals.
#include "finance/accrualengine.h"

#include <QTest>

using yt::finance::AccrualDebt;
using yt::finance::AccrualEngine;
using yt::finance::AccrualLine;
using yt::finance::AccrualLineKind;
using yt::finance::AccrualPayment;
using yt::finance::InterestMethod;
using yt::finance::MemberAccount;
using yt::finance::MemberAccrual;
using yt::sys::Decimal;

namespace
{

// Text that is not a real calendar date gives an invalid QDate instead of an error. The row
// builders rely on that: "-" becomes a row without a date, and so would a mistyped 31.02.2023.
QDate day(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

// The text must be a number that Decimal can parse, because the result is dereferenced straight
// away.
Decimal number(const QString& text)
{
    return *Decimal::parse(text);
}

// "05.01.2023 100" with any of "oran=2.5", "tur=3", a currency ("$", "€", "GBP"); "-" for no date.
// The rate is 2 and the kind "1" unless given.
QList<AccrualDebt> debtsOf(const QStringList& lines)
{
    QList<AccrualDebt> debts;
    for (const QString& line : lines) {
        // Fields are separated by exactly one space; a second space would produce an empty field
        // and shift the amount out of position 1.
        const QStringList t = line.split(u' ');
        AccrualDebt d;
        // Keys count from 1 in the order of the list, so a row's key is its position in the test
        // case.
        d.key = int(debts.size()) + 1;
        d.date = day(t.at(0));
        d.amount = number(t.at(1));
        d.rate = Decimal(2);
        d.kind = QStringLiteral("1");
        d.currency = QStringLiteral("TL");
        // Extras may come in any order. One that has neither prefix is taken as the currency, so a
        // misspelt "oran=" would end up there without an error.
        for (const QString& extra : t.mid(2)) {
            if (extra.startsWith(QLatin1String("oran=")))
                d.rate = number(extra.mid(5));
            else if (extra.startsWith(QLatin1String("tur=")))
                d.kind = extra.mid(4);
            else
                d.currency = extra;
        }
        debts << d;
    }
    return debts;
}

// "08.02.2023 40"; "-" for a payment without a date.
QList<AccrualPayment> paymentsOf(const QStringList& lines)
{
    QList<AccrualPayment> payments;
    for (const QString& line : lines) {
        const QStringList t = line.split(u' ');
        AccrualPayment p;
        p.key = int(payments.size()) + 1;
        p.date = day(t.at(0));
        // A payment without a date still gets a valid due date. The cases with "- 100" therefore
        // show that the missing date alone keeps a payment out of the lines and the totals.
        p.dueDate = p.date.isValid() ? p.date : QDate(2000, 1, 1);
        p.amount = number(t.at(1));
        p.kind = QStringLiteral("10");
        p.currency = QStringLiteral("TL");
        payments << p;
    }
    return payments;
}

// "10.03.2023 F 2.04/2 [104]": date, B(orç) / O(denen) / F(aiz), the amount (and the interest when it
// differs), a currency other than TL, the running balance.
QString lineText(const AccrualLine& line)
{
    const char* kind = line.kind == AccrualLineKind::Debt      ? "B"
                       : line.kind == AccrualLineKind::Payment ? "O"
                                                               : "F";
    QString text = line.date.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + QLatin1String(kind) + u' ' +
                   line.amount.toString();
    // In further months the two figures part: the amount is 2 per cent of the balance with earlier
    // interest, the interest 2 per cent without it. For 100 with 2 already charged that is 102 *
    // 2% = 2.04 against 2, printed "2.04/2". The balance grows by the second figure, from 102 to
    // 104.
    if (line.interest && *line.interest != line.amount)
        text += u'/' + line.interest->toString();
    if (line.currency != QLatin1String("TL"))
        text += u' ' + line.currency;
    return text + QStringLiteral(" [") + line.balance.toString() + u']';
}

QStringList statementOf(const MemberAccrual& accrual)
{
    QStringList texts;
    for (int i : yt::finance::statementOrder(accrual.lines))
        texts << lineText(accrual.lines.at(i));
    return texts;
}

// Debts, payments, interest and the total, which is debts less payments plus interest:
// 100/40/2.4/62.4. The interest sums what was added to the balance, so M1 has 2 + 2 = 4 and not
// 4.04.
QString totalsOf(const MemberAccrual& accrual)
{
    return QStringList{accrual.debts.toString(), accrual.payments.toString(), accrual.interest.toString(),
                       accrual.total().toString()}
        .join(u'/');
}

// Runs one case for a member with the fixed key 7. The rate of 2 given to the engine is separate
// from the rate each debt carries, which "oran=" changes.
MemberAccrual run(InterestMethod method, int grace, const QStringList& debts, const QStringList& payments,
                  bool exempt, const QString& accrualDate, int months = AccrualEngine::kAllMembersMonths)
{
    const AccrualEngine engine({method, Decimal(2), grace, months});
    return engine.run(MemberAccount(7, exempt, debtsOf(debts), paymentsOf(payments)), day(accrualDate));
}

} // namespace

// Each data row holds its inputs as short texts and its expected statement as printed lines, so a
// case can be checked by hand from the row alone. The slots share no state; engine and member are
// built anew for each run.
class TestAccrualEngine : public QObject
{
    Q_OBJECT

private slots:
    // The operator's rate is 2 per cent a month in every case.
    void statements_data()
    {
        // The column order is the order in which the rows below stream their values, and
        // statements() fetches the columns by these names and types. The method travels as an int
        // and is cast back there.
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("grace");
        QTest::addColumn<QStringList>("debts");
        QTest::addColumn<QStringList>("payments");
        QTest::addColumn<bool>("exempt");
        QTest::addColumn<QString>("accrualDate");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("totals");
        const int monthly = int(InterestMethod::Monthly);
        const int daily = int(InterestMethod::Daily);
        using L = QStringList;

        // Monthly: interest at each month end plus the grace days, on the balance of debts up to G days
        // before it less payments up to G days after it; after the last debt on the interest too.
        QTest::newRow("M1 grace, compound further month, stop at the accrual date")
            << monthly << 10 << L{"05.01.2023 100"} << L{} << false << "15.03.2023"
            << L{"05.01.2023 B 100 [100]", "10.02.2023 F 2 [102]", "10.03.2023 F 2.04/2 [104]"}
            << "100/0/4/104";
        // Both 28.02.2023 and 29.02.2024 plus 10 days fall on 10 March, so the leap year gives the
        // same lines. The next one would be due on 10.04, after the accrual date.
        QTest::newRow("M1 in a leap year")
            << monthly << 10 << L{"05.01.2024 100"} << L{} << false << "15.03.2024"
            << L{"05.01.2024 B 100 [100]", "10.02.2024 F 2 [102]", "10.03.2024 F 2.04/2 [104]"}
            << "100/0/4/104";
        // In the monthly method exemption leaves the interest lines out altogether; the daily
        // method keeps them with 0, see D8.
        QTest::newRow("M2 exempt member") << monthly << 10 << L{"05.01.2023 100"} << L{} << true
                                          << "15.03.2023" << L{"05.01.2023 B 100 [100]"} << "100/0/0/100";
        // The base of January takes debts up to 31.01 less 10 days, 21.01, and this one comes
        // later. No interest follows at later month ends either, unlike M7b, where an earlier debt
        // already bears some.
        QTest::newRow("M3 debt in the last grace days: never any interest")
            << monthly << 10 << L{"25.01.2023 100"} << L{} << false << "30.06.2023"
            << L{"25.01.2023 B 100 [100]"} << "100/0/0/100";
        // Payments count up to 31.01 plus 10 days, so 08.02 is in time: (100 - 40) * 2% = 1.2. A
        // month later 61.2 * 2% = 1.224, of which 60 * 2% = 1.2 is added.
        QTest::newRow("M4 payment within the grace days lowers the base")
            << monthly << 10 << L{"05.01.2023 100"} << L{"08.02.2023 40"} << false << "15.03.2023"
            << L{"05.01.2023 B 100 [100]", "08.02.2023 O 40 [60]", "10.02.2023 F 1.2 [61.2]",
                 "10.03.2023 F 1.224/1.2 [62.4]"}
            << "100/40/2.4/62.4";
        // 11.02 is one day past the limit, so January is charged on the full 100. The payment
        // lowers only the next base: 62 * 2% = 1.24, with 1.2 added.
        QTest::newRow("M5 payment a day after the grace days does not")
            << monthly << 10 << L{"05.01.2023 100"} << L{"11.02.2023 40"} << false << "15.03.2023"
            << L{"05.01.2023 B 100 [100]", "10.02.2023 F 2 [102]", "11.02.2023 O 40 [62]",
                 "10.03.2023 F 1.24/1.2 [63.2]"}
            << "100/40/3.2/63.2";
        // 21.01 is exactly 31.01 less 10 days; the limit is inclusive.
        QTest::newRow("M6 debt on the last day of the base counts")
            << monthly << 10 << L{"21.01.2023 100"} << L{} << false << "28.02.2023"
            << L{"21.01.2023 B 100 [100]", "10.02.2023 F 2 [102]"} << "100/0/2/102";
        QTest::newRow("M7 two debts of a month: one interest line")
            << monthly << 10 << L{"05.01.2023 100", "20.01.2023 50"} << L{} << false << "15.03.2023"
            << L{"05.01.2023 B 100 [100]", "20.01.2023 B 50 [150]", "10.02.2023 F 3 [153]",
                 "10.03.2023 F 3.06/3 [156]"}
            << "150/0/6/156";
        // 25.01 misses the limit of 21.01, so January is charged on 100 alone. February takes both
        // debts and the earlier interest: 152 * 2% = 3.04, with 3 added.
        QTest::newRow("M7b a debt late in the month counts from the next month end")
            << monthly << 10 << L{"05.01.2023 100", "25.01.2023 50"} << L{} << false << "15.03.2023"
            << L{"05.01.2023 B 100 [100]", "25.01.2023 B 50 [150]", "10.02.2023 F 2 [152]",
                 "10.03.2023 F 3.04/3 [155]"}
            << "150/0/5/155";
        // February and March bring no new debt and lie before the last one, so they have no line.
        // April is charged on 200 and not on 202, because interest joins the base only after the
        // month of the last debt.
        QTest::newRow("M8 months between two debts are not charged")
            << monthly << 0 << L{"05.01.2023 100", "05.04.2023 100"} << L{} << false << "30.04.2023"
            << L{"05.01.2023 B 100 [100]", "31.01.2023 F 2 [102]", "05.04.2023 B 100 [202]",
                 "30.04.2023 F 4 [206]"}
            << "200/0/6/206";
        // For February the limit is 28.02 less 28 days, 31.01, which the debt of 01.02 misses, so
        // nothing is dated 28.03. The line of 28.02 belongs to January, and that of 28.04 to
        // March: 202 * 2% = 4.04.
        QTest::newRow("M9 long grace days skip a month end")
            << monthly << 28 << L{"01.01.2023 100", "01.02.2023 100"} << L{} << false << "30.06.2023"
            << L{"01.01.2023 B 100 [100]",    "01.02.2023 B 100 [200]",    "28.02.2023 F 2 [202]",
                 "28.04.2023 F 4.04/4 [206]", "28.05.2023 F 4.12/4 [210]", "28.06.2023 F 4.2/4 [214]"}
            << "200/0/14/214";
        // The debt's rate is rounded to a whole number, and a half goes to the even neighbour: 2.5
        // becomes 2. Together with the next row this rules out both rounding halves up and cutting
        // them off.
        QTest::newRow("M10 a rate of 2.5 halves down")
            << monthly << 10 << L{"05.01.2023 100 oran=2.5"} << L{} << false << "10.02.2023"
            << L{"05.01.2023 B 100 [100]", "10.02.2023 F 2 [102]"} << "100/0/2/102";
        QTest::newRow("M10 a rate of 3.5 halves up")
            << monthly << 10 << L{"05.01.2023 100 oran=3.5"} << L{} << false << "10.02.2023"
            << L{"05.01.2023 B 100 [100]", "10.02.2023 F 4 [104]"} << "100/0/4/104";
        // 0.4 rounds to 0, and the engine's own rate of 2 does not step in for the later months.
        QTest::newRow("M10 a rate that rounds to 0 charges nothing, further months neither")
            << monthly << 10 << L{"05.01.2023 100 oran=0.4"} << L{} << false << "15.03.2023"
            << L{"05.01.2023 B 100 [100]"} << "100/0/0/100";
        // The amount is used as it stands, 3000 * 2% = 60, with no conversion; the interest line
        // takes over the debt's currency label.
        QTest::newRow("M12 a debt in dollars: interest on its amount in lira, labelled $")
            << monthly << 10 << L{"05.01.2023 3000 $"} << L{} << false << "10.02.2023"
            << L{"05.01.2023 B 3000 $ [3000]", "10.02.2023 F 60 $ [3060]"} << "3000/0/60/3060";
        QTest::newRow("M13 interest on the accrual date, after kind 1")
            << monthly << 0 << L{"31.01.2023 100"} << L{} << false << "31.01.2023"
            << L{"31.01.2023 B 100 [100]", "31.01.2023 F 2 [102]"} << "100/0/2/102";
        // Lines of one date are ordered by their kind code as text, and "25" comes before "3". The
        // interest therefore stands above the debt it is charged on, and the running balance
        // starts at 2.
        QTest::newRow("M13 kind 3 sorts after kind 25")
            << monthly << 0 << L{"31.01.2023 100 tur=3"} << L{} << false << "31.01.2023"
            << L{"31.01.2023 F 2 [2]", "31.01.2023 B 100 [102]"} << "100/0/2/102";
        // An interest date equal to the accrual date is still charged, hence the line of 31.03.
        // Each amount is 2 per cent of the balance before it, while 2 is added each time.
        QTest::newRow("M14 December rollover and a leap February")
            << monthly << 0 << L{"15.12.2023 100"} << L{} << false << "31.03.2024"
            << L{"15.12.2023 B 100 [100]", "31.12.2023 F 2 [102]", "31.01.2024 F 2.04/2 [104]",
                 "29.02.2024 F 2.08/2 [106]", "31.03.2024 F 2.12/2 [108]"}
            << "100/0/8/108";
        // The first debt has no interest yet, as its month end plus grace is 10.04. The second is
        // left out of the debt total too, which stays at 100.
        QTest::newRow("M16 a debt after the accrual date has no line and no share")
            << monthly << 10 << L{"05.03.2023 100", "20.03.2023 100"} << L{} << false << "15.03.2023"
            << L{"05.03.2023 B 100 [100]"} << "100/0/0/100";
        QTest::newRow("M19 a debt paid within its month")
            << monthly << 10 << L{"05.01.2023 100"} << L{"20.01.2023 100"} << false << "15.03.2023"
            << L{"05.01.2023 B 100 [100]", "20.01.2023 O 100 [0]"} << "100/100/0/0";
        // This needs exact decimal arithmetic. In binary floating point 0.1 + 0.2 - 0.3 leaves a
        // tiny positive rest, which could pass for a balance to charge.
        QTest::newRow("M20 amounts that cancel out exactly charge nothing")
            << monthly << 0 << L{"05.01.2023 0.10", "06.01.2023 0.20"} << L{"20.01.2023 0.30"} << false
            << "15.03.2023" << L{"05.01.2023 B 0.1 [0.1]", "06.01.2023 B 0.2 [0.3]", "20.01.2023 O 0.3 [0]"}
            << "0.3/0.3/0/0";
        // The early payment makes the balance negative and then counts against the later debt:
        // (100 - 50) * 2% = 1.
        QTest::newRow("payment before any debt")
            << monthly << 10 << L{"05.01.2024 100"} << L{"01.01.2024 50"} << false << "15.03.2024"
            << L{"01.01.2024 O 50 [-50]", "05.01.2024 B 100 [50]", "10.02.2024 F 1 [51]",
                 "10.03.2024 F 1.02/1 [52]"}
            << "100/50/2/52";
        QTest::newRow("member without debts") << monthly << 10 << L{} << L{"10.01.2024 50"} << false
                                              << "15.03.2024" << L{"10.01.2024 O 50 [-50]"} << "0/50/0/-50";
        QTest::newRow("rows without a date count nowhere")
            << monthly << 10 << L{"- 500", "05.01.2023 100"} << L{"- 100"} << false << "15.03.2023"
            << L{"05.01.2023 B 100 [100]", "10.02.2023 F 2 [102]", "10.03.2023 F 2.04/2 [104]"}
            << "100/0/4/104";

        // Daily: r per cent per 30 days on each debt, from its month end until the payment that clears
        // the balance of that month end (or the accrual date).
        QTest::newRow("D1 to the accrual date, leap February")
            << daily << 10 << L{"05.01.2024 100"} << L{} << false << "15.03.2024"
            << L{"05.01.2024 B 100 [100]", "31.01.2024 F 2.933333333333 [102.933333333333]"}
            << "100/0/2.933333333333/102.933333333333";
        // From 31.01 to 15.03.2023 are 43 days: 100 * 2% * 43 / 30 = 2.866666666667, rounded to 12
        // decimals. The leap year has 44 days, and its row gives the same figure as D3 although
        // the grace days are 10 there and 0 here, so grace plays no part.
        QTest::newRow("D1 in a common year")
            << daily << 0 << L{"05.01.2023 100"} << L{} << false << "15.03.2023"
            << L{"05.01.2023 B 100 [100]", "31.01.2023 F 2.866666666667 [102.866666666667]"}
            << "100/0/2.866666666667/102.866666666667";
        // 20 days from 31.01 give 1.333333333333. The payment is measured against the debt without
        // its interest, so the interest stays open as the final balance.
        QTest::newRow("D2 until the payment that clears it")
            << daily << 0 << L{"05.01.2024 100"} << L{"20.02.2024 100"} << false << "15.03.2024"
            << L{"05.01.2024 B 100 [100]", "31.01.2024 F 1.333333333333 [101.333333333333]",
                 "20.02.2024 O 100 [1.333333333333]"}
            << "100/100/1.333333333333/1.333333333333";
        // The 0.50 left over is not enough to go on looking for payments, but the debt does not
        // count as cleared, so interest runs the full 44 days to the accrual date.
        QTest::newRow("D3 a remainder below 1 stops the walk but is unpaid")
            << daily << 0 << L{"05.01.2024 100"} << L{"20.02.2024 99.50"} << false << "15.03.2024"
            << L{"05.01.2024 B 100 [100]", "31.01.2024 F 2.933333333333 [102.933333333333]",
                 "20.02.2024 O 99.5 [3.433333333333]"}
            << "100/99.5/2.933333333333/3.433333333333";
        // The second payment would clear the debt after 25 days, but it is not looked at any more,
        // and the interest is still that of 44 days.
        QTest::newRow("D13 the walk stops at the first payment below 1")
            << daily << 0 << L{"05.01.2024 100"} << L{"20.02.2024 99.50", "25.02.2024 0.50"} << false
            << "15.03.2024"
            << L{"05.01.2024 B 100 [100]", "31.01.2024 F 2.933333333333 [102.933333333333]",
                 "20.02.2024 O 99.5 [3.433333333333]", "25.02.2024 O 0.5 [2.933333333333]"}
            << "100/100/2.933333333333/2.933333333333";
        QTest::newRow("D4 interest on the whole debt despite a part payment")
            << daily << 0 << L{"05.01.2024 100"} << L{"20.02.2024 60"} << false << "15.03.2024"
            << L{"05.01.2024 B 100 [100]", "31.01.2024 F 2.933333333333 [102.933333333333]",
                 "20.02.2024 O 60 [42.933333333333]"}
            << "100/60/2.933333333333/42.933333333333";
        // The period ends with the payment that brings the balance to zero, on 10.03: 39 days, 100
        // * 2% * 39 / 30 = 2.6.
        QTest::newRow("D5 paid by two payments")
            << daily << 0 << L{"05.01.2024 100"} << L{"20.02.2024 60", "10.03.2024 40"} << false
            << "15.03.2024"
            << L{"05.01.2024 B 100 [100]", "31.01.2024 F 2.6 [102.6]", "20.02.2024 O 60 [42.6]",
                 "10.03.2024 O 40 [2.6]"}
            << "100/100/2.6/2.6";
        // The interest runs to 30.04, past the accrual date: 90 days give 6 instead of 2.93 for 44
        // days. The payment itself is missing from the lines and from the payment total.
        QTest::newRow("D6 a payment after the accrual date ends the period, with no line")
            << daily << 0 << L{"05.01.2024 100"} << L{"30.04.2024 100"} << false << "15.03.2024"
            << L{"05.01.2024 B 100 [100]", "31.01.2024 F 6 [106]"} << "100/0/6/106";
        // The month end, 31.03, lies after the accrual date, so the period has not begun and there
        // is no interest line, not even one of 0.
        QTest::newRow("D7 a debt of the accrual month")
            << daily << 0 << L{"05.03.2024 100"} << L{} << false << "15.03.2024"
            << L{"05.03.2024 B 100 [100]"} << "100/0/0/100";
        QTest::newRow("D8 exempt member: interest lines of 0")
            << daily << 0 << L{"05.01.2024 100"} << L{} << true << "15.03.2024"
            << L{"05.01.2024 B 100 [100]", "31.01.2024 F 0 [100]"} << "100/0/0/100";
        // The payment clears the month end's balance of 150, which ends the period of both debts
        // after 20 days. Each interest is rounded on its own: 1.333333333333 + 0.666666666667 = 2.
        QTest::newRow("D9 one interest line per debt")
            << daily << 0 << L{"05.01.2024 100", "20.01.2024 50"} << L{"20.02.2024 150"} << false
            << "15.03.2024"
            << L{"05.01.2024 B 100 [100]", "20.01.2024 B 50 [150]",
                 "31.01.2024 F 1.333333333333 [151.333333333333]", "31.01.2024 F 0.666666666667 [152]",
                 "20.02.2024 O 150 [2]"}
            << "150/150/2/2";
        QTest::newRow("D14 a payment without a date is unseen")
            << daily << 0 << L{"05.01.2024 100"} << L{"- 100"} << false << "15.03.2024"
            << L{"05.01.2024 B 100 [100]", "31.01.2024 F 2.933333333333 [102.933333333333]"}
            << "100/0/2.933333333333/102.933333333333";
    }
    void statements()
    {
        QFETCH(int, method);
        QFETCH(int, grace);
        QFETCH(QStringList, debts);
        QFETCH(QStringList, payments);
        QFETCH(bool, exempt);
        QFETCH(QString, accrualDate);
        QFETCH(QStringList, lines);
        QFETCH(QString, totals);
        const MemberAccrual accrual =
            run(InterestMethod(method), grace, debts, payments, exempt, accrualDate);
        // QCOMPARE leaves the function on a mismatch, so the totals are compared only once the
        // lines agree.
        QCOMPARE(statementOf(accrual), lines);
        QCOMPARE(totalsOf(accrual), totals);
    }

    // The month ends after the last debt stop after 50 (a run for every member) or 36 (one member).
    void furtherMonthsStop_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("interestLines");
        QTest::addColumn<QString>("lastDate");
        QTest::addColumn<QString>("totals");
        // The first interest, of 31.01.2020, does not count towards the limit: 1 + 50 lines end on
        // 31.03.2024 and bring 51 * 2 = 102. The row below has 1 + 36 lines, ending on 31.01.2023,
        // with 37 * 2 = 74.
        QTest::newRow("all members") << AccrualEngine::kAllMembersMonths << 51 << "31.03.2024"
                                     << "100/0/102/202";
        QTest::newRow("one member") << AccrualEngine::kOneMemberMonths << 37 << "31.01.2023"
                                    << "100/0/74/174";
    }
    void furtherMonthsStop()
    {
        QFETCH(int, months);
        QFETCH(int, interestLines);
        QFETCH(QString, lastDate);
        QFETCH(QString, totals);
        // The accrual date lies well beyond both expected last dates, so it is the limit on months
        // that ends the interest and not the date.
        const MemberAccrual accrual =
            run(InterestMethod::Monthly, 0, {"05.01.2020 100"}, {}, false, "31.12.2025", months);
        // The one extra line is the debt itself.
        QCOMPARE(accrual.lines.size(), interestLines + 1);
        QCOMPARE(accrual.lines.constLast().date, day(lastDate));
        QCOMPARE(totalsOf(accrual), totals);
    }

    // What the lines carry besides their amounts: the month, the kind code, the payment's slip and
    // receipt (monthly method), the grace-dated interest named by its month end.
    void lineFields()
    {
        // The row texts have no place for slip, receipt, user or payment type, so these are set by
        // hand and the engine is called directly instead of through run().
        QList<AccrualPayment> payments = paymentsOf({"08.02.2023 40"});
        payments[0].slip = QStringLiteral("Nakit");
        payments[0].receipt = 17;
        payments[0].user = QStringLiteral("kasiyer");
        QList<AccrualDebt> debts = debtsOf({"05.01.2023 100"});
        debts[0].paymentType = QStringLiteral("Senet");
        debts[0].user = QStringLiteral("yonetici");
        const AccrualEngine monthly({InterestMethod::Monthly, Decimal(2), 10, 36});
        const MemberAccrual m = monthly.run(MemberAccount(7, false, debts, payments), day("15.03.2023"));
        // The lines are read here in the engine's own order: debt, interest of 10.02, payment of
        // 08.02, interest of 10.03. A change to that order breaks the indices below even if the
        // statement stays the same.
        QCOMPARE(m.lines.size(), 4);
        const AccrualLine& debt = m.lines.at(0);
        QCOMPARE((QStringList{debt.kindText(), debt.code, debt.monthName, QString::number(debt.month),
                              debt.paymentType, debt.user}),
                 (QStringList{"Borç", "1", "Ocak", "1", "Senet", "yonetici"}));
        const AccrualLine& interest = m.lines.at(1);
        QCOMPARE((QStringList{interest.kindText(), interest.code, interest.monthName,
                              QString::number(interest.month), interest.date.toString("dd.MM.yyyy"),
                              interest.accrualDate.toString("dd.MM.yyyy")}),
                 (QStringList{"Gecikme Faizi", "25", "Ocak", "1", "10.02.2023", "15.03.2023"}));
        // Only the slip was set on the payment, and the line shows "Nakit" as its payment type as
        // well.
        const AccrualLine& payment = m.lines.at(2);
        QCOMPARE((QStringList{payment.kindText(), payment.slip, payment.paymentType,
                              payment.receipt.toString(), payment.monthName, payment.user}),
                 (QStringList{"Ödenen", "Nakit", "Nakit", "17", "Şubat", "kasiyer"}));
        // This line is dated 10.03 but belongs to the end of February.
        QCOMPARE(m.lines.at(3).monthName, QStringLiteral("Şubat"));

        // The daily method: no month number, receipt or payment type; the interest dated at the month end.
        const AccrualEngine daily({InterestMethod::Daily, Decimal(2), 10, 36});
        const MemberAccrual d = daily.run(MemberAccount(7, false, debts, payments), day("15.03.2023"));
        // One line less than in the monthly run, because a debt gets a single interest line for
        // its whole period.
        QCOMPARE(d.lines.size(), 3);
        QCOMPARE((QList<int>{d.lines.at(0).month, d.lines.at(1).month, d.lines.at(2).month}),
                 (QList<int>{0, 0, 0}));
        QVERIFY(d.lines.at(0).paymentType.isEmpty());
        QVERIFY(!d.lines.at(2).receipt.isValid());
        QCOMPARE(d.lines.at(2).slip, QStringLiteral("Nakit"));
        // The accrual date field holds the month end here, whereas the monthly line above carries
        // the date of the run, 15.03.2023.
        QCOMPARE(d.lines.at(1).accrualDate, day("31.01.2023"));
        QCOMPARE(d.lines.at(1).monthName, QStringLiteral("Ocak"));
    }
};

// The test class is defined in this source file, so the moc output has to be included after it.
QTEST_MAIN(TestAccrualEngine)
#include "tst_accrualengine.moc"
