#pragma once

#include "cardholders/terminalcheck.h"
#include "platform/ui/definitiontable.h"

#include <memory>

namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db

namespace yt::cardholders
{

// The terminal rows (BAGLANTI) as the records window keeps them, free of widgets: a new row with its
// defaults, the save with the port rule, and the current row for the terminal operations.
class TerminalTable
{
public:
    explicit TerminalTable(yt::db::Transaction& transaction);
    ~TerminalTable();

    yt::db::Dataset& dataset() const { return *m_dataset; }
    yt::ui::DefinitionTable& rows() { return m_rows; }

    // Opens the rows in the order of SIRA.
    void open();
    // "Yeni Kayıt": commit-retain, then a new row numbered after the largest SIRA with the defaults
    // of a ZK fingerprint reader at the entrance; commit-retain.
    void newRecord();
    // "Kaydet": commit-retain, post the row with the port rule applied, commit-retain. False when
    // there is no row to save.
    bool save();
    // Before a connection test: post the row with the port rule applied (no commit).
    bool postWithPortRule();
    // The current row's values; an empty row when there is none.
    TerminalRow current() const;

    static QString savedText() { return QStringLiteral("Bilgileri Kayıt Edildi"); }

private:
    std::unique_ptr<yt::db::Dataset> m_dataset;
    yt::ui::DefinitionTable m_rows;
};

} // namespace yt::cardholders
