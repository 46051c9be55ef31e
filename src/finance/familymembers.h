#pragma once

#include "finance/reportfilter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace yt::db
{
class Dataset;
}

namespace yt::finance
{

// The relations a family member may have to the member ("Yakınlık"), in the list's order.
const QStringList& familyRelations();
// "Medeni Hali": "EVLİ", "BEKAR".
const QStringList& maritalStates();

// The family rows (AILE) of one card holder, free of widgets. A row belongs to the member whose key,
// as text, is its ORTAKNO. Nothing here commits: rows last with the next commit of the shared
// transaction.
class FamilyMembers
{
public:
    explicit FamilyMembers(yt::db::Dataset& rows) : m_rows(rows) {}

    // Shows the member's rows in key order; a member without any gets a new row at once.
    void open(int member);
    // "Yeni Kayıt": a new row of the member, keyed the largest key of the table + 1 (1 when empty).
    void newRow();
    // "Kaydet": posts a row being inserted or edited; a row left as it was stays as it is.
    void save();
    // "Sil": the shared question; on "Yes" the row chosen when it was asked goes.
    bool remove();

    void first();
    void prior();
    void next();
    void last();

    int member() const { return m_member; }

private:
    yt::db::Dataset& m_rows;
    int m_member = 0;
};

// What the family search's filters hold; each narrows the rows when filled, compared for equality.
struct FamilySearchFields {
    QVariant memberNo;   // "Üye No": KART.CARIKODU
    QVariant name;       // "Adı"
    QVariant surname;    // "Soyadı"
    QVariant identity;   // "TC Kimlik No"
    QVariant relation;   // "Yakınlık"
    QVariant marital;    // "Medeni Hali"
    QVariant plate;      // "Araç Plakası"
    QDate birthDate;     // "Doğum Tarihi"
    QVariant birthPlace; // "Doğum Yeri"
};

// The order of the family search's rows.
enum class FamilySearchOrder {
    Member,        // by the member's number (the window's opening)
    MemberAndName, // by the member's number and the family member's first name
};

// The family rows joined to their member, narrowed by the filled fields, every value bound. Fields:
// CARIKODU, UYEADI, UYESOYADI, GRUBU, OZEL_KODU3 of the member and SIRA, ADI, SOYADI, TCKIMLIK,
// AILEDURUM, PLAKA, MEDHAL, DOGTAR, DOGYER of the family member.
FilteredSelect familySearch(const FamilySearchFields& fields, FamilySearchOrder order);

} // namespace yt::finance
