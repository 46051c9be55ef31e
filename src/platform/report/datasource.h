#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace yt::report
{

// A table of rows that a report reads: the current row's values by field name, a forward walk over the
// rows and their count. Field names compare without letter case, as the templates write them.
class DataSource
{
public:
    virtual ~DataSource() = default;

    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    // Moves to the first row; false when there is none.
    virtual bool first() = 0;
    // Moves to the next row; false (and at the end) when there is none.
    virtual bool next() = 0;
    virtual bool atEnd() const = 0;
    // The current row's value; a null value at the end or for an unknown field.
    virtual QVariant value(const QString& field) const = 0;

    bool hasField(const QString& field) const;
};

// Rows held in memory: for tests, work tables built by code and single records such as the settings row.
class MemoryDataSource : public DataSource
{
public:
    explicit MemoryDataSource(QStringList fields = {}, QList<QVariantList> rows = {});

    void setFields(const QStringList& fields);
    void addRow(const QVariantList& row);
    void clear();

    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    bool first() override;
    bool next() override;
    bool atEnd() const override { return m_current >= m_rows.size(); }
    QVariant value(const QString& field) const override;

private:
    int column(const QString& field) const;

    QStringList m_fields;
    QList<QVariantList> m_rows;
    qsizetype m_current = 0;
};

} // namespace yt::report
