#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <limits>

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
// else, or a number beyond `largest`, raises the conversion error naming `field` (left out when empty).
qint64 wholeNumber(const QString& text, const QString& field = {},
                   qint64 largest = std::numeric_limits<qint64>::max());
// The same for an integer column or argument.
int wholeInt(const QString& text, const QString& field = {});
// A date "dd.mm.yyyy"; anything else raises the conversion error naming `field`. An empty text is no
// date (an invalid QDate).
QDate dateValue(const QString& text, const QString& field = {});

// One pasted box: its lines as the box shows them. CR LF and LF both end a line; a last line break
// opens no further line; blank lines count as lines.
class PastedColumn
{
public:
    PastedColumn() = default;
    PastedColumn(QString caption, const QString& text);

    qsizetype count() const { return m_lines.size(); }
    const QString& caption() const { return m_caption; }
    // Line n (from 0). A box left empty is no column: each of its lines is empty. A box with fewer
    // lines raises an error that names the box and the line.
    QString line(qsizetype n) const;
    // Line n read as a whole number of the given range, or as a date (empty: no date); a text that is
    // none raises the conversion error naming the box.
    qint64 wholeNumber(qsizetype n, qint64 largest = std::numeric_limits<qint64>::max()) const;
    QDate date(qsizetype n) const;
    const QStringList& lines() const { return m_lines; }

private:
    QString m_caption;
    QStringList m_lines;
};

} // namespace yt::cardholders
