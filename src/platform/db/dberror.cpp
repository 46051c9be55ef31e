#include "platform/db/dberror.h"

#include "platform/db/fbclient.h"

#include <firebird/Interface.h>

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
    QString text = QString::fromUtf8(buffer, int(length)).trimmed();
    if (!context.isEmpty())
        text = text + QStringLiteral("\n") + context;
    const intptr_t* errors = status->getErrors();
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
