/*
 * Builds the SQL text and bound parameters for the accrual, status, warning letter and monthly
 * screens. A builder collects conditions in a ReportFilter, appends its where() to a WHERE clause
 * that already holds a condition, and returns the text together with parameters(), so the two must
 * travel together. Only currencyTotals runs its queries itself, on the caller's transaction. Sort
 * orders are picked by index from fixed arrays, and an index out of range falls back to the first
 * entry. The caption lists and these arrays are matched by position alone.
 */
#include "finance/accrualscreens.h"

#include "finance/accrualreports.h"
#include "finance/accrualstore.h"
#include "finance/financeerror.h"
#include "finance/paymentkinds.h"
#include "platform/db/query.h"
#include "platform/ui/displayformat.h"

namespace yt::finance
{

using yt::sys::Decimal;

namespace
{

// The closing 1 = 1 lets a filter's text be appended directly and keeps the statement valid when
// none is, as in accrualScreenAll. The inner join drops lines whose KARTID has no card.
const QString kLines = QStringLiteral("SELECT T.*, K.CARIKODU, K.UNVANI, K.ADI, K.SOYADI, K.GRUBU, "
                                      "K.OZEL_KODU3, K.ISLEM AS UYEDURUMU FROM TAHAKKUK T "
                                      "JOIN KART K ON K.SIRA = T.KARTID WHERE 1 = 1");

// The member's filters of the accrual screen, shared by its list and its totals.
void memberFilters(ReportFilter& f, const AccrualScreenFields& fields)
{
    // The column names become part of the SQL text, so they rely on the aliases T for TAHAKKUK and
    // K for KART; a select that uses this helper has to declare both.
    f.equal(QStringLiteral("K.CARIKODU"), fields.memberNo);
    f.equal(QStringLiteral("K.UNVANI"), fields.title);
    f.equal(QStringLiteral("K.ADI"), fields.name);
    f.equal(QStringLiteral("K.SOYADI"), fields.surname);
    f.equal(QStringLiteral("K.GRUBU"), fields.group);
    f.equal(QStringLiteral("K.OZEL_KODU3"), fields.membership);
    f.equal(QStringLiteral("K.ISLEM"), fields.status);
    f.equal(QStringLiteral("T.ODEMEAD"), fields.kindName);
    f.equal(QStringLiteral("T.ISLEMTUR"), fields.lineKind);
    f.equal(QStringLiteral("T.PARABIRIMI"), fields.currency);
}

// SIRAKOD breaks ties, so lines equal in the chosen columns come out in the order they were
// numbered when written.
QString lineOrder(const QString& first)
{
    return QStringLiteral(" ORDER BY ") + first + QStringLiteral(", T.SIRAKOD");
}

// Ends in a bare WHERE, unlike kLines, so a condition has to come first. Both users append the
// totals row condition before any filter text.
const QString kStatus = QStringLiteral(
    "SELECT D.SIRA, D.KARTID, D.\"TAHAKKUK TARIHI\", D.BORC, D.ALACAK, D.FAIZ, D.TOPLAM, D.BIRIM, "
    "K.CARIKODU, "
    "K.UNVANI, K.ADI, K.SOYADI, K.GRUBU, K.ISLEM FROM DURUM D JOIN KART K ON K.SIRA = D.KARTID WHERE ");

} // namespace

// An entry's position is the order index read by accrualScreenSelect, so a new or moved caption
// needs the same change in that function's array and range check.
QStringList accrualScreenOrders()
{
    return {QStringLiteral("Öğrenci Numarasına Göre Sırala"), QStringLiteral("İşlem Tarihine Göre Sırala"),
            QStringLiteral("Kullanıcı Adına Göre Sırala")};
}

FilteredSelect accrualScreenSelect(const AccrualScreenFields& fields)
{
    ReportFilter f;
    f.between(QStringLiteral("T.ISLEMTARIHI"), fields.from, fields.to);
    memberFilters(f, fields);
    f.like(QStringLiteral("T.KULLANICI"), fields.user);
    f.equal(QStringLiteral("T.AY"), fields.month);
    f.equal(QStringLiteral("T.ISLEMADI"), fields.paymentForm);
    // Same sequence as accrualScreenOrders: 0 starts with the member number, 1 with the date, 2
    // with the user.
    static const char* const orders[] = {"K.CARIKODU, T.ISLEMTARIHI, T.ISLEMTUR",
                                         "T.ISLEMTARIHI, K.CARIKODU, T.ISLEMTUR",
                                         "T.KULLANICI, T.ISLEMTARIHI, K.CARIKODU"};
    const int order = fields.order >= 0 && fields.order < 3 ? fields.order : 0;
    return {kLines + f.where() + lineOrder(QLatin1String(orders[order])), f.parameters()};
}

// The index has another meaning here than in accrualScreenSelect: 1 sorts by first name, not by
// date. The parameters stay empty because the text holds no placeholder.
FilteredSelect accrualScreenAll(int order)
{
    static const char* const orders[] = {"K.CARIKODU, T.ISLEMTARIHI, T.ISLEMTUR", "K.ADI", "K.SOYADI"};
    return {kLines + lineOrder(QLatin1String(orders[order >= 0 && order < 3 ? order : 0])), {}};
}

// Runs one query for each currency shown and adds the amounts up in Decimal. The result has four
// entries in fixed order, hidden ones included, so a position stands for the same currency on each
// call.
QList<CurrencyTotals> currencyTotals(yt::db::Transaction& transaction, const AccrualScreenFields& fields)
{
    QList<CurrencyTotals> totals;
    for (const char* c : {"TL", "$", "€", "GBP"}) {
        CurrencyTotals t;
        t.currency = QString::fromUtf8(c);
        // With "$" as the filter, the other three entries are added unshown and without a query. A
        // filter naming none of the four hides them all.
        if (!fields.currency.isEmpty() && fields.currency != t.currency) {
            t.shown = false;
            totals << t;
            continue;
        }
        ReportFilter f;
        // With 01.03.2024 to 31.03.2024 given, lira sums the lines of March, while "$" sums those
        // from 01.01.1970 up to 01.03.2024; the second date plays no part for it.
        const bool lira = t.currency == QLatin1String("TL");
        if (lira)
            f.between(QStringLiteral("T.ISLEMTARIHI"), fields.from, fields.to);
        else
            f.between(QStringLiteral("T.ISLEMTARIHI"), QDate(1970, 1, 1),
                      fields.from.isValid() ? fields.from : QDate(2970, 1, 1));
        memberFilters(f, fields);
        if (lira)
            f.equal(QStringLiteral("T.ISLEMADI"), fields.paymentForm);
        // Needed when no currency filter is set: without it each pass would add up the lines of
        // every currency. When one is set, memberFilters already asks for this same value.
        f.equal(QStringLiteral("T.PARABIRIMI"), t.currency);
        yt::db::Query q(transaction,
                        QStringLiteral("SELECT T.ISLEMTUR, T.TUTAR FROM TAHAKKUK T JOIN KART K ON "
                                       "K.SIRA = T.KARTID WHERE 1 = 1") +
                            f.where());
        for (auto it = f.parameters().cbegin(); it != f.parameters().cend(); ++it)
            q.bindValue(it.key(), it.value());
        q.execute();
        while (q.next()) {
            const QString kind = q.value(0).toString();
            const Decimal amount = Decimal::fromVariant(q.value(1));
            // Lines of another kind are read but enter no sum. The two texts with Turkish letters
            // need QStringLiteral, since QLatin1String would misread their UTF-8 bytes.
            if (kind == QStringLiteral("Borç"))
                t.debts += amount;
            else if (kind == QStringLiteral("Ödenen"))
                t.paid += amount;
            else if (kind == QLatin1String("Gecikme Faizi"))
                t.interest += amount;
        }
        totals << t;
    }
    return totals;
}

// The column goes into the text as an identifier, which cannot be bound, so pass fixed names only.
// A null column fails the comparison and counts as not marked.
QString markSetCondition(const QString& column)
{
    return QStringLiteral("K.%1 = 'True'").arg(column);
}

QStringList statusScreenOrders()
{
    return {QStringLiteral("Üye Numarasına Göre Sırala"), QStringLiteral("Adına Göre Sırala"),
            QStringLiteral("Soyadına Göre Sırala"), QStringLiteral("Ünvanına Göre Sırala"),
            QStringLiteral("Grubuna Göre Sırala")};
}

// The entries are pasted into the SQL by statusSelect, so they have to stay valid operators. The
// empty one at index 0 stands for no choice.
QStringList statusComparisons()
{
    return {QString(), QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">")};
}

FilteredSelect statusSelect(const StatusScreenFields& fields, StatusList list)
{
    ReportFilter f;
    f.equal(QStringLiteral("K.CARIKODU"), fields.memberNo);
    f.equal(QStringLiteral("K.UNVANI"), fields.title);
    f.equal(QStringLiteral("K.ADI"), fields.name);
    f.equal(QStringLiteral("K.SOYADI"), fields.surname);
    f.equal(QStringLiteral("K.GRUBU"), fields.group);
    f.equal(QStringLiteral("K.ISLEM"), fields.status);
    // The totals row condition completes kStatus and has to precede the filter text, which only
    // continues a condition.
    QString sql = kStatus + AccrualStore::totalsRowCondition(QStringLiteral("D")) + f.where();
    QVariantMap parameters = f.parameters();
    // Only the screen compares amounts; the printed lists ignore the field. A comparison chosen
    // beside a blank amount is ignored too.
    if (list == StatusList::Screen && !fields.amount.trimmed().isEmpty()) {
        const std::optional<Decimal> amount = Decimal::parse(fields.amount);
        if (!amount)
            throw FinanceError(QStringLiteral("Fiyat alanına bir tutar giriniz."));
        const QStringList comparisons = statusComparisons();
        // Accepts 1 to 3. The check also guards the at() below, which must not be given an index
        // outside the list.
        if (fields.comparison <= 0 || fields.comparison >= comparisons.size())
            throw FinanceError(
                QStringLiteral("Lütfen fiyat için karşılaştırma işaretini (=, <, >) seçiniz."));
        // Comparison 3 gives " AND D.TOPLAM > :TUTAR": the operator is text, the amount is bound.
        // The name TUTAR has to differ from the filter's own parameter names, or insert would
        // replace one of them.
        sql +=
            QStringLiteral(" AND D.TOPLAM ") + comparisons.at(fields.comparison) + QStringLiteral(" :TUTAR");
        parameters.insert(QStringLiteral("TUTAR"), amount->toDouble());
    }
    // A check box counts only on its own list: lawsuit ticked while the enforcement list is built
    // changes nothing. The debtors box serves three lists.
    switch (list) {
    case StatusList::Screen:
    case StatusList::Statement:
    case StatusList::Debtors:
        if (fields.debtors)
            sql += QStringLiteral(" AND D.TOPLAM > 0");
        break;
    case StatusList::Enforcement:
        if (fields.enforcement)
            sql += QStringLiteral(" AND ") + markSetCondition(QStringLiteral("BELGE6"));
        break;
    case StatusList::Lawsuit:
        if (fields.lawsuit)
            sql += QStringLiteral(" AND ") + markSetCondition(QStringLiteral("BELGE5"));
        break;
    case StatusList::Warned:
        if (fields.warned)
            sql += QStringLiteral(" AND ") + markSetCondition(QStringLiteral("BELGE7"));
        break;
    }
    static const char* const orders[] = {"K.CARIKODU", "K.ADI", "K.SOYADI", "K.UNVANI",
                                         "K.GRUBU, K.CARIKODU"};
    const int order = fields.order >= 0 && fields.order < 5 ? fields.order : 0;
    QString orderBy = QLatin1String(orders[order]);
    // Replaces only the first order; with 1 to 4 the lists sort like the screen. KARTID, added
    // last, settles the remaining ties.
    if (order == 0 && list != StatusList::Screen && list != StatusList::Warned)
        orderBy = QStringLiteral("K.CARIKODU, K.GRUBU");
    return {sql + QStringLiteral(" ORDER BY ") + orderBy + QStringLiteral(", D.KARTID"), parameters};
}

FilteredSelect statusAll()
{
    return {kStatus + AccrualStore::totalsRowCondition(QStringLiteral("D")) +
                QStringLiteral(" ORDER BY K.CARIKODU, D.KARTID"),
            {}};
}

// Positions 3 and 4 are group and title here, the reverse of statusScreenOrders, so an index
// cannot be carried from one screen to the other.
QStringList warningLetterOrders()
{
    return {QStringLiteral("Daire No'ya Göre Sırala"), QStringLiteral("Adına Göre Sırala"),
            QStringLiteral("Soyadına Göre Sırala"),    QStringLiteral("Grubuna Göre Sırala "),
            QStringLiteral("Ünvanına Göre Sırala"),    QStringLiteral("Bloğuna Göre Sırala"),
            QStringLiteral("Kan Grubuna Göre Sırala")};
}

FilteredSelect warningLetterSelect(const WarningLetterFields& fields)
{
    ReportFilter f;
    f.between(QStringLiteral("K.CARIKODU"), fields.memberFrom, fields.memberTo);
    f.between(QStringLiteral("K.ADI"), fields.nameFrom, fields.nameTo);
    f.between(QStringLiteral("K.SOYADI"), fields.surnameFrom, fields.surnameTo);
    f.between(QStringLiteral("K.UNVANI"), fields.titleFrom, fields.titleTo);
    f.between(QStringLiteral("K.TCKIMLIKNO"), fields.identityFrom, fields.identityTo);
    f.between(QStringLiteral("K.ANAADI"), fields.motherFrom, fields.motherTo);
    f.between(QStringLiteral("K.BABAADI"), fields.fatherFrom, fields.fatherTo);
    f.like(QStringLiteral("K.GRUBU"), fields.group);
    // KARTID follows the chosen column below so that two members with the same name do not get
    // their lines mixed in one letter.
    static const char* const orders[] = {"K.CARIKODU", "K.ADI",       "K.SOYADI",  "K.GRUBU",
                                         "K.UNVANI",   "K.YAPIALANI", "K.KANGRUBU"};
    const int order = fields.order >= 0 && fields.order < 7 ? fields.order : 0;
    // A member's letter lists its lines in statement order, so that the last line's balance is its total.
    const QString orderBy = QLatin1String(orders[order]) + QStringLiteral(", T.KARTID, ") +
                            AccrualStore::statementOrderBy(QStringLiteral("T"));
    return {AccrualReports::letterSelect(QStringLiteral("1 = 1") + f.where(), orderBy), f.parameters()};
}

FilteredSelect monthlySelect(const MonthlyFields& fields)
{
    ReportFilter f;
    f.equal(QStringLiteral("T.AY"), fields.month);
    f.equal(QStringLiteral("T.ISLEMTUR"), fields.lineKind);
    f.equal(QStringLiteral("T.ODEMEAD"), fields.kindName);
    f.equal(QStringLiteral("K.KOOPID"), fields.operatorCode);
    // One WHEN arm for each month turns its name into its number, as the names themselves would
    // sort alphabetically. A stored AY that matches none of the names yields null in the CASE.
    QString calendar;
    for (int m = 1; m <= 12; ++m)
        calendar += QStringLiteral(" WHEN '%1' THEN %2").arg(yt::ui::DisplayFormat::monthName(m)).arg(m);
    // The left join keeps lines whose kind code has no description. The sums rely on at most one
    // joined row for a code; a second would count the same amounts twice. The casts make the
    // addition decimal instead of floating point.
    QString sql =
        QStringLiteral(
            "SELECT T.AY, T.ODEMETURU, TT.ACIKLAMA AS ODEMEADI, T.ISLEMTUR, SUM(CAST(T.BORC AS "
            "NUMERIC(18, 6))) AS BORC, SUM(CAST(T.ODENEN AS NUMERIC(18, 6))) AS ODENEN, SUM(CAST(T.FAIZ AS "
            "NUMERIC(18, 6))) AS FAIZ FROM TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID LEFT JOIN ") +
        PaymentKinds::oneRowPerCode() + QStringLiteral(" TT ON TT.TURAD = T.ODEMETURU WHERE 1 = 1") +
        f.where() + QStringLiteral(" GROUP BY T.AY, T.ODEMETURU, TT.ACIKLAMA, T.ISLEMTUR");
    // Has to follow GROUP BY. Without byMonth the rows come in no promised order.
    if (fields.byMonth)
        sql += QStringLiteral(" ORDER BY CASE T.AY") + calendar +
               QStringLiteral(" END, T.ODEMETURU, T.ISLEMTUR");
    return {sql, f.parameters()};
}

} // namespace yt::finance
