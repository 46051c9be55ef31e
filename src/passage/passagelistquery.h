#pragma once

#include "passage/reportchoices.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace yt::passage
{

// What the query page of the passage-list window holds. An empty text, an invalid date or time is a
// control left empty, which adds no condition.
struct PassageListFilter {
    QDate from, to;         // "Geçiş Tarihi"
    QTime timeFrom, timeTo; // "Geçiş Saati"
    QString name;           // "Adı Soyadı", a LIKE pattern as typed
    QString company, department, section, group;
    QString meal;                  // "Öğün Adı"
    QString decision;              // "Geçiş Açıklama"
    bool skipUndefinedMeal = true; // "Tanımsız Öğün Haklarını Rapora Yansıtma"
    int sortItem = 0;              // the "Sıralama Şekli" item (kind 0)
    QDate day;                     // the money loads' date and the entry-exit day
};

// The report kinds of the passage-list window (dm->RaporTipi).
namespace PassageListKind
{
inline constexpr int MoneyLoads = 8;
inline constexpr int EntryExit = 10;
inline constexpr int LowBalance = 7;
} // namespace PassageListKind

// The items of "Sıralama Şekli", in their order.
const QStringList& passageListSortItems();

// The granted passages of the kinds that list passages (every kind but 8 and 10): the filled controls as
// bound conditions, then the kind's order (none for a kind the window does not know).
BoundSql passageListSql(int kind, const PassageListFilter& filter);

// The money loads of kind 8 with their card holders; no order.
BoundSql moneyLoadSql(const PassageListFilter& filter);

} // namespace yt::passage
