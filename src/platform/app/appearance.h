#pragma once

#include <QString>

class QApplication;

namespace yt::app
{

// The program's look: the font "Cambria" (shown with its metric twin "Caladea" where Cambria is not
// installed) and the default edit style of every edit control.
void installAppearance(QApplication& app);

// The style sheet of the edit controls: white with a sky-blue border; hot: light yellow (12189695);
// focused: light yellow (8454143) with a grey border (14803425); disabled: grey text (14803425) with a
// border in the active-caption colour.
QString editStyleSheet();

inline constexpr auto kProgramFont = "Cambria";
inline constexpr int kEditFontPixels = 12;

} // namespace yt::app
