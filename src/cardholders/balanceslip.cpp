/*
 * Loads the slip template, puts the three ready texts into its memos, reads the card holder's name
 * into a one-row memory source and sends the prepared report straight to the printer. The template
 * is loaded before the query runs, so a failed load ends the call without touching the database.
 */
#include "cardholders/balanceslip.h"

#include "platform/db/query.h"
#include "platform/report/datasource.h"
#include "platform/report/printservice.h"
#include "platform/report/reportengine.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/sourceregistry.h"

namespace yt::cardholders
{

namespace
{
QVariantList firstRow(yt::db::Transaction& transaction, const QString& sql, const QVariant& key, int columns)
{
    yt::db::Query q(transaction, sql);
    q.bindValue(QStringLiteral("KEY"), key);
    q.execute();
    QVariantList row;
    const bool found = q.next();
    // The row has `columns` entries even when no record matches: an unknown key gives two null
    // values, so the source still holds one row of the expected width.
    for (int i = 0; i < columns; ++i)
        row << (found ? q.value(i) : QVariant());
    return row;
}
} // namespace

void printBalanceSlip(yt::db::Transaction& transaction, double key, const BalanceSlipTexts& texts)
{
    yt::report::ReportTemplate slip =
        yt::report::ReportTemplate::load(QStringLiteral("cardholders/bakiye_fisi.rapor"));
    slip.setMemoText(QStringLiteral("memoYuklenen"), texts.loaded);
    slip.setMemoText(QStringLiteral("memoHarcanan"), texts.spent);
    slip.setMemoText(QStringLiteral("memoKalan"), texts.remaining);

    yt::report::MemoryDataSource kart(
        {QStringLiteral("ADI"), QStringLiteral("SOYADI")},
        {firstRow(transaction, QStringLiteral("SELECT FIRST 1 ADI, SOYADI FROM KART WHERE SIRA = :KEY"), key,
                  2)});
    yt::report::SourceRegistry sources; // dm.IBKOOP: the data module's settings record
    sources.add(QStringLiteral("IBKART"), &kart);
    yt::report::PrintService::printDirect(yt::report::ReportEngine(slip, sources).prepare());
}

} // namespace yt::cardholders
