/*
 * Works out the month and signer texts of a receipt and writes them into the numbered memos of a
 * report template.
 */
#include "finance/receipts.h"

#include "platform/report/reporttemplate.h"
#include "platform/ui/displayformat.h"

namespace yt::finance
{

QString receiptMonth(const QDate& paymentDate)
{
    if (!paymentDate.isValid())
        return {};
    return yt::ui::DisplayFormat::monthName(paymentDate.month()) + QStringLiteral(" Ayı");
}

QString receiptSigner(const QString& kullaniciKodu, const QString& operatorName)
{
    // Only an empty login name gives way to the operator's name; one of blanks is used as it is.
    return kullaniciKodu.isEmpty() ? operatorName : kullaniciKodu;
}

void setReceiptFields(yt::report::ReportTemplate& receipt, const QString& month, const QString& signer)
{
    // Literal texts: a name holding "[" is not read as an expression.
    for (int copy = 1;; ++copy) {
        // Numbers are tried from 1 up until one has neither memo. With ay1, imza1 and imza2, copy
        // 2 sets only the signer and copy 3 ends the loop; a memo numbered after a gap is not
        // reached.
        const QString ay = QStringLiteral("ay%1").arg(copy);
        const QString imza = QStringLiteral("imza%1").arg(copy);
        const bool hasMonth = receipt.findObject(ay) != nullptr;
        const bool hasSigner = receipt.findObject(imza) != nullptr;
        if (!hasMonth && !hasSigner)
            return;
        if (hasMonth)
            receipt.setMemoValue(ay, month);
        if (hasSigner)
            receipt.setMemoValue(imza, signer);
    }
}

} // namespace yt::finance
