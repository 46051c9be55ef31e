// initdb: creates a main file or an operator file with our schema, optionally with demo data,
// or brings an existing Firebird 3 file up to our schema.
//
//   initdb [--demo [--demo-operator N]] [--demo-password USER=PASSWORD]... [--password-file F] <file>
//   initdb --upgrade [--password-file F | --password-from-settings] <file>
//
// The SYSDBA password comes from the first line of --password-file, or with --password-from-settings
// from this workstation's settings as the program reads it, else from the environment variable
// YT_DB_PASSWORD; the embedded engine does not need one.

#include "demodata.h"
#include "schemaupgrade.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/indexstatistics.h"
#include "platform/db/schemascript.h"
#include "platform/db/script.h"
#include "platform/db/transaction.h"
#include "platform/sys/workstationsettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace
{

// Made at the first call and kept until the program ends, so all output shares one buffer; the
// Qt::endl after each message flushes it.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Kept apart from out(), so that errors do not mix with the logins and step list when standard
// output is redirected.
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Returns nothing when the chosen source cannot be used, after printing the reason. An empty
// password is a valid result and is passed on, so the caller must test the optional and not the
// text.
std::optional<QString> readPassword(const QCommandLineParser& parser, const QCommandLineOption& fileOption,
                                    const QCommandLineOption& settingsOption)
{
    if (parser.isSet(fileOption) && parser.isSet(settingsOption)) {
        err() << "--password-file ile --password-from-settings birlikte verilemez." << Qt::endl;
        return std::nullopt;
    }
    // Unreadable settings end the run here, since going on with an empty password would only hide
    // the cause behind a refused login.
    if (parser.isSet(settingsOption)) {
        const yt::sys::WorkstationSettings settings;
        if (!settings.isReadable()) {
            err() << "İş istasyonu ayarları okunamadı: " << settings.path() << Qt::endl;
            return std::nullopt;
        }
        return settings.dbPassword();
    }
    // An unset variable gives an empty string, not a failure, which leaves the embedded engine
    // usable without any setup.
    if (!parser.isSet(fileOption))
        return qEnvironmentVariable("YT_DB_PASSWORD");
    QFile file(parser.value(fileOption));
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "Parola dosyası okunamadı: " << file.fileName() << Qt::endl;
        return std::nullopt;
    }
    QString line = QString::fromUtf8(file.readLine());
    // Takes off the line ending of either style: "abc\r\n" becomes "abc". Spaces are kept, as they
    // may belong to the password.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// A plain path is made absolute; a server form (host:alias, host/port:alias) stays as it is.
QString connectionFor(const QString& file)
{
    // A colon anywhere in the text marks the server form.
    return file.contains(':') ? file : QFileInfo(file).absoluteFilePath();
}

} // namespace

// Checks the whole command line and fetches the password before it touches a database. Returns 2
// for arguments or a password source it cannot use, 1 when the file already exists or the work
// fails, and 0 on success.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("initdb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Yemekhane veritabanı dosyası oluşturur (ana dosya veya yemekhane dosyası) ya da "
                       "eski bir Firebird 3 dosyasını bu şemaya yükseltir."));
    parser.addHelpOption();
    const QCommandLineOption demoOption(QStringLiteral("demo"), QStringLiteral("Örnek veri ekler."));
    // The list of logins in the help is the one the values are checked against below, so the two
    // cannot drift apart.
    const QCommandLineOption demoPasswordOption(
        QStringLiteral("demo-password"),
        QStringLiteral("Örnek kullanıcının parolası (%1); verilmeyen parola üretilip yazdırılır.")
            .arg(yt::initdb::DemoData::logins().join(QStringLiteral(", "))),
        QStringLiteral("KULLANICI=PAROLA"));
    const QCommandLineOption demoOperatorOption(
        QStringLiteral("demo-operator"),
        QStringLiteral(
            "Örnek verisi yazılacak yemekhane (1-%1); verilmezse dosya ana dosyadır: yemekhane listesi "
            "ve kullanıcılar.")
            .arg(yt::initdb::DemoData::operatorCount()),
        QStringLiteral("N"));
    const QCommandLineOption upgradeOption(QStringLiteral("upgrade"),
                                           QStringLiteral("Var olan dosyaya şemanın eklediklerini ekler."));
    const QCommandLineOption passwordFileOption(
        QStringLiteral("password-file"), QStringLiteral("SYSDBA parolasının ilk satırda durduğu dosya."),
        QStringLiteral("DOSYA"));
    const QCommandLineOption passwordFromSettingsOption(
        QStringLiteral("password-from-settings"),
        QStringLiteral("SYSDBA parolası bu iş istasyonunun ayarlarından okunur."));
    parser.addOptions({demoOption, demoPasswordOption, demoOperatorOption, upgradeOption, passwordFileOption,
                       passwordFromSettingsOption});
    parser.addPositionalArgument(QStringLiteral("dosya"), QStringLiteral("Veritabanı dosyası."));
    // Ends the program itself for --help and for unknown options, so the code below sees only
    // options that were parsed.
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        err() << "Tek bir veritabanı dosyası verilmelidir." << Qt::endl;
        return 2;
    }
    // A demo password or a demo operator asks for demo data by itself; --demo need not be given as
    // well.
    const bool demo =
        parser.isSet(demoOption) || parser.isSet(demoPasswordOption) || parser.isSet(demoOperatorOption);
    // 0 stands for the main file. It cannot be asked for by number, because the accepted values
    // start at 1.
    int demoOperator = 0;
    if (parser.isSet(demoOperatorOption)) {
        bool number = false;
        demoOperator = parser.value(demoOperatorOption).toInt(&number);
        // The flag tells text from numbers: "abc" converts to 0 with the flag false, and a plain
        // "0" is refused by the lower bound.
        if (!number || demoOperator < 1 || demoOperator > yt::initdb::DemoData::operatorCount()) {
            err() << "Geçersiz --demo-operator: " << parser.value(demoOperatorOption) << Qt::endl;
            return 2;
        }
    }
    const bool upgrade = parser.isSet(upgradeOption);
    if (demo && upgrade) {
        err() << "--demo yalnızca yeni bir dosyaya eklenir; --upgrade ile birlikte verilemez." << Qt::endl;
        return 2;
    }
    QHash<QString, QString> demoPasswords;
    for (const QString& pair : parser.values(demoPasswordOption)) {
        // Only the first equals sign splits the pair, so a password may contain more of them: for
        // "USER=a=b" the password is "a=b".
        const qsizetype eq = pair.indexOf('=');
        const QString login = pair.left(eq);
        // An eq of -1 means no equals sign and 0 an empty login; both are refused along with
        // logins the demo does not have. An empty password after the sign is accepted.
        if (eq < 1 || !yt::initdb::DemoData::logins().contains(login)) {
            err() << "Geçersiz --demo-password: " << login << Qt::endl;
            return 2;
        }
        // A login given twice keeps the last password.
        demoPasswords.insert(login, pair.mid(eq + 1));
    }
    const std::optional<QString> password =
        readPassword(parser, passwordFileOption, passwordFromSettingsOption);
    if (!password)
        return 2;

    const QString file = positional.first();
    const yt::db::ConnectParams params{connectionFor(file), QStringLiteral("SYSDBA"), *password};
    // Script loading, the database work and the final statistics all report failure by exceptions,
    // which the handlers below turn into a message and exit code 1.
    try {
        const QString script = yt::db::schemaScript();
        yt::db::Database database;
        if (upgrade) {
            yt::db::ConnectParams upgrading = params;
            upgrading.storePageBuffers = true; // an older file takes our cache size
            database.open(upgrading);
            // A step with a refusal text was optional and has been rolled back, so it is listed as
            // skipped and the run still succeeds. A failing step that is not optional throws and
            // prints no list at all.
            const QList<yt::db::UpgradeStep> steps = yt::initdb::upgradeSchema(database, script);
            for (const yt::db::UpgradeStep& step : steps) {
                if (step.refusal.isEmpty())
                    out() << "Eklendi: " << step.description << Qt::endl;
                else
                    out() << "Atlandı: " << step.description << ": " << step.refusal << Qt::endl;
            }
            if (steps.isEmpty())
                out() << "Dosya zaten güncel." << Qt::endl;
        } else {
            // Tested before create so that an existing file is left alone and the user gets a
            // plain message. The server form skips the test, as its path need not be on this
            // machine.
            if (!file.contains(':') && QFileInfo::exists(params.connection)) {
                err() << "Dosya zaten var: " << params.connection << Qt::endl;
                return 1;
            }
            database.create(params);
            // The tables must exist before the demo rows are written.
            yt::db::runScript(database, script);
            if (demo) {
                // The returned users carry their passwords, and printing them here is how the user
                // learns the generated ones.
                const auto users =
                    yt::initdb::DemoData(QDate::currentDate()).write(database, demoPasswords, demoOperator);
                for (const yt::initdb::DemoUser& user : users)
                    out() << "Kullanıcı: " << user.login << "  Parola: " << user.password << Qt::endl;
            }
        }
        // The optimizer's figures of the rows the file holds now (an index made on an empty table
        // keeps the figure of an empty table).
        yt::db::Transaction statistics(database);
        // Runs after both branches, once the demo rows or the upgrade's new indexes are in place,
        // and is committed before the database is closed.
        yt::db::recomputeIndexStatistics(statistics);
        statistics.commit();
        database.close();
    } catch (const yt::db::DbError& e) {
        // Stands before the general handler so that the database error's own message is shown.
        err() << e.message() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        // The upgrade throws Turkish text in UTF-8, so the bytes are decoded as such.
        err() << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
    return 0;
}
