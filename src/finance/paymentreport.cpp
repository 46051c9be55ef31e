/*
 * Turns the fields of two payment reports into a SELECT with its parameters. Both start from
 * paymentsSelect and end in kOrder; between them stands the text that a ReportFilter has gathered
 * from the fields, and its parameters travel with the SQL in the FilteredSelect.
 */
#include "finance/paymentreport.h"

#include "finance/paymentkinds.h"

namespace yt::finance
{

namespace
{

// Payments joined to their member and their kind (each kind once), before the filters.
QString paymentsSelect()
{
    // The text ends inside a WHERE clause, so the filter's text has to continue that clause and
    // not open another. The inner joins drop a payment whose KARTID or ODEMETURU finds no partner.
    return QStringLiteral("SELECT O.*, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, T.TURAD, "
                          "T.ACIKLAMA AS TURACIKLAMA, T.TIPI, T.RENGI, T.HESAPKODU, T.HESAPADI "
                          "FROM ODEME O JOIN KART K ON K.SIRA = O.KARTID JOIN ") +
           PaymentKinds::oneRowPerCode() + QStringLiteral(" T ON T.TURAD = O.ODEMETURU WHERE O.KARTID > 0");
}

// O.SIRA comes last to fix the order of one member's payments on the same day.
const QString kOrder = QStringLiteral(" ORDER BY K.CARIKODU, O.ODEMETARIHI, O.SIRA");

} // namespace

FilteredSelect paymentListQuery(const PaymentListFields& fields)
{
    ReportFilter filter;
    filter.between(QStringLiteral("K.CARIKODU"), fields.memberFrom, fields.memberTo);
    filter.between(QStringLiteral("K.ADI"), fields.nameFrom, fields.nameTo);
    filter.between(QStringLiteral("K.SOYADI"), fields.surnameFrom, fields.surnameTo);
    filter.between(QStringLiteral("O.ODEMETARIHI"), fields.dateFrom, fields.dateTo);
    filter.between(QStringLiteral("O.ODEMETURU"), fields.kindFrom, fields.kindTo);
    filter.like(QStringLiteral("K.GRUBU"), fields.programme);
    filter.equal(QStringLiteral("K.OZEL_KODU3"), fields.membership);
    return {paymentsSelect() + filter.where() + kOrder, filter.parameters()};
}

FilteredSelect receiptQuery(const ReceiptFields& fields)
{
    ReportFilter filter;
    // The member range runs over the key here, not over CARIKODU as in the payment list, though
    // the rows are still sorted by CARIKODU.
    filter.between(QStringLiteral("K.SIRA"), fields.memberFrom, fields.memberTo);
    filter.between(QStringLiteral("K.ADI"), fields.nameFrom, fields.nameTo);
    filter.between(QStringLiteral("K.SOYADI"), fields.surnameFrom, fields.surnameTo);
    filter.between(QStringLiteral("O.VADETAR"), fields.dueFrom, fields.dueTo);
    filter.between(QStringLiteral("O.ISLEMTAR"), fields.dateFrom, fields.dateTo);
    filter.between(QStringLiteral("O.ODEMETURU"), fields.kindFrom, fields.kindTo);
    filter.like(QStringLiteral("K.GRUBU"), fields.programme);
    filter.between(QStringLiteral("O.BANKNO"), fields.bankFrom, fields.bankTo);
    return {paymentsSelect() + filter.where() + kOrder, filter.parameters()};
}

} // namespace yt::finance
