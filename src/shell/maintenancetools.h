#pragma once

#include <QDate>
#include <QString>

namespace yt::db
{
class Transaction;
}

// The repair commands of "Genel Tanımlar" that rewrite rows of the current database file. Each works on
// the transaction it is given and commits as the commands do (commit-retaining where they commit at all).
// Database errors are thrown as yt::db::DbError.
class MaintenanceTools
{
public:
    explicit MaintenanceTools(yt::db::Transaction& transaction);

    // "İndex Düzelt": the card holder at position i (from 1, in order of SIRA) gets the key
    // old + 1001 + i, and every row that stores an old key follows the first card holder that had it.
    // The whole renumbering is one unit: an error rolls it back entirely. Nothing is committed.
    void indexDuzelt();

    // "Gelmeyen Personelden Kontür Düş": every card holder without a passage on `day` loses one credit
    // from its latest KONTORHAKKI row (by TARIH); card holders without a credit row are skipped.
    // Commit-retains after each card holder. Returns how many rows were lowered.
    int konturDus(const QDate& day);

    // "Küçük Harf Büyük Harf": folds the listed Turkish letters of ADI and SOYADI of every card holder.
    // Nothing is committed.
    void harfDuzelt();

    // "Tipi Verilerini Eşitle": copies each card holder's classification into its passage rows,
    // commit-retaining after each card holder.
    void tipiEsitle();

    // The folding of one name, in the fixed order of replacements.
    static QString harfKatla(const QString& name);
    // KART.SIRA as the text ISLEM stores: the whole number ("7").
    static QString keyText(double sira);

private:
    yt::db::Transaction& m_tr;
};

// The access-code box of each command: its title and prompt.
struct MaintenanceGuardText {
    QString title;
    QString prompt;
};

namespace maintenance
{
MaintenanceGuardText indexDuzelt();
MaintenanceGuardText konturDus();
MaintenanceGuardText harfDuzelt();
MaintenanceGuardText tipiEsitle();
MaintenanceGuardText txtIleEsitle();
// Shown after the credit deduction.
QString konturDusTamam();
} // namespace maintenance
