/*
 * Turns the accrual report form into one select, with raporTipi choosing between statement lines
 * and totals rows. The member ranges are set before the switch because both selects join KART as
 * K. Each case then adds its own conditions before it reads where().
 */
#include "finance/accrualselection.h"

#include "finance/accrualstore.h"
#include "finance/paymentkinds.h"

namespace yt::finance
{

FilteredSelect accrualSelection(const AccrualSelectionFields& f, int raporTipi)
{
    ReportFilter filter;
    filter.between(QStringLiteral("K.CARIKODU"), f.memberFrom, f.memberTo);
    filter.between(QStringLiteral("K.ADI"), f.nameFrom, f.nameTo);
    filter.between(QStringLiteral("K.SOYADI"), f.surnameFrom, f.surnameTo);
    QString sql;
    switch (raporTipi) {
    // Both inner joins must match: a member without a totals row loses all its lines, and a second
    // totals row would repeat them.
    case 1:
    case 4:
        filter.between(QStringLiteral("T.ISLEMTARIHI"), f.valueFrom, f.valueTo);
        filter.between(QStringLiteral("T.TAHAKKUKTARIH"), f.accrualFrom, f.accrualTo);
        filter.between(QStringLiteral("T.ODEMETURU"), f.kindFrom, f.kindTo);
        filter.like(QStringLiteral("K.GRUBU"), f.group);
        sql = QStringLiteral(
                  "SELECT T.*, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, D.BORC AS DBORC, "
                  "D.ALACAK AS DALACAK, D.FAIZ AS DFAIZ, D.TOPLAM AS DTOPLAM, TT.ACIKLAMA AS TURADI FROM "
                  "TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID JOIN DURUM D ON D.KARTID = T.KARTID AND ") +
              AccrualStore::totalsRowCondition(QStringLiteral("D")) + QStringLiteral(" LEFT JOIN ") +
              PaymentKinds::oneRowPerCode() + QStringLiteral(" TT ON TT.TURAD = T.ODEMETURU WHERE 1 = 1") +
              filter.where() + QStringLiteral(" ORDER BY K.CARIKODU, T.KARTID, ") +
              AccrualStore::statementOrderBy(QStringLiteral("T"));
        break;
    case 2:
    case 3:
        // Both ranges bind the same column, so they intersect: 1 to 31 January with 15 January to
        // 15 February leaves 15 to 31 January. Kind and group are not applied here.
        filter.between(QStringLiteral("D.\"TAHAKKUK TARIHI\""), f.valueFrom, f.valueTo);
        filter.between(QStringLiteral("D.\"TAHAKKUK TARIHI\""), f.accrualFrom, f.accrualTo);
        sql = QStringLiteral("SELECT D.*, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU FROM DURUM D JOIN KART K ON "
                             "K.SIRA = D.KARTID WHERE ") +
              AccrualStore::totalsRowCondition(QStringLiteral("D")) +
              (raporTipi == 3 ? QStringLiteral(" AND D.TOPLAM > 0") : QString()) + filter.where() +
              QStringLiteral(" ORDER BY K.CARIKODU, D.KARTID");
        break;
    default:
        // The SQL text is empty here, so the caller has to check for that before running it.
        return {};
    }
    return {sql, filter.parameters()};
}

} // namespace yt::finance
