/*
 * Moves blob contents between Firebird and a QByteArray in pieces of at most 32768 bytes, inside
 * the transaction the caller passes in. Both directions open a blob handle, loop over segments and
 * close the handle. An error inside the loop goes through abandon, which gives the handle up
 * before the exception leaves.
 */
#include "platform/db/blobio.h"

#include "platform/db/dberror.h"
#include "platform/db/fbclient.h"

#include <algorithm>

namespace yt::db::blobio
{
namespace
{

constexpr int chunkSize = 32768;

// Gives up a blob after a failed call and throws that call's error.
[[noreturn]] void abandon(fb::Status& status, Firebird::IBlob* blob)
{
    // Copied before the cleanup, which has a status of its own, so a failing cancel cannot replace
    // the error that is thrown.
    DbError error = DbError::fromStatus(status.get());
    fb::Status cleanup;
    blob->cancel(cleanup.get());
    if (cleanup.failed())
        blob->release();
    throw error;
}

} // namespace

QByteArray read(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, const ISC_QUAD& id)
{
    fb::Status status;
    ISC_QUAD blobId = id;
    Firebird::IBlob* blob = attachment->openBlob(status.get(), transaction, &blobId, 0, nullptr);
    status.check();
    QByteArray bytes;
    char chunk[chunkSize];
    for (;;) {
        unsigned got = 0;
        // RESULT_SEGMENT means the segment was longer than the buffer and its rest comes with the
        // next call.
        const int result = blob->getSegment(status.get(), sizeof chunk, chunk, &got);
        if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT)
            break;
        bytes.append(chunk, int(got));
    }
    if (status.failed())
        abandon(status, blob);
    blob->close(status.get());
    status.check();
    return bytes;
}

ISC_QUAD write(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
               const QByteArray& bytes)
{
    fb::Status status;
    ISC_QUAD id{};
    Firebird::IBlob* blob = attachment->createBlob(status.get(), transaction, &id, 0, nullptr);
    status.check();
    // 70000 bytes go out as 32768, 32768 and 4464. An empty array skips the loop and gives an
    // empty blob.
    for (qsizetype at = 0; at < bytes.size(); at += chunkSize) {
        const auto length = unsigned(std::min<qsizetype>(chunkSize, bytes.size() - at));
        blob->putSegment(status.get(), length, bytes.constData() + at);
        if (status.failed())
            abandon(status, blob);
    }
    blob->close(status.get());
    status.check();
    return id;
}

} // namespace yt::db::blobio
