#pragma once

#include "platform/report/exportfilter.h"

#include <QString>
#include <QStringList>

namespace yt::report
{

// The file types of the preview's save dialog: entry 1 is the prepared report "Rapor dosyasi (*.frp)",
// entry k + 1 the k-th export filter, in the engine's order. Entries count from 1.
class SaveTypeList
{
public:
    explicit SaveTypeList(ExportFilterList filters);

    static QString preparedReportEntry(); // "Rapor dosyasi (*.frp)"
    QStringList entries() const;
    int count() const { return int(m_filters.size()) + 1; }

    // The entry an export command with description D preselects: the first filter whose description
    // equals D exactly, else entry 1.
    int preselect(const QString& description) const;
    // The entry of a name filter as the dialog returns it; 1 when it is none of the list.
    int entryOf(const QString& nameFilter) const;
    // The filter of an entry above 1, else nullptr.
    std::shared_ptr<const ExportFilter> filterOf(int entry) const;

    // The file an entry writes: for an export its mask's extension replaces the chosen name's
    // ("liste.txt" with the Excel entry gives "liste.xls"); the prepared report gets ".frp" only
    // when the name has no extension.
    QString targetFile(int entry, const QString& chosenFile) const;

private:
    ExportFilterList m_filters;
};

} // namespace yt::report
