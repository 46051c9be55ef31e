#pragma once

#include "platform/report/datasource.h"

namespace yt::db
{
class Dataset;
}

namespace yt::report
{

// A window's dataset as a report data source. The report walks the dataset itself (its current row
// moves), as the templates expect of the datasets they name.
class DatasetSource : public DataSource
{
public:
    explicit DatasetSource(yt::db::Dataset& dataset) : m_dataset(dataset) {}

    QStringList fieldNames() const override;
    int rowCount() const override; // fetches every row
    bool first() override;
    bool next() override;
    bool atEnd() const override;
    QVariant value(const QString& field) const override;

private:
    yt::db::Dataset& m_dataset;
};

} // namespace yt::report
