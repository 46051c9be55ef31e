#include "passage/terminalrow.h"

#include "platform/db/query.h"
#include "platform/db/textcompare.h"

namespace yt::passage
{

TerminalList loadTerminalRows(db::Transaction& transaction)
{
    db::Query q(transaction, QStringLiteral("SELECT SIRA, CIHAZADI, PASSWORD, PORTNO, IPADRES, IPPORT, "
                                            "BAUDRATE, DURUMU, GRUP, ACIKLAMA FROM BAGLANTI ORDER BY SIRA"));
    q.execute();
    // The texts that are compared or dialled come without the blanks a fixed-width column of an older
    // file pads them with.
    const auto text = [&q](int column) { return db::withoutTrailingBlanks(q.value(column).toString()); };
    TerminalList list;
    while (q.next()) {
        TerminalRow row;
        row.number = q.value(0).toInt();
        row.name = q.value(1).toString();
        row.brand = text(2);
        row.readerKind = text(3);
        row.address = text(4);
        row.port = text(5);
        row.baudRate = q.value(6).toInt();
        row.direction = text(7);
        row.group = q.value(8).toString();
        row.status = text(9);
        list.rows.append(row);
    }
    return list;
}

} // namespace yt::passage
