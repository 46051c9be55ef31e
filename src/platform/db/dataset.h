#pragma once

#include "platform/db/column.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace yt::db
{

class Transaction;

// Rows of a table or of a select, fetched in blocks as they are needed, with a current row and
// the browse / edit / insert states the windows work with.
//
//   yt::db::Dataset kart(tr);
//   kart.setTable("KART");
//   kart.setFilter("KOOPID = :KOOP");       // fixed text of the code, values bound
//   kart.setOrderBy("SIRA");
//   kart.setParameter("KOOP", dm->AktifKoopKodu);
//   kart.open();
//   kart.locate("SIRA", 7);
//   kart.edit();
//   kart.setValue("ADI", "AYŞE");
//   kart.post();
//
// A table dataset is editable; a select is read-only unless setUpdateTable() names the table its
// rows come from (the select must then return RDB$DB_KEY or the key fields). Rows are written by
// RDB$DB_KEY, and by the key fields as well when they are set, so keyless tables can be edited.
// Moving off a row that is being edited posts it first; closing drops an unposted row. When the
// transaction ends (a hard commit) the dataset reopens at its current row, found again by its key
// fields (or RDB$DB_KEY, or its position); coming back to the same row signals reset() alone, not a
// change of the current row. refresh() signals the current row anew.
class Dataset : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    explicit Dataset(Transaction& transaction, QObject* parent = nullptr);
    ~Dataset() override;

    void setTable(const QString& table);
    void setFilter(const QString& whereFragment);
    void setOrderBy(const QString& orderFragment);
    void setSelect(const QString& sql);
    void setUpdateTable(const QString& table);
    void setKeyFields(const QStringList& fields);
    void setParameter(const QString& name, const QVariant& value);
    void setFetchBlock(int rows);
    QString table() const;

    void open();
    void close();
    void refresh(); // reopens and finds the current row again
    bool isOpen() const;
    State state() const;
    bool isEditable() const;
    Transaction& transaction() const;

    bool first();
    bool next(); // false at the end (eof() then true)
    bool prior();
    bool last(); // fetches every row
    bool moveTo(int row);
    bool locate(const QString& field, const QVariant& value);
    bool locate(const QVariantMap& fieldValues);
    bool isEmpty();
    bool bof() const;
    bool eof() const;
    int currentRow() const; // -1 when there is none

    int fetchedRows() const;
    bool allFetched() const;
    int fetchMore(int rows); // returns how many came

    const QList<Column>& fields() const;
    int fieldIndex(const QString& name) const; // case-insensitive; -1 when absent
    QVariant value(const QString& field) const;
    QVariant value(int field) const;
    QVariant valueAt(int row, int field) const;
    // The RDB$DB_KEY of a fetched row that is stored (empty for an unposted new row, or when the select
    // does not return it): it names the row for statements of the same transaction.
    QByteArray rowKey(int row) const;
    void setValue(const QString& field, const QVariant& value);
    void setValue(int field, const QVariant& value);

    void edit();
    void insert(); // a new row before the current one
    void append(); // a new row at the end
    void post();
    // Posts the current row, putting a browsed one into edit state first; nothing without a current row.
    void postCurrentRow();
    void cancel();
    void remove();

signals:
    // The edited or inserted row is about to be stored: editors hand over what they still hold.
    void aboutToPost();
    void stateChanged(yt::db::Dataset::State state);
    void currentRowChanged(int row);
    void fieldChanged(const QString& field);
    // For models over the dataset; emitted after the rows changed.
    void reset();
    void rowsFetched(int first, int last);
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace yt::db
