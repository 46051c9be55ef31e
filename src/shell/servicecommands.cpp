/*
 * Runs the repair tools and the backups, and ties them to routine names of the main window. The
 * functions get their transaction, guard, date and folder as arguments; the lambdas in
 * registerAll() supply these from dm, the workstation settings and the clock when a routine runs,
 * so dm must exist by then. A repair asks for the access code first and then works inside the
 * error box guard. A backup combines workstationBackups() with a file or folder and shows the
 * result's message.
 */
#include "shell/servicecommands.h"

#include "platform/app/accessguard.h"
#include "platform/app/errorbox.h"
#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/app/workstation.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/sys/clock.h"
#include "platform/sys/databaselocator.h"
#include "platform/sys/serveraddress.h"
#include "platform/sys/workstationsettings.h"
#include "shell/backupcopies.h"
#include "shell/databasecopy.h"
#include "shell/dmpas.h"
#include "shell/main.h"
#include "shell/maintenancetools.h"
#include "shell/untsql.h"
#include "shell/windowfactory.h"

#include <QFileInfo>

namespace servicecommands
{

namespace
{

bool allowed(const yt::app::AccessGuard& guard, const MaintenanceGuardText& text)
{
    return guard.silent(text.title, text.prompt);
}

void showResult(const BackupCopies::Result& result)
{
    if (result.ok())
        yt::app::Messages::plain(result.message);
    else
        yt::app::Messages::error(result.message);
}

} // namespace

void IndexDuzelt(yt::db::Transaction& transaction, const yt::app::AccessGuard& guard)
{
    if (allowed(guard, maintenance::indexDuzelt()))
        yt::app::ErrorBox::guard([&] { MaintenanceTools(transaction).indexDuzelt(); });
}

void GelmeyenKonturDus(yt::db::Transaction& transaction, const yt::app::AccessGuard& guard, const QDate& day)
{
    if (!allowed(guard, maintenance::konturDus()))
        return;
    // The closing text depends on the guard's result, so a run that ended in the error box does
    // not also report success.
    if (yt::app::ErrorBox::guard([&] { MaintenanceTools(transaction).konturDus(day); }))
        yt::app::Messages::plain(maintenance::konturDusTamam());
}

void KucukHarfBuyukHarf(yt::db::Transaction& transaction, const yt::app::AccessGuard& guard)
{
    if (allowed(guard, maintenance::harfDuzelt()))
        yt::app::ErrorBox::guard([&] { MaintenanceTools(transaction).harfDuzelt(); });
}

bool TipiVerileriniEsitle(yt::db::Transaction& transaction, const yt::app::AccessGuard& guard)
{
    if (!allowed(guard, maintenance::tipiEsitle()))
        return false;
    // The guard's result is not used: after an error the answer is still true, and as the steps
    // done before the error stay, the caller's refresh shows them.
    yt::app::ErrorBox::guard([&] { MaintenanceTools(transaction).tipiEsitle(); });
    return true;
}

bool TxtIleEsitle(const yt::app::AccessGuard& guard)
{
    // The creator is looked up before the access code is asked, so nobody types a code for a
    // window that is not registered.
    const auto create = WindowFactory::creator(QStringLiteral("TFrmesitle"));
    if (!create || !allowed(guard, maintenance::txtIleEsitle()))
        return false;
    yt::app::Launch().run(create);
    return true;
}

void YedekAlmaIslemi(const BackupCopies& backups, const QString& databaseFile, const QDate& day)
{
    showResult(backups.datedCopy(databaseFile, day));
}

void YedekAl(const BackupCopies& backups, const QString& folder)
{
    showResult(backups.folderCopy(folder));
}

BackupCopies workstationBackups(const yt::sys::WorkstationSettings& settings)
{
    // Stays empty unless the mode is Server and the address can be parsed; an address that cannot
    // be parsed is handled like any other mode.
    QString localServer;
    if (settings.dbMode() == yt::sys::DbMode::Server) {
        if (const auto server = yt::sys::ServerAddress::parse(settings.localServer()))
            localServer = server->clientForm();
    }
    const DatabaseCopy copier(localServer, settings.dbPassword());
    // The copier is captured by value because the returned BackupCopies outlives this function; a
    // reference to the local object would dangle.
    return BackupCopies(
        yt::sys::PathMapper(settings.dataRoot(), settings.backupRoot()),
        [copier](const QString& source, const QString& target) { copier.copy(source, target); });
}

QString localDatabaseFile(const yt::sys::WorkstationSettings& settings, const QString& connection)
{
    // A connection that is itself the absolute path of an existing file needs no lookup.
    const QFileInfo file(connection);
    if (file.isAbsolute() && file.exists())
        return file.absoluteFilePath();
    const yt::sys::DatabaseLocator locator(settings);
    // Works backwards from the known files: each number from 0 to 10 gives a nominal path, the
    // locator turns it into a target, and the target whose attach name equals the connection,
    // ignoring case, supplies the file on disk. Targets that are not Local are passed over, so a
    // database elsewhere ends the loop without a match.
    for (int n = 0; n <= 10; ++n) {
        const QString path = QStringLiteral("C:\\QavYemekhane\\") + yt::sys::PathMapper::serverFileName(n);
        const yt::sys::DatabaseTarget target = locator.locate(path);
        if (target.kind == yt::sys::DatabaseTarget::Kind::Local &&
            target.attachName.compare(connection, Qt::CaseInsensitive) == 0)
            return target.localFile;
    }
    return {};
}

void registerAll()
{
    WindowFactory::add(QStringLiteral("Tfrmsql"), [] { return new Tfrmsql(); });

    Tfrmmain::registerRoutine(QStringLiteral("IndexDuzelt"),
                              [] { IndexDuzelt(*dm->Tr1, yt::app::AccessGuard()); });
    // The date is read when the routine runs, so a program left open past midnight works with the
    // new day.
    Tfrmmain::registerRoutine(QStringLiteral("GelmeyenKonturDus"), [] {
        GelmeyenKonturDus(*dm->Tr1, yt::app::AccessGuard(), yt::sys::Clock::current().today());
    });
    Tfrmmain::registerRoutine(QStringLiteral("KucukHarfBuyukHarf"),
                              [] { KucukHarfBuyukHarf(*dm->Tr1, yt::app::AccessGuard()); });
    Tfrmmain::registerRoutine(QStringLiteral("TipiVerileriniEsitle"), [] {
        // The tool stands first in the condition, so it runs even without a main window; the tests
        // after it only decide whether there is an open passage table to refresh.
        if (TipiVerileriniEsitle(*dm->Tr1, yt::app::AccessGuard()) && frmmain && frmmain->IBISLEM &&
            frmmain->IBISLEM->isOpen())
            frmmain->IBISLEM->refresh();
    });
    Tfrmmain::registerRoutine(QStringLiteral("TxtIleEsitle"), [] { TxtIleEsitle(yt::app::AccessGuard()); });
    Tfrmmain::registerRoutine(QStringLiteral("YedekAlmaIslemi"), [] {
        const auto& settings = yt::app::workstation();
        YedekAlmaIslemi(workstationBackups(settings),
                        localDatabaseFile(settings, dm->database->connectionString()),
                        yt::sys::Clock::current().today());
    });
    Tfrmmain::registerRoutine(QStringLiteral("YedekAl"), [] {
        // Reopening the table reads the settings record again, so a folder changed since the last
        // opening is used. Without a record the folder is empty.
        dm->IBKOOP->close();
        dm->IBKOOP->open();
        dm->IBKOOP->first();
        const QString folder =
            dm->IBKOOP->isEmpty() ? QString() : dm->IBKOOP->value(QStringLiteral("TEL3")).toString();
        YedekAl(workstationBackups(yt::app::workstation()), folder);
    });
}

} // namespace servicecommands
