/*
 * Holds one member's training or diet rows in a dataset that the caller owns, and moves them
 * through opening, adding, saving and deleting. A MemberEntryKind supplies the table, columns and
 * texts, so the same steps serve both tables. open() has to come first: it points the dataset at
 * the table and records the member number that newEntry() writes into each new row. The steps
 * share the dataset's transaction.
 */
#include "cardholders/memberentries.h"

#include "cardholders/recordcommands.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/clock.h"
#include "platform/ui/definitiontable.h"

namespace yt::cardholders
{

using State = yt::db::Dataset::State;

const MemberEntryKind& trainingEntries()
{
    // The values follow the field order of MemberEntryKind; the empty ones are keyField,
    // programmeField and newProgramme, so a new training row gets just its date and member number.
    // The object is static because MemberEntries keeps a reference to it.
    static const MemberEntryKind kind{QStringLiteral("ANTREMAN"),
                                      QStringLiteral("SIRA"),
                                      QString(),
                                      QStringLiteral("PROGRAMADI"),
                                      QString(),
                                      QString(),
                                      QStringLiteral("Antreman Bilgileri Kayıt Edildi")};
    return kind;
}

const MemberEntryKind& dietEntries()
{
    static const MemberEntryKind kind{QStringLiteral("BESLENME"),
                                      QStringLiteral("KARTID"),
                                      QStringLiteral("SIRA"),
                                      QStringLiteral("TARIH, SIRA"),
                                      QStringLiteral("ISLEMTIPI"),
                                      QStringLiteral("Kilo Verme Programı"),
                                      QStringLiteral("Beslenme Bilgileri Kayıt Edildi")};
    return kind;
}

void MemberEntries::open(int member)
{
    m_member = member;
    // Closed before the table, filter and order are replaced, so open() can be called again for
    // another member.
    m_rows.close();
    m_rows.setTable(m_kind.table);
    // Only the fixed column names of the two kinds are joined.
    m_rows.setFilter(m_kind.memberField + QStringLiteral(" = :UYE"));
    m_rows.setOrderBy(m_kind.orderBy);
    if (!m_kind.keyField.isEmpty())
        m_rows.setKeyFields({m_kind.keyField});
    m_rows.setParameter(QStringLiteral("UYE"), member);
    m_rows.open();
    // The row started here stays unposted until save() posts it.
    if (m_rows.isEmpty())
        newEntry();
}

void MemberEntries::newEntry()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    m_rows.last();
    m_rows.append();
    m_rows.setValue(QStringLiteral("TARIH"), yt::sys::Clock::current().today());
    m_rows.setValue(m_kind.memberField, m_member);
    if (!m_kind.programmeField.isEmpty())
        m_rows.setValue(m_kind.programmeField, m_kind.newProgramme);
    if (!m_kind.keyField.isEmpty()) {
        // MAX runs over the rows of all members. On an empty table it yields one row holding NULL,
        // which toInt() turns into 0, so the first key is 1; a largest key of 41 gives 42.
        yt::db::Query largest(tr,
                              QStringLiteral("SELECT MAX(%1) FROM %2").arg(m_kind.keyField, m_kind.table));
        largest.execute();
        m_rows.setValue(m_kind.keyField, (largest.next() ? largest.value(0).toInt() : 0) + 1);
    }
    tr.commitRetaining();
}

void MemberEntries::save()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    // A new row is already in Insert and skips this step. With no current row the state stays
    // Browse and nothing is posted.
    if (m_rows.state() == State::Browse && m_rows.currentRow() >= 0)
        m_rows.edit();
    if (m_rows.state() == State::Edit || m_rows.state() == State::Insert)
        m_rows.post();
    yt::app::Messages::show({{}, m_kind.savedText, yt::app::Icon::Information, {yt::app::Button::Yes}});
    tr.commitRetaining();
}

bool MemberEntries::remove()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    yt::ui::DefinitionTable table(m_rows, m_kind.table, m_kind.memberField);
    // A false answer returns before the second commit; the first one has already run.
    if (!table.askAndRemove())
        return false;
    tr.commitRetaining();
    return true;
}

} // namespace yt::cardholders
