#pragma once

#include <QString>

namespace yt::db
{
class Dataset;
}

namespace yt::cardholders
{

// Where a member's record rows live: training entries (ANTREMAN, named by SIRA = the member's key,
// no row key) or diet entries (BESLENME, named by KARTID, row key SIRA = the largest + 1).
struct MemberEntryKind {
    QString table;
    QString memberField;
    QString keyField;       // empty: the rows have no key of their own
    QString orderBy;        // a fixed ORDER BY fragment
    QString programmeField; // set on a new row to newProgramme when that is given
    QString newProgramme;
    QString savedText; // shown after "Kaydet"
};
const MemberEntryKind& trainingEntries(); // ANTREMAN, "Antreman Bilgileri Kayıt Edildi"
const MemberEntryKind& dietEntries();     // BESLENME, "Beslenme Bilgileri Kayıt Edildi"

// The steps of the training and diet windows on one member's rows, free of widgets. Every step that
// writes commits (retaining) before and after, as the windows' bars do.
class MemberEntries
{
public:
    MemberEntries(yt::db::Dataset& rows, const MemberEntryKind& kind) : m_rows(rows), m_kind(kind) {}

    // Opens the member's rows; when there is none, starts a new one.
    void open(int member);
    // "Yeni Kayıt": a new row after the last, dated today, for the member.
    void newEntry();
    // "Kaydet": posts the current row (editing a browsed one first) and tells so.
    void save();
    // "Sil": the shared question; on "Yes" the row current when it was asked is deleted.
    bool remove();

    int member() const { return m_member; }

private:
    yt::db::Dataset& m_rows;
    const MemberEntryKind& m_kind;
    int m_member = 0;
};

} // namespace yt::cardholders
