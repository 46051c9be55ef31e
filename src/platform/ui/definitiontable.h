#pragma once

#include <QString>

namespace yt::db
{
class Dataset;
} // namespace yt::db

namespace yt::ui
{

// How a definition window saves and shows its table.
enum class SaveVariant {
    KaydetBildir, // edit a browsed row, post it, tell "Bilgi Kayıt Edildi"
    KaydetSessiz, // post only a row being edited or inserted, silently
};
enum class ShowVariant {
    AcSonKayit, // open, show the last row, or start a new row when the table is empty
    AcYalniz,   // only open
    AcYeni,     // open and start a new row, whether or not the table holds rows
};

// The steps of a definition window on its table, free of widgets. Rows are posted without a
// commit: they last with the next commit of the shared transaction.
class DefinitionTable
{
public:
    // The dataset is set up by the caller (table, order); keyField numbers the rows.
    DefinitionTable(yt::db::Dataset& dataset, const QString& table, const QString& keyField);

    yt::db::Dataset& dataset() const { return m_dataset; }

    // "Yeni": open the table, insert a row, key := the largest key + 1 (1 for an empty table).
    void newRow();
    // "Kaydet" in the window's variant. Returns whether a row was posted (and, for
    // KaydetBildir, whether the window tells so); nothing is saved when there is no row.
    bool save(SaveVariant variant);
    // "Sil": deletes the current row; false when there is none.
    bool hasRow() const;
    bool removeCurrent();
    // "Sil" of a window: the shared question, then the row that was current when the command was chosen
    // is deleted on "Yes" (an unposted new row is dropped). False when nothing was deleted.
    bool askAndRemove();
    // Showing the window in its variant.
    void show(ShowVariant variant);

    void first();
    void prior();
    void next();
    void last();

    // The largest key of the table as the shared transaction sees it, 0 when it is empty.
    int largestKey() const;

private:
    yt::db::Dataset& m_dataset;
    QString m_table;
    QString m_keyField;
};

} // namespace yt::ui
