#pragma once

#include "platform/db/column.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace yt::db
{

class Transaction;

// One SQL statement on a transaction, with `:NAME` parameters whose values are always bound.
//
//   yt::db::Query q(tr, "select ADI, SOYADI from KART where SIRA = :SIRA");
//   q.bindValue("SIRA", 7);
//   q.execute();
//   while (q.next())
//       names << q.value("ADI").toString();
//
// A statement text is prepared once per attachment and reused by every Query that runs it.
// Text travels as WIN1254 and comes back as QString; blobs come back as QByteArray byte for byte,
// except text blobs of a real character set, which come back as QString. The statement "commit"
// makes the transaction's hard commit. A Query must not outlive its transaction and attachment;
// after the attachment is closed and opened again, or a statement of the schema (CREATE, ALTER, DROP
// ...) has run on it, it prepares itself again on first use.
class Query
{
public:
    explicit Query(Transaction& transaction);
    Query(Transaction& transaction, const QString& sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void prepare(const QString& sql);
    QString sql() const;
    bool isSelect() const; // true when execute() yields rows to fetch with next()

    QStringList parameterNames() const;                         // each name once, in order of first use
    void bindValue(const QString& name, const QVariant& value); // every place the name stands
    void bindValue(int position, const QVariant& value);        // one `?`, from 0
    void clearBindings();

    void execute();
    bool next();
    void close();
    bool isActive() const; // a cursor is open

    int columnCount() const;
    const Column& column(int index) const;
    const QList<Column>& columns() const;
    int columnIndex(const QString& name) const; // case-insensitive; -1 when absent
    QVariant value(int index) const;
    QVariant value(const QString& name) const; // throws DbError for an unknown column
    bool isNull(int index) const;

    quint64 rowsAffected() const;
    Transaction& transaction() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace yt::db
