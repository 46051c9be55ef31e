#pragma once

// Internal to the data-access layer: the client library's entry points and a status holder that
// turns a failed call into a DbError.

#include <firebird/Interface.h>

#include <QString>

namespace yt::db::fb
{

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

class Status
{
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    operator Firebird::CheckStatusWrapper*() { return &wrapper_; }
    Firebird::CheckStatusWrapper* get() { return &wrapper_; }

    bool failed() const;
    // Throws DbError when the last call failed; clears the status for the next call otherwise.
    void check(const QString& context = {});
    void clear() { wrapper_.init(); }

private:
    Firebird::IStatus* status_;
    Firebird::CheckStatusWrapper wrapper_;
};

// Text for the client library: user names, passwords and file names as UTF-8 bytes.
QByteArray clientText(const QString& text);

} // namespace yt::db::fb
