/*
 * Reads BAGLANTI into a TerminalList with one query, copying the columns by position, so the
 * select list and the value indexes must be changed together. A null column becomes 0 or an empty
 * string. The list's current index keeps its initial 0, which is the first row.
 */
#include "passage/terminalrow.h"

#include "platform/db/query.h"

namespace yt::passage
{

TerminalList loadTerminalRows(db::Transaction& transaction)
{
    db::Query q(transaction, QStringLiteral("SELECT SIRA, CIHAZADI, PASSWORD, PORTNO, IPADRES, IPPORT, "
                                            "BAUDRATE, DURUMU, GRUP, ACIKLAMA FROM BAGLANTI ORDER BY SIRA"));
    q.execute();
    TerminalList list;
    while (q.next()) {
        TerminalRow row;
        row.number = q.value(0).toInt();
        row.name = q.value(1).toString();
        row.brand = q.value(2).toString();
        row.readerKind = q.value(3).toString();
        row.address = q.value(4).toString();
        row.port = q.value(5).toString();
        row.baudRate = q.value(6).toInt();
        row.direction = q.value(7).toString();
        row.group = q.value(8).toString();
        row.status = q.value(9).toString();
        list.rows.append(row);
    }
    return list;
}

} // namespace yt::passage
