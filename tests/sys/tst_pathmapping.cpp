/*
 * Checks how stored Windows paths are turned into files below a local data root and into names by
 * which a database is attached. PathMapper finds the local file, ServerAddress checks host and
 * port text, and DatabaseLocator is given a mapper and chooses between a local target, a remote
 * alias and an unreachable one. initTestCase() lays out one small folder tree for all the tests,
 * and the letter case of the files made there decides many of the expected results.
 */
#include "platform/sys/databaselocator.h"
#include "platform/sys/pathmapper.h"
#include "platform/sys/serveraddress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace yt::sys;

class TestPathMapping : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_root;
    QString m_backup;

    // Creates an empty file below the data root, together with its parent folders. A failing
    // QVERIFY returns from this helper only, so the failure is recorded but the caller goes on.
    void touch(const QString& relative)
    {
        const QString file = m_root + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Built anew for each use, because both roots are known only after initTestCase() has run.
    PathMapper mapper() const { return PathMapper(m_root, m_backup); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_root = m_dir.path() + QStringLiteral("/root");
        m_backup = m_dir.path() + QStringLiteral("/backup");
        // The data root needs no such call, since touch() creates it as a parent folder.
        QDir().mkpath(m_backup);
        // Mixed case on purpose beside the all-capitals main file: on a case-sensitive file system
        // a path in another case is found only by looking up the real spelling.
        touch(QStringLiteral("QavKoop2.GDB"));
        touch(QStringLiteral("QAVKOOP.GDB"));
        touch(QStringLiteral("Yedek/yedek.txt"));
        touch(QStringLiteral("FOTOGRAFLAR/17.JPG"));
        touch(QStringLiteral("FOTOGRAFLAR/18.jpg"));
        // Lies one level above the photo folder, so the photo number "../outside" points at a file
        // that exists and has to be refused for leaving the folder, not for want of a file.
        touch(QStringLiteral("outside.jpg"));
    }

    void localPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected"); // relative to the data root; "@b/" = backup root; "-" = none

        QTest::newRow("main file") << "C:\\QavYemekhane\\QAVKOOP.GDB"
                                   << "QAVKOOP.GDB";
        QTest::newRow("case of existing file") << "C:\\QavYemekhane\\QAVKOOP2.GDB"
                                               << "QavKoop2.GDB";
        QTest::newRow("case of prefix") << "c:\\qavyemekhane\\qavkoop2.gdb"
                                        << "QavKoop2.GDB";
        // No such file exists, so there is no spelling on disk to adopt and the given one is kept.
        QTest::newRow("new file keeps its case") << "C:\\QavYemekhane\\QavKoop6.GDB"
                                                 << "QavKoop6.GDB";
        QTest::newRow("replay's log name") << "C:\\QavYemekhane\\Yedek\\Yedek.txt"
                                           << "Yedek/yedek.txt";
        // A path without a drive is taken from the data root.
        QTest::newRow("program folder log") << "Yedek\\yedek.txt"
                                            << "Yedek/yedek.txt";
        QTest::newRow("folder itself") << "C:\\QavYemekhane\\Yedek"
                                       << "Yedek";
        QTest::newRow("root itself") << "C:\\QavYemekhane"
                                     << "";
        QTest::newRow("trailing blanks") << "C:\\QavYemekhane\\QAVKOOP.GDB   "
                                         << "QAVKOOP.GDB";
        // The backup folder's name begins with the whole name of the data folder, so a bare
        // comparison of leading letters would send this file to the data root.
        QTest::newRow("backup folder") << "C:\\QavYemekhaneYedekleme\\QAVKOOP15.03.2024.GDB"
                                       << "@b/QAVKOOP15.03.2024.GDB";
        // The steps up lead out of the data root, so there is no local path at all.
        QTest::newRow("climbs out") << "C:\\QavYemekhane\\..\\..\\etc\\passwd"
                                    << "-";
        // What counts is where the path ends: one step up from Yedek is still the data root.
        QTest::newRow("inner dotdot stays") << "C:\\QavYemekhane\\Yedek\\..\\QAVKOOP.GDB"
                                            << "QAVKOOP.GDB";
        // The prefix must end at a folder boundary; QavYemekhaneX merely begins with the same
        // letters.
        QTest::newRow("other folder of C") << "C:\\QavYemekhaneX\\a.gdb"
                                           << "-";
        QTest::newRow("other drive") << "D:\\Yedek"
                                     << "-";
        // The host in front makes this a file of another machine, although the rest would map to
        // the local main file.
        QTest::newRow("remote file") << "\\\\192.168.1.5\\C:\\QavYemekhane\\QAVKOOP.GDB"
                                     << "-";
        QTest::newRow("alias") << "server1:QAVKOOP"
                               << "-";
        QTest::newRow("empty") << ""
                               << "-";
    }
    // Turns the short expected text into the full path: "-" becomes an empty string, "@b/" is cut
    // off and replaced by the backup root, and empty text stands for the data root without a
    // trailing slash.
    void localPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QString want;
        if (expected == QLatin1String("-"))
            want = QString();
        else if (expected.startsWith(QLatin1String("@b/")))
            want = m_backup + QLatin1Char('/') + expected.mid(3);
        else
            want = expected.isEmpty() ? m_root : m_root + QLatin1Char('/') + expected;
        QCOMPARE(mapper().localPath(path), want);
    }

    // A path already in local form comes back unchanged, even when it lies outside the data root.
    void absoluteLocalPathStays()
    {
        QCOMPARE(mapper().localPath(QStringLiteral("/srv/data/x.gdb")), QStringLiteral("/srv/data/x.gdb"));
    }

    // The spelling Yedek.txt has to lead to the same file as passageLogPath(); otherwise a
    // case-sensitive file system would end up with two logs.
    void passageLogIsOneFile()
    {
        const PathMapper m = mapper();
        QCOMPARE(m.passageLogPath(), m_root + QStringLiteral("/Yedek/yedek.txt"));
        QCOMPARE(m.localPath(QStringLiteral("C:\\QavYemekhane\\Yedek\\Yedek.txt")), m.passageLogPath());
    }

    void photoFile_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("upper-case extension") << "17"
                                              << "FOTOGRAFLAR/17.JPG";
        QTest::newRow("lower-case extension") << "18"
                                              << "FOTOGRAFLAR/18.jpg";
        // Blanks inside the number go too, so " 1 7 " looks for 17.
        QTest::newRow("blanks removed") << " 1 7 "
                                        << "FOTOGRAFLAR/17.JPG";
        QTest::newRow("no such file") << "19"
                                      << "";
        // Once the blanks are removed no number is left to look for.
        QTest::newRow("empty") << "  "
                               << "";
        QTest::newRow("leaves folder") << "../outside"
                                       << "";
        QTest::newRow("backslash") << "..\\outside"
                                   << "";
    }
    void photoFile()
    {
        QFETCH(QString, number);
        QFETCH(QString, expected);
        QCOMPARE(mapper().photoFile(number),
                 expected.isEmpty() ? QString() : m_root + QLatin1Char('/') + expected);
    }

    // A data root that does not exist gives empty results and no error.
    void noPhotoFolder()
    {
        const PathMapper m(m_dir.path() + QStringLiteral("/nowhere"), m_backup);
        QVERIFY(m.photoFolder().isEmpty());
        QVERIFY(m.photoFile(QStringLiteral("17")).isEmpty());
    }

    // The expected number is 0 for the main file, the number in the name for an operator file, and
    // -1 for any other path. The rows set the upper limit: 10 is accepted and 11 is not.
    void serverFileNumber_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("number");
        QTest::newRow("main") << "C:\\QavYemekhane\\QAVKOOP.GDB" << 0;
        QTest::newRow("mixed case") << "C:\\QavYemekhane\\QavKoop6.GDB" << 6;
        QTest::newRow("ten") << "c:\\QAVYEMEKHANE\\QAVKOOP10.gdb" << 10;
        QTest::newRow("eleven") << "C:\\QavYemekhane\\QAVKOOP11.GDB" << -1;
        // 0 is the result for the name without a digit, so a written 0 is refused and two names
        // cannot share one number.
        QTest::newRow("zero") << "C:\\QavYemekhane\\QAVKOOP0.GDB" << -1;
        // The name fits, but the file does not lie directly in the data root.
        QTest::newRow("subfolder") << "C:\\QavYemekhane\\Yedek\\QAVKOOP1.GDB" << -1;
        QTest::newRow("remote") << "\\\\h\\C:\\QavYemekhane\\QAVKOOP1.GDB" << -1;
        QTest::newRow("local form") << "@/QAVKOOP3.GDB" << 3;
    }
    void serverFileNumber()
    {
        QFETCH(QString, path);
        QFETCH(int, number);
        // The data root is a temporary folder whose name the rows cannot spell out, so "@" stands
        // for it.
        path.replace(QLatin1String("@"), m_root);
        QCOMPARE(mapper().serverFileNumber(path), number);
    }

    void serverAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clientForm"); // empty = refused
        QTest::newRow("ipv4") << "192.168.1.5"
                              << "192.168.1.5";
        QTest::newRow("ipv4 port") << "192.168.1.5/3051"
                                   << "192.168.1.5/3051";
        QTest::newRow("host name") << "sunucu-1.yerel"
                                   << "sunucu-1.yerel";
        QTest::newRow("blanks") << "  sunucu  "
                                << "sunucu";
        // In an attach name a colon separates the host from the database. The brackets keep the
        // colons of the address apart from that one, which is why the bare form is refused.
        QTest::newRow("ipv6") << "[fe80::1]"
                              << "[fe80::1]";
        QTest::newRow("ipv6 port") << "[::1]/3050"
                                   << "[::1]/3050";
        QTest::newRow("ipv6 bare") << "fe80::1"
                                   << "";
        QTest::newRow("ipv6 scope") << "[fe80::1%eth0]"
                                    << "";
        // Must not slip through as a host name made of digits and dots.
        QTest::newRow("bad ipv4") << "999.1.1.1"
                                  << "";
        QTest::newRow("path") << "host:/etc/passwd"
                              << "";
        QTest::newRow("backslash") << "host\\C:"
                                   << "";
        QTest::newRow("port zero") << "host/0"
                                   << "";
        // Ports end at 65535.
        QTest::newRow("port too big") << "host/70000"
                                      << "";
        QTest::newRow("port not number") << "host/x"
                                         << "";
        QTest::newRow("two slashes") << "host/1/2"
                                     << "";
        QTest::newRow("blank inside") << "my host"
                                      << "";
        QTest::newRow("hyphen first") << "-host"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void serverAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, clientForm);
        const auto address = ServerAddress::parse(text);
        // A refusal is an empty optional, so the client form is compared only for the rows that
        // expect one.
        QCOMPARE(address.has_value(), !clientForm.isEmpty());
        if (address)
            QCOMPARE(address->clientForm(), clientForm);
    }

    void locate_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("serverMode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("attachName"); // "@" stands for the data root

        // The kind travels through the table as an int, so the enum needs no metatype declaration
        // of its own.
        const int local = int(DatabaseTarget::Kind::Local);
        const int remote = int(DatabaseTarget::Kind::Remote);
        const int none = int(DatabaseTarget::Kind::Unreachable);
        QTest::newRow("embedded main")
            << "C:\\QavYemekhane\\QAVKOOP.GDB" << false << local << "@/QAVKOOP.GDB";
        // Embedded mode attaches to the file itself, in the spelling it has on disk.
        QTest::newRow("embedded operator")
            << "C:\\QavYemekhane\\QAVKOOP2.GDB" << false << local << "@/QavKoop2.GDB";
        QTest::newRow("server main") << "C:\\QavYemekhane\\QAVKOOP.GDB" << true << local
                                     << "localhost/3051:QAVKOOP";
        // Server mode attaches by alias, made of the main alias and the file number: QAVKOOP and 2
        // give QAVKOOP2, whatever the letter case of the path.
        QTest::newRow("server operator")
            << "C:\\QavYemekhane\\QavKoop2.GDB" << true << local << "localhost/3051:QAVKOOP2";
        // A file without a number has no alias, so the local server is given its full local path.
        QTest::newRow("server other file")
            << "C:\\QavYemekhane\\Yedek\\x.gdb" << true << local << "localhost/3051:@/Yedek/x.gdb";
        // A host in the path leads to a remote target even in embedded mode. The path behind it is
        // reduced to an alias, so the folders of the other machine do not matter.
        QTest::newRow("client main") << "\\\\192.168.1.5\\C:\\QavYemekhane\\QAVKOOP.GDB" << false << remote
                                     << "192.168.1.5:QAVKOOP";
        // The port stays with the host, and the number is found in a path of any letter case.
        QTest::newRow("client operator")
            << "\\\\srv/3051\\c:\\qavyemekhane\\QavKoop7.GDB" << false << remote << "srv/3051:QAVKOOP7";
        QTest::newRow("client ipv6") << "\\\\[::1]\\C:\\QavYemekhane\\QAVKOOP10.GDB" << false << remote
                                     << "[::1]:QAVKOOP10";
        // No alias belongs to this file, and its path is not passed on to the other host, so
        // nothing is left to attach by.
        QTest::newRow("client other file") << "\\\\srv\\C:\\Windows\\x.gdb" << false << none << "";
        QTest::newRow("client bad host")
            << "\\\\srv:evil\\C:\\QavYemekhane\\QAVKOOP.GDB" << false << none << "";
        QTest::newRow("client no path") << "\\\\srv" << false << none << "";
        // Already in the form host:alias, so it is used as it stands.
        QTest::newRow("stored alias") << "srv:QAVKOOP1" << false << remote << "srv:QAVKOOP1";
        QTest::newRow("stored alias ipv6")
            << "[fe80::2]/3050:QAVKOOP1" << false << remote << "[fe80::2]/3050:QAVKOOP1";
        // The same form with a path in place of the alias is refused.
        QTest::newRow("stored path on host") << "srv:/etc/x.gdb" << false << none << "";
        QTest::newRow("other drive") << "D:\\x.gdb" << false << none << "";
    }
    void locate()
    {
        QFETCH(QString, path);
        QFETCH(bool, serverMode);
        QFETCH(int, kind);
        QFETCH(QString, attachName);
        const DatabaseLocator locator(mapper(), serverMode ? DbMode::Server : DbMode::Embedded,
                                      QStringLiteral("localhost/3051"), QStringLiteral("QAVKOOP"));
        const DatabaseTarget target = locator.locate(path);
        QCOMPARE(int(target.kind), kind);
        QCOMPARE(target.attachName, attachName.replace(QLatin1String("@"), m_root));
    }

    void serverMainFileChecksRegister()
    {
        const DatabaseLocator locator(mapper(), DbMode::Embedded, QString(), QStringLiteral("QAVKOOP"));
        QCOMPARE(locator.serverMainFile(QStringLiteral("10.0.0.9/3050")).attachName,
                 QStringLiteral("10.0.0.9/3050:QAVKOOP"));
        QCOMPARE(locator.serverMainFile(QStringLiteral("10.0.0.9:/tmp/x.gdb")).kind,
                 DatabaseTarget::Kind::Unreachable);
        QCOMPARE(locator.localMainFile().localFile, m_root + QStringLiteral("/QAVKOOP.GDB"));
    }
};

QTEST_GUILESS_MAIN(TestPathMapping)
#include "tst_pathmapping.moc"
