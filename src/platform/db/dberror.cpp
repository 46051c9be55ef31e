/*
 * Turns a Firebird status vector into an exception with readable text and two codes, which the
 * predicates then test so that callers need not parse messages.
 */
#include "platform/db/dberror.h"

#include "platform/db/fbclient.h"
#include "platform/db/win1254.h"

#include <firebird/Interface.h>

#include <QStringDecoder>

namespace yt::db
{

DbError::DbError(const QString& message, int sqlCode, long gdsCode)
    : std::runtime_error(message.toStdString()), message_(message), sqlCode_(sqlCode), gdsCode_(gdsCode)
{
}

DbError DbError::fromStatus(Firebird::IStatus* status, const QString& context)
{
    char buffer[4096];
    const unsigned length = fb::util()->formatStatus(buffer, sizeof buffer, status);
    // The engine's own texts are plain ASCII or UTF-8, but a value it quotes (a repeated key) comes
    // in the attachment's code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // hasError() means something only after this conversion has run. A code page 1254 "Ş" is the
    // byte 0xDE, which followed by an ASCII letter is invalid UTF-8 and leads to the second
    // decoding.
    QString text = utf8(QByteArrayView(buffer, qsizetype(length)));
    if (utf8.hasError())
        text = win1254::decode(buffer, qsizetype(length));
    text = text.trimmed();
    if (!context.isEmpty())
        text = text + QStringLiteral("\n") + context;
    const intptr_t* errors = status->getErrors();
    // The vector is tag and value pairs; without a leading GDS tag the code stays 0.
    const long gds = (errors && errors[0] == isc_arg_gds) ? long(errors[1]) : 0;
    const int sqlCode = errors ? int(isc_sqlcode(errors)) : 0;
    return DbError(text, sqlCode, gds);
}

bool DbError::isLockConflict() const
{
    return gdsCode_ == isc_lock_conflict || gdsCode_ == isc_deadlock || gdsCode_ == isc_update_conflict;
}

bool DbError::isDuplicateKey() const
{
    return gdsCode_ == isc_unique_key_violation || sqlCode_ == -803;
}

} // namespace yt::db
