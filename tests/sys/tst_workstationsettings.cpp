/*
 * Checks the workstation settings file: which items count as missing, how secrets are stored and
 * compared, and what happens to a damaged file or one that others may read. Tests that save do so
 * through one object and read the path again with a second one, so the result comes from the disk
 * and not from memory. fillAll() gives them a complete set of values to start from.
 */
#include "platform/sys/passwordhash.h"
#include "platform/sys/workstationsettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace yt::sys;
using Item = WorkstationSettings::Item;

// Lets QTest keep a list of items as a column of test data.
Q_DECLARE_METATYPE(QList<WorkstationSettings::Item>)

class TestWorkstationSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Each call writes a new file, 1.ini, 2.ini and so on, so one test does not meet the settings
    // of another. A failed open returns an empty path, because QVERIFY cannot be used in a
    // function that returns a value.
    QString writeFile(const QByteArray& content)
    {
        const QString path = m_dir.path() + QStringLiteral("/%1.ini").arg(++m_files);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(content);
        // Leaving the function closes f, so the content is on disk before the caller reads it.
        return path;
    }
    int m_files = 0;

    // Sets what embedded mode needs to be complete. LocalServer and DirectPrintFolder stay unset,
    // which does not make them missing here.
    static void fillAll(WorkstationSettings& s)
    {
        s.setText(Item::DataRoot, QStringLiteral("/var/lib/yemekhane"));
        s.setText(Item::BackupRoot, QStringLiteral("/var/backups/yemekhane"));
        s.setDbMode(DbMode::Embedded);
        s.setText(Item::DbPassword, QStringLiteral("masterkey2"));
        s.setText(Item::MainAlias, QStringLiteral("QAVKOOP"));
        s.setText(Item::SmsEndpoint1, QStringLiteral("https://sms1.example.org"));
        s.setText(Item::SmsEndpoint2, QStringLiteral("https://sms2.example.org"));
        s.setAccessCode(QStringLiteral("01234567"));
        s.setText(Item::FallbackWord, QStringLiteral("ilkgiris"));
        s.setText(Item::TerminalCodePage, QStringLiteral("windows-1254"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        PasswordHash::setCost(PasswordHash::kMinimumCost);
    }

    void defaultPathFollowsXdgConfigHome()
    {
        // Stays set for the rest of the process; the other tests do not depend on it because they
        // pass their path.
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
        QCOMPARE(WorkstationSettings::defaultPath(),
                 m_dir.path() + QStringLiteral("/yemekhane/workstation.ini"));
    }

    void nothingIsBuiltIn()
    {
        const WorkstationSettings s(m_dir.path() + QStringLiteral("/absent.ini"));
        // The order matters as well, since the two lists are compared element by element.
        // LocalServer is not in the list, as no server mode is set.
        const QList<Item> expected{Item::DataRoot,        Item::BackupRoot, Item::DbMode,
                                   Item::DbPassword,      Item::MainAlias,  Item::SmsEndpoint1,
                                   Item::SmsEndpoint2,    Item::AccessCode, Item::FallbackWord,
                                   Item::TerminalCodePage};
        QCOMPARE(s.missing(), expected);
        QVERIFY(!s.accessCodeMatches(QString()));
        QVERIFY(!s.fallbackWordMatches(QString()));
    }

    void savedFileIsOwnerOnlyAndComplete()
    {
        // The folder "sub" does not exist yet, so save() has to create it.
        const QString path = m_dir.path() + QStringLiteral("/sub/ws.ini");
        {
            WorkstationSettings s(path);
            fillAll(s);
            QVERIFY(s.save());
        }
        // Qt reports the owner's rights a second time as those of the current user, so both pairs
        // appear when the owner runs the test.
        QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
        const WorkstationSettings s(path);
        QVERIFY(s.isComplete());
        QCOMPARE(s.dbPassword(), QStringLiteral("masterkey2"));
        QCOMPARE(s.fallbackWord(), QStringLiteral("ilkgiris"));
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // Unlike the two words read back above, the access code is kept as a hash, so its digits
        // must not be found in the file.
        QVERIFY(!raw.readAll().contains("01234567"));
    }

    void wideFileIsTightenedOnRead()
    {
        const QString path = writeFile("[db]\nmode=embedded\n");
        QFile::setPermissions(path,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        // Reading alone narrows the rights; no save() is needed.
        const WorkstationSettings s(path);
        QVERIFY(!(QFile::permissions(path) & QFileDevice::ReadOther));
    }

    void secrets_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("right") << "01234567"
                               << "01234567" << true;
        // As numbers the two would be equal, so the comparison has to keep the leading zero.
        QTest::newRow("text, not number") << "01234567"
                                          << "1234567" << false;
        QTest::newRow("wrong") << "01234567"
                               << "01234568" << false;
        QTest::newRow("empty typed") << "01234567"
                                     << "" << false;
        // The hash of an empty word would match empty input, so storing an empty code has to leave
        // it unset.
        QTest::newRow("unset, empty typed") << ""
                                            << "" << false;
        QTest::newRow("unset, any typed") << ""
                                          << "01234567" << false;
    }
    void secrets()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        WorkstationSettings s(writeFile(""));
        // The same rows run against both secrets, though one is stored as a hash and the other as
        // text.
        s.setAccessCode(stored);
        s.setText(Item::FallbackWord, stored);
        QCOMPARE(s.accessCodeMatches(typed), matches);
        QCOMPARE(s.fallbackWordMatches(typed), matches);
    }

    void clearAccessCodeInFileNeverMatches()
    {
        // A code written by hand in the clear is not a hash: it is missing and matches nothing.
        const WorkstationSettings s(writeFile("[access]\ncodeHash=01234567\n"));
        QVERIFY(!s.accessCodeMatches(QStringLiteral("01234567")));
        QVERIFY(s.missing().contains(Item::AccessCode));
    }

    void invalidValuesCountAsMissing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<Item>>("alsoMissing");
        QTest::newRow("unknown mode") << QByteArray("[db]\nmode=banana\n") << QList<Item>{Item::DbMode};
        // The saved file is in embedded mode, where LocalServer may be absent; switching the mode
        // makes it required.
        QTest::newRow("server mode needs local server")
            << QByteArray("[db]\nmode=server\n") << QList<Item>{Item::LocalServer};
        QTest::newRow("server mode bad local server")
            << QByteArray("[db]\nmode=server\nlocalServer=a:b\n") << QList<Item>{Item::LocalServer};
        // A relative folder would depend on the directory the program is started from.
        QTest::newRow("relative root")
            << QByteArray("[paths]\ndataRoot=data\n") << QList<Item>{Item::DataRoot};
        QTest::newRow("endpoint without scheme")
            << QByteArray("[sms]\nendpoint1=sms1.example.org\n") << QList<Item>{Item::SmsEndpoint1};
        QTest::newRow("endpoint ftp")
            << QByteArray("[sms]\nendpoint2=ftp://x\n") << QList<Item>{Item::SmsEndpoint2};
        QTest::newRow("alias with path")
            << QByteArray("[db]\nmainAlias=/etc/x\n") << QList<Item>{Item::MainAlias};
        // This item may be left out, but a value that is present has to be valid.
        QTest::newRow("relative print folder")
            << QByteArray("[print]\ndirectPdfFolder=pdf\n") << QList<Item>{Item::DirectPrintFolder};
    }
    void invalidValuesCountAsMissing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<Item>, alsoMissing);
        const QString path = writeFile("");
        {
            WorkstationSettings s(path);
            fillAll(s);
            QVERIFY(s.save());
        }
        QFile f(path);
        // The row is appended to a complete file, so its value takes the place of the saved one:
        // mode=embedded followed by mode=banana leaves DbMode missing and nothing else.
        QVERIFY(f.open(QIODevice::Append));
        f.write("\n" + content);
        // Closed first, so that the appended lines are on disk when the settings are read.
        f.close();
        const WorkstationSettings s(path);
        QCOMPARE(s.missing(), alsoMissing);
    }

    void unreadableFileIsReplacedOnSave()
    {
        const QString path = writeFile("[db\nmode=embedded\ngarbage line\n");
        {
            WorkstationSettings s(path);
            QVERIFY(!s.isReadable());
            // Nothing is taken from a damaged file, not even the well-formed line mode=embedded:
            // the same ten items are missing as for an absent file.
            QCOMPARE(s.missing().size(), 10);
            QVERIFY(s.text(Item::DbMode).isEmpty());
            fillAll(s);
            // Saving writes a whole new file and does not keep the damaged lines.
            QVERIFY(s.save());
        }
        const WorkstationSettings s(path);
        QVERIFY(s.isReadable());
        QVERIFY(s.isComplete());
    }
};

QTEST_GUILESS_MAIN(TestWorkstationSettings)
#include "tst_workstationsettings.moc"
