#pragma once

#include <QDate>
#include <QString>

namespace yt::report
{
class ReportTemplate;
}

namespace yt::finance
{

// The texts every receipt template of the payment windows carries besides its rows.

// The month of a receipt: the Turkish name of the payment date's month and " Ayı" ("Mart Ayı"); empty
// without a date.
QString receiptMonth(const QDate& paymentDate);

// Who signs a receipt: the login name when there is one, otherwise the operator row's ADI_SOYADI.
QString receiptSigner(const QString& kullaniciKodu, const QString& operatorName);

// Sets the month fields (memos "ay1", "ay2", ...) and the signer fields ("imza1", "imza2", ...) that the
// template has to the texts, replacing what they held: a receipt printed twice names each once.
void setReceiptFields(yt::report::ReportTemplate& receipt, const QString& month, const QString& signer);

} // namespace yt::finance
