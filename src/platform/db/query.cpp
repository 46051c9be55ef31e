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
namespace
{

template <typename T> void releaseIf(T*& p)
{
    if (p)
        p->release();
    p = nullptr;
}

} // namespace

struct Query::Impl {
    explicit Impl(Transaction& t) : transaction(t) {}

    Transaction& transaction;
    QString sql;
    QByteArray wireSql;
    QStringList positionNames;
    unsigned statementType = 0;

    Firebird::IStatement* statement = nullptr;
    unsigned generation = 0;

    Firebird::IMessageMetadata* declaredInput = nullptr;
    QList<Column> declaredParameters;
    std::vector<codec::BoundValue> bound;
    Firebird::IMessageMetadata* input = nullptr;
    QList<Column> inputFields;
    std::vector<quint32> inputSignature;
    QByteArray inputBuffer;

    Firebird::IMessageMetadata* output = nullptr;
    QList<Column> columns;
    QHash<QString, int> columnByName;
    QByteArray outputBuffer;

    Firebird::IResultSet* cursor = nullptr;
    bool singletonPending = false;
    bool rowValid = false;
    quint64 affected = 0;

    fb::Status status;

    Database& database() const { return transaction.database(); }
    bool statementCurrent() const
    {
        return statement && generation == transaction.database().statements().generation();
    }
    void ensurePrepared();
    void dropStatement();
    void loadMetadata();
    void buildInput();
    ISC_QUAD writeBlob(const QByteArray& bytes);
    QByteArray readBlob(const ISC_QUAD& id);
};

void Query::Impl::dropStatement()
{
    const bool current = statementCurrent();
    if (cursor) {
        if (current) {
            cursor->close(status.get());
            if (status.failed())
                cursor->release();
            status.clear();
        } else {
            cursor->release();
        }
        cursor = nullptr;
    }
    releaseIf(declaredInput);
    releaseIf(input);
    releaseIf(output);
    inputSignature.clear();
    if (statement) {
        database().statements().give(wireSql, statement, current ? generation : 0);
        statement = nullptr;
    }
    rowValid = false;
    singletonPending = false;
}

void Query::Impl::ensurePrepared()
{
    if (statementCurrent())
        return;
    if (sql.isEmpty())
        throw DbError(QStringLiteral("Çalıştırılacak SQL cümlesi yok."));
    dropStatement();
    StatementCache& cache = database().statements();
    statement = cache.take(database().handle(), transaction.handle(), wireSql);
    generation = cache.generation();
    try {
        loadMetadata();
    } catch (...) {
        dropStatement();
        throw;
    }
}

void Query::Impl::loadMetadata()
{
    statementType = statement->getType(status.get());
    status.check();
    declaredInput = statement->getInputMetadata(status.get());
    status.check();
    declaredParameters = codec::describe(declaredInput);
    if (declaredParameters.size() != positionNames.size())
        throw DbError(QStringLiteral("Parametre sayısı uyuşmuyor: %1").arg(sql));
    bound.resize(size_t(declaredParameters.size()));
    output = statement->getOutputMetadata(status.get());
    status.check();
    columns = codec::describe(output);
    columnByName.clear();
    for (int i = columns.size() - 1; i >= 0; --i)
        columnByName.insert(columns[i].name.toUpper(), i);
    outputBuffer = QByteArray(int(output->getMessageLength(status.get())), '\0');
    status.check();
}

void Query::Impl::buildInput()
{
    const int count = declaredParameters.size();
    std::vector<quint32> signature(static_cast<size_t>(count));
    std::vector<unsigned> lengths(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        const codec::BoundValue& b = bound[size_t(i)];
        const Column& declared = declaredParameters[i];
        if (b.kind == codec::BindKind::Text || b.kind == codec::BindKind::Bytes)
            lengths[size_t(i)] = codec::textLength(b, declared.sqlType, declared.length);
        signature[size_t(i)] = (quint32(b.kind) << 24) | lengths[size_t(i)];
    }
    if (input && signature == inputSignature)
        return;
    releaseIf(input);
    Firebird::IMetadataBuilder* builder = declaredInput->getBuilder(status.get());
    status.check();
    for (int i = 0; i < count; ++i) {
        const auto u = unsigned(i);
        auto set = [&](unsigned type, unsigned length) {
            builder->setType(status.get(), u, type);
            builder->setLength(status.get(), u, length);
            builder->setScale(status.get(), u, 0);
        };
        switch (bound[size_t(i)].kind) {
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
    input = builder->getMetadata(status.get());
    builder->release();
    status.check();
    inputFields = codec::describe(input);
    inputBuffer = QByteArray(int(input->getMessageLength(status.get())), '\0');
    status.check();
    inputSignature = std::move(signature);
}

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
    d->dropStatement();
    PositionalSql positional = translateNamedParameters(sql);
    d->sql = sql;
    d->wireSql = win1254::encode(positional.sql);
    d->positionNames = std::move(positional.names);
    d->bound.clear();
    d->ensurePrepared();
}

QString Query::sql() const
{
    return d->sql;
}

bool Query::isSelect() const
{
    d->ensurePrepared();
    return d->statementType == isc_info_sql_stmt_select ||
           d->statementType == isc_info_sql_stmt_select_for_upd;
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
    const QString key = name.startsWith(u':') ? name.mid(1).toUpper() : name.toUpper();
    bool found = false;
    for (int i = 0; i < d->positionNames.size(); ++i) {
        if (d->positionNames[i] == key) {
            d->bound[size_t(i)] = codec::prepareBinding(value, d->declaredParameters[i].sqlType);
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
    d->bound[size_t(position)] = codec::prepareBinding(value, d->declaredParameters[position].sqlType);
}

void Query::clearBindings()
{
    for (auto& b : d->bound)
        b = codec::BoundValue{};
}

void Query::execute()
{
    close();
    const bool wasCurrent = d->statementCurrent();
    d->ensurePrepared();
    if (!wasCurrent) {
        // Prepared again (a new attachment): the kinds of the bound values stay, their declared types
        // may differ, so bind them once more.
        for (size_t i = 0; i < d->bound.size(); ++i)
            d->bound[i] = codec::prepareBinding(d->bound[i].value, d->declaredParameters[int(i)].sqlType);
    }
    if (d->statementType == isc_info_sql_stmt_commit) {
        d->transaction.hardCommit();
        return;
    }
    if (d->statementType == isc_info_sql_stmt_rollback) {
        d->transaction.rollback();
        return;
    }
    Firebird::IMessageMetadata* inMeta = nullptr;
    unsigned char* inBuffer = nullptr;
    if (!d->declaredParameters.isEmpty()) {
        d->buildInput();
        inBuffer = reinterpret_cast<unsigned char*>(d->inputBuffer.data());
        const auto blobWriter = [this](const QByteArray& bytes) { return d->writeBlob(bytes); };
        for (int i = 0; i < d->inputFields.size(); ++i)
            codec::write(inBuffer, d->inputFields[i], d->bound[size_t(i)], blobWriter);
        inMeta = d->input;
    }
    Firebird::ITransaction* tra = d->transaction.handle();
    if (isSelect()) {
        d->cursor = d->statement->openCursor(d->status.get(), tra, inMeta, inBuffer, d->output, 0);
        d->status.check(d->sql);
        d->affected = 0;
        return;
    }
    const bool hasOutput = !d->columns.isEmpty();
    d->statement->execute(d->status.get(), tra, inMeta, inBuffer, hasOutput ? d->output : nullptr,
                          hasOutput ? d->outputBuffer.data() : nullptr);
    d->status.check(d->sql);
    d->singletonPending = hasOutput;
    d->affected = d->statement->getAffectedRecords(d->status.get());
    d->status.check();
}

bool Query::next()
{
    if (d->singletonPending) {
        d->singletonPending = false;
        d->rowValid = true;
        return true;
    }
    if (!d->cursor) {
        d->rowValid = false;
        return false;
    }
    const int result = d->cursor->fetchNext(d->status.get(), d->outputBuffer.data());
    d->status.check(d->sql);
    d->rowValid = result == Firebird::IStatus::RESULT_OK;
    if (!d->rowValid)
        close();
    else
        ++d->affected;
    return d->rowValid;
}

void Query::close()
{
    d->singletonPending = false;
    d->rowValid = false;
    if (!d->cursor)
        return;
    Firebird::IResultSet* cursor = d->cursor;
    d->cursor = nullptr;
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
    return d->columns.size();
}

const Column& Query::column(int index) const
{
    return d->columns.at(index);
}

const QList<Column>& Query::columns() const
{
    return d->columns;
}

int Query::columnIndex(const QString& name) const
{
    return d->columnByName.value(name.toUpper(), -1);
}

QVariant Query::value(int index) const
{
    if (!d->rowValid)
        throw DbError(QStringLiteral("Geçerli bir satır yok: %1").arg(d->sql));
    const Column& c = d->columns.at(index);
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
    if (!d->rowValid)
        return true;
    const Column& c = d->columns.at(index);
    short flag;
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
