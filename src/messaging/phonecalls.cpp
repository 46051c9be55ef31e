/*
 * Turns a chosen member into the ISLEM columns of a call row, and a report filter into a select
 * over that table. The statement and its parameters grow together: a placeholder is added to the
 * text only along with its value.
 */
#include "messaging/phonecalls.h"

#include "cardholders/cardholderdata.h"

namespace yt::messaging
{

QVariantMap callMemberColumns(double sira, const QString& grubu, const QString& adi, const QString& soyadi,
                              const QString& ozelKodu1)
{
    return {{QStringLiteral("UYEKOD"), yt::cardholders::keyText(sira)},
            {QStringLiteral("UNVANI"), grubu},
            {QStringLiteral("ADI"), yt::cardholders::fullName(adi, soyadi)},
            {QStringLiteral("SOYADI"), ozelKodu1}};
}

CallReportQuery callReportQuery(const CallReportFilter& filter)
{
    CallReportQuery query;
    // The condition that is always true lets each filter below append its own " and ...", whether
    // or not another one came before it.
    query.sql = QStringLiteral("Select * from ISLEM k where 1=1  ");
    // One valid date alone adds no condition.
    if (filter.from.isValid() && filter.to.isValid()) {
        query.sql += QStringLiteral(" and k.TARIH between :TAR3 and :TAR4");
        query.parameters.insert(QStringLiteral("TAR3"), filter.from);
        query.parameters.insert(QStringLiteral("TAR4"), filter.to);
    }
    if (!filter.kind.isEmpty()) {
        query.sql += QStringLiteral(" and k.ISLEMAD = :ISLEMAD");
        query.parameters.insert(QStringLiteral("ISLEMAD"), filter.kind);
    }
    query.sql += filter.sort == CallSort::ByDate ? QStringLiteral(" order by TARIH,ADI ")
                                                 : QStringLiteral(" order by ADI,TARIH ");
    return query;
}

} // namespace yt::messaging
