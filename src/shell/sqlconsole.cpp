/*
 * Runs typed SQL through one reused query on a borrowed transaction; each entry point closes that
 * query first, so a cursor left open by an earlier select is gone before the next statement or
 * commit.
 */
#include "shell/sqlconsole.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

SqlConsole::SqlConsole(yt::db::Transaction& transaction)
    : m_tr(transaction), m_query(std::make_unique<yt::db::Query>(transaction))
{
}

SqlConsole::~SqlConsole() = default;

void SqlConsole::run(const QString& statement)
{
    m_query->close();
    m_query->prepare(statement);
    m_query->execute(); // a select opens its cursor; its rows are not shown
    m_tr.commitRetaining();
}

void SqlConsole::commit()
{
    m_query->close();
    m_tr.hardCommit();
}

void SqlConsole::yeniSqller()
{
    m_query->close();
    m_tr.hardCommit();
    yt::db::Query alter(m_tr, yeniSqllerStatement());
    alter.execute();
    m_tr.commitRetaining();
    m_tr.hardCommit();
}
