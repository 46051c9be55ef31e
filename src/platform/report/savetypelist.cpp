/*
 * Translates between the entries of a save dialog and the export filters behind them, and derives
 * the file name an entry writes. Filter index i is entry i + 2, because entries count from 1 and
 * the prepared report takes the first.
 */
#include "platform/report/savetypelist.h"

#include <QFileInfo>

namespace yt::report
{

SaveTypeList::SaveTypeList(ExportFilterList filters) : m_filters(std::move(filters)) {}

QString SaveTypeList::preparedReportEntry()
{
    return QStringLiteral("Rapor dosyasi") + QStringLiteral(" (*.frp)");
}

QStringList SaveTypeList::entries() const
{
    QStringList out{preparedReportEntry()};
    for (const auto& filter : m_filters)
        out << filter->description();
    return out;
}

int SaveTypeList::preselect(const QString& description) const
{
    // When descriptions repeat, the first filter wins.
    for (size_t i = 0; i < m_filters.size(); ++i)
        if (m_filters[i]->description() == description)
            return int(i) + 2;
    return 1;
}

int SaveTypeList::entryOf(const QString& nameFilter) const
{
    const QStringList all = entries();
    const int index = int(all.indexOf(nameFilter));
    return index < 0 ? 1 : index + 1;
}

std::shared_ptr<const ExportFilter> SaveTypeList::filterOf(int entry) const
{
    if (entry < 2 || entry > count())
        return nullptr;
    return m_filters[size_t(entry - 2)];
}

QString SaveTypeList::targetFile(int entry, const QString& chosenFile) const
{
    // The suffix is what follows the last dot, so "a.b.txt" gives the stem "a.b"; the extra 1
    // removes the dot, which the filter's extension has to bring back.
    const QFileInfo info(chosenFile);
    const QString stem =
        info.suffix().isEmpty() ? chosenFile : chosenFile.left(chosenFile.size() - info.suffix().size() - 1);
    if (const auto filter = filterOf(entry))
        return stem + filter->extension();
    return info.suffix().isEmpty() ? chosenFile + QStringLiteral(".frp") : chosenFile;
}

} // namespace yt::report
