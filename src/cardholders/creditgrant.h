#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace yt::db
{
class Transaction;
}

namespace yt::cardholders
{

// What the bulk credit window was given.
struct CreditGrantRequest {
    QDate from, to;                             // "Tarih": valid from, valid up to (TARIH, TARIHB)
    std::optional<int> firstNumber, lastNumber; // "Personel No": KARTNO range, used when both are given
    int credits = 1;                            // "Kontör Miktar"
};

struct CreditGrantResult {
    bool missingDate = false; // nothing was granted
    int granted = 0;          // card holders that received the credits
};

// Grants credits to many card holders at once: every card holder (whatever its status), or those
// whose KARTNO lies in the range. Each card holder gets one KONTORHAKKI row and its KONTOR switch on,
// committed (retaining) one by one, so a database error keeps the grants made before it. There is no
// question and no access code; a second run grants again.
class CreditGrant
{
public:
    explicit CreditGrant(yt::db::Transaction& transaction) : m_transaction(transaction) {}

    static QString missingDateText() { return QStringLiteral("Lütfen tarih alanını boş geçmeyiniz."); }

    CreditGrantResult run(const CreditGrantRequest& request);

private:
    yt::db::Transaction& m_transaction;
};

} // namespace yt::cardholders
