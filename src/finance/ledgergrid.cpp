/*
 * Supplies the payment kind drop-down for ledger grids and refreshes the joined or computed
 * columns of a row while it is being edited.
 */
#include "finance/ledgergrid.h"

#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/ui/gridcolumn.h"

namespace yt::finance
{

std::shared_ptr<yt::ui::GridLookup> kindLookup(yt::db::Dataset* kinds, QObject* owner,
                                               const QString& codeCaption, const QString& nameCaption)
{
    auto* model = new yt::db::DatasetModel(kinds, owner);
    return std::make_shared<yt::ui::GridLookup>(
        yt::ui::GridLookup{model,
                           QStringLiteral("TURAD"),
                           {{.field = "TURAD", .caption = codeCaption, .width = 80},
                            {.field = "ACIKLAMA", .caption = nameCaption, .width = 220}}});
}

// The connection ends with `rows`, its context object, but `kinds` is captured by reference and
// must live at least as long.
void followShownColumns(yt::db::Dataset& rows, yt::db::Dataset& kinds, const QString& dateField)
{
    QObject::connect(&rows, &yt::db::Dataset::fieldChanged, &rows,
                     [&rows, &kinds, dateField](const QString& field) {
                         if (field.compare(dateField, Qt::CaseInsensitive) == 0) {
                             // AY takes the whole date, not a month number.
                             rows.setValue(QStringLiteral("AY"), rows.value(dateField));
                         } else if (field.compare(QLatin1String("ODEMETURU"), Qt::CaseInsensitive) == 0) {
                             const QVariant code = rows.value(QStringLiteral("ODEMETURU"));
                             QVariant name;
                             // locate() moves the current row of `kinds`. If that dataset is
                             // closed or lacks the code, `name` stays an invalid QVariant, so the
                             // previous kind's name is not left beside the new code.
                             if (kinds.isOpen() && kinds.locate(QStringLiteral("TURAD"), code))
                                 name = kinds.value(QStringLiteral("ACIKLAMA"));
                             rows.setValue(QStringLiteral("ODEMEADI"), name);
                         }
                     });
}

} // namespace yt::finance
