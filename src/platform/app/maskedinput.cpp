#include "platform/app/maskedinput.h"

#include <QLineEdit>

namespace yt::app
{

void maskInput(QLineEdit* field)
{
    field->setEchoMode(QLineEdit::Password);
    // The style's own mask character differs between styles; the program's is '*' (42).
    field->setStyleSheet(field->styleSheet() + QStringLiteral("QLineEdit { lineedit-password-character: 42; "
                                                              "lineedit-password-mask-delay: 0; }"));
}

} // namespace yt::app
