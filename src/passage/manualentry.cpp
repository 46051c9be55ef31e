/*
 * Decides a passage row typed in by hand and supplies the database facts for that decision.
 * decideManualRow asks a ManualEntryFacts for the card holder, the entitlement, the credits, the
 * balance and the row's stored version, then writes meal, price, decision and reason into the
 * ManualRow. Its tests run in a fixed order and a later one overwrites the decision of an earlier
 * one. ManualEntryQueries answers the questions from a transaction with reads only; storing the
 * row is left to the caller.
 */
#include "passage/manualentry.h"

#include "cardholders/balance.h"
#include "passage/passagequeries.h"
#include "passage/passagetexts.h"
#include "platform/db/query.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace yt::passage
{

QStringList manualPassageTypes()
{
    return {kEntry,
            kExit,
            QStringLiteral("Giriş-Çıkış"),
            QStringLiteral("İzinli"),
            QStringLiteral("Raporlu"),
            QStringLiteral("Gelmedi"),
            QString()};
}

// Fields not assigned stay nullopt, which is how the other side's date and time are lost. Any type
// but kEntry, the empty one included, takes the exit branch.
TypeLeft typeLeft(const QString& direction, const std::optional<QDate>& rowDate, const QTime& now)
{
    TypeLeft t;
    if (direction == kEntry) {
        t.decision = kManualEntryConfirmed;
        t.leaveDate = rowDate;
        t.entryTime = now;
    } else {
        t.decision = kManualExitConfirmed;
        t.returnDate = rowDate;
        t.exitTime = now;
    }
    return t;
}

std::optional<double> cardHolderKey(const QString& personKey)
{
    bool ok = false;
    const double key = personKey.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(key))
        return std::nullopt;
    return key;
}

namespace
{

// How much of the row's own stored version the database's figures hold for this card holder.
struct OwnShare {
    int dayCount = 0; // counted among the day's entries of the meal
    int rows = 0;     // counted among the person's rows
    double spent = 0; // its price, among the person's prices
};

// Works out what must be taken off the database's figures when a stored row is edited, so that the
// row does not compete with itself. If the row now names another card holder, the stored version
// belongs to someone else's figures and the share is zero.
OwnShare ownShare(const std::optional<StoredVersion>& stored, const CardHolder& holder,
                  const std::optional<QDate>& date, const QString& meal)
{
    OwnShare share;
    if (!stored || stored->personKey != holder.keyText())
        return share;
    share.rows = 1;
    share.spent = stored->price;
    // The day's count is affected only if the stored version was an entry for the same date and
    // meal; its row and price count for the person whatever its kind.
    share.dayCount =
        stored->direction == kEntry && stored->date && date && *stored->date == *date && stored->meal == meal
            ? 1
            : 0;
    return share;
}

std::optional<double> tierPrice(const MealEntitlement& e, int count)
{
    if (!e.mealDefined)
        return 0.0;
    // The index is the number of entries already counted: 0 gives the first price, and 3 or more
    // the fourth. The clamp also keeps a negative count inside the four prices.
    return e.prices[std::clamp(count, 0, 3)];
}

} // namespace

void decideManualRow(ManualRow& row, bool balanceTest, const QDate& today, ManualEntryFacts& facts)
{
    auto decideAs = [&row](const QString& decision, const QString& reason) {
        row.decision = decision;
        row.reason = reason;
    };
    const bool entry = row.direction == kEntry;
    const std::optional<CardHolder> holder = facts.cardHolder(row.personKey);
    // Without a card holder, an entry date or an entry time there is no entitlement to ask for,
    // and an entry then ends up as an undefined meal.
    const std::optional<MealEntitlement> entitlement =
        holder && row.leaveDate && row.entryTime ? facts.entitlement(*holder, *row.leaveDate, *row.entryTime)
                                                 : std::nullopt;
    const bool found = entitlement && !entitlement->meal.isEmpty();
    if (found)
        row.mealName = entitlement->meal;

    if (!entry) {
        // Only entries are charged: a row typed over from an entry keeps no price.
        if (row.price)
            row.price = 0.0;
        return;
    }

    // Key 0 marks a row not stored yet, so there is no earlier version to discount.
    const std::optional<StoredVersion> stored = row.key ? facts.storedVersion(row.key) : std::nullopt;
    const OwnShare own =
        holder ? ownShare(stored, *holder, row.leaveDate, found ? entitlement->meal : QString()) : OwnShare{};

    // Meal and the day's quantity: every stored entry of the meal on the entry date counts.
    if (!found) {
        row.mealName = row.meal = kUndefinedMeal;
        row.price = 0.0;
        decideAs(kEntryRefused, kNoMealRight);
    } else {
        const MealEntitlement& e = *entitlement;
        // With a quantity of 2 and two entries stored, one of them this row, count is 2 - 1 = 1:
        // the row is granted at the second price. Without the subtraction, saving it again would
        // refuse it.
        const int count = e.grantedToday - own.dayCount;
        row.mealName = row.meal = e.meal;
        if (e.quantity && count < *e.quantity) {
            row.price = tierPrice(e, count);
            decideAs(kEntryGranted, kMealRight);
        } else {
            row.price = 0.0;
            decideAs(kEntryRefused, kNoMealRight);
        }
    }

    if (holder) {
        // Leaving date, against the workstation's date.
        if (holder->startDate.isValid() && holder->endDate.isValid() && today > holder->endDate)
            decideAs(kEntryRefused, kPersonLeft);

        // Credits: every row of the person counts as used; no expiry date is tested.
        if (isOn(holder->credits)) {
            const CreditAccount account = facts.credits(*holder);
            if (account.used - own.rows < account.total)
                decideAs(kEntryGranted, kCreditLeft);
            else
                decideAs(kEntryRefused, kNoCreditLeft);
        }

        // All money loaded against all prices.
        if (balanceTest) {
            // The stored price is already inside the lifetime balance, so it is given back first.
            // With a balance of 10, a stored price of 5 and a new price of 12, 10 + 5 - 12 = 3
            // passes. A result of exactly 0 passes; a balance already below 0 refuses even a row
            // priced 0.
            const double balance = facts.lifetimeBalance(*holder) + own.spent;
            if (balance - row.price.value_or(0.0) < 0) {
                row.mealName = row.meal = found ? entitlement->meal : QString();
                row.price = 0.0;
                decideAs(kEntryRefused, kBalanceShort);
            }
        }
    }

    if (row.decision != kEntryRefused)
        row.decision = kEntryGranted;
    // A refused entry is never charged.
    if (row.decision == kEntryRefused)
        row.price = 0.0;
}

ManualEntryQueries::ManualEntryQueries(db::Transaction& transaction)
    : m_transaction(transaction),
      m_queries(std::make_unique<PassageQueries>(transaction, PassageCounting::Replay))
{
}

// Defined here because the unique_ptr needs the complete PassageQueries to delete it, and the
// header only declares that class.
ManualEntryQueries::~ManualEntryQueries() = default;

std::optional<CardHolder> ManualEntryQueries::cardHolder(const QString& personKey)
{
    return cardHolderByKey(m_transaction, personKey);
}

std::optional<CardHolder> cardHolderByKey(db::Transaction& transaction, const QString& personKey)
{
    const std::optional<double> key = cardHolderKey(personKey);
    if (!key)
        return std::nullopt;
    db::Query q(transaction, QStringLiteral("select first 1 SIRA, BASTAR, BITTAR, KONTOR from KART "
                                            "where SIRA = :SIRA"));
    q.bindValue(QStringLiteral("SIRA"), *key);
    q.execute();
    if (!q.next())
        return std::nullopt;
    // Only the four selected columns are filled in. A null BASTAR or BITTAR becomes an invalid
    // date, which makes decideManualRow skip the leaving-date test.
    CardHolder h;
    h.key = q.value(0).toDouble();
    h.startDate = q.value(1).toDate();
    h.endDate = q.value(2).toDate();
    h.credits = q.value(3).toString();
    return h;
}

std::optional<MealEntitlement> ManualEntryQueries::entitlement(const CardHolder& holder, const QDate& date,
                                                               const QTime& time)
{
    return m_queries->dateRangeEntitlement(holder, date, time, false);
}

CreditAccount ManualEntryQueries::credits(const CardHolder& holder)
{
    return m_queries->creditAccount(holder, QDate());
}

double ManualEntryQueries::lifetimeBalance(const CardHolder& holder)
{
    return cardholders::lifetimeBalance(m_transaction, holder.key).remaining();
}

std::optional<StoredVersion> ManualEntryQueries::storedVersion(int key)
{
    db::Query q(m_transaction, QStringLiteral("select first 1 ILGILIKISIKOD, ISLEMTIPI, OGUNADI, TARIH, "
                                              "FIYAT from ISLEM where SIRAKOD = :SIRAKOD"));
    q.bindValue(QStringLiteral("SIRAKOD"), key);
    q.execute();
    if (!q.next())
        return std::nullopt;
    StoredVersion v;
    v.personKey = q.value(0).toString();
    v.direction = q.value(1).toString();
    v.meal = q.value(2).toString();
    // A null TARIH stays nullopt, so ownShare never counts such a row among the day's entries.
    if (!q.isNull(3))
        v.date = q.value(3).toDate();
    v.price = q.value(4).toDouble();
    return v;
}

} // namespace yt::passage
