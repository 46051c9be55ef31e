/*
 * Turns the fields of the firm list report into one select on CARI and names the template that
 * prints it. Both functions take the same raporTipi and have to be given the same value, so that
 * the row order suits the template.
 */
#include "finance/firmreport.h"

namespace yt::finance
{

FilteredSelect firmReport(const FirmReportFields& fields, int raporTipi)
{
    ReportFilter filter;
    filter.between(QStringLiteral("BLRSKODU"), fields.keyFrom, fields.keyTo);
    filter.between(QStringLiteral("CARIKODU"), fields.codeFrom, fields.codeTo);
    filter.like(QStringLiteral("UNVANI"), fields.title);
    filter.between(QStringLiteral("ADI"), fields.nameFrom, fields.nameTo);
    filter.between(QStringLiteral("SOYADI"), fields.surnameFrom, fields.surnameTo);
    filter.between(QStringLiteral("ILI"), fields.provinceFrom, fields.provinceTo);
    filter.between(QStringLiteral("ILCESI"), fields.districtFrom, fields.districtTo);
    filter.equal(QStringLiteral("GRUBU"), fields.group);
    // BLRSKODU settles the order of firms with equal codes. Kind 3 becomes "GRUBU, CARIKODU,
    // BLRSKODU", which keeps the firms of one group together; kind 4 does the same by province.
    QString order = QStringLiteral("CARIKODU, BLRSKODU");
    if (raporTipi == 3)
        order = QStringLiteral("GRUBU, ") + order;
    else if (raporTipi == 4)
        order = QStringLiteral("ILI, ") + order;
    FilteredSelect select;
    // The constant condition lets the filter's text follow directly, also when no field narrows
    // the list.
    select.sql = QStringLiteral("SELECT * FROM CARI WHERE 1 = 1") + filter.where() +
                 QStringLiteral(" ORDER BY ") + order;
    select.parameters = filter.parameters();
    return select;
}

QString firmReportTemplate(int raporTipi)
{
    // Kinds 1 and 2 share the order by code and differ in the template alone.
    switch (raporTipi) {
    case 1:
        return QStringLiteral("finance/cari_detay_karti.rapor");
    case 2:
        return QStringLiteral("finance/cari_listesi.rapor");
    case 3:
        return QStringLiteral("finance/cari_grup_listesi.rapor");
    case 4:
        return QStringLiteral("finance/cari_il_listesi.rapor");
    default:
        return {};
    }
}

} // namespace yt::finance
