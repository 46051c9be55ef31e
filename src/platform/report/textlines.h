#pragma once

#include "platform/report/reporttemplate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRectF>
#include <QString>

#include <deque>
#include <vector>

class QPainter;

namespace yt::report
{

// Pages are laid out in a fixed reference resolution and scaled to the device, so that texts take the
// same room on screen at any zoom, on paper and in images (hinted fonts at small sizes would not).
constexpr double kReferenceDpi = 1200;
constexpr double kReferenceDotsPerMm = kReferenceDpi / 25.4;
// A memo's text keeps this far (mm) from the left and right edges of its box; a grown memo keeps it
// above and below its lines too.
constexpr double kTextInset = 0.5;

// The font at the reference resolution.
QFont referenceFont(const FontSpec& font);

// Fonts are known to a GUI application only: without one (a console program) the layout cannot
// measure texts, and memos keep their designed size.
bool canMeasureText();

// A memo's text broken into the lines it prints. Lines end at the text's own line breaks and, when
// wrapping, after the last word that fits (inside a word that is wider than a line by itself). The
// layout measures with it and the painter paints with it, so a grown box holds exactly its lines.
class TextLines
{
public:
    // boxWidth: the memo's width in mm; the lines get that less the inset on both sides.
    TextLines(const QString& text, const FontSpec& font, double boxWidth, bool wrap);

    int count() const { return int(m_lines.size()); }
    double height() const; // mm, every line
    // Every line fits the width and the lines the height (mm).
    bool fits(double boxHeight) const;
    // How many lines from the first fit into a height (mm).
    int linesWithin(double boxHeight) const;
    // Lines [from, to) joined by line breaks.
    QString text(int from, int to) const;

    // Paints the lines into box (reference dots, the memo's whole box) with the memo's alignment. A line
    // wider than the box, or the last one that fits when lines are left over, ends in "…": a text
    // that does not fit is never cut without a sign.
    void paint(QPainter& painter, const QRectF& box, Qt::Alignment alignment) const;

private:
    QFont m_font;
    std::vector<QString> m_lines;
    std::vector<double> m_widths; // reference dots
    double m_lineWidth = 0;       // reference dots
    double m_lineHeight = 0;      // reference dots
    double m_lineSpacing = 0;     // reference dots, from one line's top to the next
};

// The fonts of a layout or of a page, each made once, with a cheap test of whether a line fits.
class FontCache
{
public:
    struct Font {
        FontSpec face;
        QFont font; // at the reference resolution
        QFontMetricsF metrics;
        QHash<QChar, double> advances;

        // Whether a text without line breaks fits one line of a box (mm).
        bool fitsLine(const QString& text, double boxWidth);
        double lineHeight() const; // mm
    };
    Font& of(const FontSpec& face);

private:
    std::deque<Font> m_fonts;
};

// The largest size, in half points from the font's own size down to `smallest`, at which the text
// fits its box (mm); `smallest` when none does.
double fittingPointSize(const QString& text, const FontSpec& font, const QSizeF& box, bool wrap,
                        double smallest);

} // namespace yt::report
