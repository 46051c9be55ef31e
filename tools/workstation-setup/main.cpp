// Writes this workstation's settings file without the settings window: for an administrator setting up
// a workstation from a shell, and for the demo. Items not given keep their stored value.
#include "platform/sys/workstationsettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using yt::sys::WorkstationSettings;
using Item = WorkstationSettings::Item;

namespace
{

// Ties a command line option to the stored item it sets. The strings are not owned, so they must
// outlive the table, as literals do.
struct TextOption {
    Item item;
    const char* name;
    const char* help;
};

// Read twice by main(), once to register the options and once to apply them, so a new plain text
// setting needs only a row here.
const TextOption kTextOptions[] = {
    {Item::DataRoot, "data-root", "Folder that stands for C:\\QavYemekhane."},
    {Item::BackupRoot, "backup-root", "Folder that stands for C:\\QavYemekhaneYedekleme."},
    {Item::LocalServer, "local-server", "In server mode, the local database server as host[/port]."},
    {Item::MainAlias, "main-alias", "The server's alias of its main file (QAVKOOP)."},
    {Item::SmsEndpoint1, "sms-endpoint1", "Address of the first SMS provider (https://host)."},
    {Item::SmsEndpoint2, "sms-endpoint2", "Address of the second SMS provider (https://host)."},
    {Item::TerminalCodePage, "terminal-code-page", "Code page of terminal names (windows-1254)."},
    {Item::DirectPrintFolder, "direct-print-folder", "Send tickets and slips to PDF files in this folder."},
};

// Secrets are read from files so that they never stand on a command line.
QString readSecret(const QString& path, bool* ok)
{
    // Trimming drops the line break that editors leave at the end: "1234\n" is read as "1234". An
    // empty file counts as read and gives an empty value; ok is false only when the file cannot be
    // opened.
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok)
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes the settings of this workstation.");
    parser.addHelpOption();
    parser.addOption({"file", "Settings file (default: the user's workstation settings).", "path"});
    for (const auto& o : kTextOptions)
        parser.addOption({o.name, o.help, "value"});
    parser.addOption({"db-mode", "embedded or server.", "mode"});
    parser.addOption({"db-password-file", "File holding the database administrator's password.", "path"});
    parser.addOption({"access-code-file", "File holding the eight-digit access code.", "path"});
    parser.addOption({"fallback-word-file", "File holding the login's fallback sign-in word.", "path"});
    parser.addOption({"show-missing", "List the settings that are still missing."});
    // Ends the program itself on --help or an unknown option, so the code below sees only options
    // registered above.
    parser.process(app);

    QTextStream err(stderr);
    WorkstationSettings settings(parser.value("file"));
    // Stopping here keeps the save further down from replacing a file whose stored values could
    // not be loaded.
    if (!settings.isReadable()) {
        err << "The settings file cannot be read: " << settings.path() << "\n";
        return 1;
    }

    for (const auto& o : kTextOptions) {
        if (!parser.isSet(o.name))
            continue;
        const QString value = parser.value(o.name);
        // An empty value skips the check, so that --sms-endpoint2 "" can blank an item. An option
        // that was not given never gets this far and keeps its stored value.
        if (!value.isEmpty() && !WorkstationSettings::isValidValue(o.item, value)) {
            err << "Not a valid value for --" << o.name << ": " << value << "\n";
            return 1;
        }
        settings.setText(o.item, value);
    }
    if (parser.isSet("db-mode")) {
        const QString mode = parser.value("db-mode");
        // The comparison is exact, so "Server" is refused.
        if (mode != "embedded" && mode != "server") {
            err << "--db-mode takes embedded or server\n";
            return 1;
        }
        settings.setDbMode(mode == "server" ? yt::sys::DbMode::Server : yt::sys::DbMode::Embedded);
    }

    const struct {
        const char* option;
        Item item;
    } secrets[] = {{"db-password-file", Item::DbPassword},
                   {"access-code-file", Item::AccessCode},
                   {"fallback-word-file", Item::FallbackWord}};
    for (const auto& s : secrets) {
        if (!parser.isSet(s.option))
            continue;
        bool ok = false;
        const QString value = readSecret(parser.value(s.option), &ok);
        if (!ok) {
            // Names the path only; the content of a secret file is not printed.
            err << "Cannot read " << parser.value(s.option) << "\n";
            return 1;
        }
        // The access code has a setter of its own, while the other two secrets are stored like
        // plain text items.
        if (s.item == Item::AccessCode) {
            settings.setAccessCode(value);
        } else {
            settings.setText(s.item, value);
        }
    }

    // The only save, reached after every option has been accepted: one bad value among several
    // ends the run before it. It also runs when no setting was given.
    if (!settings.save()) {
        err << "The settings file cannot be written: " << settings.path() << "\n";
        return 1;
    }
    // Listed after the save, so items just given count as present. The keys go to stdout, one to a
    // line and apart from the errors on stderr, so a script can capture them. Missing items do not
    // change the exit code, which stays 0.
    if (parser.isSet("show-missing")) {
        QTextStream out(stdout);
        for (Item item : settings.missing())
            out << WorkstationSettings::key(item) << "\n";
    }
    return 0;
}
