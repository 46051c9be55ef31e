/*
 * Holds the rules by which debts are keyed, priced, dated and split into instalments. Apart from
 * the card lookup in cardHolderKey, the functions work on their arguments alone. instalmentsOf
 * combines the others: it checks the plan, divides the total, prices each share through debtAmount
 * and moves the due date on with DueDay.
 */
#include "finance/debtrules.h"

#include "finance/financeerror.h"
#include "platform/db/query.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace yt::finance
{

using yt::sys::Decimal;

std::optional<int> memberKey(const QString& aktifKartSira)
{
    bool ok = false;
    const qlonglong key = aktifKartSira.trimmed().toLongLong(&ok);
    // Parsing into 64 bits lets a key such as 2147483648 be read and refused here, before the
    // conversion to int.
    if (!ok || key <= 0 || key > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(key);
}

std::optional<int> ledgerKey(const QVariant& kartSira)
{
    bool ok = false;
    const double value = kartSira.toDouble(&ok);
    // The range is tested before the cast, since converting a double outside int's range is
    // undefined. 12.0 gives 12, 12.5 gives nullopt, and NaN fails as well because it differs from
    // its own floor.
    if (!ok || value != std::floor(value) || value < 1 || value > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(value);
}

std::optional<int> cardHolderKey(yt::db::Transaction& transaction, const QString& handOverKey)
{
    const std::optional<int> member = memberKey(handOverKey);
    if (!member)
        return std::nullopt;
    yt::db::Query q(transaction, QStringLiteral("SELECT COUNT(*) FROM KART WHERE SIRA = :SIRA"));
    q.bindValue(QStringLiteral("SIRA"), double(*member));
    q.execute();
    if (!q.next() || q.value(0).toInt() == 0)
        return std::nullopt;
    return member;
}

Decimal debtAmount(const QString& currency, const QVariant& price, const QVariant& rate)
{
    const Decimal p = Decimal::fromVariant(price);
    if (currency == QLatin1String("TL"))
        return p;
    return p * Decimal::fromVariant(rate);
}

double wholeRate(const QVariant& faizOrani)
{
    return Decimal::fromVariant(faizOrani).roundedHalfEven(0).toDouble();
}

QDate newDebtDueDate(QDate today)
{
    return QDate(today.year(), today.month(), 15);
}

DueDay DueDay::stepped(int days, int months) const
{
    DueDay next = *this;
    // Days carry into the month before months carry into the year, and each division uses the
    // value before its remainder is taken. 30 January plus one month: month 1 + 1 + 1 = 3, day 0,
    // which becomes 30 February; date() then shortens it.
    next.day += days;
    next.month += months + next.day / 30;
    next.year += next.month / 12;
    next.month %= 12;
    next.day %= 30;
    if (next.day == 0) {
        next.day = 30;
        next.month -= 1;
    }
    // Day and month both 0 leave the month at -1: December of the previous year as well.
    if (next.month <= 0) {
        // This also takes back the year added above. 15 November plus one month reaches month 12,
        // so the year rises and the month becomes 0; here it returns to 12 of the starting year.
        // With day and month both 0, -1 + 12 gives 11: 30 November stepped by nothing stays 30
        // November.
        next.month += 12;
        next.year -= 1;
    }
    return next;
}

QDate DueDay::date() const
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

QList<Instalment> instalmentsOf(const InstalmentPlan& plan)
{
    // The count is checked first because the shares are later divided by it.
    if (plan.count < 1 || plan.count > InstalmentPlan::kMaxCount)
        throw FinanceError(
            QStringLiteral("Taksit Sayısı 1 ile %1 arasında olmalıdır.").arg(InstalmentPlan::kMaxCount));
    if (plan.total.sign() <= 0)
        throw FinanceError(QStringLiteral("Lütfen Dağıtılacak Tutarı Giriniz."));
    if (!plan.firstDue.isValid())
        throw FinanceError(QStringLiteral("Lütfen Geçerli Bir İlk Vade Tarihi Giriniz."));
    if (plan.monthStep < 0 || plan.dayStep < 0)
        throw FinanceError(QStringLiteral("Ay ve Gün Aralığı Eksi Olamaz."));
    if (plan.kind.isEmpty())
        throw FinanceError(QStringLiteral("Lütfen Ödeme Türünü Seçiniz."));
    if (plan.currency != QLatin1String("TL") && plan.rate.sign() <= 0)
        throw FinanceError(QStringLiteral("Lütfen Döviz Kurunu Giriniz."));

    // Equal shares in whole kuruş; what is left goes on the last instalment.
    const qint64 totalKurus = (plan.total * Decimal(100)).truncated(0).toInteger();
    // With fewer kuruş than instalments the whole-number division would make the shares 0, as for
    // 0.02 over 3.
    if (totalKurus < plan.count)
        throw FinanceError(QStringLiteral("Bir Taksit 0,01 Tutarından Az Olamaz."));
    const Decimal share = Decimal(totalKurus / plan.count) * *Decimal::parse(QStringLiteral("0.01"));
    // Taken from the untruncated total, so the prices add up to it: 100 over 3 gives 33.33 twice
    // and 33.34 last.
    const Decimal last = plan.total - share * Decimal(plan.count - 1);

    QList<Instalment> instalments;
    DueDay due = DueDay::of(plan.firstDue);
    for (int i = 0; i < plan.count; ++i) {
        const Decimal price = i + 1 == plan.count ? last : share;
        const QVariant priceValue(price.toDouble());
        const QVariant rateValue(plan.rate.toDouble());
        instalments.append({due.date(), price, debtAmount(plan.currency, priceValue, rateValue)});
        // The step follows the append, so the first instalment falls on firstDue itself.
        due = due.stepped(plan.dayStep, plan.monthStep);
    }
    return instalments;
}

} // namespace yt::finance
