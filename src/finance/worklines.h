#pragma once

#include <QString>

namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db

namespace yt::finance
{

// The pending lines one bulk window keeps in a work table that other windows and workstations share:
// TEMPBORC of the bulk charge window, TEMPALACAK of the bulk payment window and the quick payment window.
// Each bulk window marks the lines it makes with a mark of its own in ISLEMTUR, a column that neither
// window uses otherwise, and lists, books and deletes only the lines that carry its mark. Opening or
// closing one window therefore never touches the pending lines of another window or workstation; lines
// without a bulk window's mark belong to the quick payment window.
//
//   WorkLines own(tr, "TEMPALACAK");
//   own.bind(lines);                    // the dataset lists only this window's lines
//   lines.append(); own.mark(lines);    // a new line of this window
//   own.removeAll();                    // on closing
class WorkLines
{
public:
    // `table` is "TEMPBORC" or "TEMPALACAK"; every object has a new mark.
    WorkLines(yt::db::Transaction& transaction, const QString& table);

    const QString& table() const { return m_table; }
    const QString& mark() const { return m_mark; }
    yt::db::Transaction& transaction() const { return m_transaction; }

    // Opens the table in the dataset restricted to this window's lines, in the order of their keys.
    void bind(yt::db::Dataset& lines) const;
    // Marks the current (new) row of the dataset as this window's and gives it the next key.
    void mark(yt::db::Dataset& lines) const;
    // The next key of a line: the largest SIRA of the whole table plus 1, 1 when it is empty.
    int nextKey() const;
    // Deletes this window's lines (only those); returns how many there were.
    int removeAll() const;

    // A condition on the table's rows (alias `alias`, or none) that holds for the lines no bulk window
    // has marked: the quick payment window's.
    static QString unmarkedCondition(const QString& alias = {});

private:
    yt::db::Transaction& m_transaction;
    QString m_table;
    QString m_mark;
};

} // namespace yt::finance
