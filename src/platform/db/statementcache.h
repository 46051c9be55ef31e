#pragma once

// Internal to the data-access layer: prepared statements kept per attachment and reused, so that a
// statement text is prepared and described once however many Query objects run it in turn.

#include "platform/db/column.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <map>
#include <memory>
#include <vector>

namespace Firebird
{
class IAttachment;
class IMessageMetadata;
class IStatement;
class ITransaction;
} // namespace Firebird

namespace yt::db
{

// A prepared statement with what the client library says about it. Held by one Query at a time.
struct PreparedStatement {
    PreparedStatement() = default;
    ~PreparedStatement(); // releases the metadata, not the statement
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    Firebird::IStatement* statement = nullptr;
    unsigned type = 0; // isc_info_sql_stmt_*
    Firebird::IMessageMetadata* declaredInput = nullptr;
    QList<Column> parameters;
    Firebird::IMessageMetadata* output = nullptr;
    QList<Column> columns;
    QHash<QString, int> columnByName; // upper case
    unsigned outputLength = 0;

    // The input message built for the kinds of the values bound last.
    Firebird::IMessageMetadata* input = nullptr;
    QList<Column> inputFields;
    std::vector<quint32> inputSignature;
    unsigned inputLength = 0;
};

class StatementCache
{
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A prepared statement for `sql` (WIN1254 bytes, positional parameters), the caller's until it
    // is handed back with give().
    std::unique_ptr<PreparedStatement> take(Firebird::IAttachment* attachment,
                                            Firebird::ITransaction* transaction, const QByteArray& sql);
    void give(const QByteArray& sql, std::unique_ptr<PreparedStatement> statement, unsigned generation);

    // Frees the kept statements before the attachment goes, or after a statement that changed the
    // schema (which they may describe as it was); statements still out are released (not freed) by
    // their holders, who see the generation change and prepare their text again.
    void clear();
    unsigned generation() const { return generation_; }

private:
    static constexpr int maxKept = 128;
    std::map<QByteArray, std::vector<std::unique_ptr<PreparedStatement>>> idle_;
    QList<QByteArray> order_; // oldest first, for trimming
    int kept_ = 0;
    unsigned generation_ = 1;
};

} // namespace yt::db
