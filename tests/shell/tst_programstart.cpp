#include "shellfixture.h"

#include "platform/app/application.h"
#include "platform/app/ending.h"
#include "platform/app/launcher.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/app/workstation.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shell/dmpas.h"
#include "shell/main.h"
#include "shell/programstart.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using Item = yt::sys::WorkstationSettings::Item;

class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function, also after a failed one, so no test inherits
    // the workstation, hook or ending state of the one before.
    void cleanup()
    {
        yt::app::setWorkstation(nullptr);
        yt::app::Launcher::clearOpenHook();
        yt::app::Ending::reset();
    }

    // A missing setting is asked for first; then dm, then frmmain; closing frmmain ends the program
    // with a hard commit.
    void settingsWindowThenDataModuleThenMainWindow()
    {
        ShellFixture fixture;
        // One empty item makes the settings incomplete, which is what brings up the settings
        // window.
        fixture.settings->setText(Item::DbPassword, QString());
        yt::app::setWorkstation(fixture.settings.get());
        yt::app::ScriptedMessageBackend script;
        yt::app::ScopedMessageBackend scope(script);

        QStringList log;
        yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
            // The main window's login is left open: closing the main window ends it.
            auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("db/password"));
            // The hook sees other dialogs too; the one holding a db/password field is taken as the
            // settings window.
            if (!password)
                return;
            log.append(QStringLiteral("settings window, dm %1").arg(dm ? "exists" : "not yet"));
            password->setText(QStringLiteral("embedded"));
            dialog.findChild<QPushButton*>(QStringLiteral("Kaydet"))->click();
        });
        // Once the main window is up: a row posted in Tr1, then the close box.
        QTimer poll;
        // The timer fires from the event loop that runs inside runProgram; until frmmain is
        // visible each tick returns without doing anything.
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!frmmain || !frmmain->isVisible())
                return;
            // Stopped before the insert, so that a later tick cannot post a second row and spoil
            // the count of 1 below.
            poll.stop();
            QVERIFY(dm);
            log.append(QStringLiteral("main window: ") + frmmain->windowTitle());
            // Nothing here commits the row, so finding it in the file afterwards proves the commit
            // made at the program's end.
            yt::db::Query q(*dm->Tr1, QStringLiteral("insert into KOOPERATIF (BLGLKODU) values (1)"));
            q.execute();
            frmmain->close();
        });
        poll.start();
        const int result = runProgram();
        QCOMPARE(result, 0);
        QCOMPARE(log,
                 (QStringList{QStringLiteral("settings window, dm not yet"),
                              QStringLiteral("main window: QOLVINE YEMEKHANE TAKİP PROGRAMI (PARMAK İZİ - "
                                             "KART - YÜZ OKUMALI TURNİKE GEÇİŞ SİSTEMLİ)")}));
        QVERIFY(yt::app::Ending::isEnding());
        QVERIFY(!dm);
        QVERIFY(!frmmain);
        QVERIFY(script.shown().isEmpty());
        // Reads the settings afresh from their path, which shows that the password typed in the
        // hook was saved and not just held in memory.
        QVERIFY(yt::sys::WorkstationSettings(fixture.settings->path()).isComplete());

        // The closing hard commit made the row durable.
        auto db = yt::testsupport::openTestDatabase(fixture.mainFile());
        yt::db::Transaction tr(*db);
        yt::db::Query q(tr, QStringLiteral("select count(*) from KOOPERATIF"));
        q.execute();
        q.next();
        QCOMPARE(q.value(0).toInt(), 1);
    }

    // An empty DataRoot opens the settings window and the hook presses Vazgec; the program must
    // return 1 before dm or frmmain exists.
    void cancelledSettingsWindowEndsTheProgram()
    {
        ShellFixture fixture;
        fixture.settings->setText(Item::DataRoot, QString());
        yt::app::setWorkstation(fixture.settings.get());
        yt::app::ScopedOpenHook hook(
            [](QDialog& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("Vazgec"))->click(); });
        QCOMPARE(runProgram(), 1);
        QVERIFY(!dm);
        QVERIFY(!frmmain);
    }

    void mainFileThatCannotBeUsedEndsTheProgram_data()
    {
        QTest::addColumn<QStringList>("changes"); // made to a file of the program's schema; none: no file
        QTest::addColumn<QString>("named");       // in the message
        QTest::newRow("missing") << QStringList() << QString();
        QTest::newRow("made before the passage totals")
            << QStringList{"drop trigger ISLEM_TOPLAM", "drop table ISLEMTOPLAMFARK",
                           "drop table ISLEMTOPLAM"}
            << "ISLEMTOPLAM tablosu";
    }

    // The database's message (for an older file: what it lacks and the command that adds it), once; no
    // main window.
    void mainFileThatCannotBeUsedEndsTheProgram()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, named);
        ShellFixture fixture(!changes.isEmpty());
        for (const QString& change : changes) {
            auto db = yt::testsupport::openTestDatabase(fixture.mainFile());
            yt::db::Transaction tr(*db);
            yt::db::Query(tr, change).execute();
            tr.commit();
        }
        yt::app::setWorkstation(fixture.settings.get());
        yt::app::ScriptedMessageBackend script;
        yt::app::ScopedMessageBackend scope(script);
        QCOMPARE(runProgram(), 1);
        QCOMPARE(script.shown().size(), 1);
        if (!named.isEmpty()) {
            const QString text = script.texts().first();
            QVERIFY2(text.contains(named), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("initdb --upgrade ") + fixture.mainFile()),
                     qPrintable(text));
        }
        QVERIFY(!dm);
        QVERIFY(!frmmain);
    }
};

int main(int argc, char** argv)
{
    yt::app::Application app(argc, argv);
    TestProgramStart test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_programstart.moc"
