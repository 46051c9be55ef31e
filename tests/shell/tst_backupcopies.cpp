/*
 * Runs the two backup commands on real database files: the dated copy into the backup root and the
 * fixed-name copy into a chosen folder. The copy tests build a ShellFixture, run a command while a
 * scripted message backend is in place, and then check the message shown and what lies in the
 * target folder. Row counts in KART tell which state of the main file a copy holds, so the tests
 * add committed rows between copies. The backend has to be in scope before the command runs,
 * because the commands report their outcome through message boxes.
 */
#include "shellfixture.h"

#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shell/backupcopies.h"
#include "shell/servicecommands.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace
{

// A fixed day keeps file names and messages predictable. Since 15 cannot be a month, a swap of day
// and month in the format would show.
const QDate kDay(2024, 3, 15);

// Adds rows with SIRA running from `from` to from + count - 1; (file, 10, 2) adds 10 and 11. It
// uses a connection of its own, so it also works while a test holds the file open.
void addHolders(const QString& file, int from, int count)
{
    auto db = yt::testsupport::openTestDatabase(file);
    yt::db::Transaction tr(*db);
    yt::db::Query q(tr, QStringLiteral("insert into KART (SIRA, ADI) values (:SIRA, 'Ayşe')"));
    for (int n = from; n < from + count; ++n) {
        q.bindValue(QStringLiteral("SIRA"), double(n));
        q.execute();
    }
    // Without the commit the rows would be rolled back or stay invisible to other connections, and
    // a copy would not contain them.
    tr.commit();
}

// Counts through a fresh connection, so only committed rows are included. On a copy it also proves
// that the file opens as a database.
int holders(const QString& file)
{
    auto db = yt::testsupport::openTestDatabase(file);
    yt::db::Transaction tr(*db);
    yt::db::Query q(tr, QStringLiteral("select count(*) from KART"));
    q.execute();
    q.next();
    return q.value(0).toInt();
}

} // namespace

class TestBackupCopies : public QObject
{
    Q_OBJECT

private slots:
    // The expected names carry a fixed Windows folder; datedCopy() shows that the file itself
    // lands in the backup root of the settings. Day and month are padded with zeros, so 2 January
    // 2025 becomes 02.01.2025.
    void names()
    {
        QCOMPARE(BackupCopies::datedName(kDay),
                 QStringLiteral("C:\\QavYemekhaneYedekleme\\QAVKOOP15.03.2024.GDB"));
        QCOMPARE(BackupCopies::datedName(QDate(2025, 1, 2)),
                 QStringLiteral("C:\\QavYemekhaneYedekleme\\QAVKOOP02.01.2025.GDB"));
        QCOMPARE(BackupCopies::datedMessage(kDay),
                 QStringLiteral("Yedekleme İşlemi 15.03.2024 Tarihi İtibari İle Yapılmıştır."));
    }

    // "Yedek Alma İşlemi" copies the open file consistently; the first copy of a day stays and a second
    // one reports its failure instead of the closing text.
    void datedCopy()
    {
        ShellFixture f;
        addHolders(f.mainFile(), 1, 3);
        auto open = yt::testsupport::openTestDatabase(f.mainFile()); // the program keeps it open
        yt::db::Transaction work(*open);
        // This row stays pending in `work` until the test ends, so the copies below must hold 3
        // and 5 rows, not 4 and 6.
        yt::db::Query(work, QStringLiteral("insert into KART (SIRA) values (99)")).execute(); // not committed

        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        const BackupCopies backups = servicecommands::workstationBackups(*f.settings);
        // The command needs a file path, while the open connection only has its connection string;
        // for a local database the two must lead to the same absolute file.
        const QString source = servicecommands::localDatabaseFile(*f.settings, open->connectionString());
        QCOMPARE(source, QFileInfo(f.mainFile()).absoluteFilePath());

        servicecommands::YedekAlmaIslemi(backups, source, kDay);
        const QString copy = f.settings->backupRoot() + QStringLiteral("/QAVKOOP15.03.2024.GDB");
        QVERIFY(QFileInfo::exists(copy));
        QCOMPARE(holders(copy), 3);
        QCOMPARE(boxes.texts(), QStringList{BackupCopies::datedMessage(kDay)});

        // Emptied so that the single box counted below belongs to the second command alone.
        boxes.clear();
        // The main file now has 5 committed rows. A copy that still counts 3 therefore cannot have
        // been overwritten.
        addHolders(f.mainFile(), 10, 2);
        servicecommands::YedekAlmaIslemi(backups, source, kDay);
        QCOMPARE(holders(copy), 3); // the first copy of the day stays
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().icon, yt::app::Icon::Error);
        QVERIFY2(boxes.last().text.contains(QStringLiteral("zaten var")), qPrintable(boxes.last().text));

        boxes.clear();
        // Another day gives another file name, so this copy succeeds. It holds the 3 first and the
        // 2 later rows.
        servicecommands::YedekAlmaIslemi(backups, source, kDay.addDays(1));
        QCOMPARE(holders(f.settings->backupRoot() + QStringLiteral("/QAVKOOP16.03.2024.GDB")), 5);
    }

    // Failures show their own message, never the closing text.
    void datedCopyFailure_data()
    {
        // The text selects a branch in datedCopyFailure(); a value other than "unwritable" and
        // "remote" falls through to the broken source.
        QTest::addColumn<QString>("failure");
        QTest::newRow("backup folder cannot be made") << "unwritable";
        QTest::newRow("database of another workstation") << "remote";
        QTest::newRow("source is no database") << "broken";
    }

    // The three causes differ, but the outcome must be the same: exactly one error box with a text
    // of its own, no dated file and no leftovers in the backup folder.
    void datedCopyFailure()
    {
        QFETCH(QString, failure);
        ShellFixture f;
        QString source = f.mainFile();
        if (failure == QLatin1String("unwritable")) {
            // An ordinary file stands where a parent folder is needed: the backup root becomes
            // dosya/yedek, and no folder can be made below a file.
            QFile blocker(f.root.filePath(QStringLiteral("dosya")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            f.settings->setText(ShellFixture::Item::BackupRoot,
                                blocker.fileName() + QStringLiteral("/yedek"));
        } else if (failure == QLatin1String("remote")) {
            // A connection string that names another host has no local file, so the result is
            // empty. That empty source is then handed to the command, which must report it.
            source = servicecommands::localDatabaseFile(*f.settings, QStringLiteral("192.0.2.1:QAVKOOP"));
            QVERIFY(source.isEmpty());
        } else {
            source = f.root.filePath(QStringLiteral("bozuk.GDB"));
            QFile broken(source);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            // Plain text in place of a database. `broken` leaves scope at the end of this branch,
            // which flushes and closes the file before the command reads it.
            broken.write("bu bir veritabanı değil");
        }
        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        servicecommands::YedekAlmaIslemi(servicecommands::workstationBackups(*f.settings), source, kDay);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().icon, yt::app::Icon::Error);
        QVERIFY(!boxes.last().text.isEmpty());
        QVERIFY(boxes.last().text != BackupCopies::datedMessage(kDay));
        QVERIFY(!QFileInfo::exists(f.settings->backupRoot() + QStringLiteral("/QAVKOOP15.03.2024.GDB")));
        // The folder does not exist in the "unwritable" case, hence the condition. Hidden files
        // are listed too, so a partly written copy under a hidden name would also fail the test.
        if (QDir(f.settings->backupRoot()).exists())
            QCOMPARE(QDir(f.settings->backupRoot()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // "Yedek Al" copies the main file and the operator files 1 to 3 that exist into the settings record's
    // folder.
    void folderCopy_data()
    {
        QTest::addColumn<QString>("folder"); // "<abs>" for a folder of the test, or the text as stored
        QTest::addColumn<QStringList>("operators");
        QTest::addColumn<QStringList>("copies");
        QTest::newRow("main file only") << "<abs>" << QStringList{} << QStringList{"QAVKOOPYEDEK.GDB"};
        // Operator 2 is missing and is simply skipped, while 3 keeps its number in the copy. The
        // mixed-case source name shows that the operator file is found whatever its letter case,
        // and that the copy still gets the upper-case name.
        QTest::newRow("main file and two operators")
            << "<abs>" << QStringList{"QAVKOOP1.GDB", "QavKoop3.gdb"}
            << QStringList{"QAVKOOPYEDEK.GDB", "QAVKOOPYEDEK1.GDB", "QAVKOOPYEDEK3.GDB"};
        QTest::newRow("operator 4 is not copied")
            << "<abs>" << QStringList{"QAVKOOP4.GDB"} << QStringList{"QAVKOOPYEDEK.GDB"};
        QTest::newRow("relative to the working folder")
            << "Türkçe" << QStringList{} << QStringList{"QAVKOOPYEDEK.GDB"};
    }

    void folderCopy()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, operators);
        QFETCH(QStringList, copies);

        ShellFixture f;
        addHolders(f.mainFile(), 1, 2);
        for (const QString& name : operators)
            yt::testsupport::createTestDatabase(f.root.filePath(name));
        const QString work = f.root.makeFolder(QStringLiteral("calisma"));
        const QString previous = QDir::currentPath();
        // The working folder belongs to the whole process, so it is put back right after the
        // command. A failing check returns from the function at once; one placed between the two
        // setCurrent() calls would leave later tests running in this folder.
        QDir::setCurrent(work);
        // `stored` is the text handed to the command and `local` is where the files should appear.
        // For "Türkçe" the command gets just that word, and `local` is the folder Türkçe inside
        // calisma.
        const QString stored =
            folder == QLatin1String("<abs>") ? f.root.filePath(QStringLiteral("kopyalar")) : folder;
        const QString local = folder == QLatin1String("<abs>") ? stored : QDir(work).filePath(folder);

        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        servicecommands::YedekAl(servicecommands::workstationBackups(*f.settings), stored);
        QDir::setCurrent(previous);

        QCOMPARE(boxes.texts(), QStringList{BackupCopies::folderMessage(stored)});
        // Comparing the whole sorted list catches extra files as well as missing ones. The dot
        // sorts before digits, so QAVKOOPYEDEK.GDB comes ahead of QAVKOOPYEDEK1.GDB.
        QCOMPARE(QDir(local).entryList(QDir::Files | QDir::Hidden, QDir::Name), copies);
        QCOMPARE(holders(QDir(local).filePath(QStringLiteral("QAVKOOPYEDEK.GDB"))), 2);
    }

    // A second "Yedek Al" into the same folder changes nothing there and says why.
    void folderCopyKeepsExisting()
    {
        ShellFixture f;
        addHolders(f.mainFile(), 1, 2);
        const QString folder = f.root.filePath(QStringLiteral("kopyalar"));
        const BackupCopies backups = servicecommands::workstationBackups(*f.settings);
        // The first copy is made directly, without the command, so its success can be checked from
        // the returned result and no box is involved.
        QVERIFY(backups.folderCopy(folder).ok());
        // This third row exists only in the main file; a count of 2 at the end shows that the old
        // copy was kept.
        addHolders(f.mainFile(), 10, 1);

        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        servicecommands::YedekAl(backups, folder);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().icon, yt::app::Icon::Error);
        QVERIFY2(boxes.last().text.contains(QStringLiteral("zaten var")), qPrintable(boxes.last().text));
        QCOMPARE(holders(QDir(folder).filePath(QStringLiteral("QAVKOOPYEDEK.GDB"))), 2);
    }

    // An empty folder text leads to one box with a message of its own.
    void folderCopyWithoutFolder()
    {
        ShellFixture f;
        yt::app::ScriptedMessageBackend boxes;
        yt::app::ScopedMessageBackend scoped(boxes);
        servicecommands::YedekAl(servicecommands::workstationBackups(*f.settings), QString());
        QCOMPARE(boxes.texts(), QStringList{BackupCopies::noFolderMessage()});
    }
};

QTEST_MAIN(TestBackupCopies)
#include "tst_backupcopies.moc"
