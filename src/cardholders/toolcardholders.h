#pragma once

#include "cardholders/terminaltools.h"

namespace yt::db
{
class Transaction;
}

namespace yt::cardholders
{

// The card holders of KART as the terminal user tools see them.
class StoredToolCardHolders : public ToolCardHolders
{
public:
    // koopId: KOOPID of the card holders an import creates (the active operator's code).
    StoredToolCardHolders(yt::db::Transaction& transaction, QString koopId)
        : m_transaction(transaction), m_koopId(std::move(koopId))
    {
    }

    QString terminalName(int user) override;
    bool exists(int user) override;
    // Commit-retain, take the key, commit-retain, insert "NORMAL" with UYENO = SIRA.
    void create(int user, const QString& firstName, const QString& surname) override;

private:
    yt::db::Transaction& m_transaction;
    QString m_koopId;
};

} // namespace yt::cardholders
