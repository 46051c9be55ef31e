#pragma once

#include "finance/reportfilter.h"

#include <QDate>
#include <QString>

namespace yt::finance
{

// The filters of the accrual report selection ("Tahakkuk Raporu"): each applies only when filled, a range
// only when both ends are.
struct AccrualSelectionFields {
    QString memberFrom, memberTo;   // KART.CARIKODU
    QString nameFrom, nameTo;       // KART.ADI
    QString surnameFrom, surnameTo; // KART.SOYADI
    QDate valueFrom, valueTo;       // "Valör Tarihi": the line's date
    QDate accrualFrom, accrualTo;   // "Tahakkuk Tarihi": the accrual date
    QString kindFrom, kindTo;       // TAHAKKUK.ODEMETURU
    QString group;                  // KART.GRUBU
};

// The select of a report kind: 1 and 4 the statement lines with their member, totals row (DBORC, DALACAK,
// DFAIZ, DTOPLAM) and kind name (TURADI), by member number, member and date; 2 and 3 the members' totals
// rows (3: those that owe), by member number; both dates of 2 and 3 narrow the accrual date of the totals
// row. Another kind selects nothing.
FilteredSelect accrualSelection(const AccrualSelectionFields& fields, int raporTipi);

} // namespace yt::finance
