/*
 * Turns the report window's fields into one select over BORC, the member's card and the payment
 * kind, together with its parameters. The fields become conditions through ReportFilter, the order
 * is picked from a fixed list, and the SQL text and the parameters come from the same filter, so
 * they belong together.
 */
#include "finance/debtreport.h"

#include "finance/paymentkinds.h"

namespace yt::finance
{

QStringList debtReportOrders()
{
    return {QStringLiteral("Valör Tarihine Göre"), QStringLiteral("Hesap Tarihine Göre"),
            QStringLiteral("Üye No, Program ve Hesap Tarihine Göre"),
            QStringLiteral("Program ve Üye Noya Göre")};
}

DebtReportQuery debtReportQuery(const DebtReportFields& fields, int raporTipi)
{
    ReportFilter filter;
    filter.between(QStringLiteral("K.CARIKODU"), fields.memberFrom, fields.memberTo);
    filter.between(QStringLiteral("K.ADI"), fields.nameFrom, fields.nameTo);
    filter.between(QStringLiteral("K.SOYADI"), fields.surnameFrom, fields.surnameTo);
    filter.between(QStringLiteral("B.VADETAR"), fields.dueFrom, fields.dueTo);
    filter.between(QStringLiteral("B.ISLEMTAR"), fields.dateFrom, fields.dateTo);
    filter.between(QStringLiteral("B.ODEMETURU"), fields.kindFrom, fields.kindTo);
    // The programme is the member's (KART.GRUBU): member debts leave BORC.GRUP, a firm's title, empty.
    filter.between(QStringLiteral("K.GRUBU"), fields.programmeFrom, fields.programmeTo);
    filter.equal(QStringLiteral("K.OZEL_KODU3"), fields.membership);

    // The entries stand in the same sequence as the captions of debtReportOrders, because the
    // window's index selects both; a new order needs a change in both lists and in the bound
    // below.
    static const char* const orders[] = {"B.VADETAR", "B.ISLEMTAR", "K.CARIKODU, K.GRUBU, B.ISLEMTAR",
                                         "K.GRUBU, K.CARIKODU"};
    // An index outside 0 to 3 falls back to 2, the preselected order: -1 and 4 both sort by member
    // number, programme and date.
    const int order = fields.order >= 0 && fields.order < 4 ? fields.order : 2;
    QString orderBy = QString::fromLatin1(orders[order]);
    // The member comes before the chosen order, so that order applies within each member; K.SIRA
    // keeps two members with the same number apart.
    if (raporTipi == 2)
        orderBy = QStringLiteral("K.CARIKODU, K.SIRA, ") + orderBy;

    DebtReportQuery query;
    query.sql = QStringLiteral(
                    "SELECT B.*, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, T.ACIKLAMA AS ODEMEADI "
                    "FROM BORC B JOIN KART K ON K.SIRA = B.KARTID JOIN ") +
                PaymentKinds::oneRowPerCode() +
                QStringLiteral(" T ON T.TURAD = B.ODEMETURU WHERE B.KARTID > 0") + filter.where() +
                QStringLiteral(" ORDER BY ") + orderBy;
    query.parameters = filter.parameters();
    return query;
}

} // namespace yt::finance
