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

// A small, believable data set for trying the program out. Every file gets the three operators (one
// per kind of terminal: fingerprint, card reader, SMACKBIO; the first row is also the settings record)
// and the two program users. An operator's file also gets the classification names, four meals, ten
// card holders with their rights, credits and money, its one emulated terminal on loopback with the
// device group, and the member-finance part. Dates are laid around `today`, so the rights hold on the
// day the file is made.
class DemoData
{
public:
    explicit DemoData(QDate today);

    // The demo users' logins, for --demo-password.
    static QStringList logins();
    // The demo operators are numbered 1 to operatorCount(); operator n's file is operatorFile(n).
    static int operatorCount();
    static QString operatorFile(int code);

    // Writes every row of the main file (operatorCode 0) or of an operator's file in one
    // transaction. A user without an entry in `passwords` gets a generated one; the stored value is
    // always its bcrypt hash. Returns the users with the passwords they sign in with.
    QList<DemoUser> write(db::Database& database, const QHash<QString, QString>& passwords,
                          int operatorCode) const;

private:
    QDate today_;
};

} // namespace yt::initdb
