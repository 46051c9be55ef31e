/*
 * Compares the attached database with the schema compiled into the program and refuses a file that
 * lacks something the statements depend on. The built-in script is split and turned into a
 * catalog, the upgrade planner lists the steps from the file's catalog to that one, and the steps
 * that can be done without are filtered out. What remains becomes the text of the exception.
 */
#include "platform/db/schemacheck.h"

#include "platform/db/catalog.h"
#include "platform/db/database.h"
#include "platform/db/schemascript.h"
#include "platform/db/script.h"
#include "platform/db/scriptcatalog.h"

#include <algorithm>

namespace yt::db
{

namespace
{

// The schema the program was built with, read once.
struct BuiltSchema {
    QStringList statements;
    Catalog catalog;
};

const BuiltSchema& builtSchema()
{
    // Built on the first call and shared by later ones; the language makes this initialisation
    // thread-safe. If it throws, the next call tries again.
    static const BuiltSchema schema = [] {
        BuiltSchema s;
        s.statements = splitScript(schemaScript());
        s.catalog = catalogOfScript(s.statements);
        return s;
    }();
    return schema;
}

bool needed(const UpgradeStep& step)
{
    switch (step.kind) {
    case UpgradeStep::Kind::Table:
    case UpgradeStep::Kind::Column:
    case UpgradeStep::Kind::Width:
    case UpgradeStep::Kind::Sequence:
    case UpgradeStep::Kind::Trigger:
        // Even a step of these kinds does not count when the planner marked it optional.
        return !step.optional;
    default:
        return false;
    }
}

QString gapText(const UpgradeStep& step)
{
    switch (step.kind) {
    case UpgradeStep::Kind::Table:
        return QStringLiteral("%1 tablosu").arg(step.object);
    case UpgradeStep::Kind::Column:
        return QStringLiteral("%1 sütunu").arg(step.object);
    case UpgradeStep::Kind::Width:
        return QStringLiteral("%1 sütununun genişliği").arg(step.object);
    case UpgradeStep::Kind::Sequence:
        return QStringLiteral("%1 sıra üreteci").arg(step.object);
    case UpgradeStep::Kind::Trigger:
        return QStringLiteral("%1 tetikleyicisi").arg(step.object);
    default:
        // Kinds that needed() turns down arrive here only when OutdatedSchema is built from an
        // unfiltered list.
        return step.description;
    }
}

QString outdatedMessage(const QString& file, const QList<UpgradeStep>& gaps)
{
    // The message stays short on a very old file: with 15 gaps, 12 are named and the closing line
    // counts the other 3.
    constexpr qsizetype kListed = 12;
    QStringList lines{QStringLiteral("Veritabanı dosyası bu programdan eski: %1").arg(file),
                      QStringLiteral("Dosyada bu sürümün eklediği şunlar yok ya da eski:")};
    for (qsizetype i = 0; i < std::min(kListed, gaps.size()); ++i)
        lines << QStringLiteral("  ") + gapText(gaps[i]);
    if (gaps.size() > kListed)
        lines << QStringLiteral("  ve %1 tane daha").arg(gaps.size() - kListed);
    lines << QStringLiteral(
                 "Dosyayı, onu açan bütün programlar kapalıyken bir kez \"initdb --upgrade %1\" ile "
                 "güncelleyin.")
                 .arg(file);
    return lines.join(QLatin1Char('\r'));
}

} // namespace

OutdatedSchema::OutdatedSchema(const QString& file, const QList<UpgradeStep>& gaps)
    : DbError(outdatedMessage(file, gaps)), gaps_(gaps)
{
}

QList<UpgradeStep> schemaGaps(Database& database)
{
    const BuiltSchema& schema = builtSchema();
    QList<UpgradeStep> steps = planUpgrade(schema.catalog, Catalog::read(database), schema.statements);
    // remove_if keeps the planner's order among the steps that stay.
    steps.erase(
        std::remove_if(steps.begin(), steps.end(), [](const UpgradeStep& step) { return !needed(step); }),
        steps.end());
    return steps;
}

void requireCurrentSchema(Database& database)
{
    const QList<UpgradeStep> gaps = schemaGaps(database);
    if (!gaps.isEmpty())
        throw OutdatedSchema(database.connectionString(), gaps);
}

} // namespace yt::db
