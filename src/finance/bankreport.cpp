#include "finance/bankreport.h"

namespace yt::finance
{

QStringList bankReportOrders()
{
    return {QStringLiteral("Banka No'suna Göre Sırala"), QStringLiteral("Banka Adına Göre Sırala"),
            QStringLiteral("Şube Adına Göre Sırala"), QStringLiteral("Ödeme Tarihine Göre Sırala")};
}

namespace
{

// ORDER BY fragments per kind and sort entry (fixed text, chosen by index).
QString orderOf(int raporTipi, int order)
{
    static const char* const kind1[] = {"H.KARTID, H.BANKANO, H.ODETAR", "B.BANKAAD, H.KARTID",
                                        "B.SUBE, H.KARTID", "H.ODETAR, H.KARTID"};
    static const char* const kind2[] = {"B.BANKANO", "B.BANKAAD", "B.SUBE", nullptr};
    static const char* const kind4[] = {"H.KARTID, H.BANKANO, H.ODETAR", "B.BANKAAD, H.KARTID", "B.SUBE",
                                        "H.ODETAR"};
    const int i = order >= 0 && order < 4 ? order : 0;
    switch (raporTipi) {
    case 2:
        return kind2[i] ? QString::fromLatin1(kind2[i]) : QString();
    case 3:
        return QStringLiteral("H.KARTID, H.ADSOYAD");
    case 4:
    case 5:
        // The report runs bank by bank: the bank comes first, the chosen order inside it.
        return QStringLiteral("B.BANKAAD, B.BANKANO, ") + QString::fromLatin1(kind4[i]);
    default:
        return QString::fromLatin1(kind1[i]);
    }
}

} // namespace

FilteredSelect bankReportQuery(const BankReportFields& fields, int raporTipi)
{
    ReportFilter filter;
    filter.between(QStringLiteral("B.BANKANO"), fields.bankFrom, fields.bankTo);
    filter.between(QStringLiteral("B.BANKAAD"), fields.nameFrom, fields.nameTo);
    filter.between(QStringLiteral("B.SUBE"), fields.branchFrom, fields.branchTo);
    if (raporTipi != 2)
        filter.between(QStringLiteral("H.ODETAR"), fields.dateFrom, fields.dateTo);

    const QString from =
        QStringLiteral(" FROM BANKAHAREKET H JOIN BANKA B ON B.BANKANO = H.BANKANO WHERE 1 = 1");
    FilteredSelect query;
    if (raporTipi == 2) {
        static const QString bank =
            QStringLiteral("B.BANKANO, B.BANKAAD, B.SUBE, B.TELNO, B.FAX, B.MUDURAD, B.HESAPNO");
        query.sql =
            QStringLiteral("SELECT ") + bank + from + filter.where() + QStringLiteral(" GROUP BY ") + bank;
    } else {
        query.sql = QStringLiteral("SELECT H.*, B.BANKAAD, B.SUBE, B.TELNO, B.FAX, B.MUDURAD, B.HESAPNO");
        // Kind 3 groups by member: the movements of no member (KARTID 0, or empty where the movement
        // window wrote none) form one group. The empty keys sort first, beside the zeros.
        if (raporTipi == 3)
            query.sql += QStringLiteral(", COALESCE(H.KARTID, 0) AS UYEKARTID");
        query.sql += from + filter.where();
    }
    const QString order = orderOf(raporTipi, fields.order);
    if (!order.isEmpty())
        query.sql += QStringLiteral(" ORDER BY ") + order;
    query.parameters = filter.parameters();
    return query;
}

} // namespace yt::finance
