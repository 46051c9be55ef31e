#pragma once

#include "finance/reportfilter.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace yt::finance
{

// What the bank report window's fields hold.
struct BankReportFields {
    QVariant bankFrom, bankTo;     // "Banka No": BANKA.BANKANO
    QVariant nameFrom, nameTo;     // "Banka Adı": BANKA.BANKAAD
    QVariant branchFrom, branchTo; // "Şube Adı": BANKA.SUBE
    QDate dateFrom, dateTo;        // "Baş Tar-Bit Tar": BANKAHAREKET.ODETAR (not in kind 2)
    int order = 0;                 // "Sıralama Şekli", 0 to 3
};

// The captions of "Sıralama Şekli", in order; the first is preselected.
QStringList bankReportOrders();

// The movements of existing banks (joined by the bank's number) narrowed by the fields, in the order of
// the kind and the sort entry; kind 2 lists each bank that has movements once. Fields of the rows: every
// BANKAHAREKET column with the bank's BANKAAD, SUBE, TELNO, FAX, MUDURAD and HESAPNO (kind 2: the bank's
// columns only). Kind 3 runs member by member, with UYEKARTID the member's key (0 for the movements of no
// member); kinds 4 and 5 run bank by bank.
FilteredSelect bankReportQuery(const BankReportFields& fields, int raporTipi);

} // namespace yt::finance
