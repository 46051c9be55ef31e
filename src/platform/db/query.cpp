/*
 * Carries one SQL statement from its text to its rows. The text is turned into positional form,
 * encoded as WIN1254 and exchanged for a prepared statement borrowed from the attachment's
 * statement cache; bound values wait in codec form until execution lays them out in an input
 * message. Rows come back one at a time in a single output buffer, filled by a cursor or by the
 * execution itself. The cache's generation number tells whether the borrowed statement can still
 * be used, and preparing again is left until a method needs it. Destruction gives the statement
 * back through the transaction.
 */
#include "platform/db/query.h"

#include "platform/db/blobio.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/fbclient.h"
#include "platform/db/messagecodec.h"
#include "platform/db/namedparameters.h"
#include "platform/db/statementcache.h"
#include "platform/db/transaction.h"
#include "platform/db/win1254.h"

#include <QHash>

#include <cstring>
#include <vector>

namespace yt::db
{
struct Query::Impl {
    explicit Impl(Transaction& t) : transaction(t) {}

    Transaction& transaction;
    QString sql;
    QByteArray wireSql;
    // One name per `?`. Index i here, in bound and in parameters() means the same place in the
    // statement.
    QStringList positionNames;

    std::unique_ptr<PreparedStatement> prepared;
    // The cache's generation when `prepared` was taken. Once the cache reports another number, the
    // statement counts as stale and is replaced on next use.
    unsigned generation = 0;

    std::vector<codec::BoundValue> bound;
    QByteArray inputBuffer;
    QByteArray outputBuffer;

    // Owned. Set while a select has rows left to fetch; null for other statements and once the end
    // is reached.
    Firebird::IResultSet* cursor = nullptr;
    // The statement was no select but returned a row, which already lies in outputBuffer and has
    // not been handed out by next() yet.
    bool singletonPending = false;
    bool rowValid = false;
    quint64 affected = 0;

    fb::Status status;

    Database& database() const { return transaction.database(); }
    bool statementCurrent() const
    {
        return prepared && generation == transaction.database().statements().generation();
    }
    const QList<Column>& parameters() const { return prepared ? prepared->parameters : none; }
    const QList<Column>& columns() const { return prepared ? prepared->columns : none; }
    // Lets the two accessors above return a reference even when nothing is prepared.
    static inline const QList<Column> none;
    void ensurePrepared();
    void dropStatement();
    void buildInput();
    ISC_QUAD writeBlob(const QByteArray& bytes);
    QByteArray readBlob(const ISC_QUAD& id);
};

// Closes the cursor and hands the statement back to the cache, leaving the bound values alone so
// that execute() can bind them again after a new preparation.
void Query::Impl::dropStatement()
{
    // Worked out first, because the test needs `prepared`, which is moved away below.
    const bool current = statementCurrent();
    if (cursor) {
        if (current) {
            cursor->close(status.get());
            // In Firebird's interface a successful close() also frees the cursor; after a failed
            // one the reference is still ours to release.
            if (status.failed())
                cursor->release();
            status.clear();
        } else {
            cursor->release();
        }
        cursor = nullptr;
    }
    if (prepared)
        database().statements().give(wireSql, std::move(prepared), current ? generation : 0);
    rowValid = false;
    singletonPending = false;
}

void Query::Impl::ensurePrepared()
{
    if (statementCurrent())
        return;
    // Reached by a Query built from a transaction alone and used before prepare().
    if (sql.isEmpty())
        throw DbError(QStringLiteral("Çalıştırılacak SQL cümlesi yok."));
    dropStatement();
    StatementCache& cache = database().statements();
    prepared = cache.take(database().handle(), transaction.handle(), wireSql);
    generation = cache.generation();
    // The names come from our own translation and the parameters from the engine. Both are indexed
    // with the same number, so a differing count has to stop here.
    if (prepared->parameters.size() != positionNames.size()) {
        dropStatement();
        throw DbError(QStringLiteral("Parametre sayısı uyuşmuyor: %1").arg(sql));
    }
    // Keeps values that are already bound. After prepare(), which empties the list first, every
    // entry starts as Null.
    bound.resize(size_t(prepared->parameters.size()));
    outputBuffer = QByteArray(int(prepared->outputLength), '\0');
}

// Describes the input message by the kinds of the bound values instead of the declared types, so
// that the engine does the conversion. The description is kept on the prepared statement and
// serves the following rows as long as the signature stays the same.
void Query::Impl::buildInput()
{
    PreparedStatement& p = *prepared;
    const int count = int(p.parameters.size());
    std::vector<quint32> signature(static_cast<size_t>(count));
    std::vector<unsigned> lengths(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        const codec::BoundValue& b = bound[size_t(i)];
        const Column& declared = p.parameters[i];
        if (b.kind == codec::BindKind::Text || b.kind == codec::BindKind::Bytes)
            lengths[size_t(i)] = codec::textLength(b, declared.sqlType, declared.length);
        // Kind in the top byte, length in the lower 24 bits: a Text (kind 3) sent with length 20
        // gives 0x03000014. Kinds without a length keep 0 there.
        signature[size_t(i)] = (quint32(b.kind) << 24) | lengths[size_t(i)];
    }
    if (!p.input || signature != p.inputSignature) {
        if (p.input)
            p.input->release();
        // Cleared before the calls below can throw, so that a failure leaves no pointer to
        // released metadata.
        p.input = nullptr;
        Firebird::IMetadataBuilder* builder = p.declaredInput->getBuilder(status.get());
        status.check();
        for (int i = 0; i < count; ++i) {
            const auto u = unsigned(i);
            auto set = [&](unsigned type, unsigned length) {
                builder->setType(status.get(), u, type);
                builder->setLength(status.get(), u, length);
                // With scale 0 the engine takes the number at face value and fits it to a NUMERIC
                // column's scale itself.
                builder->setScale(status.get(), u, 0);
            };
            switch (bound[size_t(i)].kind) {
            // These two keep the type the statement declares.
            case codec::BindKind::Null:
            case codec::BindKind::Blob:
                break;
            case codec::BindKind::Int64:
                set(SQL_INT64, 8);
                break;
            case codec::BindKind::Double:
                set(SQL_DOUBLE, 8);
                break;
            case codec::BindKind::Text:
                set(SQL_VARYING, lengths[size_t(i)]);
                builder->setCharSet(status.get(), u, Database::charSetWin1254);
                break;
            case codec::BindKind::Bytes:
                set(SQL_VARYING, lengths[size_t(i)]);
                builder->setCharSet(status.get(), u, 0);
                break;
            case codec::BindKind::Date:
                set(SQL_TYPE_DATE, 4);
                break;
            case codec::BindKind::Time:
                set(SQL_TYPE_TIME, 4);
                break;
            case codec::BindKind::Timestamp:
                set(SQL_TIMESTAMP, 8);
                break;
            }
        }
        Firebird::IMessageMetadata* input = builder->getMetadata(status.get());
        // Released before the check, so that a failed getMetadata() does not leak the builder.
        builder->release();
        status.check();
        p.input = input;
        p.inputFields = codec::describe(input);
        p.inputLength = input->getMessageLength(status.get());
        status.check();
        p.inputSignature = std::move(signature);
    }
    if (inputBuffer.size() != qsizetype(p.inputLength))
        inputBuffer = QByteArray(int(p.inputLength), '\0');
}

// A new blob's id is valid only in the transaction that created it, so it is written in the one
// that runs the statement.
ISC_QUAD Query::Impl::writeBlob(const QByteArray& bytes)
{
    return blobio::write(database().handle(), transaction.handle(), bytes);
}

QByteArray Query::Impl::readBlob(const ISC_QUAD& id)
{
    return blobio::read(database().handle(), transaction.handle(), id);
}

Query::Query(Transaction& transaction) : d(std::make_unique<Impl>(transaction)) {}

Query::Query(Transaction& transaction, const QString& sql) : Query(transaction)
{
    prepare(sql);
}

Query::~Query()
{
    d->dropStatement();
}

void Query::prepare(const QString& sql)
{
    // Must come before wireSql changes: the old statement goes back to the cache under its old
    // text.
    d->dropStatement();
    PositionalSql positional = translateNamedParameters(sql);
    d->sql = sql;
    d->wireSql = win1254::encode(positional.sql);
    d->positionNames = std::move(positional.names);
    // Values of the previous statement must not survive into this one, whose places mean something
    // else.
    d->bound.clear();
    d->ensurePrepared();
}

QString Query::sql() const
{
    return d->sql;
}

bool Query::isSelect() const
{
    // May prepare, and so may throw. A statement such as INSERT ... RETURNING answers false here
    // although next() yields its row.
    d->ensurePrepared();
    return d->prepared->type == isc_info_sql_stmt_select ||
           d->prepared->type == isc_info_sql_stmt_select_for_upd;
}

QStringList Query::parameterNames() const
{
    QStringList names;
    for (const QString& name : d->positionNames)
        if (!names.contains(name))
            names.append(name);
    return names;
}

void Query::bindValue(const QString& name, const QVariant& value)
{
    d->ensurePrepared();
    // The colon is optional and case does not matter: ":sira" and "Sira" both look for "SIRA", as
    // the translated names are in capitals.
    const QString key = name.startsWith(u':') ? name.mid(1).toUpper() : name.toUpper();
    bool found = false;
    for (int i = 0; i < d->positionNames.size(); ++i) {
        if (d->positionNames[i] == key) {
            // Converted for each place separately, since the same name can stand where the engine
            // declares different types.
            d->bound[size_t(i)] = codec::prepareBinding(value, d->parameters()[i].sqlType);
            found = true;
        }
    }
    if (!found)
        throw DbError(QStringLiteral("Bilinmeyen parametre: %1").arg(name));
}

void Query::bindValue(int position, const QVariant& value)
{
    d->ensurePrepared();
    if (position < 0 || position >= int(d->bound.size()))
        throw DbError(QStringLiteral("Parametre sırası geçersiz: %1").arg(position));
    d->bound[size_t(position)] = codec::prepareBinding(value, d->parameters()[position].sqlType);
}

// Back to Null, which is also how a parameter that was never bound is sent.
void Query::clearBindings()
{
    for (auto& b : d->bound)
        b = codec::BoundValue{};
}

void Query::execute()
{
    close();
    // Has to be read before ensurePrepared(), which makes the statement current again.
    const bool wasCurrent = d->statementCurrent();
    d->ensurePrepared();
    if (!wasCurrent) {
        // Prepared again (a new attachment): the kinds of the bound values stay, their declared types
        // may differ, so bind them once more.
        for (size_t i = 0; i < d->bound.size(); ++i)
            d->bound[i] = codec::prepareBinding(d->bound[i].value, d->parameters()[int(i)].sqlType);
    }
    // COMMIT and ROLLBACK are not run as prepared statements; the Transaction object carries them
    // out, as it holds the handle they end.
    if (d->prepared->type == isc_info_sql_stmt_commit) {
        d->transaction.hardCommit();
        return;
    }
    if (d->prepared->type == isc_info_sql_stmt_rollback) {
        d->transaction.rollback();
        return;
    }
    Firebird::IMessageMetadata* inMeta = nullptr;
    unsigned char* inBuffer = nullptr;
    if (!d->parameters().isEmpty()) {
        d->buildInput();
        inBuffer = reinterpret_cast<unsigned char*>(d->inputBuffer.data());
        // The message holds only blob ids, so the blobs themselves are stored while the buffer is
        // filled, before the statement runs.
        const auto blobWriter = [this](const QByteArray& bytes) { return d->writeBlob(bytes); };
        for (int i = 0; i < d->prepared->inputFields.size(); ++i)
            codec::write(inBuffer, d->prepared->inputFields[i], d->bound[size_t(i)], blobWriter);
        inMeta = d->prepared->input;
    }
    Firebird::ITransaction* tra = d->transaction.handle();
    if (isSelect()) {
        d->cursor = d->prepared->statement->openCursor(d->status.get(), tra, inMeta, inBuffer,
                                                       d->prepared->output, 0);
        d->status.check(d->sql);
        // next() counts the fetched rows from here.
        d->affected = 0;
        return;
    }
    // A statement that is no select but has output columns, such as INSERT ... RETURNING, delivers
    // its one row straight into outputBuffer without a cursor.
    const bool hasOutput = !d->columns().isEmpty();
    d->prepared->statement->execute(d->status.get(), tra, inMeta, inBuffer,
                                    hasOutput ? d->prepared->output : nullptr,
                                    hasOutput ? d->outputBuffer.data() : nullptr);
    d->status.check(d->sql);
    d->singletonPending = hasOutput;
    d->affected = d->prepared->statement->getAffectedRecords(d->status.get());
    d->status.check();
    if (d->prepared->type == isc_info_sql_stmt_ddl) {
        // The statements kept for this attachment may describe what the schema had before, and a kept
        // statement on a table keeps that table in use against a DROP: none of them is run again.
        d->database().statements().clear();
    }
}

bool Query::next()
{
    if (d->singletonPending) {
        // Handed out once: the next call finds no cursor and returns false.
        d->singletonPending = false;
        d->rowValid = true;
        return true;
    }
    if (!d->cursor) {
        d->rowValid = false;
        return false;
    }
    // Overwrites outputBuffer, so value() can read only the row fetched last.
    const int result = d->cursor->fetchNext(d->status.get(), d->outputBuffer.data());
    d->status.check(d->sql);
    d->rowValid = result == Firebird::IStatus::RESULT_OK;
    // The cursor goes as soon as the end is reached, but the count stays: after a select of three
    // rows rowsAffected() is 3.
    if (!d->rowValid)
        close();
    else
        ++d->affected;
    return d->rowValid;
}

// Ends the current result but keeps the prepared statement and the bound values, so execute() can
// follow directly.
void Query::close()
{
    d->singletonPending = false;
    d->rowValid = false;
    if (!d->cursor)
        return;
    Firebird::IResultSet* cursor = d->cursor;
    d->cursor = nullptr;
    // A cursor of a stale statement is only released, without asking the engine to close it.
    if (!d->statementCurrent()) {
        cursor->release();
        return;
    }
    cursor->close(d->status.get());
    if (d->status.failed()) {
        // The transaction ended under the cursor (commit, lost attachment): nothing left to close.
        d->status.clear();
        cursor->release();
    }
}

bool Query::isActive() const
{
    return d->cursor != nullptr;
}

int Query::columnCount() const
{
    return d->columns().size();
}

const Column& Query::column(int index) const
{
    return d->columns().at(index);
}

const QList<Column>& Query::columns() const
{
    return d->columns();
}

int Query::columnIndex(const QString& name) const
{
    // Column names are looked up in capitals. Before anything is prepared, every name is absent.
    return d->prepared ? d->prepared->columnByName.value(name.toUpper(), -1) : -1;
}

QVariant Query::value(int index) const
{
    // There is no row before the first successful next(), nor after the last one or close().
    if (!d->rowValid)
        throw DbError(QStringLiteral("Geçerli bir satır yok: %1").arg(d->sql));
    const Column& c = d->columns().at(index);
    // A blob is read from the database at this moment, and again on every call, so a large one is
    // worth keeping in a variable.
    return codec::read(reinterpret_cast<const unsigned char*>(d->outputBuffer.constData()), c,
                       [this](const ISC_QUAD& id) { return d->readBlob(id); });
}

QVariant Query::value(const QString& name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("Bilinmeyen sütun: %1").arg(name));
    return value(index);
}

bool Query::isNull(int index) const
{
    // Without a row this answers true, where value() throws.
    if (!d->rowValid)
        return true;
    const Column& c = d->columns().at(index);
    short flag;
    // Copied out bytewise because the flag is a short at an arbitrary offset of a byte buffer. Any
    // value but 0 means null.
    std::memcpy(&flag, d->outputBuffer.constData() + c.nullOffset, sizeof flag);
    return flag != 0;
}

quint64 Query::rowsAffected() const
{
    return d->affected;
}

Transaction& Query::transaction() const
{
    return d->transaction;
}

} // namespace yt::db
