#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

class QAbstractItemModel;

namespace yt::ui
{

// The current row of a data source as the editors of a window see it: values read and written
// by field name, and a signal when another row becomes current (or the row is read again). A
// dataset implements it, or is adapted to it; ModelRowBinding adapts a table model.
class FieldBinding : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool hasCurrentRow() const = 0;
    virtual QVariant value(const QString& field) const = 0;
    // Writes a value into the current row (a dataset puts the row into edit state first).
    virtual bool setValue(const QString& field, const QVariant& value) = 0;
    // The width of a text column in characters, which limits its editors; 0 = no limit.
    virtual int fieldSize(const QString& field) const
    {
        Q_UNUSED(field);
        return 0;
    }
    // The type the field's values come as; UnknownType when the source does not say.
    virtual QMetaType::Type fieldType(const QString& field) const
    {
        Q_UNUSED(field);
        return QMetaType::UnknownType;
    }

signals:
    void currentRowChanged();
    // A field of the current row was changed (by an editor or by the program).
    void fieldChanged(const QString& field);
    // The current row is about to be stored: an editor writes what the user typed and has not
    // handed over yet.
    void aboutToStore();
};

// One row of a table model as the current row (for example the current row of a grid).
class ModelRowBinding : public FieldBinding
{
    Q_OBJECT
public:
    explicit ModelRowBinding(QAbstractItemModel* model, QObject* parent = nullptr);

    void setRow(int row);
    int row() const { return m_row; }

    bool hasCurrentRow() const override;
    QVariant value(const QString& field) const override;
    bool setValue(const QString& field, const QVariant& value) override;

private:
    int column(const QString& field) const;
    QAbstractItemModel* m_model;
    int m_row = -1;
};

} // namespace yt::ui
