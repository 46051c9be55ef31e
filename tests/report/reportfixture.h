#pragma once

#include "platform/report/datasource.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/sourceregistry.h"

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <vector>

// Data sources and helpers shared by the report tests.
class ReportFixture
{
public:
    ReportFixture();

    // dm.IBKOOP: the settings row; IBRESIM: the card holder of the ticket.
    yt::report::MemoryDataSource koop;
    yt::report::MemoryDataSource resim;
    // qsorgu: passages, rows added by addPassage().
    yt::report::MemoryDataSource passages;
    yt::report::SourceRegistry sources;

    void addPassage(const QString& company, const QString& name, double price);
    // n passages over the companies, in order: company i gets counts[i] rows, price = the row number.
    void addGroupedPassages(const QList<int>& counts);

    static QDateTime fixedNow() { return QDateTime(QDate(2024, 3, 15), QTime(8, 5, 9)); }
    static QString reportsDir(); // the source tree's reports/ folder
    // The system's Python, which has Debian's xlrd (the independent reader of .xls files).
    static QString python();

    yt::report::PreparedReport prepare(const yt::report::ReportTemplate& report) const;
    yt::report::PreparedReport prepareText(const QString& templateText) const;

    // The texts of the named object over every page, in printing order.
    static QStringList textsOf(const yt::report::PreparedReport& report, const QString& objectName);
    static QStringList allTexts(const yt::report::PreparedReport& report);
};
