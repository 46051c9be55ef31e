/*
 * Runs the workstation settings dialog against small ini files, without a user. A test writes a
 * file, installs an open hook and calls ensureWorkstationSettings; the hook gets the open dialog,
 * fills its fields and presses its buttons, and the call tells whether the settings were
 * completed. Where the stored result matters, the file is read again through a new
 * WorkstationSettings. The hook and the scripted message backend have to be in place before that
 * call, because the dialog is handled while it runs.
 */
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/app/workstationsettingsdialog.h"
#include "platform/sys/passwordhash.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace yt::app;
using yt::sys::WorkstationSettings;
using Item = WorkstationSettings::Item;

namespace
{

// Widgets are found by the settings key, which the dialog uses as object name. The database mode
// is a combo box, the other items filled here are line edits.
void setField(QDialog& dialog, Item item, const QString& value)
{
    if (item == Item::DbMode) {
        dialog.findChild<QComboBox*>(WorkstationSettings::key(item))->setCurrentText(value);
        return;
    }
    auto* edit = dialog.findChild<QLineEdit*>(WorkstationSettings::key(item));
    QVERIFY2(edit, qPrintable(WorkstationSettings::key(item)));
    edit->setText(value);
}

const QHash<Item, QString>& goodValues()
{
    // The blanks around the password are there to show that saving keeps them. The empty local
    // server is accepted because the mode is embedded.
    static const QHash<Item, QString> values{
        {Item::DataRoot, "/var/lib/yemekhane"},
        {Item::BackupRoot, "/var/backups/yemekhane"},
        {Item::DbMode, "embedded"},
        {Item::LocalServer, ""},
        {Item::DbPassword, " parola "},
        {Item::MainAlias, "QAVKOOP"},
        {Item::SmsEndpoint1, "https://sms1.example.org"},
        {Item::SmsEndpoint2, "https://sms2.example.org"},
        {Item::AccessCode, "01234567"},
        {Item::FallbackWord, "ilk"},
        {Item::TerminalCodePage, "windows-1254"},
        {Item::DirectPrintFolder, ""},
    };
    return values;
}

void fillGood(QDialog& dialog)
{
    auto& d = static_cast<WorkstationSettingsDialog&>(dialog);
    // Only the items the dialog shows are filled; on a second opening that may be a single one.
    for (Item item : d.items())
        setField(dialog, item, goodValues().value(item));
}

void press(QDialog& dialog, const char* name)
{
    dialog.findChild<QPushButton*>(QLatin1String(name))->click();
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString writeFile(const QByteArray& content)
    {
        // The counter gives each call a new file name, so no test reads what another one saved.
        // The QFile closes when it goes out of scope, before the caller uses the path.
        const QString path = m_dir.filePath(QStringLiteral("ws%1.ini").arg(++m_count));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    int m_count = 0;

private slots:
    void initTestCase() { yt::sys::PasswordHash::setCost(yt::sys::PasswordHash::kMinimumCost); }
    void cleanup() { Launcher::clearOpenHook(); }

    void asksOnlyForWhatIsMissing()
    {
        // Mode and password are in the file and get no field; the data root is absent and gets
        // one. The print folder is absent too but is optional, so it is not asked for.
        WorkstationSettings settings(writeFile("[db]\nmode=embedded\npassword=x\n"));
        WorkstationSettingsDialog dialog(settings, settings.missing());
        QVERIFY(!dialog.modeField());
        QVERIFY(!dialog.field(Item::DbPassword));
        QVERIFY(dialog.field(Item::DataRoot));
        QVERIFY(!dialog.field(Item::DirectPrintFolder));
        QCOMPARE(dialog.field(Item::AccessCode)->echoMode(), QLineEdit::Password);
    }

    void badFileIsAskedForAgain()
    {
        ScriptedMessageBackend script;
        ScopedMessageBackend scope(script);
        const QString path = writeFile("[db\ngarbage\nmode=banana\n");
        int opened = 0;
        ScopedOpenHook hook([&](QDialog& dialog) {
            ++opened;
            fillGood(dialog);
            // The hook runs at both openings of this test. Only the first one tries the short
            // code, which must leave the dialog open with a message before the eight digits are
            // accepted.
            if (opened == 1) {
                setField(dialog, Item::AccessCode, QStringLiteral("1234")); // not eight digits
                press(dialog, "Kaydet");
                QVERIFY(dialog.isVisible());
                QCOMPARE(script.last().text, QStringLiteral("\"Yetki Kodu (8 rakam)\" geçerli değil."));
                setField(dialog, Item::AccessCode, QStringLiteral("01234567"));
            }
            press(dialog, "Kaydet");
        });
        {
            WorkstationSettings settings(path);
            QVERIFY(!settings.isReadable());
            QVERIFY(ensureWorkstationSettings(settings));
        }
        QCOMPARE(opened, 1);
        WorkstationSettings saved(path);
        QVERIFY(saved.isComplete());
        QVERIFY(saved.accessCodeMatches(QStringLiteral("01234567")));
        QCOMPARE(saved.dbPassword(), QStringLiteral(" parola ")); // passwords are kept exactly

        // Broken again by hand: the window asks again, for what is now invalid only.
        QFile f(path);
        // Appending leaves the other saved values in place. The added endpoint1 takes the place of
        // the saved one, and missing() reports a value that is not accepted just like an absent
        // one.
        QVERIFY(f.open(QIODevice::Append));
        f.write("\n[sms]\nendpoint1=ftp://x\n");
        f.close();
        WorkstationSettings broken(path);
        QCOMPARE(broken.missing(), QList<Item>{Item::SmsEndpoint1});
        QVERIFY(ensureWorkstationSettings(broken));
        QCOMPARE(opened, 2);
        QCOMPARE(WorkstationSettings(path).smsEndpoint1(), QStringLiteral("https://sms1.example.org"));
    }

    void serverModeNeedsTheLocalServer()
    {
        ScriptedMessageBackend script;
        ScopedMessageBackend scope(script);
        const QString path = writeFile("");
        ScopedOpenHook hook([&](QDialog& dialog) {
            fillGood(dialog);
            // fillGood left the local server empty, which is fine for embedded. In server mode the
            // first press is refused, and the second one, with a value, saves.
            setField(dialog, Item::DbMode, QStringLiteral("server"));
            press(dialog, "Kaydet");
            QCOMPARE(script.last().text, QStringLiteral("\"Yerel Veritabanı Sunucusu\" geçerli değil."));
            setField(dialog, Item::LocalServer, QStringLiteral("localhost/3051"));
            press(dialog, "Kaydet");
        });
        WorkstationSettings settings(path);
        QVERIFY(ensureWorkstationSettings(settings));
        QCOMPARE(settings.localServer(), QStringLiteral("localhost/3051"));
    }

    void cancelLeavesTheFileAlone()
    {
        const QString path = writeFile("[db]\nmode=banana\n");
        ScopedOpenHook hook([&](QDialog& dialog) {
            fillGood(dialog);
            press(dialog, "Vazgec");
        });
        WorkstationSettings settings(path);
        QVERIFY(!ensureWorkstationSettings(settings));
        // Good values were typed into the dialog, so finding banana here shows that cancelling
        // wrote nothing.
        QCOMPARE(WorkstationSettings(path).text(Item::DbMode), QStringLiteral("banana"));
    }
};

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
