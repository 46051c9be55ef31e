/*
 * Turns a filter into the SELECT text and parameters for one side's rows, and folds the opened
 * rows into totals. The two steps depend on each other: the totals are built in a single pass that
 * starts a new line whenever the name or group changes, so the query must have been made with
 * byKindName set.
 */
#include "finance/generalreport.h"

#include "finance/paymentkinds.h"
#include "finance/reportfilter.h"
#include "platform/db/dataset.h"
#include "platform/report/datasource.h"
#include "platform/sys/decimal.h"

namespace yt::finance
{

QString generalReportOrder()
{
    return QStringLiteral("İşlem Tarihine Göre Sırala");
}

QStringList generalPaymentTypes()
{
    return {QString(),
            QStringLiteral("Nakit"),
            QStringLiteral("Banka"),
            QStringLiteral("Banka-1"),
            QStringLiteral("Banka-2"),
            QStringLiteral("Kasa"),
            QStringLiteral("Çek"),
            QStringLiteral("Senet"),
            QStringLiteral("Elden"),
            QStringLiteral("Havale"),
            QStringLiteral("Eft"),
            QStringLiteral("Diğer")};
}

GeneralQuery generalRowsQuery(GeneralSide side, const GeneralFilter& filter, bool byKindName)
{
    const bool expense = side == GeneralSide::Expense;
    ReportFilter f;
    f.between(QStringLiteral("G.ISLEMTAR"), filter.dateFrom, filter.dateTo);
    f.equal(QStringLiteral("G.ODEMETURU"), filter.kind);
    f.equal(QStringLiteral("T.ACIKLAMA"), filter.kindName);
    f.equal(QStringLiteral("G.OZELKOD"), filter.group);
    f.equal(QStringLiteral("G.GRUP"), filter.firm);
    f.equal(expense ? QStringLiteral("G.ISLEMTUR") : QStringLiteral("G.ODEMETIPI"), filter.paymentType);
    f.equal(QStringLiteral("G.KULLANICI"), filter.user);
    GeneralQuery query;
    // The JOIN drops rows whose ODEMETURU has no kind. One row per code on the T side keeps an
    // entry from appearing, and being summed, twice. The filter text follows the KARTID condition
    // directly, so it has to bring its own leading AND.
    query.sql =
        QStringLiteral("SELECT G.*, T.ACIKLAMA AS ODEMEADI, T.TIPI, T.HESAPKODU, T.HESAPADI FROM %1 G "
                       "JOIN ")
            .arg(generalTable(side)) +
        PaymentKinds::oneRowPerCode() + QStringLiteral(" T ON T.TURAD = G.ODEMETURU WHERE G.KARTID = 0") +
        f.where() + QStringLiteral(" ORDER BY ");
    if (byKindName)
        query.sql += expense ? QStringLiteral("T.ACIKLAMA, ") : QStringLiteral("T.ACIKLAMA, G.OZELKOD, ");
    // SIRA settles the order of rows with the same date.
    query.sql += QStringLiteral("G.ISLEMTAR, G.SIRA");
    query.parameters = f.parameters();
    return query;
}

void sumByKindName(yt::db::Dataset& rows, GeneralSide side, yt::report::MemoryDataSource& totals)
{
    totals.clear();
    totals.setFields({QStringLiteral("ODEMEADI"), QStringLiteral("GRUBU"), QStringLiteral("TUTAR")});
    const bool byGroup = side == GeneralSide::Income;
    QString name;
    QString group;
    yt::sys::Decimal sum;
    bool open = false;
    // Writes the finished run as one line; before the first row nothing is open, so an empty
    // dataset gives no lines.
    const auto flush = [&] {
        if (open)
            totals.addRow({name, group, sum.toDouble()});
    };
    for (bool more = rows.first(); more; more = rows.next()) {
        const QString rowName = rows.value(QStringLiteral("ODEMEADI")).toString();
        const QString rowGroup = byGroup ? rows.value(QStringLiteral("OZELKOD")).toString() : QString();
        // Rows Kira 100, Kira 50, Su 30 give the lines Kira 150 and Su 30; in the order Kira, Su,
        // Kira the name Kira would get two lines. For expenses rowGroup stays empty, so only the
        // name can start a new line.
        if (!open || rowName != name || rowGroup != group) {
            flush();
            name = rowName;
            group = rowGroup;
            sum = {};
            open = true;
        }
        sum += yt::sys::Decimal::fromVariant(rows.value(QStringLiteral("TUTAR")));
    }
    // The last run has no following row to close it.
    flush();
    totals.first();
}

} // namespace yt::finance
