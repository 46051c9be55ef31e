#pragma once

#include "platform/report/exportfilter.h"

#include <QByteArray>

namespace yt::report
{

// A real BIFF8 workbook with one sheet: a row per printed line, numbers as numbers.
class XlsExportFilter : public ExportFilter
{
public:
    QString description() const override { return QStringLiteral("Excel file OLE (*.xls)"); }
    QString mask() const override { return QStringLiteral("*.xls"); }
    void write(const PreparedReport& report, const QString& path) const override;
};

// Rich text in code page 1254, a paragraph per printed line with tab stops at the columns.
class RtfExportFilter : public ExportFilter
{
public:
    QString description() const override { return QStringLiteral("RTF file (*.rtf)"); }
    QString mask() const override { return QStringLiteral("*.rtf"); }
    void write(const PreparedReport& report, const QString& path) const override;
};

// One HTML table, UTF-8 with its charset declared.
class HtmlExportFilter : public ExportFilter
{
public:
    QString description() const override { return QStringLiteral("HTML dosyasi (*.htm)"); }
    QString mask() const override { return QStringLiteral("*.htm"); }
    void write(const PreparedReport& report, const QString& path) const override;
};

// ";" separated values in code page 1254, CRLF line ends.
class CsvExportFilter : public ExportFilter
{
public:
    QString description() const override { return QStringLiteral("CSV file (*.csv)"); }
    QString mask() const override { return QStringLiteral("*.csv"); }
    void write(const PreparedReport& report, const QString& path) const override;
};

// A picture per page: the first page into the chosen file, page n into "<name>_<n>.<ext>".
class ImageExportFilter : public ExportFilter
{
public:
    ImageExportFilter(QString description, QString mask, QByteArray format);
    QString description() const override { return m_description; }
    QString mask() const override { return m_mask; }
    void write(const PreparedReport& report, const QString& path) const override;

    static constexpr double kDpi = 96;
    // The file that page (from 0) goes to.
    static QString pagePath(const QString& path, int page);

private:
    QString m_description;
    QString m_mask;
    QByteArray m_format;
};

} // namespace yt::report
