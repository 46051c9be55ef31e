/*
 * Runs each picker's select and loads the first column into its one or two boxes, so both ends of
 * a range offer the same list.
 */
#include "finance/reportpickers.h"

#include "platform/db/query.h"
#include "platform/ui/definitioncombo.h"

namespace yt::finance
{

void fillReportPickers(yt::db::Transaction& transaction, std::initializer_list<ReportPicker> pickers)
{
    for (const ReportPicker& picker : pickers) {
        // The empty entry comes first, which lets the operator clear a choice.
        QStringList values{QString()};
        yt::db::Query q(transaction, QString::fromLatin1(picker.sql));
        q.execute();
        while (q.next())
            values << q.value(0).toString();
        for (yt::ui::DefinitionCombo* box : {picker.first, picker.second})
            if (box) {
                box->fill(values);
                box->setValue(QString());
            }
    }
}

} // namespace yt::finance
