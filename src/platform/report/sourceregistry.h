#pragma once

#include "platform/report/datasource.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace yt::db
{
class Dataset;
}

namespace yt::report
{

class DatasetSource;

// The data sources of one report run under the names its templates use: "dm.IBKOOP", "IBRESIM",
// "frmraporfihrist.qsorgu". Names compare without letter case.
//
// A name is looked up in this order: a source added to this registry; a dotted name "<object>.<dataset>"
// whose object the program registered by name (yt::app::NameRegistry: "dm", "frmkart", ...) and whose
// dataset is a yt::db::Dataset child of that object with that object name; a plain name as a dataset
// child of the owner (the window that prints). Added sources are not owned.
class SourceRegistry
{
public:
    SourceRegistry();
    ~SourceRegistry();
    SourceRegistry(const SourceRegistry&) = delete;
    SourceRegistry& operator=(const SourceRegistry&) = delete;

    void add(const QString& name, DataSource* source);
    void remove(const QString& name);
    void setOwner(QObject* window) { m_owner = window; }

    // The source under the name, or nullptr.
    DataSource* find(const QString& name) const;

private:
    DataSource* datasetOf(QObject* object, const QString& datasetName, const QString& key) const;

    QHash<QString, DataSource*> m_sources; // keyed by the lower-case name
    QPointer<QObject> m_owner;
    struct Found {
        QPointer<yt::db::Dataset> dataset;
        std::shared_ptr<DatasetSource> source;
    };
    mutable QHash<QString, Found> m_found; // datasets found through objects, one adapter each
};

} // namespace yt::report
