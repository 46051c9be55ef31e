#pragma once

#include <QString>

class QWidget;

namespace yt::ui
{

// The name a box goes by in the messages about what was typed into it: the caption given to it, else
// the label that names it in its window (a label whose buddy it is, the label of its row in a form
// layout, the label left of it in a grid or box layout), else its accessible name; "" when none. The
// label's text is taken without its accelerator mark and its closing colon.
QString fieldCaption(const QWidget* editor);
void setFieldCaption(QWidget* editor, const QString& caption);

} // namespace yt::ui
