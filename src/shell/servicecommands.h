#pragma once

#include <QDate>
#include <QString>

namespace yt::app
{
class AccessGuard;
}
namespace yt::db
{
class Transaction;
}
namespace yt::sys
{
class WorkstationSettings;
}
class BackupCopies;

// The main window's service commands of "Genel Tanımlar": the repair tools behind the access code (silent
// variant: a wrong or cancelled code does nothing and shows nothing), and the two backup commands. A
// database error shows the database's message; what was done before it stays done.
namespace servicecommands
{
void IndexDuzelt(yt::db::Transaction& transaction, const yt::app::AccessGuard& guard);
void GelmeyenKonturDus(yt::db::Transaction& transaction, const yt::app::AccessGuard& guard, const QDate& day);
void KucukHarfBuyukHarf(yt::db::Transaction& transaction, const yt::app::AccessGuard& guard);
// True when the tool ran (the caller then refreshes the passage table).
bool TipiVerileriniEsitle(yt::db::Transaction& transaction, const yt::app::AccessGuard& guard);
// Opens the passage-log replay window after the access code; true when it was opened.
bool TxtIleEsitle(const yt::app::AccessGuard& guard);

// "Yedek Alma İşlemi" on the file that `databaseConnection` names, and "Yedek Al" into `folder`
// (KOOPERATIF.TEL3); each shows its closing text, or the failures' own messages.
void YedekAlmaIslemi(const BackupCopies& backups, const QString& databaseFile, const QDate& day);
void YedekAl(const BackupCopies& backups, const QString& folder);

// The backups of this workstation: consistent copies made by its database engine.
BackupCopies workstationBackups(const yt::sys::WorkstationSettings& settings);
// The local file a connection of this workstation is attached to (a file path, or one of the eleven
// files through the local server); empty for a database of another workstation.
QString localDatabaseFile(const yt::sys::WorkstationSettings& settings, const QString& connection);

// Registers the SQL console window "Tfrmsql" and the main window's routines "IndexDuzelt",
// "GelmeyenKonturDus", "KucukHarfBuyukHarf", "TipiVerileriniEsitle", "TxtIleEsitle",
// "YedekAlmaIslemi" and "YedekAl" (on dm, the workstation's settings and code, today's date).
void registerAll();
} // namespace servicecommands
