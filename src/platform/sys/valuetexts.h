#pragma once

#include <QString>

// What the user reads when a typed or pasted text is not a value of the kind its field takes. `field`
// names the box, grid column or pasted column the text was meant for; an empty name is left out.
namespace yt::sys
{

QString notADateText(const QString& field, const QString& text);
QString notATimeText(const QString& field, const QString& text);
QString notAWholeNumberText(const QString& field, const QString& text);
// A whole number the field's column cannot hold ("5321234567" in a 32-bit column).
QString wholeNumberTooLargeText(const QString& field, const QString& text, qint64 largest);
QString notANumberText(const QString& field, const QString& text);

} // namespace yt::sys
