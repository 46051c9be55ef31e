/*
 * Compares two catalogs and returns, in the order they are to run, the SQL steps that bring the
 * target up to the reference. The script's statements are first indexed by kind and name, so that
 * a missing object can be created with its own text. Domains come first, then tables, columns,
 * sequences, indexes and triggers, since later objects may refer to earlier ones; the filling of
 * new tables comes last. Nothing is executed here, and a needed statement that the script lacks
 * ends the planning with an exception.
 */
#include "platform/db/upgradeplan.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace yt::db
{

namespace
{

constexpr int charType = 14;
constexpr int varcharType = 37;

// The script's CREATE statements by object kind and name ("TABLE:KART", "INDEX:KART_KARTNO").
class CreateStatements
{
public:
    explicit CreateStatements(const QStringList& statements)
    {
        // Blanks and comments before CREATE are skipped, and so is an index's direction: "CREATE
        // DESC INDEX KART_X ON ..." is filed as "INDEX:KART_X". The dot matches line breaks too,
        // so a block comment may span lines.
        static const QRegularExpression create(
            QStringLiteral(
                "^(?:\\s+|/\\*.*?\\*/|--[^\\n]*)*CREATE\\s+(?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?"
                "(DOMAIN|TABLE|INDEX|SEQUENCE|TRIGGER)\\s+(\\w+)"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression insertSelect(
            QStringLiteral("^(?:\\s+|/\\*.*?\\*/|--[^\\n]*)*INSERT\\s+INTO\\s+(\\w+)\\b.*\\bSELECT\\b"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        // When two statements give the same key, the later one replaces the earlier.
        for (const QString& statement : statements) {
            const QRegularExpressionMatch m = create.match(statement);
            if (m.hasMatch())
                byKey_.insert(key(m.captured(1), m.captured(2)), statement.trimmed());
            const QRegularExpressionMatch f = insertSelect.match(statement);
            if (f.hasMatch())
                fills_.insert(f.captured(1).toUpper(), statement.trimmed());
        }
    }

    QString get(const QString& kind, const QString& name) const
    {
        const auto it = byKey_.constFind(key(kind, name));
        // An absent statement means that the catalog and the script don't belong together, so the
        // whole plan is given up rather than returned with a gap.
        if (it == byKey_.constEnd())
            throw std::runtime_error(
                QStringLiteral("the schema script has no CREATE %1 %2").arg(kind, name).toStdString());
        return *it;
    }

    // The script's INSERT INTO `table` ... SELECT, which fills a table of totals from the rows a file
    // already holds; empty when the script has none.
    QString fill(const QString& table) const { return fills_.value(table.toUpper()); }

private:
    // Both parts are upper-cased on storing and on lookup, so the case used in the script doesn't
    // matter.
    static QString key(const QString& kind, const QString& name)
    {
        return kind.toUpper() + ':' + name.toUpper();
    }
    QHash<QString, QString> byKey_;
    QHash<QString, QString> fills_;
};

// A column's definition as the script's CREATE TABLE gives it ("SONKAYIT VARCHAR(80)").
QString columnDefinition(const QString& createTable, const QString& column)
{
    const qsizetype open = createTable.indexOf('(');
    // The last parenthesis closes the table; the first closing one may belong to a type such as
    // VARCHAR(80).
    const qsizetype close = createTable.lastIndexOf(')');
    if (open < 0 || close <= open)
        return {};
    // Relies on the script giving each column a line of its own. Splitting at commas instead would
    // cut a type such as NUMERIC(15,2) in two.
    for (const QString& line : createTable.mid(open + 1, close - open - 1).split('\n')) {
        QString definition = line.trimmed();
        if (definition.endsWith(','))
            definition.chop(1);
        // The first word is the column's name, compared bare and in double quotes. For SONKAYIT,
        // the line "SONKAYIT VARCHAR(80)," loses its comma and is returned as "SONKAYIT
        // VARCHAR(80)".
        const QString first = definition.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
        if (first.compare(column, Qt::CaseInsensitive) == 0 ||
            first.compare('"' + column + '"', Qt::CaseInsensitive) == 0)
            return definition;
    }
    return {};
}

// A quote inside the name is doubled, as SQL requires: A"B becomes "A""B". A quoted name is also
// case-sensitive, so it must be spelled as the catalog holds it.
QString quoted(const QString& identifier)
{
    return '"' + QString(identifier).replace('"', QStringLiteral("\"\"")) + '"';
}

// Qt's hashes and sets have no stable order; sorting gives the same plan for the same catalogs on
// each run.
QStringList sorted(QStringList names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Indexes that a constraint makes come with their table.
bool isConstraintIndex(const Catalog::Index& index)
{
    return index.name.startsWith(QStringLiteral("RDB$"));
}

} // namespace

QList<UpgradeStep> planUpgrade(const Catalog& reference, const Catalog& target,
                               const QStringList& schemaStatements)
{
    const CreateStatements create(schemaStatements);
    QList<UpgradeStep> steps;

    for (const QString& domain : sorted(reference.domains.values())) {
        if (!target.domains.contains(domain))
            steps.append({UpgradeStep::Kind::Domain, domain, QStringLiteral("alan türü %1").arg(domain),
                          create.get(QStringLiteral("DOMAIN"), domain)});
    }

    // Starts as the file's tables and grows by the planned ones, so the index pass below also
    // covers tables that don't exist yet. target.tables itself stays as it was.
    QSet<QString> tables = target.tables;
    QStringList created;
    for (const QString& table : sorted(reference.tables.values())) {
        if (tables.contains(table))
            continue;
        steps.append({UpgradeStep::Kind::Table, table, QStringLiteral("tablo %1").arg(table),
                      create.get(QStringLiteral("TABLE"), table)});
        tables.insert(table);
        created.append(table);
    }

    for (const QString& key : sorted(reference.columns.keys())) {
        const Catalog::Column ours = reference.columns.value(key);
        const auto theirs = target.columns.constFind(key);
        if (theirs == target.columns.constEnd()) {
            // A column of a table the file already has: added as the script defines it.
            const qsizetype dot = key.indexOf('.');
            const QString table = key.left(dot);
            const QString column = key.mid(dot + 1);
            // A table that the plan creates gets its columns from its CREATE TABLE, so adding them
            // again would fail.
            if (!target.tables.contains(table))
                continue;
            const QString definition = columnDefinition(create.get(QStringLiteral("TABLE"), table), column);
            if (!definition.isEmpty())
                steps.append({UpgradeStep::Kind::Column, key,
                              QStringLiteral("%1.%2 sütunu").arg(table, column),
                              QStringLiteral("ALTER TABLE %1 ADD %2").arg(quoted(table), definition)});
            continue;
        }
        // Judged by the file's type, so a column that is not text there gets neither a domain nor
        // a new width.
        const bool text = theirs->fieldType == charType || theirs->fieldType == varcharType;
        const qsizetype dot = key.indexOf('.');
        const QString table = key.left(dot);
        const QString column = key.mid(dot + 1);
        // The domain is taken only if it doesn't shorten the column. With a domain of 50
        // characters, a file column of 30 or 50 gets the step; one of 60 falls through to the
        // width test, which leaves it alone too.
        if (text && !ours.domain.isEmpty() && theirs->domain != ours.domain &&
            theirs->characterLength <= ours.characterLength) {
            UpgradeStep step{UpgradeStep::Kind::Collation, key,
                             QStringLiteral("%1.%2 Türkçe sıralama (%3)").arg(table, column, ours.domain),
                             QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                                 .arg(quoted(table), quoted(column), ours.domain)};
            step.optional = true;
            steps.append(step);
            // The domain brings its own length, so a separate width step for the same column is
            // not planned.
            continue;
        }
        // Widening applies where our column is VARCHAR and the file's is shorter.
        if (!text || ours.fieldType != varcharType || theirs->characterLength >= ours.characterLength)
            continue;
        // The file's own type is kept and only the length changes: CHAR(20) against our
        // VARCHAR(40) becomes CHAR(40).
        const QString type =
            theirs->fieldType == charType ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR");
        steps.append({UpgradeStep::Kind::Width, key,
                      QStringLiteral("%1.%2 genişliği %3 -> %4")
                          .arg(table, column)
                          .arg(theirs->characterLength)
                          .arg(ours.characterLength),
                      QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3(%4)")
                          .arg(quoted(table), quoted(column), type)
                          .arg(ours.characterLength)});
    }

    // Placed before the triggers, whose bodies may draw numbers from a sequence.
    for (const QString& sequence : sorted(reference.sequences.values())) {
        if (!target.sequences.contains(sequence))
            steps.append({UpgradeStep::Kind::Sequence, sequence,
                          QStringLiteral("sıra üreteci %1").arg(sequence),
                          create.get(QStringLiteral("SEQUENCE"), sequence)});
    }

    for (const Catalog::Index& index : reference.indexes) {
        // The test is by key and not by name, so an equivalent index under another name prevents a
        // duplicate.
        if (isConstraintIndex(index) || !tables.contains(index.table) || target.hasIndexWithKey(index))
            continue;
        steps.append({UpgradeStep::Kind::Index, index.name, QStringLiteral("indeks %1").arg(index.name),
                      create.get(QStringLiteral("INDEX"), index.name)});
    }

    for (const QString& name : sorted(reference.triggers.keys())) {
        const auto theirs = target.triggers.constFind(name);
        // Fetched for each reference trigger, even one that needs no step, so the script must hold
        // them all.
        QString statement = create.get(QStringLiteral("TRIGGER"), name);
        if (theirs == target.triggers.constEnd()) {
            // Only the type code, which says when the trigger fires, is compared. A trigger with
            // the same code but another body gives no step.
            steps.append(
                {UpgradeStep::Kind::Trigger, name, QStringLiteral("tetikleyici %1").arg(name), statement});
        } else if (theirs->type != reference.triggers.value(name).type) {
            static const QRegularExpression head(QStringLiteral("\\bCREATE\\s+TRIGGER\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
            // The file already has a trigger of this name, so a plain CREATE would be refused.
            statement.replace(head, QStringLiteral("CREATE OR ALTER TRIGGER"));
            steps.append({UpgradeStep::Kind::Trigger, name,
                          QStringLiteral("tetikleyici %1 yenilendi").arg(name), statement});
        }
    }

    // A new table of totals starts from the rows the file holds, once its triggers keep it.
    for (const QString& table : created) {
        const QString fill = create.fill(table);
        if (!fill.isEmpty())
            steps.append({UpgradeStep::Kind::Fill,
                          table,
                          QStringLiteral("%1 satırları").arg(table),
                          fill,
                          false,
                          {},
                          true});
    }
    return steps;
}

} // namespace yt::db
