#pragma once

#include "cardholders/terminalrules.h"
#include "passage/passagetypes.h"

#include <QList>
#include <QString>

namespace yt::db
{
class Transaction;
}

// The terminal rows of BAGLANTI as the connection pass, the polling dispatcher and the passage engines
// walk them, and the main window's position in that list.
namespace yt::passage
{

using cardholders::kCardReader;
using cardholders::kFingerprintReader;

struct TerminalRow {
    int number = 0;     // SIRA
    QString name;       // CIHAZADI
    QString brand;      // PASSWORD: "ZKSOFTWARE", "MAGICPASS", "SMACKBIO", "GOLDENKEY", ...
    QString readerKind; // PORTNO
    QString address;    // IPADRES ("COMn" for a serial port)
    QString port;       // IPPORT
    int baudRate = 0;   // BAUDRATE
    QString direction;  // DURUMU
    QString group;      // GRUP
    QString status;     // ACIKLAMA

    PassageTerminal passageTerminal() const { return {number, name, group, direction}; }
};

// The rows in SIRA order and the current row (the main window's terminal list). After a pass over all
// terminals the current row is the last one, as the engines walk the list to its end.
struct TerminalList {
    QList<TerminalRow> rows;
    int current = 0;

    const TerminalRow* currentRow() const
    {
        return current >= 0 && current < rows.size() ? &rows[current] : nullptr;
    }
    void first() { current = 0; }
    void last() { current = rows.isEmpty() ? 0 : int(rows.size()) - 1; }
};

// Every row of BAGLANTI in SIRA order, on its first row.
TerminalList loadTerminalRows(db::Transaction& transaction);

} // namespace yt::passage
