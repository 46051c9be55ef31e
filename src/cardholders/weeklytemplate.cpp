/*
 * Carries out the editing steps of the weekly meal template on a dataset it does not own, which
 * must outlive it. newLine(), save() and remove() commit with retaining before and after their
 * work, while takeMeal() and postPending() leave committing to the caller.
 */
#include "cardholders/weeklytemplate.h"

#include "cardholders/mealrights.h"
#include "cardholders/recordcommands.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace yt::cardholders
{

using State = yt::db::Dataset::State;

WeeklyTemplate::WeeklyTemplate(yt::db::Dataset& rows)
    : m_rows(rows), m_table(rows, QStringLiteral("YHAKEDIS"), QStringLiteral("SIRA"))
{
}

void WeeklyTemplate::open()
{
    m_rows.setTable(QStringLiteral("YHAKEDIS"));
    m_rows.setOrderBy(QStringLiteral("SIRA"));
    m_rows.setKeyFields({QStringLiteral("SIRA")});
    m_rows.open();
}

void WeeklyTemplate::newLine()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    m_table.newRow();
    m_rows.setValue(QStringLiteral("GUN"), weekdayNames().first());
    tr.commitRetaining();
}

// The meal is looked up before the line is touched, so an unknown name changes nothing. If several
// meals share the name, the one with the lowest SIRA wins.
void WeeklyTemplate::takeMeal(const QString& meal)
{
    yt::db::Query q(m_rows.transaction(),
                    "SELECT OGUNADI, BASLAMA, BITIS, TUTAR, TUTAR1, TUTAR2, TUTAR3 FROM OGUNTANIM "
                    "WHERE OGUNADI = :OGUNADI ORDER BY SIRA");
    q.bindValue("OGUNADI", meal);
    q.execute();
    if (!q.next())
        return;
    // Only a browsed line has to be switched to editing; a line being inserted or edited stays in
    // its state.
    if (m_rows.state() == State::Browse)
        m_rows.edit();
    m_rows.setValue(QStringLiteral("OGUNADI"), q.value(0));
    m_rows.setValue(QStringLiteral("BASSAAT"), q.value(1));
    m_rows.setValue(QStringLiteral("BITSAAT"), q.value(2));
    // Copies four prices from result columns 3 to 6: i = 0 fills TUTAR from column 3, and i = 2
    // fills TUTAR2 from column 5.
    for (int i = 0; i < 4; ++i)
        m_rows.setValue(i == 0 ? QStringLiteral("TUTAR") : QStringLiteral("TUTAR%1").arg(i), q.value(3 + i));
    m_rows.setValue(QStringLiteral("MIKTAR"), 1);
}

void WeeklyTemplate::save()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    // Putting a browsed line into edit makes postPending() post it too. With no current row the
    // state stays Browse, and just the two commits happen.
    if (m_rows.state() == State::Browse && m_rows.currentRow() >= 0)
        m_rows.edit();
    postPending();
    tr.commitRetaining();
}

void WeeklyTemplate::postPending()
{
    if (m_rows.state() == State::Edit || m_rows.state() == State::Insert)
        m_rows.post();
}

bool WeeklyTemplate::remove()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    const bool removed = m_table.askAndRemove();
    // This commit also runs when the question was declined; the result tells the caller which case
    // it was.
    tr.commitRetaining();
    return removed;
}

} // namespace yt::cardholders
