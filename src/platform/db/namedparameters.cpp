/*
 * Scans SQL once from left to right, copying quoted text and comments whole and swapping each
 * named parameter for `?` while its name is recorded at the same position in the list.
 */
#include "platform/db/namedparameters.h"

#include "platform/db/sqllexer.h"

namespace yt::db
{
namespace
{

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

using sqllexer::skipQuotedOrComment;

} // namespace

PositionalSql translateNamedParameters(const QString& sql)
{
    PositionalSql result;
    result.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipQuotedOrComment(sql, i);
        if (skipped != i) {
            result.sql += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        // A colon counts only before a letter or underscore, so `:1` is copied as it stands. For
        // `:sira)` the scan stops at the bracket and records SIRA.
        if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNamePart(sql[j]))
                ++j;
            result.names.append(sql.mid(i + 1, j - i - 1).toUpper());
            result.sql += u'?';
            i = j;
            continue;
        }
        result.sql += c;
        ++i;
    }
    return result;
}

} // namespace yt::db
