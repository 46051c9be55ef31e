#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/fieldbinding.h"
#include "platform/ui/gridcolumn.h"

#include <QPointer>

namespace yt::db
{
class DatasetModel;
} // namespace yt::db

namespace yt::ui
{

class DataGrid;

// A dataset's current row for the window's editors. Writing a field puts a browsed row into
// edit state first, as the data-aware controls do; text fields limit their editors to the
// column's width.
class DatasetBinding : public FieldBinding
{
    Q_OBJECT
public:
    explicit DatasetBinding(yt::db::Dataset* dataset, QObject* parent = nullptr);

    yt::db::Dataset* dataset() const { return m_dataset; }
    bool hasCurrentRow() const override;
    QVariant value(const QString& field) const override;
    bool setValue(const QString& field, const QVariant& value) override;
    int fieldSize(const QString& field) const override;
    QMetaType::Type fieldType(const QString& field) const override;

private:
    QPointer<yt::db::Dataset> m_dataset;
};

// Shows a dataset in a grid and keeps the grid's current row and the dataset's on the same row,
// whichever of them moves. The rows come in blocks as the grid scrolls; a footer sum or count
// fetches the rest, since it stands for the whole query.
class DatasetGridLink : public QObject
{
    Q_OBJECT
public:
    DatasetGridLink(DataGrid* grid, yt::db::Dataset* dataset);

    yt::db::DatasetModel* model() const { return m_model; }

private:
    void followDataset(int row);
    QVariant footerFigure(const QString& field, FooterKind kind);

    DataGrid* m_grid;
    QPointer<yt::db::Dataset> m_dataset;
    yt::db::DatasetModel* m_model;
    bool m_moving = false;
    int m_changing = 0; // nesting of the model's row changes
};

} // namespace yt::ui
