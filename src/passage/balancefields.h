#pragma once

#include "passage/passageoutputs.h"
#include "passage/passagerules.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace yt::db
{
class Transaction;
}

// The balance fields of the passage screen: money and credits of the card holder of the current passage,
// computed free of widgets. The main window keeps them on its hidden panel.
namespace yt::passage
{

class PassageQueries;

// The six fields, as text. They start empty and keep the last card holder's values.
struct BalanceFigures {
    QString tyuk, thar, tkalan;      // money loaded in the current load period, spent in it, what is left
    QString toplam, harcanan, kalan; // credits granted, granted passages, credits left
};

// The passage screen's current row as its commands read it.
struct CurrentPassage {
    QString personKey;           // ILGILIKISIKOD
    QString decision;            // ACIKLAMA
    std::optional<double> price; // FIYAT
};

// Where the passage screen's commands read the current row and the settings record (dm->IBKOOP).
struct ScreenSource {
    std::function<CurrentPassage()> currentPassage;
    std::function<QString(const QString& column)> setting;
};

// The settings record's "Geçişi Hızlandır" (DOGYER): any text but empty and "False" skips the figures.
bool fastPassage(const QString& dogyer);

// Credits of a card holder: the sum of KONTORHAKKI.KONTOR, and the passages that used them.
enum class UsedCredits {
    GrantedRows, // the person's rows with the entry grant (the passage screen)
    AllRows      // every row of the person (the manual entry)
};
struct CreditFigures {
    double total = 0;
    int used = 0;
    double left() const { return total - used; }
};
CreditFigures creditFigures(db::Transaction& transaction, double cardHolderKey, UsedCredits used);

// A number in the general format of the fields: "12,5", "100", "-3".
QString generalNumber(double value);

class BalanceFields final : public BalancePanel
{
public:
    BalanceFields(db::Transaction& transaction, ScreenSource source);
    ~BalanceFields() override;

    // The engines' call after a passage.
    void refresh() override { KONTROLClick(); }
    // Recomputes the fields for the current passage's card holder: the money of the load period that
    // contains today (no such period: "0" loaded and spent) and, for a card holder on credits, the credits.
    void KONTROLClick();

    // The money of the load period that contains today for a card holder key; zeros for no such period or
    // a key that is no number.
    PeriodBalance period(const QString& personKey);
    // The money fields as the ticket command leaves them: spent always, loaded and left when money was
    // loaded in the period.
    void takeTicketMoney(const PeriodBalance& period);

    const BalanceFigures& figures() const { return m_figures; }
    // Runs after every change of the fields (the main window shows them on its panel).
    void setChangedHandler(std::function<void(const BalanceFigures&)> handler);

private:
    void changed();

    db::Transaction& m_transaction;
    ScreenSource m_source;
    std::unique_ptr<PassageQueries> m_queries;
    BalanceFigures m_figures;
    std::function<void(const BalanceFigures&)> m_changed;
};

} // namespace yt::passage
