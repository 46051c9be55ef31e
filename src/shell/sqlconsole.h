#pragma once

#include <QString>

#include <memory>

namespace yt::db
{
class Query;
class Transaction;
} // namespace yt::db

// What the SQL console does with the statement typed into it, on the transaction it is given. It runs
// any statement the user types, as its job. Database errors are thrown as yt::db::DbError.
class SqlConsole
{
public:
    explicit SqlConsole(yt::db::Transaction& transaction);
    ~SqlConsole();

    // "SQL Çalıştır": runs the statement (a select is opened and shows nothing; "commit" makes the hard
    // commit), then commit-retains.
    void run(const QString& statement);
    // "Commit": the hard commit.
    void commit();
    // "Yeni SQL ler": adds the passage price column ISLEM.FIYAT, between hard commits.
    void yeniSqller();

    static QString yeniSqllerStatement() { return QStringLiteral("ALTER TABLE ISLEM ADD FIYAT FLOAT"); }

private:
    yt::db::Transaction& m_tr;
    std::unique_ptr<yt::db::Query> m_query;
};
