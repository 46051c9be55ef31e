/*
 * Keeps the family rows of one card holder in a dataset that the caller owns, and builds the
 * search over the family rows of all members. open() selects the member and must come first, since
 * newRow() stamps its rows with the member remembered there. Adding, saving and deleting go
 * through a DefinitionTable made afresh around the same dataset for each call, so the current row
 * and its edit state live in the dataset.
 */
#include "finance/familymembers.h"

#include "cardholders/cardholderdata.h"
#include "platform/db/dataset.h"
#include "platform/ui/definitiontable.h"

namespace yt::finance
{

namespace
{

// The AILE rows: keyed by SIRA, which the numbering keeps unique.
yt::ui::DefinitionTable tableOf(yt::db::Dataset& rows)
{
    return yt::ui::DefinitionTable(rows, QStringLiteral("AILE"), QStringLiteral("SIRA"));
}

} // namespace

const QStringList& familyRelations()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QStringList relations{"Eşi",  "Çocuğu",     "Babası",     "Annesi", "Kızı",
                                       "Oğlu", "Anneannesi", "Babaannesi", "Diğer"};
    return relations;
}

const QStringList& maritalStates()
{
    static const QStringList states{"EVLİ", "BEKAR"};
    return states;
}

void FamilyMembers::open(int member)
{
    // Set before anything else, because newRow() below reads it when the member has no rows.
    m_member = member;
    m_rows.close();
    m_rows.setTable(QStringLiteral("AILE"));
    m_rows.setFilter(QStringLiteral("ORTAKNO = :UYE"));
    m_rows.setOrderBy(QStringLiteral("SIRA"));
    m_rows.setKeyFields({QStringLiteral("SIRA")});
    // The key is bound as the same text that newRow() writes into ORTAKNO; if the two forms
    // differed, a saved row would not be found when the member is opened again.
    m_rows.setParameter(QStringLiteral("UYE"), yt::cardholders::keyText(member));
    m_rows.open();
    if (m_rows.isEmpty())
        newRow();
}

void FamilyMembers::newRow()
{
    tableOf(m_rows).newRow();
    // The owner is set after the new row exists, so that the value lands on it and not on the row
    // that was current before.
    m_rows.setValue(QStringLiteral("ORTAKNO"), yt::cardholders::keyText(m_member));
}

void FamilyMembers::save()
{
    tableOf(m_rows).save(yt::ui::SaveVariant::KaydetSessiz);
}

bool FamilyMembers::remove()
{
    return tableOf(m_rows).askAndRemove();
}

void FamilyMembers::first()
{
    m_rows.first();
}

void FamilyMembers::prior()
{
    m_rows.prior();
}

void FamilyMembers::next()
{
    m_rows.next();
}

void FamilyMembers::last()
{
    m_rows.last();
}

FilteredSelect familySearch(const FamilySearchFields& fields, FamilySearchOrder order)
{
    ReportFilter filter;
    filter.equal(QStringLiteral("K.CARIKODU"), fields.memberNo);
    filter.equal(QStringLiteral("A.ADI"), fields.name);
    filter.equal(QStringLiteral("A.SOYADI"), fields.surname);
    filter.equal(QStringLiteral("A.TCKIMLIK"), fields.identity);
    filter.equal(QStringLiteral("A.AILEDURUM"), fields.relation);
    filter.equal(QStringLiteral("A.MEDHAL"), fields.marital);
    filter.equal(QStringLiteral("A.PLAKA"), fields.plate);
    filter.equal(QStringLiteral("A.DOGTAR"), fields.birthDate);
    filter.equal(QStringLiteral("A.DOGYER"), fields.birthPlace);
    // KART.SIRA is a floating-point column, hence the two casts in the join: 12.0 becomes 12 and
    // then the text '12', without decimals that would match no ORTAKNO. Being an inner join, it
    // leaves out family rows whose member has no card.
    FilteredSelect select;
    // ORTAKNO holds the member's key as a whole number written out; comparing texts keeps a row whose
    // ORTAKNO is no number from stopping the query.
    select.sql = QStringLiteral("SELECT K.CARIKODU, K.ADI AS UYEADI, K.SOYADI AS UYESOYADI, K.GRUBU, "
                                "K.OZEL_KODU3, A.SIRA, A.ADI, A.SOYADI, A.TCKIMLIK, A.AILEDURUM, A.PLAKA, "
                                "A.MEDHAL, A.DOGTAR, A.DOGYER FROM AILE A JOIN KART K ON "
                                "A.ORTAKNO = CAST(CAST(K.SIRA AS BIGINT) AS VARCHAR(30)) WHERE 1 = 1") +
                 filter.where() +
                 (order == FamilySearchOrder::Member ? QStringLiteral(" ORDER BY K.CARIKODU, A.SIRA")
                                                     : QStringLiteral(" ORDER BY K.CARIKODU, A.ADI, A.SIRA"));
    select.parameters = filter.parameters();
    return select;
}

} // namespace yt::finance
