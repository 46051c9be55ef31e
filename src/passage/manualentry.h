#pragma once

#include "passage/passagerules.h"
#include "passage/passagetypes.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <memory>
#include <optional>

namespace yt::db
{
class Transaction;
}

// The decision of a passage row entered by hand: the meal, leaving-date, credit and balance tests in the
// manual entry's own variant. Free of widgets and of the window's dataset: the window copies the row in,
// lets the rules decide and copies the result back before it stores the row.
namespace yt::passage
{

class PassageQueries;

// The texts a manual row gets when its type is left, before it is decided.
inline const QString kManualEntryConfirmed = QStringLiteral("Giriş Onaylandı Teşekkürler");
inline const QString kManualExitConfirmed = QStringLiteral("Çıkış Onaylandı Teşekkürler");
// The types "İşlem Tipi" offers (the empty type too).
QStringList manualPassageTypes();

// What leaving "İşlem Tipi" writes: an entry keeps its entry date and time and loses the exit's, every
// other type the reverse; `TARIH` gives the date, the clock the time.
struct TypeLeft {
    QString decision;                           // ACIKLAMA
    std::optional<QDate> leaveDate, returnDate; // GIDISTARIHI, DONUSTARIHI
    std::optional<QTime> entryTime, exitTime;   // GELISSAAT, CIKISSAAT
};
TypeLeft typeLeft(const QString& direction, const std::optional<QDate>& rowDate, const QTime& now);

// The fields of a manual row that the decision reads and writes.
struct ManualRow {
    int key = 0;                    // SIRAKOD; its stored version (if any) is not counted against itself
    QString personKey;              // ILGILIKISIKOD
    QString direction;              // ISLEMTIPI
    std::optional<QDate> leaveDate; // GIDISTARIHI: the entry date the entitlement and the count use
    std::optional<QTime> entryTime; // GELISSAAT
    QString meal, mealName;         // OGUNADI, BANKAAD
    std::optional<double> price;    // FIYAT
    QString decision, reason;       // ACIKLAMA, KONU
};

// The row's stored version as the database holds it before this save (a row edited again).
struct StoredVersion {
    QString personKey, direction, meal;
    std::optional<QDate> date; // TARIH
    double price = 0;
};

// What the manual decision asks of the database, one question per fact.
class ManualEntryFacts
{
public:
    virtual ~ManualEntryFacts() = default;
    // The card holder whose SIRA the key names; nullopt for an empty key or nobody.
    virtual std::optional<CardHolder> cardHolder(const QString& personKey) = 0;
    // The first date-range entitlement for the date and time, with every stored entry of its meal on
    // that date counted (granted or refused).
    virtual std::optional<MealEntitlement> entitlement(const CardHolder& holder, const QDate& date,
                                                       const QTime& time) = 0;
    // Credits granted, and every stored row of the person (any kind and decision) as used.
    virtual CreditAccount credits(const CardHolder& holder) = 0;
    // All money loaded minus all prices of the person's rows.
    virtual double lifetimeBalance(const CardHolder& holder) = 0;
    // The row as stored under its key; nullopt for a new row.
    virtual std::optional<StoredVersion> storedVersion(int key) = 0;
};

// Decides the row for its own card holder. `balanceTest` is off when the settings record's FAX ("Para
// Yüklemesi Yapılmasın") is "True"; `today` is the workstation's date (leaving date).
void decideManualRow(ManualRow& row, bool balanceTest, const QDate& today, ManualEntryFacts& facts);

// The facts on a transaction.
class ManualEntryQueries final : public ManualEntryFacts
{
public:
    explicit ManualEntryQueries(db::Transaction& transaction);
    ~ManualEntryQueries() override;

    std::optional<CardHolder> cardHolder(const QString& personKey) override;
    std::optional<MealEntitlement> entitlement(const CardHolder& holder, const QDate& date,
                                               const QTime& time) override;
    CreditAccount credits(const CardHolder& holder) override;
    double lifetimeBalance(const CardHolder& holder) override;
    std::optional<StoredVersion> storedVersion(int key) override;

private:
    db::Transaction& m_transaction;
    std::unique_ptr<PassageQueries> m_queries;
};

// A card holder key typed or stored as text ("7"); nullopt when it is no number.
std::optional<double> cardHolderKey(const QString& personKey);
// The card holder whose KART.SIRA the key names (SIRA, BASTAR, BITTAR and KONTOR); nullopt for an empty
// key, a key that is no number, or nobody.
std::optional<CardHolder> cardHolderByKey(db::Transaction& transaction, const QString& personKey);

} // namespace yt::passage
