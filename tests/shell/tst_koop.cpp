/*
 * Checks what happens when a new operator is added: the key and file path that yeniOperator()
 * derives, and the row, message and database copy that YeniKayit() produces. The window tests
 * share one order: build the fixture, seed rows, call start(), install the scripted message
 * backend, then create Tfrmkoop. Results are read from three places, namely the recorded messages,
 * the shared dm state and the files in the fixture's root folder.
 */
#include "loginfixture.h"

#include "platform/app/application.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "shell/databasecopy.h"
#include "shell/operatorrecord.h"
#include "shell/untkoop.h"

#include <QFile>
#include <QTest>

class TestKoop : public QObject
{
    Q_OBJECT

private slots:
    void newKey_data()
    {
        QTest::addColumn<QVariant>("largest");
        QTest::addColumn<double>("key");
        QTest::addColumn<QString>("oda");
        // An invalid QVariant stands for the largest key of a table without rows and gives key 1.
        // Otherwise the key is the largest plus one: with 1, 2 and 5 present the result is 6, so
        // the gap at 3 is not filled. The same number goes into the file name.
        QTest::newRow("empty table") << QVariant() << 1.0 << "C:\\QavYemekhane\\QavKoop1.GDB";
        QTest::newRow("keys 1, 2, 5") << QVariant(5.0) << 6.0 << "C:\\QavYemekhane\\QavKoop6.GDB";
        QTest::newRow("key 9") << QVariant(9.0) << 10.0 << "C:\\QavYemekhane\\QavKoop10.GDB";
    }

    void newKey()
    {
        QFETCH(QVariant, largest);
        QFETCH(double, key);
        QFETCH(QString, oda);
        const YeniOperator yeni = yeniOperator(largest);
        QCOMPARE(yeni.anahtar, key);
        QCOMPARE(yeni.oda, oda);
    }

    // "Yeni Kayıt" while the main file is open: a row, the code, and a copy that opens with the rows.
    void newOperatorGetsAUsableCopy()
    {
        LoginFixture fixture;
        for (double key : {1.0, 2.0, 5.0})
            fixture.addOperator(key, QStringLiteral("Firma"), QString());
        // A marker row written before the copy is made; finding it there shows that data came
        // across and not just the table layout. The Ş also checks that the text keeps its
        // characters.
        LoginFixture::exec(fixture.mainFile(),
                           QStringLiteral("insert into KART (SIRA, ADI) values (7, 'AYŞE')"));
        fixture.start();
        yt::app::ScriptedMessageBackend messages;
        // Declared after messages, so it is destroyed first and the backend outlives the scope
        // that refers to it.
        yt::app::ScopedMessageBackend scope(messages);
        Tfrmkoop window(*fixture.settings);
        window.YeniKayit();
        QCOMPARE(messages.texts(), QStringList{Tfrmkoop::yeniDatabaseMesaji()});
        QCOMPARE(dm->AktifKoopKodu, QStringLiteral("6"));
        QCOMPARE(window.koop().value(QStringLiteral("ODA")).toString(),
                 QStringLiteral("C:\\QavYemekhane\\QavKoop6.GDB"));
        QCOMPARE(window.koop().value(QStringLiteral("FAIZTIPI")).toString(), QStringLiteral("Aylık"));
        // The new row is still being edited here, yet the count in the copy below includes it:
        // three seeded rows plus this one make 4.
        QCOMPARE(window.koop().state(), yt::db::Dataset::State::Edit);
        const QString copy = fixture.root.filePath(QStringLiteral("QavKoop6.GDB"));
        QVERIFY(QFile::exists(copy));
        QCOMPARE(LoginFixture::scalar(copy, QStringLiteral("select ADI from KART where SIRA = 7")).toString(),
                 QStringLiteral("AYŞE"));
        // The copy holds the committed state of the main file, new row included.
        QCOMPARE(LoginFixture::scalar(copy, QStringLiteral("select count(*) from KOOPERATIF")).toInt(), 4);
        LoginFixture::exec(copy, QStringLiteral("insert into KART (SIRA, ADI) values (8, 'ALİ')"));
        // QDir::Hidden is needed because the pattern starts with a dot; without it a leftover
        // working file would not be listed and the check would pass for nothing.
        QCOMPARE(
            QDir(fixture.root.path()).entryList({QStringLiteral(".*kopya*")}, QDir::Hidden | QDir::Files),
            QStringList());
    }

    // An existing file of that name stays untouched; the copy gets a free name.
    void existingFileIsKept()
    {
        LoginFixture fixture;
        fixture.start();
        // No operator was added, so the new key is 1 and this is the very name the copy would
        // take.
        const QString existing = fixture.root.filePath(QStringLiteral("QavKoop1.GDB"));
        {
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eski");
        }
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Tfrmkoop window(*fixture.settings);
        window.YeniKayit();
        QFile f(existing);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eski"));
        QVERIFY(QFile::exists(fixture.root.filePath(QStringLiteral("QavKoop1 (2).GDB"))));
    }

    // A failed copy shows its own message, never the success text; the row stays.
    void failedCopyIsReported()
    {
        LoginFixture fixture;
        fixture.start();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Tfrmkoop window(*fixture.settings);
        // The engine that would make the copy cannot be reached.
        fixture.settings->setDbMode(yt::sys::DbMode::Server);
        // Changed after start() and after the window is built, so both still work with the usual
        // settings and YeniKayit() is the first call to meet the new ones.
        fixture.settings->setText(ShellFixture::Item::LocalServer, QStringLiteral("127.0.0.1/1"));
        window.YeniKayit();
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(!messages.texts().contains(Tfrmkoop::yeniDatabaseMesaji()));
        QCOMPARE(dm->AktifKoopKodu, QStringLiteral("1"));
        QVERIFY(!QFile::exists(fixture.root.filePath(QStringLiteral("QavKoop1.GDB"))));
    }
};

int main(int argc, char** argv)
{
    yt::app::Application app(argc, argv);
    TestKoop test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_koop.moc"
