/*
 * Supplies what the accrual printouts need: SQL text for the statement, letter, plan and receipt,
 * sums over the rows those queries return, e-mail texts, and the report pages as JPEG files. The
 * select functions only build text; the caller binds the parameters and opens the dataset, which
 * can then go to sumOf(), statementTotals() or receiptSentence(). These fetch the remaining rows
 * themselves before adding up.
 */
#include "finance/accrualreports.h"

#include "finance/accrualstore.h"
#include "finance/paymentkinds.h"
#include "platform/db/dataset.h"
#include "platform/report/exportfilters.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reporterror.h"
#include "platform/ui/displayformat.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace yt::finance::AccrualReports
{

using yt::sys::Decimal;

namespace
{

// A line's kind joined by its code; a line whose kind is no longer defined keeps its place on the
// statement (its amount is in the totals all the same).
QString kindJoin(const QString& alias, const QString& codeColumn)
{
    // Both arguments are pasted in as SQL, so codeColumn must name a table already joined. The
    // text begins with a blank but does not end with one; what follows has to bring its own.
    return QStringLiteral(" LEFT JOIN ") + PaymentKinds::oneRowPerCode() + u' ' + alias +
           QStringLiteral(" ON ") + alias + QStringLiteral(".TURAD = ") + codeColumn;
}

// These columns rely on KART being joined under the alias K.
const QString kMemberColumns = QStringLiteral(
    "K.CARIKODU, K.ADI, K.SOYADI, K.UNVANI, K.GRUBU, K.OZEL_KODU3, K.EVTEL, K.EVCEP, K.E_MAIL, K.BANKA, "
    "K.HESAPNO, K.TCKIMLIKNO, K.ANAADI, K.BABAADI, K.ISLEM AS UYEDURUMU");

} // namespace

QString statementSelect()
{
    // KART is an inner join, so a line whose KARTID matches no member is left out, while the kind
    // is only looked up. With a single member bound to :UYE, statement order alone is enough.
    return QStringLiteral("SELECT T.*, ") + kMemberColumns +
           QStringLiteral(", TT.ACIKLAMA AS TURADI FROM TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID") +
           kindJoin(QStringLiteral("TT"), QStringLiteral("T.ODEMETURU")) +
           QStringLiteral(" WHERE T.KARTID = :UYE ORDER BY ") +
           AccrualStore::statementOrderBy(QStringLiteral("T"));
}

QString letterSelect(const QString& condition, const QString& orderBy)
{
    // `condition` follows WHERE directly and so must not be empty; it can use the aliases T, D, K
    // and TT. The inner join on DURUM drops members without a totals row and repeats the totals on
    // each of their lines. AIDATBORCU leaves interest out: BORC 1000 and ALACAK 400 give 600
    // whatever FAIZ holds. The casts make the subtraction exact decimal arithmetic.
    return QStringLiteral("SELECT T.*, ") + kMemberColumns +
           QStringLiteral(
               ", TT.ACIKLAMA AS TURADI, D.BORC AS DBORC, D.ALACAK AS DALACAK, D.FAIZ AS DFAIZ, "
               "D.TOPLAM AS DTOPLAM, CAST(D.BORC AS NUMERIC(18, 6)) - CAST(D.ALACAK AS NUMERIC(18, 6)) "
               "AS AIDATBORCU FROM TAHAKKUK T JOIN DURUM D ON D.KARTID = T.KARTID AND ") +
           AccrualStore::totalsRowCondition(QStringLiteral("D")) +
           QStringLiteral(" JOIN KART K ON K.SIRA = T.KARTID") +
           kindJoin(QStringLiteral("TT"), QStringLiteral("T.ODEMETURU")) + QStringLiteral(" WHERE ") +
           condition + QStringLiteral(" ORDER BY ") +
           (orderBy.isEmpty()
                ? QStringLiteral("T.KARTID, ") + AccrualStore::statementOrderBy(QStringLiteral("T"))
                : orderBy);
}

QString planDebtsSelect()
{
    // Reads BORC itself rather than TAHAKKUK, so the plan does not depend on an accrual having
    // been run. SIRA keeps debts of one day in a fixed order.
    return QStringLiteral("SELECT B.*, TT.ACIKLAMA AS TURADI FROM BORC B") +
           kindJoin(QStringLiteral("TT"), QStringLiteral("B.ODEMETURU")) +
           QStringLiteral(" WHERE B.KARTID = :UYE ORDER BY B.ISLEMTAR, B.SIRA");
}

QString planPaymentsSelect()
{
    return QStringLiteral("SELECT O.*, TT.ACIKLAMA AS TURADI FROM ODEME O") +
           kindJoin(QStringLiteral("TT"), QStringLiteral("O.ODEMETURU")) +
           QStringLiteral(" WHERE O.KARTID = :UYE ORDER BY O.ODEMETARIHI, O.SIRA");
}

QString receiptSelect(bool dated)
{
    // 'Borç' is the text AccrualLine::kindText() gives a debt, so the two must change together.
    // The parameters :TARIH1 and :TARIH2 exist only when `dated` is true, and BETWEEN includes
    // both days.
    return QStringLiteral("SELECT T.*, ") + kMemberColumns +
           QStringLiteral(" FROM TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID WHERE T.KARTID = :UYE AND "
                          "T.ISLEMTUR <> 'Borç'") +
           (dated ? QStringLiteral(" AND T.ISLEMTARIHI BETWEEN :TARIH1 AND :TARIH2") : QString()) +
           QStringLiteral(" ORDER BY T.ODEMEAD, ") + AccrualStore::statementOrderBy(QStringLiteral("T"));
}

QString receiptSentence(yt::db::Dataset& lines)
{
    // Rows arrive in batches; without this loop the sums would cover only the rows fetched so far.
    // It also ends when a fetch brings nothing.
    while (!lines.allFetched() && lines.fetchMore(1000) > 0) {
    }
    QStringList order{QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")};
    QHash<QString, Decimal> sums;
    const int currency = lines.fieldIndex(QStringLiteral("PARABIRIMI"));
    const int amount = lines.fieldIndex(QStringLiteral("TUTAR"));
    for (int row = 0; currency >= 0 && amount >= 0 && row < lines.fetchedRows(); ++row) {
        const QString c = lines.valueAt(row, currency).toString();
        // A currency outside the fixed four is added behind them in the order it first appears.
        if (!order.contains(c))
            order << c;
        sums[c] += Decimal::fromVariant(lines.valueAt(row, amount));
    }
    QStringList parts;
    // Only currencies that occur in the lines are printed, even if their sum is zero. Rows of 1000
    // TL, 50 $ and 250 TL give "1.250,00 TL + 50,00 $". The sums are exact; the conversion to
    // double serves the formatting alone.
    for (const QString& c : order)
        if (sums.contains(c))
            parts << yt::ui::DisplayFormat::formatNumber(sums.value(c).toDouble(), QStringLiteral(",0.00")) +
                         u' ' + c;
    return QStringLiteral("Yukarda Yazılı ") + parts.join(QStringLiteral(" + ")) +
           QStringLiteral(",  borcuma mahsuben ödedim.");
}

Decimal sumOf(yt::db::Dataset& rows, const QString& field)
{
    while (!rows.allFetched() && rows.fetchMore(1000) > 0) {
    }
    // A field the dataset lacks gives a negative index, and the sum is then 0 rather than an
    // error.
    const int column = rows.fieldIndex(field);
    Decimal sum;
    for (int row = 0; column >= 0 && row < rows.fetchedRows(); ++row)
        sum += Decimal::fromVariant(rows.valueAt(row, column));
    return sum;
}

StatementTotals statementTotals(yt::db::Dataset& lines)
{
    // The first sum fetches all rows, so the other two go over rows already held.
    return {sumOf(lines, QStringLiteral("BORC")), sumOf(lines, QStringLiteral("ODENEN")),
            sumOf(lines, QStringLiteral("FAIZ"))};
}

AccrualMail accrualMail(MailedReport report, const QString& operatorTitle)
{
    switch (report) {
    case MailedReport::Statement:
        return {QStringLiteral("Cari Hesap Ekstresi"),
                operatorTitle + QStringLiteral(" Cari Hesap Ekstreniz Ektedir. Bilginize"),
                QStringLiteral("CariHesap")};
    case MailedReport::Letter:
        return {QStringLiteral("İhtar İkaz Yazısı "),
                operatorTitle + QStringLiteral(" İhtar İkaz Yazınız Ektedir. Bilginize"),
                QStringLiteral("IHTARIKAZ")};
    case MailedReport::Plan:
        return {QStringLiteral("Ödeme Planı Listeniz"),
                operatorTitle + QStringLiteral(" Ödeme Planı Listeniz Ektedir. Bilginize"),
                QStringLiteral("odeme")};
    }
    return {};
}

QStringList exportPictures(const yt::report::PreparedReport& report, const QString& folder,
                           const QString& fileBase)
{
    std::shared_ptr<const yt::report::ExportFilter> jpeg;
    for (const auto& filter : yt::report::standardExportFilters())
        if (filter->mask() == QLatin1String("*.jpg"))
            jpeg = filter;
    // Checked before writing, so a missing JPEG filter leaves no files behind.
    if (!jpeg)
        throw yt::report::ReportError(QStringLiteral("JPEG dışa aktarımı bu bilgisayarda yok."));
    const QString path = QDir(folder).filePath(fileBase + QStringLiteral(".jpg"));
    jpeg->write(report, path);
    // The first page's picture carries its page number like the others.
    QStringList files;
    // pagePath() names the files by page index from 0, and these names must match what the filter
    // has just written.
    for (int page = 0; page < report.pageCount(); ++page)
        files << yt::report::ImageExportFilter::pagePath(path, page);
    const QString first = QDir(folder).filePath(fileBase + QStringLiteral("_1.jpg"));
    // QFile::rename does not replace an existing file, so the _1 name must be free in the folder.
    // A report without pages skips the rename and returns an empty list.
    if (!files.isEmpty() && !QFile::rename(files.first(), first))
        throw yt::report::ReportError(QStringLiteral("%1 yazılamadı.").arg(first));
    if (!files.isEmpty())
        files.first() = first;
    return files;
}

} // namespace yt::finance::AccrualReports
