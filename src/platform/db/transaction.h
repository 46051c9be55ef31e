#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Firebird
{
class ITransaction;
}

namespace yt::db
{

class Database;

// A transaction of one attachment: write, read_committed, rec_version, nowait; or read only, on one
// unchanging view of the file (snapshot), for a file that nothing may change. It starts itself with the
// first work that needs it, so after commit() the next statement begins a new one.
//
//   yt::db::Transaction tr(db);
//   ... queries on tr ...
//   tr.commitRetaining();   // keeps cursors and datasets where they are
//   tr.hardCommit();        // full commit and restart; open datasets reopen at their row
//
// Destroying an active transaction commits it (work is never rolled back implicitly).
class Transaction : public QObject
{
    Q_OBJECT
public:
    enum class Access { ReadWrite, ReadOnly };

    explicit Transaction(Database& database, QObject* parent = nullptr);
    Transaction(Database& database, Access access, QObject* parent = nullptr);
    ~Transaction() override;

    Database& database() const { return database_; }
    Access access() const { return access_; }

    void start();
    bool isActive() const { return transaction_ != nullptr; }
    void commit();
    void commitRetaining();
    void rollback();
    // Ends the transaction with a full commit and starts it again at once, so that what other
    // attachments committed becomes visible; datasets on it reopen at their current row.
    void hardCommit();

    // Savepoints by fixed names of the calling code (letters, digits, '_').
    void setSavepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);

    // The client handle, started when needed. For the layer's own classes.
    Firebird::ITransaction* handle();
    // Forgets a transaction the server has already ended (lost attachment).
    void abandon();

signals:
    // Emitted before the transaction ends by commit, hard commit or rollback (cursors still open).
    void aboutToEnd();
    // Emitted after a hard commit has started the transaction again.
    void hardCommitted();

private:
    void executeFixed(const QByteArray& sql);

    Database& database_;
    Access access_ = Access::ReadWrite;
    QPointer<Database> alive_; // the attachment object may go first at program end
    Firebird::ITransaction* transaction_ = nullptr;
};

// Runs a block of work inside a savepoint: release() keeps it, leaving the scope without release()
// (an exception) rolls the work back to the savepoint.
//
//   yt::db::SavepointScope record(tr, "KAYIT");
//   ... store one record ...
//   record.release();
class SavepointScope
{
public:
    SavepointScope(Transaction& transaction, const QString& name);
    ~SavepointScope();
    SavepointScope(const SavepointScope&) = delete;
    SavepointScope& operator=(const SavepointScope&) = delete;

    void release();
    void rollback();

private:
    Transaction& transaction_;
    QString name_;
    bool open_ = true;
};

} // namespace yt::db
