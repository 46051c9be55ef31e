/*
 * Cuts an SQL script into statements and runs them one after another on an attachment. The
 * splitter walks the text once, copying quoted text and comments whole, and looks at the first
 * words of each finished piece to obey SET TERM and drop console commands. The runner uses the
 * same first words to find COMMIT and definitions, after which it commits.
 */
#include "platform/db/script.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/fbclient.h"
#include "platform/db/sqllexer.h"
#include "platform/db/statementcache.h"
#include "platform/db/transaction.h"
#include "platform/db/win1254.h"

#include <QRegularExpression>

namespace yt::db
{
namespace
{

using sqllexer::skipQuotedOrComment;

// Expects the result of leadingWords(). SET GENERATOR and SET STATISTICS are not in the list, so
// they reach the engine as statements.
bool isConsoleCommand(const QString& statement)
{
    static const QRegularExpression console(
        QStringLiteral("^SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|LIST|WARNINGS|COUNT|STATS|PLAN|TIME|"
                       "BLOBDISPLAY|HEADING|WIDTH)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return console.match(statement).hasMatch();
}

// Statement text with its comments removed, for looking at its first words.
QString leadingWords(const QString& statement)
{
    QString words;
    // About 40 characters are enough for the keywords tested here, so a long trigger body is not
    // walked through.
    for (qsizetype i = 0; i < statement.size() && words.size() < 40;) {
        const qsizetype skipped = skipQuotedOrComment(statement, i);
        if (skipped != i && statement[i] != u'\'' && statement[i] != u'"') {
            words += u' ';
            i = skipped;
            continue;
        }
        words += statement[i];
        ++i;
    }
    return words.simplified().toUpper();
}

// The words are in capitals already, so the pattern needs no case option.
bool isDefinition(const QString& words)
{
    static const QRegularExpression ddl(QStringLiteral(
        "^(CREATE|ALTER|DROP|RECREATE|DECLARE|COMMENT|GRANT|REVOKE|SET\\s+GENERATOR|SET\\s+STATISTICS)\\b"));
    return ddl.match(words).hasMatch();
}

} // namespace

QStringList splitScript(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto finish = [&] {
        const QString text = current.trimmed();
        current.clear();
        const QString words = leadingWords(text);
        // Nothing but blanks or comments, as between two terminators in a row.
        if (words.isEmpty())
            return;
        const auto term = setTerm.match(words);
        if (term.hasMatch()) {
            // "SET TERM ^ ;" arrives as "SET TERM ^" and makes "^" the terminator; "SET TERM ; ^"
            // then ends at "^" and brings ";" back.
            terminator = term.captured(1);
            return;
        }
        if (!isConsoleCommand(words))
            statements.append(text);
    };
    while (i < n) {
        // Tested before the terminator, so a ";" inside a literal or a comment does not end the
        // statement.
        const qsizetype skipped = skipQuotedOrComment(script, i);
        if (skipped != i) {
            current += QStringView(script).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        if (QStringView(script).mid(i).startsWith(terminator)) {
            i += terminator.size();
            finish();
            continue;
        }
        current += script[i];
        ++i;
    }
    // The last statement may lack its terminator.
    finish();
    return statements;
}

void runScript(Database& database, const QString& script)
{
    static const QRegularExpression commit(QStringLiteral("^COMMIT( WORK)?$"));
    Transaction transaction(database);
    const QStringList statements = splitScript(script);
    for (const QString& statement : statements) {
        const QString words = leadingWords(statement);
        if (commit.match(words).hasMatch()) {
            transaction.commit();
            continue;
        }
        const QByteArray sql = win1254::encode(statement);
        fb::Status status;
        database.handle()->execute(status.get(), transaction.handle(), unsigned(sql.size()), sql.constData(),
                                   3, nullptr, nullptr, nullptr, nullptr);
        // A failure leaves the loop here, while everything committed earlier stays in the
        // database. The message quotes the first 300 characters of the statement.
        status.check(statement.left(300));
        if (isDefinition(words)) {
            database.statements().clear(); // as a definition run by a Query does, before its commit
            // Firebird completes a definition at commit, so a later statement can rely on the new
            // table only after this.
            transaction.commit();
        }
    }
    transaction.commit();
}

} // namespace yt::db
