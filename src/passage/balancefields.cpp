#include "passage/balancefields.h"

#include "passage/manualentry.h"
#include "passage/passagequeries.h"
#include "passage/passagetexts.h"
#include "passage/passagetotals.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/ui/displayformat.h"

#include <QVariant>

#include <cmath>

namespace yt::passage
{

bool fastPassage(const QString& dogyer)
{
    const QString stored = db::withoutTrailingBlanks(dogyer);
    return !stored.isEmpty() && stored != kFalse;
}

QString generalNumber(double value)
{
    return ui::DisplayFormat::formatValue(value, QString());
}

CreditFigures creditFigures(db::Transaction& transaction, double cardHolderKey, UsedCredits used)
{
    CardHolder holder;
    holder.key = cardHolderKey;
    db::Query q(transaction, QStringLiteral("select sum(KONTOR) from KONTORHAKKI where KARTID = :KARTID"));
    q.bindValue(QStringLiteral("KARTID"), static_cast<qint64>(std::llround(cardHolderKey)));
    q.execute();
    q.next();
    const double total = q.value(0).toDouble();
    q.close();
    const PersonTotals passages = PassageTotals(transaction).of(holder.keyText());
    return {total, used == UsedCredits::GrantedRows ? passages.granted : passages.rows};
}

BalanceFields::BalanceFields(db::Transaction& transaction, ScreenSource source)
    : m_transaction(transaction), m_source(std::move(source)),
      m_queries(std::make_unique<PassageQueries>(transaction))
{
}

// Defaulted here, where PassageQueries is a complete type, as the unique_ptr needs for deleting
// it.
BalanceFields::~BalanceFields() = default;

void BalanceFields::setChangedHandler(std::function<void(const BalanceFigures&)> handler)
{
    m_changed = std::move(handler);
}

void BalanceFields::changed()
{
    // The handler is optional; without one the figures are still stored.
    if (m_changed)
        m_changed(m_figures);
}

PeriodBalance BalanceFields::period(const QString& personKey)
{
    // A key that cannot be read as a number gives a default PeriodBalance and no query is made.
    const std::optional<double> key = cardHolderKey(personKey);
    if (!key)
        return {};
    CardHolder holder;
    holder.key = *key;
    return m_queries->periodBalance(holder, sys::Clock::current().today());
}

// Both early returns leave m_figures as they were and do not call the handler.
void BalanceFields::KONTROLClick()
{
    if (fastPassage(m_source.setting(QStringLiteral("DOGYER"))))
        return;
    const CurrentPassage current = m_source.currentPassage();
    if (current.personKey.isEmpty())
        return;

    // Money of the load period that contains today.
    const PeriodBalance money = period(current.personKey);
    // A negative amount marks a figure that is not there. Spent then counts as 0, and a negative
    // load keeps the "0" texts set below. With 100 loaded and 30 spent, tkalan becomes 70; with 0
    // loaded and 30 spent it becomes -30.
    const double spent = money.spent >= 0 ? money.spent : 0.0;
    m_figures.thar = generalNumber(spent);
    m_figures.tyuk = m_figures.tkalan = QStringLiteral("0");
    if (money.loaded >= 0) {
        m_figures.tyuk = generalNumber(money.loaded);
        m_figures.tkalan = generalNumber(money.loaded - spent);
    }

    // Credits, for a card holder on credits.
    const std::optional<CardHolder> holder = cardHolderByKey(m_transaction, current.personKey);
    if (holder && isOn(holder->credits)) {
        const CreditFigures credits = creditFigures(m_transaction, holder->key, UsedCredits::GrantedRows);
        m_figures.toplam = generalNumber(credits.total);
        m_figures.harcanan = QString::number(credits.used);
        // What is left is rounded to a whole number, halves away from zero: 12.5 is shown as 13.
        m_figures.kalan = QString::number(std::llround(credits.left()));
    } else {
        // A holder without credits gets empty texts, not zeros, which also removes the figures of
        // the previous holder.
        m_figures.toplam.clear();
        m_figures.harcanan.clear();
        m_figures.kalan.clear();
    }
    changed();
}

void BalanceFields::takeTicketMoney(const PeriodBalance& money)
{
    // Spent is always this card holder's (0 or more), so what is left never mixes two card holders.
    const double spent = money.spent >= 0 ? money.spent : 0.0;
    m_figures.thar = generalNumber(spent);
    // With 50 loaded and a negative spent amount, thar shows 0 and both tyuk and tkalan show 50.
    if (money.loaded > 0) {
        m_figures.tyuk = generalNumber(money.loaded);
        m_figures.tkalan = generalNumber(money.loaded - spent);
    }
    changed();
}

} // namespace yt::passage
