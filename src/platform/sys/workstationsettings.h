#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace yt::sys
{

enum class DbMode { Embedded, Server };

// The settings of this workstation that live outside the database, in an INI file of the user's
// configuration folder (<XDG_CONFIG_HOME>/yemekhane/workstation.ini) that only its owner may read (0600).
// None has a built-in value: missing() tells which ones the settings window must ask for.
class WorkstationSettings
{
public:
    enum class Item {
        DataRoot,          // stands for C:\QavYemekhane
        BackupRoot,        // stands for C:\QavYemekhaneYedekleme
        DbMode,            // "embedded" or "server"
        LocalServer,       // in server mode: the local database server as "host[/port]"
        DbPassword,        // the database administrator's password (both connections)
        MainAlias,         // the server's alias of its main file ("QAVKOOP"); operator n is alias + n
        SmsEndpoint1,      // scheme and host of the first SMS provider ("https://...")
        SmsEndpoint2,      // scheme and host of the second SMS provider
        AccessCode,        // `YetkiKodu`, kept as a bcrypt hash
        FallbackWord,      // the login's fallback sign-in word
        TerminalCodePage,  // code page of terminal names ("windows-1254")
        DirectPrintFolder, // optional: direct prints go to PDF files in this folder instead of the printer
    };
    static QList<Item> allItems();
    static QString key(Item item); // the INI key, e.g. "db/mode"

    // Reads the file at path (the default file when empty).
    explicit WorkstationSettings(const QString& path = QString());
    ~WorkstationSettings();
    WorkstationSettings(const WorkstationSettings&) = delete;
    WorkstationSettings& operator=(const WorkstationSettings&) = delete;

    static QString defaultPath();
    QString path() const;

    // False when the file exists but cannot be read as settings; every item then counts as missing.
    bool isReadable() const;
    // Items that are required here and not set to a valid value (the direct-print folder is optional;
    // the local server only counts in server mode).
    QList<Item> missing() const;
    bool isComplete() const { return missing().isEmpty(); }
    // Whether the stored value of item is present and well formed.
    bool isValid(Item item) const;

    QString dataRoot() const;
    QString backupRoot() const;
    DbMode dbMode() const; // Embedded unless "server" is stored
    QString localServer() const;
    QString dbPassword() const;
    QString mainAlias() const;
    QString smsEndpoint1() const;
    QString smsEndpoint2() const;
    QString terminalCodePage() const;
    QString directPrintFolder() const;

    // The access code is stored only as a hash. An unset code matches nothing, not even empty input.
    bool hasAccessCode() const;
    bool accessCodeMatches(const QString& typed) const;

    // The fallback word is kept as written: the login shows it while there is no program user.
    bool hasFallbackWord() const;
    QString fallbackWord() const;
    // An unset word matches nothing, not even empty input.
    bool fallbackWordMatches(const QString& typed) const;

    // Plain values; an empty value removes the item.
    void setText(Item item, const QString& value);
    void setDbMode(DbMode mode);
    void setAccessCode(const QString& code); // stores the hash; empty removes it
    QString text(Item item) const;           // stored text; for the access code the hash

    // Writes the file and restricts it to its owner. False when the file cannot be written.
    bool save();

    // Checks used by the settings window as well.
    static bool isValidValue(Item item, const QString& value);
    // The access code as typed when it is set: eight digits.
    static bool isValidAccessCode(const QString& code);

private:
    std::unique_ptr<QSettings> m_settings;
    bool m_readable = true;
};

} // namespace yt::sys
