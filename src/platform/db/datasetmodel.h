#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>

namespace yt::db
{

class Dataset;

// A table model over a Dataset for grids: rows come in blocks as the view scrolls
// (canFetchMore/fetchMore), so a grid over a very large table opens at once.
//
//   yt::db::DatasetModel model(&islem);
//   model.setColumns({"TARIH", "SAAT", "ADI"});
//   model.setCaption("ADI", "Adı Soyadı");
//   view->setModel(&model);
//
// Every field is shown unless setColumns() chooses some. Editing (setEditable(true)) posts each
// changed cell at once through the dataset.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);

    Dataset* dataset() const { return dataset_; }
    void setColumns(const QStringList& fields);
    void setCaption(const QString& field, const QString& caption);
    void setEditable(bool editable);
    void setFetchBlock(int rows);
    int fieldOfColumn(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void rebuild();

    QPointer<Dataset> dataset_;
    QStringList chosen_;
    QList<int> fields_; // dataset field of each column
    QHash<QString, QString> captions_;
    int rows_ = 0;
    int block_ = 200;
    bool editable_ = false;
};

} // namespace yt::db
