#pragma once

#include <QString>

#include <stdexcept>

namespace Firebird
{
class IStatus;
}

namespace yt::db
{

// A database failure: the text of the status vector as the server reported it, with its SQLCODE
// and the first GDS error code. Every failing client call raises one; none is swallowed.
class DbError : public std::runtime_error
{
public:
    DbError(const QString& message, int sqlCode = 0, long gdsCode = 0);

    static DbError fromStatus(Firebird::IStatus* status, const QString& context = {});

    QString message() const { return message_; }
    int sqlCode() const { return sqlCode_; }
    long gdsCode() const { return gdsCode_; }
    bool isLockConflict() const;
    bool isDuplicateKey() const; // a primary or unique key that another row already holds

private:
    QString message_;
    int sqlCode_;
    long gdsCode_;
};

} // namespace yt::db
