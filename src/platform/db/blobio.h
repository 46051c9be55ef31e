#pragma once

// Internal to the data-access layer: blob contents read and written as raw bytes.

#include <QByteArray>

#include <firebird/Interface.h>

namespace yt::db::blobio
{

QByteArray read(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, const ISC_QUAD& id);
ISC_QUAD write(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
               const QByteArray& bytes);

} // namespace yt::db::blobio
