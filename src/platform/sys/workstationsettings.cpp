/*
 * Reads, checks and writes the settings of one workstation in an INI file. key() gives the entry
 * of an item, text() reads it and isValidValue() judges it; the getters, missing() and the match
 * functions rest on these. Setters change the QSettings object, and save() writes it out, reports
 * failure and narrows the permissions. A file that could not be read makes text() answer with
 * empty strings until the first setter replaces it.
 */
#include "platform/sys/workstationsettings.h"

#include "platform/sys/passwordhash.h"
#include "platform/sys/serveraddress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace yt::sys
{

namespace
{

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Accepts an http or https address with a host and, if wanted, a path. User info, a query or a
// fragment is refused, so an address ending in "?x=1" fails. StrictMode rejects malformed text
// instead of correcting it.
bool isHttpEndpoint(const QString& value)
{
    const QUrl url(value, QUrl::StrictMode);
    return url.isValid() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty() && url.userInfo().isEmpty() && url.query().isEmpty() &&
           url.fragment().isEmpty();
}

} // namespace

// missing() walks this list and reports in its order; an item left out here would not be reported.
QList<WorkstationSettings::Item> WorkstationSettings::allItems()
{
    return {Item::DataRoot,   Item::BackupRoot,   Item::DbMode,           Item::LocalServer,
            Item::DbPassword, Item::MainAlias,    Item::SmsEndpoint1,     Item::SmsEndpoint2,
            Item::AccessCode, Item::FallbackWord, Item::TerminalCodePage, Item::DirectPrintFolder};
}

// These strings are the entry names in files already stored. After a change to one of them, the
// old value is no longer found and reads as empty.
QString WorkstationSettings::key(Item item)
{
    switch (item) {
    case Item::DataRoot:
        return QStringLiteral("paths/dataRoot");
    case Item::BackupRoot:
        return QStringLiteral("paths/backupRoot");
    case Item::DbMode:
        return QStringLiteral("db/mode");
    case Item::LocalServer:
        return QStringLiteral("db/localServer");
    case Item::DbPassword:
        return QStringLiteral("db/password");
    case Item::MainAlias:
        return QStringLiteral("db/mainAlias");
    case Item::SmsEndpoint1:
        return QStringLiteral("sms/endpoint1");
    case Item::SmsEndpoint2:
        return QStringLiteral("sms/endpoint2");
    case Item::AccessCode:
        return QStringLiteral("access/codeHash");
    case Item::FallbackWord:
        return QStringLiteral("login/fallbackWord");
    case Item::TerminalCodePage:
        return QStringLiteral("terminal/nameCodePage");
    case Item::DirectPrintFolder:
        return QStringLiteral("print/directPdfFolder");
    }
    return {};
}

QString WorkstationSettings::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/yemekhane/workstation.ini");
}

WorkstationSettings::WorkstationSettings(const QString& path)
    : m_settings(std::make_unique<QSettings>(path.isEmpty() ? defaultPath() : path, QSettings::IniFormat))
{
    // Asked right after opening, when the status tells whether the file could be read. A file that
    // does not exist yet is no error, so a new workstation counts as readable with all items
    // empty.
    m_readable = m_settings->status() == QSettings::NoError;
    QFile file(m_settings->fileName());
    // ReadUser and WriteUser are let through because Qt reports the current user's rights beside
    // the owner's, so a file with mode 0600 is left as it is. A group, other or execute bit brings
    // it back to owner read and write.
    if (file.exists() &&
        (file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)))
        file.setPermissions(kOwnerOnly);
}

WorkstationSettings::~WorkstationSettings() = default;

QString WorkstationSettings::path() const
{
    return m_settings->fileName();
}

bool WorkstationSettings::isReadable() const
{
    return m_readable;
}

QString WorkstationSettings::text(Item item) const
{
    if (!m_readable)
        return {};
    return m_settings->value(key(item)).toString();
}

// Judges a value in its stored form. For AccessCode that is the bcrypt hash; the digits as typed
// are the matter of isValidAccessCode().
bool WorkstationSettings::isValidValue(Item item, const QString& value)
{
    switch (item) {
    case Item::DataRoot:
    case Item::BackupRoot:
        // The leading '/' also shuts out Qt resource names such as ":/x", which isAbsolutePath()
        // accepts.
        return QDir::isAbsolutePath(value) && value.startsWith(QLatin1Char('/'));
    case Item::DirectPrintFolder:
        return value.isEmpty() || (QDir::isAbsolutePath(value) && value.startsWith(QLatin1Char('/')));
    case Item::DbMode:
        return value == QLatin1String("embedded") || value == QLatin1String("server");
    case Item::LocalServer:
        return ServerAddress::parse(value).has_value();
    case Item::MainAlias: {
        // With a file number of up to two digits added by DatabaseLocator::aliasOf(), 31
        // characters become at most 33, within the 63 that locateAlias() takes.
        static const QRegularExpression alias(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
        return alias.match(value).hasMatch();
    }
    case Item::SmsEndpoint1:
    case Item::SmsEndpoint2:
        return isHttpEndpoint(value);
    case Item::AccessCode:
        return PasswordHash::isHash(value);
    case Item::DbPassword:
    case Item::FallbackWord:
    case Item::TerminalCodePage:
        return !value.isEmpty();
    }
    return false;
}

// For the code as typed, before setAccessCode(), which hashes what it is given without this test.
bool WorkstationSettings::isValidAccessCode(const QString& code)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{8}$"));
    return digits.match(code).hasMatch();
}

bool WorkstationSettings::isValid(Item item) const
{
    return isValidValue(item, text(item));
}

// Lists items whose value is malformed as well as absent ones. With nothing stored, ten of the
// twelve come back: the print folder is optional and the local server is not needed.
QList<WorkstationSettings::Item> WorkstationSettings::missing() const
{
    QList<Item> result;
    for (Item item : allItems()) {
        if (item == Item::DirectPrintFolder && text(item).isEmpty())
            continue;
        // An absent or unknown mode reads as Embedded, so in that case DbMode itself is reported
        // and LocalServer is not.
        if (item == Item::LocalServer && dbMode() != DbMode::Server)
            continue;
        if (!isValid(item))
            result.append(item);
    }
    return result;
}

QString WorkstationSettings::dataRoot() const
{
    return text(Item::DataRoot);
}
QString WorkstationSettings::backupRoot() const
{
    return text(Item::BackupRoot);
}
QString WorkstationSettings::localServer() const
{
    return text(Item::LocalServer);
}
QString WorkstationSettings::dbPassword() const
{
    return text(Item::DbPassword);
}
QString WorkstationSettings::mainAlias() const
{
    return text(Item::MainAlias);
}
QString WorkstationSettings::smsEndpoint1() const
{
    return text(Item::SmsEndpoint1);
}
QString WorkstationSettings::smsEndpoint2() const
{
    return text(Item::SmsEndpoint2);
}
QString WorkstationSettings::terminalCodePage() const
{
    return text(Item::TerminalCodePage);
}
QString WorkstationSettings::directPrintFolder() const
{
    return text(Item::DirectPrintFolder);
}

// Whatever is not exactly "server" reads as Embedded, an empty entry or unreadable file included.
// Use isValid(Item::DbMode) to tell a stored mode from this fallback.
DbMode WorkstationSettings::dbMode() const
{
    return text(Item::DbMode) == QLatin1String("server") ? DbMode::Server : DbMode::Embedded;
}

bool WorkstationSettings::hasAccessCode() const
{
    return isValid(Item::AccessCode);
}

// The time taken follows the cost inside the stored hash, not the present PasswordHash::cost().
bool WorkstationSettings::accessCodeMatches(const QString& typed) const
{
    return hasAccessCode() && PasswordHash::verify(typed, text(Item::AccessCode));
}

bool WorkstationSettings::hasFallbackWord() const
{
    return isValid(Item::FallbackWord);
}

QString WorkstationSettings::fallbackWord() const
{
    return text(Item::FallbackWord);
}

bool WorkstationSettings::fallbackWordMatches(const QString& typed) const
{
    // The first test is needed because, with no word stored, an empty input would equal the empty
    // text.
    return hasFallbackWord() && typed == fallbackWord();
}

void WorkstationSettings::setText(Item item, const QString& value)
{
    if (!m_readable) {
        // The unreadable file is replaced by what is written now.
        const QString file = m_settings->fileName();
        // The old object goes first, since a QSettings syncs with its file when destroyed. The new
        // one then starts without a file, so the former entries are gone and only what is set from
        // now on is written.
        m_settings.reset();
        QFile::remove(file);
        m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
        m_readable = true;
    }
    // An empty value drops the entry, which then reads just like one that was never set.
    if (value.isEmpty())
        m_settings->remove(key(item));
    else
        m_settings->setValue(key(item), value);
}

void WorkstationSettings::setDbMode(DbMode mode)
{
    setText(Item::DbMode, mode == DbMode::Server ? QStringLiteral("server") : QStringLiteral("embedded"));
}

void WorkstationSettings::setAccessCode(const QString& code)
{
    // The empty code is kept away from hash(), which would make a real hash of it; as an empty
    // string it removes the entry instead.
    setText(Item::AccessCode, code.isEmpty() ? QString() : PasswordHash::hash(code));
}

bool WorkstationSettings::save()
{
    const QFileInfo info(m_settings->fileName());
    // The folder is created and narrowed to its owner before sync() writes into it. This applies
    // to the folder of a path given to the constructor too, so that folder should not be one
    // shared with others.
    QDir().mkpath(info.absolutePath());
    QFile::setPermissions(info.absolutePath(), kOwnerFolder);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return false;
    // Comes after sync() because a first save creates the file only there. The result is false as
    // well when the settings were written but the permissions could not be set.
    return QFile::setPermissions(m_settings->fileName(), kOwnerOnly);
}

} // namespace yt::sys
