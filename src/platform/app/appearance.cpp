/*
 * Builds the style sheet of the edit controls from colour constants and applies it to the
 * application together with the program font. The constants are TColor values, so each passes
 * through css() before it enters the sheet.
 */
#include "platform/app/appearance.h"

#include "platform/sys/tcolor.h"

#include <QApplication>
#include <QColor>
#include <QFont>

namespace yt::app
{

namespace
{

// TColor keeps blue in the high byte and red in the low one: 0xF0CAA6 becomes "#a6caf0".
QString css(quint32 tcolor)
{
    return QColor::fromRgb(sys::rgbFromTColor(tcolor)).name();
}

// Delphi's clSkyBlue and the active-caption colour of the classic Windows scheme.
constexpr quint32 kSkyBlue = 0xF0CAA6;
constexpr quint32 kActiveCaption = 0xD1B499;
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kGrey = 14803425;
constexpr quint32 kFocused = 8454143;
constexpr quint32 kHot = 12189695;

} // namespace

QString editStyleSheet()
{
    const QString edits = QStringLiteral("QLineEdit, QComboBox, QAbstractSpinBox, QTextEdit, QPlainTextEdit");
    // The state is added to each selector, giving "QLineEdit:hover, QComboBox:hover" and so on;
    // added once to the joined text, it would reach only the last class.
    auto rule = [&](const QString& state, const QString& body) {
        QStringList selectors;
        for (const QString& s : edits.split(QStringLiteral(", ")))
            selectors.append(s + state);
        return selectors.join(QStringLiteral(", ")) + QStringLiteral(" { ") + body + QStringLiteral(" }\n");
    };
    // The order matters: the state rules weigh the same, so the later one wins, and a focused box
    // under the mouse keeps its focus colour.
    return rule(QString(), QStringLiteral("font-family: \"%1\"; font-size: %2px; border: 1px solid %3; "
                                          "background-color: %4;")
                               .arg(QLatin1String(kProgramFont))
                               .arg(kEditFontPixels)
                               .arg(css(kSkyBlue), css(kWhite))) +
           rule(QStringLiteral(":hover"),
                QStringLiteral("border: 1px solid %1; background-color: %1;").arg(css(kHot))) +
           rule(
               QStringLiteral(":focus"),
               QStringLiteral("border: 1px solid %1; background-color: %2;").arg(css(kGrey), css(kFocused))) +
           rule(QStringLiteral(":disabled"),
                QStringLiteral("border: 1px solid %1; color: %2;").arg(css(kActiveCaption), css(kGrey)));
}

void installAppearance(QApplication& app)
{
    QFont::insertSubstitution(QLatin1String(kProgramFont), QStringLiteral("Caladea"));
    QFont font{QString::fromLatin1(kProgramFont)};
    // The same pixel size as in the sheet, so other widgets match the edits.
    font.setPixelSize(kEditFontPixels);
    app.setFont(font);
    app.setStyleSheet(editStyleSheet());
}

} // namespace yt::app
