#pragma once

#include "finance/generalentries.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace yt::db
{
class Dataset;
}
namespace yt::report
{
class MemoryDataSource;
}

namespace yt::finance
{

// What the filters of the general expense and income reports and screens hold; each applies only when
// filled, the date range only when both ends are.
struct GeneralFilter {
    QDate dateFrom, dateTo; // the transaction date ISLEMTAR
    QVariant kind;          // the kind's code ODEMETURU (report windows)
    QVariant kindName;      // the kind's name TURTANIM.ACIKLAMA (screens)
    QVariant group;         // OZELKOD
    QVariant firm;          // the firm's title GRUP (expense reports)
    QVariant paymentType;   // "Ödeme Tipi": an expense's ISLEMTUR, an income's ODEMETIPI
    QVariant user;          // KULLANICI (screens)
};

// The one entry of "Sıralama Şekli".
QString generalReportOrder();
// The entries of the report filter "Ödeme Tipi", the first empty.
QStringList generalPaymentTypes();

// The side's rows (KARTID 0) of defined kinds, each row once, with every column of the row and of its kind
// (ODEMEADI: the kind's name), narrowed by the filter, in the order of the transaction dates; byKindName
// orders by the kind's name first (and, for incomes, the group), so that the rows of one name stand
// together.
struct GeneralQuery {
    QString sql;
    QVariantMap parameters;
};
GeneralQuery generalRowsQuery(GeneralSide side, const GeneralFilter& filter, bool byKindName = false);

// The totals lists: the exact sum of TUTAR of each kind's name (for incomes of each name and group) over
// the rows of a dataset opened in byKindName order, one line each (ODEMEADI, GRUBU, TUTAR).
void sumByKindName(yt::db::Dataset& rows, GeneralSide side, yt::report::MemoryDataSource& totals);

} // namespace yt::finance
