#pragma once

#include <QString>

namespace yt::db::sqllexer
{

// Index just past the string literal, quoted identifier or comment ("--", "/* */") that starts at
// `i`, or `i` itself when none starts there. Unterminated ones run to the end of the text.
qsizetype skipQuotedOrComment(const QString& sql, qsizetype i);

} // namespace yt::db::sqllexer
