/*
 * Breaks a memo's text into lines, measures them and paints them, all in dots of the reference
 * resolution. The TextLines constructor does the breaking and fills m_lines and m_widths in step,
 * one width per line; the other methods only read them. Box sizes come in as millimetres, except
 * in paint, which takes dots. fittingPointSize builds a new TextLines for each size it tries,
 * while FontCache tests single lines without breaking them and keeps letter widths between calls.
 */
#include "platform/report/textlines.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace yt::report
{

namespace
{

constexpr double kSlack = 0.01; // reference dots: measuring twice may differ in the last digits

// A text that is too wide gets its mark from elidedText. One that fits gets it by hand, because
// more lines follow it: letters are dropped until the rest and the mark fit together, down to the
// mark alone.
QString withEllipsis(const QString& text, const QFontMetricsF& metrics, double width)
{
    const QChar ellipsis(0x2026);
    if (metrics.horizontalAdvance(text) > width)
        return metrics.elidedText(text, Qt::ElideRight, width);
    QString shown = text;
    while (!shown.isEmpty() && metrics.horizontalAdvance(shown + ellipsis) > width + kSlack)
        shown.chop(1);
    return shown + ellipsis;
}

} // namespace

QFont referenceFont(const FontSpec& fontSpec)
{
    QFont font = fontSpec.toFont();
    // 10 points give 10 * 1200 / 72 = 166.7, so 167 pixels. Qt refuses a pixel size of 0, hence
    // the lower limit of 1.
    font.setPixelSize(std::max(1, qRound(fontSpec.pointSize * kReferenceDpi / 72)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool canMeasureText()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// A box narrower than its two insets gets a line width of 0, not a negative one.
TextLines::TextLines(const QString& text, const FontSpec& font, double boxWidth, bool wrap)
    : m_font(referenceFont(font)),
      m_lineWidth(std::max(0.0, (boxWidth - 2 * kTextInset) * kReferenceDotsPerMm))
{
    const QFontMetricsF metrics(m_font);
    m_lineHeight = metrics.height();
    m_lineSpacing = metrics.lineSpacing();
    // split keeps empty parts, so blank lines take up room and an empty text still makes one line.
    for (const QString& paragraph : text.split(u'\n')) {
        const double width = metrics.horizontalAdvance(paragraph);
        // Without wrapping, a line that is too wide is stored whole; its width later makes fits()
        // fail and paint() shorten it.
        if (!wrap || width <= m_lineWidth + kSlack) {
            m_lines.push_back(paragraph);
            m_widths.push_back(width);
            continue;
        }
        QTextLayout layout(paragraph, m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(m_lineWidth);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // Spaces at a wrap belong to the line in QTextLayout, but must not count in its width.
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            m_lines.push_back(part);
            m_widths.push_back(metrics.horizontalAdvance(part));
        }
        layout.endLayout();
    }
}

double TextLines::height() const
{
    if (m_lines.empty())
        return 0;
    // The first line takes its full height, each further one only the spacing.
    return (m_lineHeight + (count() - 1) * m_lineSpacing) / kReferenceDotsPerMm;
}

bool TextLines::fits(double boxHeight) const
{
    for (double width : m_widths)
        if (width > m_lineWidth + kSlack)
            return false;
    // A single line passes at any box height, just as paint() shows at least one line.
    return count() <= 1 || height() <= boxHeight + kSlack / kReferenceDotsPerMm;
}

int TextLines::linesWithin(double boxHeight) const
{
    const double room = boxHeight * kReferenceDotsPerMm + kSlack;
    if (room < m_lineHeight)
        return 0;
    // With a line height of 200, a spacing of 220 and room for 650 dots: 1 + floor(450 / 220) = 3
    // lines.
    const int n = 1 + int(std::floor((room - m_lineHeight) / m_lineSpacing));
    return std::min(n, count());
}

QString TextLines::text(int from, int to) const
{
    QStringList parts;
    for (int i = std::max(0, from); i < std::min(to, count()); ++i)
        parts << m_lines[size_t(i)];
    return parts.join(u'\n');
}

void TextLines::paint(QPainter& painter, const QRectF& box, Qt::Alignment alignment) const
{
    if (m_lines.empty())
        return;
    const QFontMetricsF metrics(m_font);
    const double inset = kTextInset * kReferenceDotsPerMm;
    const QRectF inner = box.adjusted(inset, 0, -inset, 0);
    const int shown = std::max(1, linesWithin(inner.height() / kReferenceDotsPerMm));
    const double blockHeight = m_lineHeight + (shown - 1) * m_lineSpacing;
    double top = inner.top();
    if (alignment & Qt::AlignBottom)
        top = inner.bottom() - blockHeight;
    else if (alignment & Qt::AlignVCenter)
        top = inner.top() + (inner.height() - blockHeight) / 2;
    // Only the horizontal part goes to drawText; the vertical part is already in `top`, worked out
    // for the whole block of shown lines.
    const int horizontal = int(alignment & Qt::AlignHorizontal_Mask);
    painter.setFont(m_font);
    for (int i = 0; i < shown; ++i) {
        QString line = m_lines[size_t(i)];
        if (i == shown - 1 && shown < count())
            line = withEllipsis(line, metrics, inner.width());
        else if (m_widths[size_t(i)] > inner.width() + kSlack)
            line = metrics.elidedText(line, Qt::ElideRight, inner.width());
        const QRectF lineBox(inner.left(), top + i * m_lineSpacing, inner.width(), m_lineHeight);
        painter.drawText(lineBox, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, line);
    }
}

// The deque keeps references to its elements valid when it grows at the end, so a returned Font
// stays usable after later calls.
FontCache::Font& FontCache::of(const FontSpec& face)
{
    for (Font& f : m_fonts)
        if (f.face == face)
            return f;
    const QFont font = referenceFont(face);
    m_fonts.push_back({face, font, QFontMetricsF(font), {}});
    return m_fonts.back();
}

bool FontCache::Font::fitsLine(const QString& text, double boxWidth)
{
    const double width = (boxWidth - 2 * kTextInset) * kReferenceDotsPerMm;
    // Shaping a text costs more than painting it: the sum of its letters' widths answers for most
    // texts, with room for what kerning may add.
    double sum = 0;
    for (QChar c : text) {
        auto it = advances.find(c);
        if (it == advances.end())
            it = advances.insert(c, metrics.horizontalAdvance(c));
        sum += *it;
    }
    // For a width of 1000 dots, a sum up to 970 is accepted at once; anything wider is measured
    // properly.
    if (sum <= width * 0.97)
        return true;
    return metrics.horizontalAdvance(text) <= width + kSlack;
}

double FontCache::Font::lineHeight() const
{
    return metrics.height() / kReferenceDotsPerMm;
}

double fittingPointSize(const QString& text, const FontSpec& font, const QSizeF& box, bool wrap,
                        double smallest)
{
    FontSpec trial = font;
    // From 10 down to 8 this tries 10, 9.5, 9 and 8.5; 8 is then returned without measuring.
    for (double size = font.pointSize; size > smallest; size -= 0.5) {
        trial.pointSize = size;
        if (TextLines(text, trial, box.width(), wrap).fits(box.height()))
            return size;
    }
    return smallest;
}

} // namespace yt::report
