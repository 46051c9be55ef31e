/*
 * Opens, creates and closes one Firebird attachment and keeps its transactions and statement cache
 * in step with it. create() and open() both end in attach(), which first closes an earlier
 * attachment and stores the new handle only after the engine reported success. Transactions add
 * and remove themselves through the register methods, and close() walks that list to commit them
 * before it detaches.
 */
#include "platform/db/database.h"

#include "platform/db/dberror.h"
#include "platform/db/fbclient.h"
#include "platform/db/statementcache.h"
#include "platform/db/transaction.h"

#include <QtGlobal>

namespace yt::db
{
namespace
{

QByteArray parameterBlock(const ConnectParams& params, bool createFile)
{
    fb::Status status;
    Firebird::IXpbBuilder* dpb =
        fb::util()->getXpbBuilder(status.get(), Firebird::IXpbBuilder::DPB, nullptr, 0);
    status.check();
    dpb->insertString(status.get(), isc_dpb_user_name, fb::clientText(params.user).constData());
    dpb->insertString(status.get(), isc_dpb_password, fb::clientText(params.password).constData());
    dpb->insertString(status.get(), isc_dpb_lc_ctype, "WIN1254");
    dpb->insertInt(status.get(), isc_dpb_sql_dialect, 3);
    if (params.connectTimeoutSeconds > 0)
        dpb->insertInt(status.get(), isc_dpb_connect_timeout, params.connectTimeoutSeconds);
    // An ordinary open leaves the cache size stored in the file as it is.
    if (createFile || params.storePageBuffers)
        dpb->insertInt(status.get(), isc_dpb_set_page_buffers, Database::pageBuffers);
    if (params.localEngineOnly)
        dpb->insertString(status.get(), isc_dpb_config, "Providers = Engine12");
    if (params.skipDatabaseTriggers)
        dpb->insertInt(status.get(), isc_dpb_no_db_triggers, 1);
    if (createFile) {
        dpb->insertInt(status.get(), isc_dpb_page_size, Database::pageSize);
        dpb->insertString(status.get(), isc_dpb_set_db_charset, "WIN1254");
    }
    // The buffer belongs to the builder, so the bytes are copied before dispose(). The builder is
    // disposed before an error is thrown, or it would leak.
    QByteArray bytes(reinterpret_cast<const char*>(dpb->getBuffer(status.get())),
                     int(dpb->getBufferLength(status.get())));
    const bool failed = status.failed();
    dpb->dispose();
    if (failed)
        status.check();
    return bytes;
}

} // namespace

Database::Database(QObject* parent) : QObject(parent), statements_(std::make_unique<StatementCache>()) {}

Database::~Database()
{
    // An exception leaving a destructor would end the program, so a DbError is only logged here.
    try {
        close();
    } catch (const DbError& e) {
        qWarning("yt::db: closing the attachment failed: %s", e.what());
    }
}

void Database::create(const ConnectParams& params)
{
    attach(params, true);
}

void Database::open(const ConnectParams& params)
{
    attach(params, false);
}

void Database::attach(const ConnectParams& params, bool createFile)
{
    close();
    const QByteArray dpb = parameterBlock(params, createFile);
    const QByteArray name = fb::clientText(params.connection);
    fb::Status status;
    Firebird::IAttachment* attachment =
        createFile ? fb::provider()->createDatabase(status.get(), name.constData(), unsigned(dpb.size()),
                                                    reinterpret_cast<const unsigned char*>(dpb.constData()))
                   : fb::provider()->attachDatabase(status.get(), name.constData(), unsigned(dpb.size()),
                                                    reinterpret_cast<const unsigned char*>(dpb.constData()));
    // When this throws, attachment_ is still null and params_ unchanged: the object is simply
    // closed.
    status.check();
    attachment_ = attachment;
    params_ = params;
    emit connected();
}

void Database::close()
{
    if (!attachment_)
        return;
    // Emitted while the handle is still set, so listeners can still use the connection.
    emit aboutToDisconnect();
    // One failed commit must not keep the other transactions from committing or the attachment
    // from closing, so the first error is held back until the end.
    std::exception_ptr firstError;
    for (Transaction* transaction : transactions_) {
        try {
            if (transaction->isActive())
                transaction->commit();
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
            transaction->abandon();
        }
    }
    // Cached statements belong to the attachment and have to go before it does.
    statements_->clear();
    fb::Status status;
    attachment_->detach(status.get());
    if (status.failed()) {
        // The attachment is unusable either way (lost server, open work): drop it.
        status.clear();
        attachment_->release();
    }
    // Cleared before the rethrow, so isConnected() is false even when close() throws.
    attachment_ = nullptr;
    if (firstError)
        std::rethrow_exception(firstError);
}

Firebird::IAttachment* Database::handle() const
{
    if (!attachment_)
        throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    return attachment_;
}

void Database::registerTransaction(Transaction* transaction)
{
    // The list holds plain pointers without owning them; a transaction has to unregister before it
    // is destroyed, or close() would use a dangling one.
    transactions_.append(transaction);
}

void Database::unregisterTransaction(Transaction* transaction)
{
    transactions_.removeOne(transaction);
}

} // namespace yt::db
