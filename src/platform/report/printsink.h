#pragma once

#include "platform/report/preparedreport.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace yt::report
{

// Where a direct print (a ticket, a slip) goes. Throws ReportError when it cannot print.
class PrintSink
{
public:
    virtual ~PrintSink() = default;
    virtual void print(const PreparedReport& report) = 0;
};

// The workstation's default printer, with no dialog. Without an installed printer it fails with a clear
// message instead of printing nowhere.
class DefaultPrinterSink : public PrintSink
{
public:
    void print(const PreparedReport& report) override;
    static QString noPrinterMessage();
};

// A PDF file per print in a folder (workstation setting "direct prints to PDF", the demo, the tests).
class PdfFolderSink : public PrintSink
{
public:
    explicit PdfFolderSink(QString folder) : m_folder(std::move(folder)) {}
    void print(const PreparedReport& report) override;
    // The file of the last print.
    QString lastFile() const { return m_lastFile; }

    // Writes the report as one PDF file (through a temporary file); throws ReportError.
    static void writePdf(const PreparedReport& report, const QString& path);

private:
    QString m_folder;
    QString m_lastFile;
};

// Keeps what was printed: for tests.
class RecordingPrintSink : public PrintSink
{
public:
    void print(const PreparedReport& report) override { m_prints.push_back(report); }
    const std::vector<PreparedReport>& prints() const { return m_prints; }
    // The texts of one printed page, in printing order.
    static QStringList texts(const PreparedPage& page);
    // The text of the named memo on the print's first page that has it; empty when none.
    static QString memoText(const PreparedReport& report, const QString& memoName);

private:
    std::vector<PreparedReport> m_prints;
};

} // namespace yt::report
