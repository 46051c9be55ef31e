/*
 * Collects cells in memory and writes them as a BIFF8 stream inside a compound file. setText() and
 * setNumber() fill m_cells and widen the used area; toFile() then joins the workbook globals and
 * the sheet records. Record assembles each record, and its byte order is little-endian on any
 * machine.
 */
#include "platform/report/xlsworkbook.h"

#include "platform/report/compoundfile.h"

#include <QtEndian>

#include <cstring>

namespace yt::report
{

namespace
{

// Record builder: little-endian fields of one BIFF record.
class Record
{
public:
    explicit Record(quint16 type) : m_type(type) {}
    Record& u8(quint8 v)
    {
        m_data.append(char(v));
        return *this;
    }
    Record& u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_data.append(b, 2);
        return *this;
    }
    Record& u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_data.append(b, 4);
        return *this;
    }
    Record& f64(double v)
    {
        // The bits are copied into an integer first, so that the byte order can be fixed in the
        // same way as for the other fields.
        quint64 bits = 0;
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToLittleEndian(bits, b);
        m_data.append(b, 8);
        return *this;
    }
    // A BIFF8 unicode string, always stored as UTF-16, with an 8- or 16-bit length.
    Record& text(const QString& s, bool longLength)
    {
        // The length counts UTF-16 units, not bytes. With the short form the caller must stay
        // within 255 units, as the cast would cut a larger number.
        if (longLength)
            u16(quint16(s.size()));
        else
            u8(quint8(s.size()));
        // Flag byte that marks the characters as 16 bits wide.
        u8(0x01);
        for (QChar c : s)
            u16(c.unicode());
        return *this;
    }
    // Puts the four-byte header in front: type, then the size of the data without the header. A
    // record without fields, as in eof(), is four bytes long with size 0.
    QByteArray bytes() const
    {
        QByteArray out;
        char b[4];
        qToLittleEndian(m_type, b);
        qToLittleEndian(quint16(m_data.size()), b + 2);
        out.append(b, 4);
        out.append(m_data);
        return out;
    }

private:
    quint16 m_type;
    QByteArray m_data;
};

QByteArray bof(quint16 kind)
{
    return Record(0x0809).u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06).bytes();
}

QByteArray eof()
{
    return Record(0x000A).bytes();
}

QByteArray xf(bool style)
{
    return Record(0x00E0)
        .u16(0)                       // font 0
        .u16(0)                       // format: General
        .u16(style ? 0xFFF5 : 0x0001) // style XF (parent none) or cell XF locked, parent 0
        .u8(0x20)                     // general alignment, bottom
        .u8(0)
        .u8(0)
        .u8(style ? 0x00 : 0xF8) // cell XF: its own attributes are used
        .u32(0)
        .u32(0)
        .u16(0x20C0)
        .bytes();
}

} // namespace

XlsWorkbook::XlsWorkbook(QString sheetName) : m_sheetName(std::move(sheetName))
{
    // Excel allows 31 characters in a sheet name and refuses the ones replaced below, so "Stok/2"
    // becomes "Stok_2". The cut also keeps the name within the 8-bit length that globals() writes.
    m_sheetName = m_sheetName.left(31);
    for (QChar bad : QStringLiteral(":\\/?*[]"))
        m_sheetName.replace(bad, u'_');
    if (m_sheetName.trimmed().isEmpty())
        m_sheetName = QStringLiteral("Sayfa1");
}

void XlsWorkbook::setText(int row, int column, const QString& text)
{
    // Cells outside the grid are dropped without an error, so a caller that must not lose data
    // checks the limits first.
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        return;
    m_cells.insert({row, column}, text.left(kMaxTextLength));
    // Keeps the number of rows in use, one more than the highest index: a text in row 4 makes it
    // at least 5.
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, column + 1);
}

void XlsWorkbook::setNumber(int row, int column, double value)
{
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        return;
    // Stored as a double, and sheet() relies on that type to tell number cells from text cells.
    m_cells.insert({row, column}, value);
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, column + 1);
}

QByteArray XlsWorkbook::globals(quint32 sheetOffset) const
{
    QByteArray out = bof(0x0005);
    out += Record(0x0042).u16(1200).bytes(); // code page: UTF-16
    out += Record(0x003D)
               .u16(0)
               .u16(0)
               .u16(0x3A5C)
               .u16(0x2184)
               .u16(0x0038)
               .u16(0)
               .u16(0)
               .u16(1)
               .u16(600)
               .bytes();
    for (int i = 0; i < 4; ++i)
        out += Record(0x0031)
                   .u16(200)
                   .u16(0)
                   .u16(0x7FFF)
                   .u16(400)
                   .u16(0)
                   .u8(0)
                   .u8(0)
                   .u8(0xA2)
                   .u8(0)
                   .text(QStringLiteral("Arial"), false)
                   .bytes();
    // These take the indexes 0 to 14, which makes the next one number 15. The cells in sheet()
    // refer to that index, so the count here and the 15 there must change together.
    for (int i = 0; i < 15; ++i)
        out += xf(true);
    out += xf(false);                                         // XF 15: the cells
    out += Record(0x0293).u16(0x8000).u8(0).u8(0xFF).bytes(); // style "Normal"
    // The offset is a fixed 32-bit field, so its value does not alter the length of the globals.
    out += Record(0x0085).u32(sheetOffset).u16(0).text(m_sheetName, false).bytes();
    out += eof();
    return out;
}

QByteArray XlsWorkbook::sheet() const
{
    QByteArray out = bof(0x0010);
    // Declares the used area, with the ends one past the last row and column.
    out += Record(0x0200).u32(0).u32(quint32(m_rows)).u16(0).u16(quint16(m_columns)).u16(0).bytes();
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        const auto [row, column] = it.key();
        if (it.value().typeId() == QMetaType::Double)
            out += Record(0x0203)
                       .u16(quint16(row))
                       .u16(quint16(column))
                       .u16(15)
                       .f64(it.value().toDouble())
                       .bytes();
        else
            out += Record(0x0204)
                       .u16(quint16(row))
                       .u16(quint16(column))
                       .u16(15)
                       .text(it.value().toString(), true)
                       .bytes();
    }
    out += Record(0x023E).u16(0x06B6).u16(0).u16(0).u32(64).u16(0).u16(0).u32(0).bytes();
    out += eof();
    return out;
}

QByteArray XlsWorkbook::toFile() const
{
    // The sheet's offset goes into the globals, whose size does not depend on it.
    const quint32 offset = quint32(globals(0).size());
    return compoundFileWithStream(QStringLiteral("Workbook"), globals(offset) + sheet());
}

} // namespace yt::report
