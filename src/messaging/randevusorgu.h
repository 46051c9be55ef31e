#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace yt::messaging
{

// The appointment list's filter: "İşlem Tarihi" (both dates or none), "Uygulayan Kişi" and the sort.
struct RandevuFilter {
    QDate from;
    QDate to;
    QString person;
    bool byDateOrder = true; // "İşlem Tarihine Göre Sırala"
};

// A statement with its parameters.
struct RandevuQuery {
    QString sql;
    QVariantMap parameters;
};

// "İşlem Tarihine Göre Liste Al": the date range and the person each when filled, ordered by date and
// start when the first sort item is chosen.
RandevuQuery randevuByDate(const RandevuFilter& filter);
// "Uygulayan Kişiye Göre Liste Al": the same date range, the person as a LIKE pattern, ordered by
// person and date. The caller checks that a person is chosen.
RandevuQuery randevuByPerson(const RandevuFilter& filter);

} // namespace yt::messaging
