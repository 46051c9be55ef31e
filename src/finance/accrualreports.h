#pragma once

#include "platform/sys/decimal.h"

#include <QString>
#include <QStringList>

namespace yt::db
{
class Dataset;
}
namespace yt::report
{
class PreparedReport;
}

namespace yt::finance
{

// What the accrual window prints of one member (parameter :UYE, the member's key): the statement, the
// warning letter and the payment plan, their totals, and how they go out by e-mail.
namespace AccrualReports
{

// The member's statement lines with the member (CARIKODU, ADI, SOYADI, UNVANI, GRUBU, BANKA, HESAPNO) and
// the kind's name (TURADI, empty for a kind no longer defined), in statement order.
QString statementSelect();
// The letter lines: the statement lines of members that have a totals row, each with the member's
// columns and its totals (DBORC, DALACAK, DFAIZ, DTOPLAM, and AIDATBORCU = debts less payments), by member
// and statement order. `condition` narrows the lines (fixed text, values bound by the caller).
QString letterSelect(const QString& condition = QStringLiteral("T.KARTID = :UYE"),
                     const QString& orderBy = QString());
// The member's debts (BORC) and payments (ODEME) of every date, with the kind's name (TURADI), by date.
QString planDebtsSelect();
QString planPaymentsSelect();

// The statement's foot: the debts, payments and interest of the lines shown, and what remains.
struct StatementTotals {
    yt::sys::Decimal debts;
    yt::sys::Decimal paid;
    yt::sys::Decimal interest;
    yt::sys::Decimal remaining() const { return debts - paid + interest; }
};
// The sum of a field over every row of an open dataset, exact; the current row stays.
yt::sys::Decimal sumOf(yt::db::Dataset& rows, const QString& field);
StatementTotals statementTotals(yt::db::Dataset& lines);

// The accrual receipt's lines: the member's lines other than debts (payments and interest), with the member,
// by kind name; `dated` narrows them to ISLEMTARIHI from :TARIH1 to :TARIH2.
QString receiptSelect(bool dated);
// The receipt's sentence over the sums of the lines by currency ("TL" first, then "$", "€", "GBP", others):
// "Yukarda Yazılı 1.250,00 TL + 50,00 $,  borcuma mahsuben ödedim."
QString receiptSentence(yt::db::Dataset& lines);

// The three reports that go out by e-mail, with their subject, text and picture file name.
enum class MailedReport { Statement, Letter, Plan };
struct AccrualMail {
    QString subject;
    QString body;
    QString fileBase; // the pictures are <fileBase>_<page>.jpg
};
AccrualMail accrualMail(MailedReport report, const QString& operatorTitle);

// Writes the report as one JPEG picture per page into `folder`, <fileBase>_1.jpg, <fileBase>_2.jpg ...,
// and returns the files in page order. Throws yt::report::ReportError when a picture cannot be written.
QStringList exportPictures(const yt::report::PreparedReport& report, const QString& folder,
                           const QString& fileBase);

} // namespace AccrualReports

} // namespace yt::finance
