#pragma once

#include "platform/report/datasource.h"

#include <QHash>
#include <QString>

namespace yt::report
{

// The data sources of one report run under the names its templates use: "dm.IBKOOP", "IBRESIM",
// "frmraporfihrist.qsorgu". Names compare without letter case. The window registers its sources before
// it prepares the report; the registry does not own them.
class SourceRegistry
{
public:
    void add(const QString& name, DataSource* source);
    void remove(const QString& name);
    // The source registered under the dotted name, or nullptr.
    DataSource* find(const QString& name) const;
    QStringList names() const;

private:
    QHash<QString, DataSource*> m_sources; // keyed by the lower-case name
};

} // namespace yt::report
