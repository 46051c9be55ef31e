#pragma once

// Internal to the data-access layer: prepared statements kept per attachment and reused, so that a
// statement text is prepared once however many Query objects run it in turn.

#include <QByteArray>
#include <QHash>
#include <QList>

namespace Firebird
{
class IAttachment;
class IStatement;
class ITransaction;
} // namespace Firebird

namespace yt::db
{

class StatementCache
{
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A prepared statement for `sql` (WIN1254 bytes, positional parameters), owned by the caller
    // until it is handed back with give().
    Firebird::IStatement* take(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                               const QByteArray& sql);
    void give(const QByteArray& sql, Firebird::IStatement* statement, unsigned generation);

    // Frees the kept statements before the attachment goes; statements still out are released
    // (not freed) by their holders, who see the generation change.
    void clear();
    unsigned generation() const { return generation_; }

private:
    static constexpr int maxKept = 128;
    QHash<QByteArray, QList<Firebird::IStatement*>> idle_;
    QList<QByteArray> order_; // oldest first, for trimming
    int kept_ = 0;
    unsigned generation_ = 1;
};

} // namespace yt::db
