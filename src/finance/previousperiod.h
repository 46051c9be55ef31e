#pragma once

#include "platform/sys/decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace yt::db
{
class Database;
class Transaction;
} // namespace yt::db

namespace yt::finance
{

// The on-disk format of a database file as its header page gives it.
struct DatabaseFileFormat {
    bool isDatabase = false; // the first page is a database header page
    int odsMajor = 0;        // 12 for the files of this program's engine
    int pageSize = 0;

    // Reads the header page of a file; a file that is too short or whose first page is no header page
    // is no database.
    static DatabaseFileFormat of(const QString& path);
};

// The on-disk version this program's engine opens.
inline constexpr int kCurrentOdsMajor = 12;

// The checks on the name of a previous period's file, before anything opens it: a name, an absolute path
// of this machine (no server form such as "host:/path" or "inet://", no alias), a readable regular file
// that is a database of the current on-disk format. Returns the file's canonical path; throws FinanceError
// with the operator's message.
QString checkedPreviousPeriodPath(const QString& chosen);

// The previous period's database file, opened for reading only: through the engine in this process (never
// a server), without running the file's own triggers, in a read-only transaction, as the database
// administrator with the workstation's password.
//
//   auto previous = PreviousPeriod::open(chosenPath, *dm->Tr1, password);
//   previous->checkStatementsCurrent();
//   QHash<int, Decimal> balances = previous->balances();
class PreviousPeriod
{
public:
    // Checks the name (checkedPreviousPeriodPath), refuses the file the current transaction works on, opens
    // it and checks that it holds this program's finance tables. Throws FinanceError.
    static std::unique_ptr<PreviousPeriod> open(const QString& chosen, yt::db::Transaction& current,
                                                const QString& password);
    ~PreviousPeriod();

    QString path() const { return m_path; }
    // The latest accrual date of the file's statement lines; invalid when it has none.
    QDate accrualDate() const;
    // The member numbers (CARIKODU, else the key), in key order, of the members whose statement lines are
    // not their debts and payments: a row dated after the accrual that built the lines, rows up to that
    // date that differ from the lines in number or sum (entered, changed or removed after the accrual),
    // or rows and no line at all. Their statement balance would carry the wrong amount.
    QStringList staleMembers() const;
    // Refuses (FinanceError) a file whose statements leave debts or payments out (staleMembers()).
    void checkStatementsCurrent() const;
    // Each member's balance on the statement lines: the sums of BORC + FAIZ - ODENEN over the member's
    // lines, by KARTID (members without lines are absent).
    QHash<int, yt::sys::Decimal> balances() const;

private:
    PreviousPeriod(QString path, std::unique_ptr<yt::db::Database> database);
    void checkSchema() const;

    QString m_path;
    std::unique_ptr<yt::db::Database> m_database;
    std::unique_ptr<yt::db::Transaction> m_reader;
};

} // namespace yt::finance
