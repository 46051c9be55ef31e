#pragma once

#include "finance/reportfilter.h"

#include <QDate>
#include <QVariant>

namespace yt::finance
{

// What the payment list report window's fields hold.
struct PaymentListFields {
    QVariant memberFrom, memberTo;   // "Üye No": KART.CARIKODU
    QVariant nameFrom, nameTo;       // "Adı": KART.ADI
    QVariant surnameFrom, surnameTo; // "Soyadı": KART.SOYADI
    QDate dateFrom, dateTo;          // "İşlem Tarihi": ODEME.ODEMETARIHI
    QVariant kindFrom, kindTo;       // "Ödeme Türü": ODEME.ODEMETURU
    QVariant programme;              // "Program Adı": KART.GRUBU, as the chosen text
    QVariant membership;             // "Üyelik Tipi": KART.OZEL_KODU3
};

// The member payments (KARTID > 0) of defined kinds, each once, narrowed by the fields, by member number
// and payment date. Fields of the rows: every ODEME column, CARIKODU, ADI, SOYADI, GRUBU of the member and
// the kind's TURAD, TURACIKLAMA (its name), TIPI, RENGI, HESAPKODU, HESAPADI.
FilteredSelect paymentListQuery(const PaymentListFields& fields);

// What the receipt window's fields hold.
struct ReceiptFields {
    QVariant memberFrom, memberTo;   // "Üye No": the members' keys (KART.SIRA)
    QVariant nameFrom, nameTo;       // "Adı": KART.ADI
    QVariant surnameFrom, surnameTo; // "Soyadı": KART.SOYADI
    QDate dueFrom, dueTo;            // "Valör Tarihi": ODEME.VADETAR
    QDate dateFrom, dateTo;          // "Hesap Tarihi": ODEME.ISLEMTAR
    QVariant kindFrom, kindTo;       // "Ödeme Türü": ODEME.ODEMETURU
    QVariant programme;              // "Program Adı": KART.GRUBU, as the chosen text
    QVariant bankFrom, bankTo;       // "Bank No": ODEME.BANKNO
};

// The payments of members, of defined kinds, narrowed by the fields, by member number and payment date;
// the same fields as the payment list with the member's OZEL_KODU3.
FilteredSelect receiptQuery(const ReceiptFields& fields);

} // namespace yt::finance
