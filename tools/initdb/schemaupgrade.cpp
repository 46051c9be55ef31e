/*
 * Brings an existing file up to the schema script by comparing catalogs. The script is first run
 * into a scratch database, whose catalog is the reference; the plan made from it and the target's
 * catalog is then run step by step. A plan that fills totals starts only when nobody else is
 * attached.
 */
#include "schemaupgrade.h"

#include "platform/db/catalog.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"

#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

namespace yt::initdb
{

namespace
{

// The catalog is returned by value and outlives the scratch file, which goes when dir is
// destroyed. The database is declared after dir and closed before that, so the file is no longer
// in use when the folder is removed.
db::Catalog referenceCatalog(const QString& script)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder for the reference schema");
    db::Database reference;
    reference.create({dir.filePath(QStringLiteral("reference.fdb"))});
    db::runScript(reference, script);
    db::Catalog catalog = db::Catalog::read(reference);
    reference.close();
    return catalog;
}

// Other programs attached to the file (the engine's own attachments not counted).
int otherAttachments(db::Database& database)
{
    db::Transaction tr(database);
    db::Query q(tr, QStringLiteral("select count(*) from MON$ATTACHMENTS "
                                   "where MON$ATTACHMENT_ID <> CURRENT_CONNECTION and MON$SYSTEM_FLAG = 0"));
    q.execute();
    const int others = q.next() ? q.value(0).toInt() : 0;
    q.close();
    tr.commit();
    return others;
}

} // namespace

QList<db::UpgradeStep> upgradeSchema(db::Database& database, const QString& script)
{
    QList<db::UpgradeStep> steps =
        db::planUpgrade(referenceCatalog(script), db::Catalog::read(database), db::splitScript(script));
    // Totals filled from the passages would miss the rows another workstation stores meanwhile.
    const bool fillsTotals = std::any_of(steps.cbegin(), steps.cend(),
                                         [](const db::UpgradeStep& step) { return step.fillsTotals; });
    // Checked before the first step, so a refusal leaves the file as it was.
    if (fillsTotals && otherAttachments(database) > 0)
        throw std::runtime_error("Dosyayı başka programlar da açmış: güncellemeden önce bütün iş "
                                 "istasyonlarını kapatın.");
    for (db::UpgradeStep& step : steps) {
        db::Transaction tr(database);
        try {
            // Committing each step lets later ones build on it, such as an index on a new table.
            // If a later step throws, the earlier ones stay.
            db::Query(tr, step.sql).execute();
            tr.commit();
        } catch (const db::DbError& error) {
            if (!step.optional)
                throw;
            tr.rollback();
            // The step stays in the list with its reason, and the loop goes on with the next one.
            step.refusal = error.message();
        }
    }
    return steps;
}

} // namespace yt::initdb
