/*
 * Builds a printable card for one card holder from a stored template and the KART row with the
 * given key, and can show it in the preview window. Showing goes through the same building
 * function, so a template that fails to load stops it before the preview is called.
 */
#include "cardholders/homeownercard.h"

#include "platform/db/dataset.h"
#include "platform/report/datasetsource.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/report/reportengine.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/sourceregistry.h"

namespace yt::cardholders
{

yt::report::PreparedReport homeOwnerCard(yt::db::Transaction& transaction, double key)
{
    const yt::report::ReportTemplate card =
        yt::report::ReportTemplate::load(QStringLiteral("cardholders/daire_bilgi_karti.rapor"));
    yt::db::Dataset holder(transaction);
    holder.setTable(QStringLiteral("KART"));
    holder.setFilter(QStringLiteral("SIRA = :SIRA"));
    holder.setParameter(QStringLiteral("SIRA"), key);
    holder.open();
    yt::report::DatasetSource source(holder);
    yt::report::SourceRegistry sources; // dm.IBKOOP: the data module's settings record
    sources.add(QStringLiteral("IBKART"), &source);
    // The dataset, its source and the registry are locals that end with this call, so the report
    // is prepared while they still exist and only the result is handed out.
    return yt::report::ReportEngine(card, sources).prepare();
}

void showHomeOwnerCard(yt::db::Transaction& transaction, double key, QWidget* parent)
{
    yt::report::PreviewWindow::showReport(homeOwnerCard(transaction, key), parent);
}

} // namespace yt::cardholders
