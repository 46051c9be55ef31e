/*
 * Checks the daily passage log from both ends: the text of one line, and the bytes that appending
 * it leaves on disk. The table-driven test feeds terminal, user, time and an optional name through
 * passageLogLine on a fixed date. The append tests write into a fresh temporary folder and read
 * the file back raw, so encoding, line endings and folder creation are compared byte by byte.
 */
#include "passage/passagelog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace yt::passage;

class TestPassageLog : public QObject
{
    Q_OBJECT
private slots:
    void line_data();
    void line();
    void appendWritesCodePage1254WithCrLf();
    void appendCreatesFolderAndKeepsEarlierLines();
    void appendReportsFailure();
};

void TestPassageLog::line_data()
{
    QTest::addColumn<int>("terminal");
    QTest::addColumn<qint64>("user");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("withName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // With false as first argument the names passed are ignored and the field becomes a single
    // blank, so the line still ends in a comma and one space.
    const QString unknown = passageLogName(false, "Ali", "Veli");
    QTest::newRow("known person") << 1 << qint64(123) << QTime(12, 0, 0) << true
                                  << passageLogName(true, "Ali", "Veli")
                                  << "1,000123,Giriş,05.06.2024,12:00:00,Ali Veli";
    QTest::newRow("nobody: a single blank")
        << 3 << qint64(999) << QTime(8, 5, 9) << true << unknown << "3,000999,Giriş,05.06.2024,08:05:09, ";
    // Six digits is a minimum width, not a limit: 42 is padded to 000042, while 1234567 keeps its
    // seven digits and pushes the later fields one column right.
    QTest::newRow("seven digits in full") << 2 << qint64(1234567) << QTime(12, 5, 0) << true << unknown
                                          << "2,1234567,Giriş,05.06.2024,12:05:00, ";
    QTest::newRow("five fields, no name")
        << 7 << qint64(42) << QTime(13, 0, 0) << false << QString() << "7,000042,Giriş,05.06.2024,13:00:00";
    QTest::newRow("two-digit terminal")
        << 12 << qint64(5) << QTime(0, 0, 0) << true << unknown << "12,000005,Giriş,05.06.2024,00:00:00, ";
    // CR and LF are replaced one for one, so "Ali\r\n1" turns into "Ali", two blanks and "1". A
    // name therefore can't start a second log line.
    QTest::newRow("line break in the name becomes blanks")
        << 1 << qint64(123) << QTime(12, 0, 0) << true
        << passageLogName(true, "Ali\r\n1,000777,Giriş", "Veli\n")
        << "1,000123,Giriş,05.06.2024,12:00:00,Ali  1,000777,Giriş Veli ";
}

void TestPassageLog::line()
{
    QFETCH(int, terminal);
    QFETCH(qint64, user);
    QFETCH(QTime, time);
    QFETCH(bool, withName);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // nullopt drops the sixth field together with its comma, unlike a blank name, which keeps
    // both.
    const auto nameField = withName ? std::optional<QString>(name) : std::nullopt;
    QCOMPARE(passageLogLine(terminal, user, QDate(2024, 6, 5), time, nameField), expected);
}

void TestPassageLog::appendWritesCodePage1254WithCrLf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Yedek/yedek.txt");
    QVERIFY(AppendPassageLog(path, passageLogLine(1, 123, QDate(2024, 6, 5), QTime(12, 0, 0),
                                                  passageLogName(true, "Şükrü", "Işık"))));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // "ş" is 0xFE, "Ş" 0xDE, "ü" 0xFC, "ı" 0xFD in code page 1254.
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes, QByteArray("1,000123,Giri\xfe,05.06.2024,12:00:00,\xde\xfckr\xfc I\xfe\xfdk\r\n"));
    // One byte per character keeps the fixed columns the replay reads: "Giriş" 10-14, date 16-25, time 27-34.
    QCOMPARE(bytes.mid(9, 5), QByteArray("Giri\xfe"));
    // Offsets count from 0 and the columns from 1: "1,000123," fills bytes 0 to 8, so the date in
    // column 16 starts at offset 15.
    QCOMPARE(bytes.mid(15, 10), QByteArray("05.06.2024"));
    QCOMPARE(bytes.mid(26, 8), QByteArray("12:00:00"));
}

void TestPassageLog::appendCreatesFolderAndKeepsEarlierLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("root/Yedek/yedek.txt");
    // Two folder levels are absent beforehand, so the first append has to create both.
    QVERIFY(!QDir(dir.filePath("root/Yedek")).exists());
    QVERIFY(AppendPassageLog(path, "first"));
    QVERIFY(AppendPassageLog(path, "second\r\nforged"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("first\r\nsecond  forged\r\n"));
}

void TestPassageLog::appendReportsFailure()
{
    QTemporaryDir dir;
    // The log's place is taken by a folder: the write fails and says why.
    QVERIFY(QDir(dir.path()).mkpath("Yedek/yedek.txt"));
    QString error;
    QVERIFY(!AppendPassageLog(dir.filePath("Yedek/yedek.txt"), "line", &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestPassageLog)
#include "tst_passagelog.moc"
