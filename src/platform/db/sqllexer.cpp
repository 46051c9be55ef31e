/*
 * Finds where a piece of SQL text that must not be read as code ends. The character at `i` is read
 * unchecked, so `i` must lie inside the text.
 */
#include "platform/db/sqllexer.h"

namespace yt::db::sqllexer
{

qsizetype skipQuotedOrComment(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == c) {
                // In 'a''b' the quotes at 2 and 3 are skipped as a pair, and the result is 6.
                if (j + 1 < n && sql[j + 1] == c) { // a doubled quote stands for itself
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        const qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? n : end;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

} // namespace yt::db::sqllexer
