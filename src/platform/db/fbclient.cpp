/*
 * Gives the data layer shared Firebird entry points, each looked up once on first use and kept for
 * the process, plus a status holder that converts failures into DbError.
 */
#include "platform/db/fbclient.h"

#include "platform/db/dberror.h"

namespace yt::db::fb
{

Firebird::IMaster* master()
{
    static Firebird::IMaster* const instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil* util()
{
    static Firebird::IUtil* const instance = master()->getUtilInterface();
    return instance;
}

Firebird::IProvider* provider()
{
    static Firebird::IProvider* const instance = master()->getDispatcher();
    return instance;
}

Status::Status() : status_(master()->getStatus()), wrapper_(status_) {}

Status::~Status()
{
    status_->dispose();
}

bool Status::failed() const
{
    // Only the error bit counts; a status holding just warnings passes.
    return (wrapper_.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::check(const QString& context)
{
    if (failed()) {
        // The error is built before init(), which would wipe the vector it reads; after the throw
        // the holder can serve another call.
        DbError error = DbError::fromStatus(status_, context);
        wrapper_.init();
        throw error;
    }
    wrapper_.init();
}

QByteArray clientText(const QString& text)
{
    return text.toUtf8();
}

} // namespace yt::db::fb
