#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Reading the values the operator pastes into the import boxes (one value per line, line n of every
// box belonging to the same person, as a spreadsheet puts a column on the clipboard) and the numbers
// the terminals hand over.
namespace yt::cardholders
{

// A value that cannot be read; its message is what the error box shows.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A whole number written in decimal digits, with an optional sign and surrounding blanks; anything
// else raises "'<text>' is not a valid integer value".
qint64 wholeNumber(const QString& text);
// A date "dd.mm.yyyy"; anything else raises "'<text>' is not a valid date". An empty text is no date
// (an invalid QDate).
QDate dateValue(const QString& text);

// One pasted box: its lines as the box shows them. CR LF and LF both end a line; a last line break
// opens no further line; blank lines count as lines.
class PastedColumn
{
public:
    PastedColumn() = default;
    PastedColumn(QString caption, const QString& text);

    qsizetype count() const { return m_lines.size(); }
    // Line n (from 0); raises "<caption>: List index out of bounds (n)" when the box is shorter.
    QString line(qsizetype n) const;
    const QStringList& lines() const { return m_lines; }

private:
    QString m_caption;
    QStringList m_lines;
};

} // namespace yt::cardholders
