// tools/run-demo on a demo made by an older build: the demo's database files are brought up to the
// schema before the program starts, with their rows; nothing else in the data root is touched, a demo
// that is up to date is started without a word, and one that cannot be brought up is not started.
// The program and the terminal emulator are stand-ins here: the program's own start check is
// schemaGaps().

#include "schemafixture.h"

#include "platform/db/schemacheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTest>

using yt::db::Query;
using yt::db::Transaction;

namespace
{

void writeScript(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + text + '\n');
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

void linkTool(const QString& target, const QString& link)
{
    QDir().mkpath(QFileInfo(link).path());
    QVERIFY(QFile::link(target, link));
}

QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The rows of every table of the file, as "TABLE count".
QStringList tableCounts(const QString& path)
{
    auto db = SchemaFixture::open(path);
    QStringList counts;
    const QStringList tables = rows(
        *db, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                            "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null order by 1"));
    for (const QString& table : tables)
        counts << table + ' ' +
                      rows(*db, QStringLiteral("select count(*) from \"%1\"").arg(table)).join(QString());
    return counts;
}

// What a demo of an older build lacks: the passage engines' tables, the card holders' totals with
// their trigger, the appointment keys and a column of the terminals' log state.
void makeOlder(const QString& path)
{
    auto db = SchemaFixture::open(path);
    Transaction tr(*db);
    for (const char* statement : {"drop trigger ISLEM_TOPLAM", "drop table ISLEMTOPLAMFARK",
                                  "drop table ISLEMTOPLAM", "drop table CIHAZBEKLEYEN",
                                  "drop sequence RANDEVU_SEQ", "alter table CIHAZLOGDURUM drop ALINANNO"}) {
        Query(tr, QString::fromLatin1(statement)).execute();
        tr.hardCommit();
    }
    tr.commit();
}

} // namespace

class TestRunDemo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void upgradesAnOlderDemo();

private:
    Run runDemo() const;
    QString demoFile(const QString& name) const { return root_.filePath("demo/" + name); }
    int programStarts() const;

    QTemporaryDir root_;
};

void TestRunDemo::initTestCase()
{
    QVERIFY(root_.isValid());
    const QString build = root_.filePath(QStringLiteral("build"));
    linkTool(QStringLiteral(INITDB_PATH), build + "/tools/initdb/initdb");
    linkTool(QStringLiteral(SETUP_PATH), build + "/tools/workstation-setup/workstation-setup");
    writeScript(build + "/tools/terminal-emulator/terminal-emulator", "exec sleep 600");
    writeScript(build + "/src/shell/yemekhane", "echo started >>\"$XDG_CONFIG_HOME/../program-starts\"");
}

Run TestRunDemo::runDemo() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("YT_BUILD_DIR"), root_.filePath(QStringLiteral("build")));
    env.insert(QStringLiteral("YT_DEMO_DIR"), root_.filePath(QStringLiteral("demo")));
    return runTool(QStringLiteral("bash"), {qEnvironmentVariable("YT_SOURCE_DIR") + "/tools/run-demo"}, env);
}

int TestRunDemo::programStarts() const
{
    QFile file(demoFile(QStringLiteral("program-starts")));
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

void TestRunDemo::upgradesAnOlderDemo()
{
    const Run created = runDemo();
    QVERIFY2(created.exitCode == 0, qPrintable(created.errors));
    QCOMPARE(programStarts(), 1);

    // An older demo: files without what was added since, one operator file fewer, and beside them a
    // backup and a file of the user's own that are no business of the demo's start.
    const QStringList demoFiles{"QAVKOOP.GDB", "QAVKOOP1.GDB", "QAVKOOP2.GDB"};
    QVERIFY(QFile::remove(demoFile(QStringLiteral("QAVKOOP3.GDB"))));
    QHash<QString, QStringList> counts;
    for (const QString& name : demoFiles) {
        makeOlder(demoFile(name));
        counts.insert(name, tableCounts(demoFile(name)));
        auto db = SchemaFixture::open(demoFile(name));
        QVERIFY(!yt::db::schemaGaps(*db).isEmpty());
    }
    const QStringList others{"Yedek/QAVKOOP1.GDB", "QAVKOOP4.GDB"};
    for (const QString& name : others)
        QVERIFY(QFile::copy(demoFile(QStringLiteral("QAVKOOP1.GDB")), demoFile(name)));
    const QByteArray otherDigest = digest(demoFile(others.first()));

    const Run upgraded = runDemo();
    QVERIFY2(upgraded.exitCode == 0, qPrintable(upgraded.errors));
    QCOMPARE(programStarts(), 2);
    for (const QString& name : demoFiles) {
        QVERIFY2(upgraded.output.contains("yükseltildi: " + demoFile(name)), qPrintable(upgraded.output));
        auto db = SchemaFixture::open(demoFile(name));
        QCOMPARE(yt::db::schemaGaps(*db).size(), 0);
        db->close();
        QStringList now = tableCounts(demoFile(name));
        for (const QString& added : QStringList{"CIHAZBEKLEYEN 0", "ISLEMTOPLAM 0", "ISLEMTOPLAMFARK 0"})
            QVERIFY2(now.removeOne(added), qPrintable(now.join(", ")));
        QCOMPARE(now, counts.value(name));
    }
    QVERIFY(!QFile::exists(demoFile(QStringLiteral("QAVKOOP3.GDB"))));
    for (const QString& name : others)
        QCOMPARE(digest(demoFile(name)), otherDigest);

    const Run current = runDemo();
    QVERIFY2(current.exitCode == 0, qPrintable(current.errors));
    QCOMPARE(current.output, QString());
    QCOMPARE(programStarts(), 3);

    // A demo file the upgrade cannot open stops the start with initdb's word on it.
    {
        QFile broken(demoFile(QStringLiteral("QAVKOOP2.GDB")));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(QByteArray(8192, 'x'));
    }
    const Run refused = runDemo();
    QVERIFY(refused.exitCode != 0);
    QVERIFY2(refused.errors.contains("yükseltilemedi: " + demoFile(QStringLiteral("QAVKOOP2.GDB"))),
             qPrintable(refused.errors));
    QCOMPARE(programStarts(), 3);
}

QTEST_GUILESS_MAIN(TestRunDemo)
#include "tst_rundemo.moc"
