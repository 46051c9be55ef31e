/*
 * Runs the debt window's steps on one member's BORC rows. open() fixes the member and attaches the
 * amount rule, so it has to come before the other steps; from then on edits go through the shared
 * dataset, and the rule fills TUTAR. New rows start in newDebt() and reach the table through
 * save(), while distribute() inserts directly and reloads. Steps call commitRetaining(), which
 * commits the work so far but keeps the transaction usable.
 */
#include "finance/memberdebts.h"

#include "finance/financeerror.h"
#include "finance/ledgerrows.h"
#include "finance/paymentkinds.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/clock.h"
#include "platform/ui/definitiontable.h"

namespace yt::finance
{

using State = yt::db::Dataset::State;
using yt::sys::Decimal;

void MemberDebts::open(int member)
{
    m_member = member;
    m_rows.close();
    // AY (the month of the transaction date) and ODEMEADI (the kind's name) are shown, not stored.
    m_rows.setSelect(
        QStringLiteral("SELECT B.*, B.RDB$DB_KEY, CAST(B.ISLEMTAR AS DATE) AS AY, T.ACIKLAMA AS ODEMEADI "
                       "FROM BORC B LEFT JOIN ") +
        PaymentKinds::oneRowPerCode() +
        QStringLiteral(" T ON T.TURAD = B.ODEMETURU WHERE B.KARTID = :UYE ORDER BY B.ISLEMTAR"));
    // The SELECT joins two sources, so the table that edits are written to is named explicitly.
    m_rows.setUpdateTable(QStringLiteral("BORC"));
    m_rows.setParameter(QStringLiteral("UYE"), member);
    m_rows.open();
    // The link survives a reopen for another member; creating one on each call would calculate
    // every change several times.
    if (!m_amountRule)
        m_amountRule = new AmountRuleLink(m_rows);
    // Comes last because newDebt() needs the open dataset and m_member.
    if (m_rows.isEmpty())
        newDebt();
}

int MemberDebts::nextKey() const
{
    return int(yt::db::maxPlusOne(m_rows.transaction(), QStringLiteral("BORC"), QStringLiteral("SIRA")));
}

double MemberDebts::operatorRate() const
{
    return yt::finance::operatorRate(m_rows.transaction(), m_operator);
}

void MemberDebts::newDebt()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    m_rows.last();
    m_rows.append();
    const QDate today = yt::sys::Clock::current().today();
    m_rows.setValue(QStringLiteral("ISLEMTAR"), today);
    m_rows.setValue(QStringLiteral("VADETAR"), newDebtDueDate(today));
    m_rows.setValue(QStringLiteral("KARTID"), m_member);
    m_rows.setValue(QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit"));
    m_rows.setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    m_rows.setValue(QStringLiteral("TUR"), QStringLiteral("Borç"));
    m_rows.setValue(QStringLiteral("SIRA"), nextKey());
    m_rows.setValue(QStringLiteral("ORAN"), operatorRate());
}

void MemberDebts::save()
{
    yt::db::Transaction& tr = m_rows.transaction();
    if (m_rows.currentRow() < 0)
        return;
    const QVariant price = m_rows.value(QStringLiteral("FIYATI"));
    // Only a missing price is refused; a price of 0 passes.
    if (price.isNull() || !price.isValid())
        throw FinanceError(QStringLiteral("Lütfen Borcun Fiyatını Giriniz."));
    // Any currency other than the exact text "TL" needs a rate above 0, and an empty currency
    // counts as other. For example, EUR with a rate of 0 is refused.
    if (m_rows.value(QStringLiteral("PARABIRIMI")).toString() != QLatin1String("TL") &&
        Decimal::fromVariant(m_rows.value(QStringLiteral("KUR"))).sign() <= 0)
        throw FinanceError(QStringLiteral("Lütfen Döviz Kurunu Giriniz."));
    tr.commitRetaining();
    // A browsed row is put into edit state so that post() has a row to store.
    if (m_rows.state() == State::Browse)
        m_rows.edit();
    m_rows.post();
    yt::app::Messages::show({{},
                             QStringLiteral("Borç Bilgileri Kayıt Edildi"),
                             yt::app::Icon::Information,
                             {yt::app::Button::Yes}});
    tr.commitRetaining();
}

bool MemberDebts::remove()
{
    yt::db::Transaction& tr = m_rows.transaction();
    // Commits earlier work before the question, so answering no does not undo it.
    tr.commitRetaining();
    // The rows are the member's only (the filter); the row chosen is deleted, by its own row key.
    yt::ui::DefinitionTable table(m_rows, QStringLiteral("BORC"), QStringLiteral("SIRA"));
    if (!table.askAndRemove())
        return false;
    tr.commitRetaining();
    return true;
}

void MemberDebts::distribute(const InstalmentPlan& plan)
{
    // The whole plan is checked before anything is booked.
    instalmentsOf(plan);
    yt::db::Transaction& tr = m_rows.transaction();
    // A new debt nothing was typed into is dropped; other pending changes are stored first.
    if (m_rows.state() == State::Insert && m_rows.value(QStringLiteral("FIYATI")).isNull())
        m_rows.cancel();
    else if (m_rows.state() != State::Browse)
        m_rows.post();
    // Makes the row just posted permanent, so a failed booking does not take it back.
    tr.commitRetaining();
    bookInstalments(tr, Ledger::Debts, m_member, plan, operatorRate());
    tr.commitRetaining();
    // The instalments were inserted by a separate query, so the dataset shows them only after a
    // reload.
    m_rows.refresh();
}

Decimal MemberDebts::total() const
{
    return fetchedTotal(m_rows, QStringLiteral("TUTAR"));
}

} // namespace yt::finance
