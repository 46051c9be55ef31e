#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace Firebird
{
class IAttachment;
}

namespace yt::db
{

class StatementCache;
class Transaction;

// Where and as whom to attach. `connection` is a plain file path (embedded engine) or a server
// form such as "host:alias", "host/port:alias" or "[::1]/port:alias".
struct ConnectParams {
    QString connection;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    int connectTimeoutSeconds = 10;
    // Stores the file's cache size (Database::pageBuffers) in its header, as create() always does.
    bool storePageBuffers = false;
    // Attach through the engine in this process only: `connection` is then a file of this machine, and a
    // name that looks like a server form or an alias is never sent over the network.
    bool localEngineOnly = false;
    // Do not run the file's own database triggers (ON CONNECT ...) at the attach: for a file that is
    // only to be read, whatever it holds.
    bool skipDatabaseTriggers = false;
};

// One attachment, always with character set WIN1254 and SQL dialect 3.
//
//   yt::db::Database db;
//   db.open({"/data/QAVKOOP.GDB", "SYSDBA", password});
//
// Closing (or re-opening elsewhere) first tells the listeners (aboutToDisconnect), then commits
// every active transaction of the attachment, then detaches.
class Database : public QObject
{
    Q_OBJECT
public:
    static constexpr int pageSize = 8192;
    // Pages of cache the engine gives a file of ours, kept in the file's header: a passage list's money
    // rewrite changes some ten thousand pages of a month and keeps them until its commit, instead of
    // writing them out one by one (forced writes) while it runs.
    static constexpr int pageBuffers = 16384;
    static constexpr unsigned charSetWin1254 = 55;

    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // Creates a new database file (page size 8192, default character set WIN1254, dialect 3, a cache
    // of pageBuffers pages) and stays attached to it.
    void create(const ConnectParams& params);
    void open(const ConnectParams& params);
    void close();

    bool isConnected() const { return attachment_ != nullptr; }
    QString connectionString() const { return params_.connection; }
    const ConnectParams& params() const { return params_; }

    // For the layer's own classes.
    Firebird::IAttachment* handle() const;
    StatementCache& statements() { return *statements_; }
    void registerTransaction(Transaction* transaction);
    void unregisterTransaction(Transaction* transaction);

signals:
    void connected();
    void aboutToDisconnect();

private:
    void attach(const ConnectParams& params, bool createFile);

    ConnectParams params_;
    Firebird::IAttachment* attachment_ = nullptr;
    std::unique_ptr<StatementCache> statements_;
    QList<Transaction*> transactions_;
};

} // namespace yt::db
