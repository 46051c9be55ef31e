/*
 * Only the constructor lives here; the text conversion is inline in the header.
 */
#include "platform/ui/truefalsecheckbox.h"

namespace yt::ui
{

TrueFalseCheckBox::TrueFalseCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

} // namespace yt::ui
