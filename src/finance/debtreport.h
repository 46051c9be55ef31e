#pragma once

#include "finance/reportfilter.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace yt::finance
{

// What the debt list report window's fields hold.
struct DebtReportFields {
    QVariant memberFrom, memberTo;       // "Üye No": KART.CARIKODU
    QVariant nameFrom, nameTo;           // "Adı": KART.ADI
    QVariant surnameFrom, surnameTo;     // "Soyadı": KART.SOYADI
    QDate dueFrom, dueTo;                // "Valör Tarihi": BORC.VADETAR
    QDate dateFrom, dateTo;              // "Hesap Tarihi": BORC.ISLEMTAR
    QVariant kindFrom, kindTo;           // "Ödeme Türü": BORC.ODEMETURU
    QVariant programmeFrom, programmeTo; // "Program Adı": the card holder's GRUBU
    QVariant membership;                 // "Üyelik Tipi": KART.OZEL_KODU3
    int order = 2;                       // "Sıralama Şekli", 0 to 3
};

// The captions of "Sıralama Şekli", in order; the third is preselected.
QStringList debtReportOrders();

// The members' debts of defined kinds (each debt once, whatever repeats in the kinds) narrowed by the
// fields, in the chosen order; kind 2 lists them member by member. Fields of the rows: every BORC column,
// CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3 of the member and ODEMEADI, the kind's name.
using DebtReportQuery = FilteredSelect;
DebtReportQuery debtReportQuery(const DebtReportFields& fields, int raporTipi);

} // namespace yt::finance
