#include "platform/db/statementcache.h"

#include "platform/db/fbclient.h"

namespace yt::db
{

StatementCache::~StatementCache()
{
    clear();
}

Firebird::IStatement* StatementCache::take(Firebird::IAttachment* attachment,
                                           Firebird::ITransaction* transaction, const QByteArray& sql)
{
    auto it = idle_.find(sql);
    if (it != idle_.end() && !it->isEmpty()) {
        --kept_;
        return it->takeLast();
    }
    fb::Status status;
    Firebird::IStatement* statement =
        attachment->prepare(status.get(), transaction, unsigned(sql.size()), sql.constData(), 3,
                            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.check();
    return statement;
}

void StatementCache::give(const QByteArray& sql, Firebird::IStatement* statement, unsigned generation)
{
    if (generation != generation_) {
        statement->release();
        return;
    }
    if (kept_ >= maxKept) {
        while (!order_.isEmpty() && kept_ >= maxKept) {
            auto it = idle_.find(order_.takeFirst());
            if (it == idle_.end())
                continue;
            for (Firebird::IStatement* old : *it) {
                fb::Status status;
                old->free(status.get());
                if (status.failed())
                    old->release();
                --kept_;
            }
            idle_.erase(it);
        }
    }
    if (!idle_.contains(sql))
        order_.append(sql);
    idle_[sql].append(statement);
    ++kept_;
}

void StatementCache::clear()
{
    for (auto& list : idle_) {
        for (Firebird::IStatement* statement : list) {
            fb::Status status;
            statement->free(status.get());
            if (status.failed())
                statement->release();
        }
    }
    idle_.clear();
    order_.clear();
    kept_ = 0;
    ++generation_;
}

} // namespace yt::db
