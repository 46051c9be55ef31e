#include "platform/ui/definitiontable.h"

#include "platform/app/messageservice.h"

#include "platform/db/dataset.h"
#include "platform/db/query.h"

namespace yt::ui
{

using yt::db::Dataset;

DefinitionTable::DefinitionTable(Dataset& dataset, const QString& table, const QString& keyField)
    : m_dataset(dataset), m_table(table), m_keyField(keyField)
{
}

int DefinitionTable::largestKey() const
{
    // Table and key names come from the window's code, never from input.
    yt::db::Query query(m_dataset.transaction(),
                        QStringLiteral("select max(%1) from %2").arg(m_keyField, m_table));
    query.execute();
    // On an empty table max() still returns one row, holding null, which toInt() turns into 0.
    return query.next() ? query.value(0).toInt() : 0;
}

void DefinitionTable::newRow()
{
    if (!m_dataset.isOpen())
        m_dataset.open();
    m_dataset.insert();
    // With 7 as the largest key in the table the new row gets 8.
    m_dataset.setValue(m_keyField, largestKey() + 1);
}

bool DefinitionTable::hasRow() const
{
    return m_dataset.isOpen() && (m_dataset.currentRow() >= 0 || m_dataset.state() == Dataset::State::Insert);
}

bool DefinitionTable::save(SaveVariant variant)
{
    if (!hasRow())
        return false;
    const Dataset::State state = m_dataset.state();
    const bool changing = state == Dataset::State::Edit || state == Dataset::State::Insert;
    if (variant == SaveVariant::KaydetSessiz && !changing)
        return false;
    // post() needs a row in edit or insert state, so a browsed row is put into edit first.
    if (!changing)
        m_dataset.edit();
    m_dataset.post();
    return true;
}

bool DefinitionTable::removeCurrent()
{
    if (!hasRow())
        return false;
    if (m_dataset.state() == Dataset::State::Insert) {
        m_dataset.cancel(); // an unposted row has nothing stored to delete
        return true;
    }
    m_dataset.remove();
    return true;
}

bool DefinitionTable::askAndRemove()
{
    // Tested before asking, so no question appears when there is nothing to delete.
    if (!hasRow())
        return false;
    // The row chosen is the one deleted, whatever moves while the question is open.
    const int chosen = m_dataset.currentRow();
    const bool inserting = m_dataset.state() == Dataset::State::Insert;
    if (!yt::app::Messages::askDeleteRow())
        return false;
    // A row being inserted is left where it is, since moving away would leave the very row that is
    // to be dropped.
    if (!inserting && chosen >= 0 && chosen != m_dataset.currentRow())
        m_dataset.moveTo(chosen);
    return removeCurrent();
}

void DefinitionTable::show(ShowVariant variant)
{
    if (!m_dataset.isOpen())
        m_dataset.open();
    if (variant == ShowVariant::AcYalniz)
        return;
    if (variant == ShowVariant::AcYeni || m_dataset.isEmpty())
        newRow();
    else
        m_dataset.last();
}

void DefinitionTable::first()
{
    if (m_dataset.isOpen())
        m_dataset.first();
}

void DefinitionTable::prior()
{
    if (m_dataset.isOpen())
        m_dataset.prior();
}

void DefinitionTable::next()
{
    if (m_dataset.isOpen())
        m_dataset.next();
}

void DefinitionTable::last()
{
    if (m_dataset.isOpen())
        m_dataset.last();
}

} // namespace yt::ui
