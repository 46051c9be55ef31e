#pragma once

#include "cardholders/cardholderfilter.h"

#include <QDate>
#include <QString>

namespace yt::db
{
class Transaction;
}

namespace yt::cardholders
{

// What "Toplu Yemek Hakkı Ver" was given.
struct DateRangeGrantRequest {
    CardHolderFilter who; // without names: the window has no name fields
    QDate from, to;       // "Tarihinden", "Tarihine"; invalid = empty
    QString meal;         // "Öğün Adı"
    int perDay = 1;       // "Miktar"
};

struct BulkGrantResult {
    bool missingInput = false; // nothing was written
    int granted = 0;           // card holders that received rows
};

// Gives one meal between two dates to every selected card holder: a HAKEDIS row each with the meal's
// entry hours (no exit bound, no prices), committed (retaining) one by one, so a database error keeps
// what was granted before it. Entitlements the card holders already have stay.
class DateRangeMealGrant
{
public:
    explicit DateRangeMealGrant(yt::db::Transaction& transaction) : m_transaction(transaction) {}

    static QString missingInputText()
    {
        return QStringLiteral("Lütfen tarih ve öğün alanını boş geçmeyiniz.");
    }

    BulkGrantResult run(const DateRangeGrantRequest& request);

private:
    yt::db::Transaction& m_transaction;
};

// Copies the weekly template (YHAKEDIS) into the weekly entitlements (HHAKEDIS) of the selected card
// holders, in SIRA order, and switches their weekly rule on (HAFTALIK "True"), even when the template is
// empty. Every card holder is committed (retaining) on its own. A second run adds the rows again.
class WeeklyMealGrant
{
public:
    explicit WeeklyMealGrant(yt::db::Transaction& transaction) : m_transaction(transaction) {}

    int run(const CardHolderFilter& who);

    // Deletes the weekly entitlements of every card holder (the weekly switches stay) and commits
    // (retaining). The caller has checked the access code.
    void eraseAll();

private:
    yt::db::Transaction& m_transaction;
};

} // namespace yt::cardholders
