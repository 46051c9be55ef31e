#pragma once

#include <QString>

namespace yt::finance
{

// The typed search of the firm search window, free of widgets: the search column, the text typed so far
// and which firm it finds.
class FirmSearch
{
public:
    enum class Column { Code, Title, Name, Surname }; // "Cari Kodu", "Ünvanı", "Adı", "Soyadı"

    // A click on a grid column: one of the four becomes the search column (any other field keeps
    // "Cari Kodu"); the text is cleared either way.
    void setColumn(const QString& field);
    Column column() const { return m_column; }
    // The CARI field of the search column (CARIKODU, UNVANI, ADI, SOYADI): the list's order.
    QString field() const;

    // A typed character: a code page 1254 character of code 32 or above joins the text (a blank only
    // once the text has begun). True when the text changed, so a search follows.
    bool type(QChar character);
    // Backspace: the last character goes, and then a "*" left at the end as well. True when it changed.
    bool backspace();
    // Delete: the text is cleared.
    void clear() { m_text.clear(); }
    QString text() const { return m_text; }
    // The part after a "*" as the box marks it (up to 20 characters); empty without a "*".
    QString markedPart() const;

    // Whether a search follows the text at all ("Ünvanı" and "Adı" wait while it holds a "*").
    bool searches() const;
    // Whether a firm's value in the search column is found by the text: it begins with it, letter case
    // aside. For "Cari Kodu" the text is read as a whole number (0 when it is none), so "012" finds the
    // codes beginning "12" and letters find those beginning "0".
    bool finds(const QString& value) const;

private:
    Column m_column = Column::Code;
    QString m_text;
};

} // namespace yt::finance
