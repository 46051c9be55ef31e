/*
 * Builds a catalog of domains, tables, columns, sequences, indexes and triggers from script text
 * alone, without a database. Each statement is broken into tokens and read from the front by a
 * small cursor; only CREATE statements count, and each is read just as far as the catalog needs.
 * Domains are collected on the way and resolved when a column uses them, so the script has to
 * create a domain before its first use. Types and trigger kinds are given in the engine's own
 * numbers.
 */
#include "platform/db/scriptcatalog.h"

#include "platform/db/sqllexer.h"

#include <QHash>

namespace yt::db
{

namespace
{

// A word of a statement: a keyword or a plain name in capitals, a quoted name as written, or one
// character of punctuation. String literals stand as one token "'"; comments are dropped.
struct Token {
    QString text;
    // Keeps a quoted name apart from a keyword with the same letters: "CHECK" in quotes can be a
    // column.
    bool quotedName = false;
};

QList<Token> tokenize(const QString& sql)
{
    QList<Token> tokens;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const qsizetype skipped = sqllexer::skipQuotedOrComment(sql, i);
        if (skipped > i) {
            if (c == u'"')
                tokens.append(
                    {sql.mid(i + 1, skipped - i - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")),
                     true});
            else if (c == u'\'')
                tokens.append({QStringLiteral("'")});
            i = skipped;
            continue;
        }
        if (c.isLetterOrNumber() || c == u'_' || c == u'$') {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            tokens.append({sql.mid(i, j - i).toUpper()});
            i = j;
            continue;
        }
        tokens.append({QString(c)});
        ++i;
    }
    return tokens;
}

// Reads the tokens of one statement from the front.
class Reader
{
public:
    explicit Reader(QList<Token> tokens) : m_tokens(std::move(tokens)) {}

    bool atEnd() const { return m_at >= m_tokens.size(); }
    const Token& peek(qsizetype ahead = 0) const
    {
        // Past the end an empty token is returned, so callers can compare without checking the
        // length first.
        static const Token none;
        return m_at + ahead < m_tokens.size() ? m_tokens[m_at + ahead] : none;
    }
    // True, and past it, when the next token is this keyword (never a quoted name).
    bool take(const QString& keyword)
    {
        if (atEnd() || peek().quotedName || peek().text != keyword)
            return false;
        ++m_at;
        return true;
    }
    // Takes whatever token comes next, keyword or not; at the end it gives an empty name.
    QString name() { return atEnd() ? QString() : m_tokens[m_at++].text; }
    // A token that is no number counts as 0, and is passed over all the same.
    int number() { return atEnd() ? 0 : m_tokens[m_at++].text.toInt(); }
    // The tokens up to the parenthesis that closes the one just taken, split at its own commas.
    QList<QList<Token>> parenthesised()
    {
        // Expects the opening parenthesis to be taken already. From "A NUMERIC(9,2), B INT)" come
        // two items, as the comma between 9 and 2 stands at depth 2. The closing parenthesis is
        // consumed but not returned. An empty list gives one empty item, which callers have to
        // skip, and a list that is never closed ends with the tokens.
        QList<QList<Token>> items{{}};
        int depth = 1;
        while (!atEnd()) {
            const Token& t = m_tokens[m_at++];
            if (!t.quotedName && t.text == QLatin1String("("))
                ++depth;
            else if (!t.quotedName && t.text == QLatin1String(")") && --depth == 0)
                break;
            if (depth == 1 && !t.quotedName && t.text == QLatin1String(","))
                items.append(QList<Token>());
            else
                items.last().append(t);
        }
        return items;
    }

private:
    QList<Token> m_tokens;
    qsizetype m_at = 0;
};

// The engine's codes of the field types (RDB$FIELD_TYPE).
constexpr int kSmallint = 7;
constexpr int kInteger = 8;
constexpr int kFloat = 10;
constexpr int kDate = 12;
constexpr int kTime = 13;
constexpr int kChar = 14;
constexpr int kBigint = 16;
constexpr int kBoolean = 23;
constexpr int kDouble = 27;
constexpr int kTimestamp = 35;
constexpr int kVarchar = 37;
constexpr int kBlob = 261;

// The type that starts at the reader: a domain of the script or one of the engine's own types.
Catalog::Column readType(Reader& r, const QHash<QString, Catalog::Column>& domains)
{
    if (!r.peek().quotedName) {
        const auto domain = domains.constFind(r.peek().text);
        if (domain != domains.constEnd()) {
            // The column takes over the resolved type of the domain and is marked with its name.
            // For a domain based on another domain, that is the name used here and not the inner
            // one.
            Catalog::Column column = *domain;
            column.domain = r.name();
            return column;
        }
    }
    // The number in parentheses after a type, or `otherwise` when there are none. The remainder is
    // consumed as well: NUMERIC(9,2) gives 9, and ",2)" is passed over.
    const auto length = [&r](int otherwise) {
        if (!r.take(QStringLiteral("(")))
            return otherwise;
        const int n = r.number();
        r.parenthesised();
        return n;
    };
    Catalog::Column column;
    if (r.take(QStringLiteral("VARCHAR"))) {
        column.fieldType = kVarchar;
        column.characterLength = length(0);
    } else if (r.take(QStringLiteral("CHAR")) || r.take(QStringLiteral("CHARACTER"))) {
        // CHAR VARYING(30) is the same type as VARCHAR(30). A plain CHAR without a length holds
        // one character.
        column.fieldType = r.take(QStringLiteral("VARYING")) ? kVarchar : kChar;
        column.characterLength = length(1);
    } else if (r.take(QStringLiteral("SMALLINT"))) {
        column.fieldType = kSmallint;
    } else if (r.take(QStringLiteral("INTEGER")) || r.take(QStringLiteral("INT"))) {
        column.fieldType = kInteger;
    } else if (r.take(QStringLiteral("BIGINT"))) {
        column.fieldType = kBigint;
    } else if (r.take(QStringLiteral("FLOAT")) || r.take(QStringLiteral("REAL"))) {
        column.fieldType = kFloat;
    } else if (r.take(QStringLiteral("DOUBLE"))) {
        r.take(QStringLiteral("PRECISION"));
        column.fieldType = kDouble;
    } else if (r.take(QStringLiteral("DATE"))) {
        column.fieldType = kDate;
    } else if (r.take(QStringLiteral("TIME"))) {
        column.fieldType = kTime;
    } else if (r.take(QStringLiteral("TIMESTAMP"))) {
        column.fieldType = kTimestamp;
    } else if (r.take(QStringLiteral("BLOB"))) {
        column.fieldType = kBlob;
    } else if (r.take(QStringLiteral("BOOLEAN"))) {
        column.fieldType = kBoolean;
    } else if (r.take(QStringLiteral("NUMERIC")) || r.take(QStringLiteral("DECIMAL"))) {
        // Stored as the smallest integer that holds the precision (18 when none is given).
        const int precision = length(18);
        // NUMERIC(4,2) is a smallint, NUMERIC(9,2) an integer and NUMERIC(10,2) a bigint.
        column.fieldType = precision <= 4 ? kSmallint : precision <= 9 ? kInteger : kBigint;
    }
    // A type that is not recognised leaves the column with its default values. Whatever follows
    // the type, such as NOT NULL or DEFAULT, stays unread.
    return column;
}

// Which actions fire a trigger and when, as the engine numbers them: one slot of two bits per action
// (insert 1, update 2, delete 3), less one before and as it is after.
qint64 triggerType(Reader& r)
{
    const bool after = r.take(QStringLiteral("AFTER"));
    if (!after)
        r.take(QStringLiteral("BEFORE"));
    qint64 actions = 0;
    for (int slot = 0; slot < 3; ++slot) {
        int action = 0;
        if (r.take(QStringLiteral("INSERT")))
            action = 1;
        else if (r.take(QStringLiteral("UPDATE")))
            action = 2;
        else if (r.take(QStringLiteral("DELETE")))
            action = 3;
        // The slots sit at bits 1, 3 and 5, filled in the order the actions are written.
        actions |= qint64(action) << (2 * slot + 1);
        if (!r.take(QStringLiteral("OR")))
            break;
    }
    // BEFORE INSERT is 2 - 1 = 1 and AFTER INSERT is 2. BEFORE INSERT OR UPDATE has 2 + 16 = 18 in
    // its slots and gives 17.
    return actions - 1 + (after ? 1 : 0);
}

void readTable(Reader& r, Catalog& catalog, const QHash<QString, Catalog::Column>& domains)
{
    const QString table = r.name();
    // Without a column list directly after the name, the table is not recorded at all.
    if (!r.take(QStringLiteral("(")))
        return;
    catalog.tables.insert(table);
    static const QStringList constraints{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                         QStringLiteral("UNIQUE"), QStringLiteral("FOREIGN"),
                                         QStringLiteral("CHECK")};
    for (const QList<Token>& item : r.parenthesised()) {
        // Table constraints stand in the same list as the columns and are recognised by their
        // first word, unless it is quoted.
        if (item.isEmpty() || (!item.first().quotedName && constraints.contains(item.first().text)))
            continue;
        // A reader of its own for each item, so that reading a type cannot run into the next
        // column.
        Reader column(item);
        const QString name = column.name();
        catalog.columns.insert(Catalog::columnKey(table, name), readType(column, domains));
    }
}

void readIndex(Reader& r, Catalog& catalog, bool unique, bool descending)
{
    Catalog::Index index;
    index.name = r.name();
    index.unique = unique;
    index.descending = descending;
    // An index counts only once its table is known.
    if (!r.take(QStringLiteral("ON")))
        return;
    index.table = r.name();
    // An index on an expression has no parenthesis directly after the table; it is still recorded,
    // with no segments.
    if (r.take(QStringLiteral("("))) {
        for (const QList<Token>& segment : r.parenthesised())
            if (!segment.isEmpty())
                index.segments.append(segment.first().text);
    }
    catalog.indexes.append(index);
}

void readTrigger(Reader& r, Catalog& catalog)
{
    const QString name = r.name();
    Catalog::Trigger trigger;
    // The table can be named in two places: "FOR KART ... BEFORE INSERT" here, or "BEFORE INSERT
    // ON KART", which is read after the type below.
    if (r.take(QStringLiteral("FOR")))
        trigger.table = r.name();
    // The word is passed over so that the type can be read; the catalog entry does not hold the
    // state. The body of the trigger is not read either.
    if (!r.take(QStringLiteral("ACTIVE")))
        r.take(QStringLiteral("INACTIVE"));
    trigger.type = triggerType(r);
    if (trigger.table.isEmpty() && r.take(QStringLiteral("ON")))
        trigger.table = r.name();
    catalog.triggers.insert(name, trigger);
}

} // namespace

Catalog catalogOfScript(const QStringList& statements)
{
    Catalog catalog;
    QHash<QString, Catalog::Column> domains;
    for (const QString& statement : statements) {
        Reader r(tokenize(statement));
        // ALTER, INSERT, GRANT and the like leave the catalog as it is, so a column added by ALTER
        // TABLE does not appear in it.
        if (!r.take(QStringLiteral("CREATE")))
            continue;
        const bool orAlter = r.take(QStringLiteral("OR")) && r.take(QStringLiteral("ALTER"));
        if (r.take(QStringLiteral("DOMAIN"))) {
            const QString name = r.name();
            r.take(QStringLiteral("AS"));
            // Resolved at once against the domains read so far, which is how one domain can build
            // on another.
            domains.insert(name, readType(r, domains));
            catalog.domains.insert(name);
        } else if (r.take(QStringLiteral("TABLE"))) {
            readTable(r, catalog, domains);
        } else if (r.take(QStringLiteral("SEQUENCE")) || r.take(QStringLiteral("GENERATOR"))) {
            catalog.sequences.insert(r.name());
        } else if (r.take(QStringLiteral("TRIGGER"))) {
            readTrigger(r, catalog);
        } else if (!orAlter) {
            // Words that may stand before INDEX. Statements of other kinds, such as CREATE VIEW,
            // come through here too and fall out at the INDEX test.
            const bool unique = r.take(QStringLiteral("UNIQUE"));
            const bool descending = r.take(QStringLiteral("DESC")) || r.take(QStringLiteral("DESCENDING"));
            if (!descending && !r.take(QStringLiteral("ASC")))
                r.take(QStringLiteral("ASCENDING"));
            if (r.take(QStringLiteral("INDEX")))
                readIndex(r, catalog, unique, descending);
        }
    }
    return catalog;
}

} // namespace yt::db
