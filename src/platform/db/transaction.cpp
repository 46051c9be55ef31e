/*
 * Starts an engine transaction when the first work asks for its handle, and runs savepoints inside
 * it through the attachment's statement cache. An ended transaction leaves a null handle, which
 * the next call to handle() replaces with a new one. Failures surface as DbError from the status
 * check after each engine call, except in the destructors, which log them. SavepointScope builds
 * on the three savepoint methods and undoes its block unless it was closed first.
 */
#include "platform/db/transaction.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/fbclient.h"
#include "platform/db/statementcache.h"

#include <QRegularExpression>

namespace yt::db
{
namespace
{

// With nowait a lock conflict fails at once instead of waiting, and rec_version lets a read take
// the last committed version of a row that another transaction is changing.
const unsigned char transactionParameters[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                               isc_tpb_rec_version, isc_tpb_nowait};
const unsigned char readOnlyParameters[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency,
                                            isc_tpb_nowait};

// The name is joined into the SQL text, so it must be plain: a letter first, 31 characters at
// most. "KAYIT" passes, "1A" throws.
QByteArray savepointName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
    if (!plain.match(name).hasMatch())
        throw DbError(QStringLiteral("Geçersiz savepoint adı: %1").arg(name));
    return name.toLatin1();
}

} // namespace

Transaction::Transaction(Database& database, QObject* parent)
    : Transaction(database, Access::ReadWrite, parent)
{
}

Transaction::Transaction(Database& database, Access access, QObject* parent)
    : QObject(parent), database_(database), access_(access), alive_(&database)
{
    database_.registerTransaction(this);
}

Transaction::~Transaction()
{
    // database_ is a reference and can't show that its object is gone; alive_ turns null then, so
    // it is tested before each use here.
    if (alive_)
        database_.unregisterTransaction(this);
    if (!transaction_ || !alive_)
        return;
    // An exception must not leave a destructor, so a failed commit is logged and the handle
    // released.
    try {
        commit();
    } catch (const DbError& e) {
        qWarning("yt::db: committing a transaction at its end failed: %s", e.what());
        abandon();
    }
}

void Transaction::start()
{
    if (transaction_)
        return;
    fb::Status status;
    const bool readOnly = access_ == Access::ReadOnly;
    Firebird::ITransaction* transaction = database_.handle()->startTransaction(
        status.get(), readOnly ? sizeof readOnlyParameters : sizeof transactionParameters,
        readOnly ? readOnlyParameters : transactionParameters);
    // Checked before the handle is stored, so a failed start leaves the transaction inactive.
    status.check();
    transaction_ = transaction;
}

Firebird::ITransaction* Transaction::handle()
{
    start();
    return transaction_;
}

void Transaction::commit()
{
    if (!transaction_)
        return;
    // Listeners run while the handle is still valid; if the commit then fails, the handle stays
    // and the transaction still counts as active.
    emit aboutToEnd();
    fb::Status status;
    transaction_->commit(status.get());
    status.check();
    transaction_ = nullptr; // a successful commit releases the handle
}

void Transaction::commitRetaining()
{
    if (!transaction_)
        return;
    fb::Status status;
    transaction_->commitRetaining(status.get());
    status.check();
}

void Transaction::rollback()
{
    if (!transaction_)
        return;
    emit aboutToEnd();
    fb::Status status;
    transaction_->rollback(status.get());
    status.check();
    transaction_ = nullptr;
}

void Transaction::hardCommit()
{
    // If the commit throws, neither the restart nor the signal follows.
    commit();
    start();
    emit hardCommitted();
}

void Transaction::abandon()
{
    if (transaction_)
        transaction_->release();
    transaction_ = nullptr;
}

void Transaction::executeFixed(const QByteArray& sql)
{
    // Prepared once per attachment and kept: a passage decision sets and releases a savepoint for every
    // record, and preparing the text again each time cost as much as the savepoint's own work.
    Firebird::ITransaction* transaction = handle();
    StatementCache& cache = database_.statements();
    // Read before take(), so that give() can tell whether the cache was cleared in between.
    const unsigned generation = cache.generation();
    std::unique_ptr<PreparedStatement> prepared = cache.take(database_.handle(), transaction, sql);
    fb::Status status;
    prepared->statement->execute(status.get(), transaction, nullptr, nullptr, nullptr, nullptr);
    // Handed back before the status is checked, so a failed execution doesn't lose the prepared
    // statement.
    cache.give(sql, std::move(prepared), generation);
    status.check();
}

void Transaction::setSavepoint(const QString& name)
{
    executeFixed("SAVEPOINT " + savepointName(name));
}

void Transaction::releaseSavepoint(const QString& name)
{
    executeFixed("RELEASE SAVEPOINT " + savepointName(name));
}

void Transaction::rollbackToSavepoint(const QString& name)
{
    executeFixed("ROLLBACK TO SAVEPOINT " + savepointName(name));
}

SavepointScope::SavepointScope(Transaction& transaction, const QString& name)
    : transaction_(transaction), name_(name)
{
    transaction_.setSavepoint(name_);
}

SavepointScope::~SavepointScope()
{
    if (!open_)
        return;
    try {
        transaction_.rollbackToSavepoint(name_);
        // Rolling back to a savepoint leaves it set, so it is released as well.
        transaction_.releaseSavepoint(name_);
    } catch (const DbError& e) {
        qWarning("yt::db: rolling back savepoint %s failed: %s", qPrintable(name_), e.what());
    }
}

void SavepointScope::release()
{
    if (!open_)
        return;
    // Cleared first: if the release throws, the destructor doesn't try to roll back too.
    open_ = false;
    transaction_.releaseSavepoint(name_);
}

void SavepointScope::rollback()
{
    if (!open_)
        return;
    open_ = false;
    transaction_.rollbackToSavepoint(name_);
    transaction_.releaseSavepoint(name_);
}

} // namespace yt::db
