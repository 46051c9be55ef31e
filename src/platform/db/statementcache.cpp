/*
 * Keeps idle prepared statements by SQL text. take() hands out an idle one or prepares and
 * describes a new one, and give() puts it back under its text, trimming older texts when the cache
 * is full. The generation number, raised by clear(), tells give() whether a returned statement
 * still belongs to the current attachment.
 */
#include "platform/db/statementcache.h"

#include "platform/db/dberror.h"
#include "platform/db/fbclient.h"
#include "platform/db/messagecodec.h"

namespace yt::db
{
namespace
{

void freeStatement(std::unique_ptr<PreparedStatement> prepared)
{
    fb::Status status;
    prepared->statement->free(status.get());
    // A successful free() also releases the interface; after a failed one the reference is still
    // held and has to be dropped here.
    if (status.failed())
        prepared->statement->release();
}

std::unique_ptr<PreparedStatement> describe(Firebird::IStatement* statement)
{
    auto prepared = std::make_unique<PreparedStatement>();
    prepared->statement = statement;
    fb::Status status;
    try {
        prepared->type = statement->getType(status.get());
        status.check();
        prepared->declaredInput = statement->getInputMetadata(status.get());
        status.check();
        prepared->parameters = codec::describe(prepared->declaredInput);
        prepared->output = statement->getOutputMetadata(status.get());
        status.check();
        prepared->columns = codec::describe(prepared->output);
        // insert() overwrites, so going from last to first leaves a repeated name pointing at its
        // first column.
        for (int i = int(prepared->columns.size()) - 1; i >= 0; --i)
            prepared->columnByName.insert(prepared->columns[i].name.toUpper(), i);
        prepared->outputLength = prepared->output->getMessageLength(status.get());
        status.check();
    } catch (...) {
        // The destructor releases only the metadata, so the statement itself must be freed before
        // the error goes on.
        freeStatement(std::move(prepared));
        throw;
    }
    return prepared;
}

} // namespace

PreparedStatement::~PreparedStatement()
{
    for (Firebird::IMessageMetadata* metadata : {declaredInput, output, input})
        if (metadata)
            metadata->release();
}

StatementCache::~StatementCache()
{
    clear();
}

std::unique_ptr<PreparedStatement> StatementCache::take(Firebird::IAttachment* attachment,
                                                        Firebird::ITransaction* transaction,
                                                        const QByteArray& sql)
{
    auto it = idle_.find(sql);
    // A text whose statements are all out keeps an empty list in the map, so finding the key is
    // not enough.
    if (it != idle_.end() && !it->second.empty()) {
        --kept_;
        std::unique_ptr<PreparedStatement> prepared = std::move(it->second.back());
        it->second.pop_back();
        return prepared;
    }
    fb::Status status;
    Firebird::IStatement* statement =
        attachment->prepare(status.get(), transaction, unsigned(sql.size()), sql.constData(), 3,
                            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.check();
    return describe(statement);
}

void StatementCache::give(const QByteArray& sql, std::unique_ptr<PreparedStatement> statement,
                          unsigned generation)
{
    if (generation != generation_) {
        statement->statement->release(); // its attachment is gone
        return;
    }
    // Texts are dropped in the order they entered, with all their idle statements at once: at 128
    // kept, an oldest text holding 3 brings the count to 125. A text with an empty list frees
    // nothing, so the loop goes on.
    while (kept_ >= maxKept && !order_.isEmpty()) {
        auto it = idle_.find(order_.takeFirst());
        if (it == idle_.end())
            continue;
        kept_ -= int(it->second.size());
        for (auto& old : it->second)
            freeStatement(std::move(old));
        idle_.erase(it);
    }
    // Checked after trimming, which may just have erased this very text; it then has to join the
    // order again.
    if (idle_.find(sql) == idle_.end())
        order_.append(sql);
    idle_[sql].push_back(std::move(statement));
    ++kept_;
}

void StatementCache::clear()
{
    for (auto& entry : idle_)
        for (auto& prepared : entry.second)
            freeStatement(std::move(prepared));
    idle_.clear();
    order_.clear();
    kept_ = 0;
    ++generation_;
}

} // namespace yt::db
