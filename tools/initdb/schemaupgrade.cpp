#include "schemaupgrade.h"

#include "catalog.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"

#include <QTemporaryDir>

#include <stdexcept>

namespace yt::initdb
{

namespace
{

Catalog referenceCatalog(const QString& script)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder for the reference schema");
    db::Database reference;
    reference.create({dir.filePath(QStringLiteral("reference.fdb"))});
    db::runScript(reference, script);
    Catalog catalog = Catalog::read(reference);
    reference.close();
    return catalog;
}

} // namespace

QList<UpgradeStep> upgradeSchema(db::Database& database, const QString& script)
{
    QList<UpgradeStep> steps =
        planUpgrade(referenceCatalog(script), Catalog::read(database), db::splitScript(script));
    for (UpgradeStep& step : steps) {
        db::Transaction tr(database);
        try {
            db::Query(tr, step.sql).execute();
            tr.commit();
        } catch (const db::DbError& error) {
            if (!step.optional)
                throw;
            tr.rollback();
            step.refusal = error.message();
        }
    }
    return steps;
}

} // namespace yt::initdb
