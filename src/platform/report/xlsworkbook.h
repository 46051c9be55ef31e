#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

namespace yt::report
{

// A one-sheet BIFF8 workbook (the Excel 97-2003 .xls format) with text and number cells.
class XlsWorkbook
{
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    static constexpr int kMaxTextLength = 255; // longer texts are cut

    explicit XlsWorkbook(QString sheetName);
    // Row and column from 0, within the limits above (others are ignored).
    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, double value);

    // The whole .xls file.
    QByteArray toFile() const;

private:
    QByteArray globals(quint32 sheetOffset) const;
    QByteArray sheet() const;

    QString m_sheetName;
    QMap<QPair<int, int>, QVariant> m_cells; // (row, column) in row order
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace yt::report
