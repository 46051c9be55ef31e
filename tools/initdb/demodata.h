#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace yt::db
{
class Database;
}

namespace yt::initdb
{

// A program user of the demo data set and the password it signs in with.
struct DemoUser {
    QString login;
    QString password;
};

// A small, believable data set for trying the program out: the operator row, two program users,
// the classification names, four meals, ten card holders with their rights, credits and money,
// the three emulated terminals on loopback and their device group. Dates are laid around
// `today`, so the rights hold on the day the file is made.
class DemoData
{
public:
    explicit DemoData(QDate today);

    // The demo users' logins, for --demo-password.
    static QStringList logins();

    // Writes every row in one transaction. A user without an entry in `passwords` gets a
    // generated one; the stored value is always its bcrypt hash. Returns the users with the
    // passwords they sign in with.
    QList<DemoUser> write(db::Database& database, const QHash<QString, QString>& passwords) const;

private:
    QDate today_;
};

} // namespace yt::initdb
