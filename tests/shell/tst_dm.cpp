/*
 * Tests the data module Tdm and openDataModule(), the start routine that creates it and reports or
 * corrects failures. The module holds two connections: `database`, which repointDatabase() can
 * move to another operator's file, and IBDatabase1, which stays on the local main file. The global
 * dm points to the module while it lives and is null again afterwards, so the tests keep one
 * module at a time in a local scope. The helper functions use separate connections and therefore
 * see only what the module has committed.
 */
#include "shellfixture.h"

#include "platform/app/nameregistry.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/databaselocator.h"
#include "shell/dmpas.h"
#include "platform/app/launcher.h"
#include "platform/app/workstationsettingsdialog.h"
#include "shell/programstart.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Item = yt::sys::WorkstationSettings::Item;

namespace
{

// Stores and commits one operator row over its own connection, so it can play another workstation
// while a module has the same file open.
void insertOperator(const QString& file, int code, const QString& title)
{
    auto db = yt::testsupport::openTestDatabase(file);
    yt::db::Transaction tr(*db);
    yt::db::Query q(tr, QStringLiteral("insert into KOOPERATIF (BLGLKODU, UNVANI) values (:K, :U)"));
    q.bindValue(QStringLiteral("K"), code);
    q.bindValue(QStringLiteral("U"), title);
    q.execute();
    tr.commit();
}

// Counts what an outside connection can see. commitSteps() relies on this to tell pending rows
// from committed ones.
int countOperators(const QString& file)
{
    auto db = yt::testsupport::openTestDatabase(file);
    yt::db::Transaction tr(*db);
    yt::db::Query q(tr, QStringLiteral("select count(*) from KOOPERATIF"));
    q.execute();
    q.next();
    return q.value(0).toInt();
}

} // namespace

class TestDm : public QObject
{
    Q_OBJECT

private slots:
    // messagePart is the piece of the text that must name the cause: the missing file, the host
    // that does not answer, or the words for a malformed address.
    void startFailure_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("localServer");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("main file missing") << "embedded"
                                           << ""
                                           << "QAVKOOP.GDB";
        QTest::newRow("local server unreachable") << "server"
                                                  << "127.0.0.1/1"
                                                  << "127.0.0.1";
        QTest::newRow("local server malformed") << "server"
                                                << "127.0.0.1:x"
                                                << "geçersiz adres";
    }
    void startFailure()
    {
        QFETCH(QString, mode);
        QFETCH(QString, localServer);
        QFETCH(QString, messagePart);
        // With false no main file is created, which is what makes the embedded case fail.
        ShellFixture fixture(false);
        fixture.settings->setText(Item::DbMode, mode);
        fixture.settings->setText(Item::LocalServer, localServer);
        yt::app::ScriptedMessageBackend script;
        yt::app::ScopedMessageBackend scope(script);

        // A failed start must leave nothing half built: no module is returned, the global dm stays
        // null and the user sees exactly one error.
        QVERIFY(!openDataModule(*fixture.settings));
        QVERIFY(!dm);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().icon, yt::app::Icon::Error);
        QVERIFY2(script.last().text.contains(messagePart), qPrintable(script.last().text));
    }

    void settingToCorrect_data()
    {
        QTest::addColumn<bool>("rootExists");
        QTest::addColumn<long>("gdsCode");
        QTest::addColumn<int>("expected"); // -1: none, the program ends
        // This row and "main file missing in its folder" carry the same error code; only the
        // existence of the data root folder decides whether the user is asked for it or the
        // program ends.
        QTest::newRow("data root folder missing") << false << 335544344L << int(Item::DataRoot);
        QTest::newRow("password refused") << true << 335544472L << int(Item::DbPassword);
        QTest::newRow("main file missing in its folder") << true << 335544344L << -1;
        QTest::newRow("server not answering") << true << 335544721L << -1;
    }
    void settingToCorrect()
    {
        QFETCH(bool, rootExists);
        QFETCH(long, gdsCode);
        QFETCH(int, expected);
        ShellFixture fixture(false);
        if (!rootExists)
            fixture.settings->setText(Item::DataRoot, fixture.root.filePath(QStringLiteral("yok")));
        // The leading :: is required. Inside the class the bare name would find the test method,
        // which takes no arguments and hides the free function.
        const std::optional<Item> item =
            ::settingToCorrect(*fixture.settings, yt::db::DbError(QStringLiteral("hata"), -902, gdsCode));
        // The optional is flattened to an int so that one comparison covers both outcomes, with -1
        // standing for no item.
        QCOMPARE(item ? int(*item) : -1, expected);
    }

    // A data root that does not exist: the database's message, then the settings window asks for the
    // data root, and the start goes on with the corrected one.
    void wrongDataRootIsAskedAgain()
    {
        ShellFixture fixture;
        // The main file does exist in the fixture's root, but the settings name a subfolder that
        // was not created, so the first attempt fails and a corrected root can succeed.
        fixture.settings->setText(Item::DataRoot, fixture.root.filePath(QStringLiteral("yok")));
        yt::app::ScriptedMessageBackend script;
        yt::app::ScopedMessageBackend scope(script);
        QList<QList<Item>> asked;
        // Plays the user: notes which items the window asks for, enters the right root and presses
        // the save button. The click is what closes the window and lets openDataModule() continue.
        yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
            // The cast relies on the settings window being the only dialog that opens during this
            // start.
            auto& settingsWindow = static_cast<yt::app::WorkstationSettingsDialog&>(dialog);
            asked.append(settingsWindow.items());
            settingsWindow.field(Item::DataRoot)->setText(fixture.root.path());
            dialog.findChild<QPushButton*>(QStringLiteral("Kaydet"))->click();
        });

        std::unique_ptr<Tdm> module = openDataModule(*fixture.settings);
        QVERIFY(module);
        // One inner list means that the window opened once; its single entry means that no other
        // setting was asked for.
        QCOMPARE(asked, (QList<QList<Item>>{{Item::DataRoot}}));
        // The one box comes from the failed first attempt; the second attempt succeeds without a
        // message.
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(module->database->connectionString(), fixture.mainFile());
    }

    void createdOnTheLocalMainFile()
    {
        ShellFixture fixture;
        // Code 2 goes in before code 1, so IBKOOP standing on the title of code 1 cannot come from
        // the order of insertion.
        insertOperator(fixture.mainFile(), 2, QStringLiteral("İKİNCİ"));
        insertOperator(fixture.mainFile(), 1, QStringLiteral("BİRİNCİ YEMEKHANE"));
        {
            // The inner block destroys the module before the last two checks, which expect both
            // the global pointer and the registered name to be gone.
            Tdm module(*fixture.settings);
            QCOMPARE(dm, &module);
            QVERIFY(module.database->isConnected());
            QVERIFY(module.IBDatabase1->isConnected());
            QVERIFY(module.Tr1->isActive());
            QVERIFY(module.IBTransaction1->isActive());
            QCOMPARE(module.database->connectionString(), fixture.mainFile());
            QVERIFY(module.IBKOOP->isOpen());
            QCOMPARE(module.IBKOOP->value(QStringLiteral("UNVANI")).toString(),
                     QStringLiteral("BİRİNCİ YEMEKHANE"));
            // Only IBKOOP is opened with the module; IBreg and IBPER stay closed until someone
            // opens them.
            QVERIFY(!module.IBreg->isOpen());
            QVERIFY(!module.IBPER->isOpen());
            // Report templates reach the module and its components by name.
            QCOMPARE(yt::app::NameRegistry::find(QStringLiteral("dm")), &module);
            QCOMPARE(module.findChild<yt::db::Dataset*>(QStringLiteral("IBKOOP")), module.IBKOOP);
            // Fields start empty.
            QCOMPARE(module.OturumOnay, 0);
            QVERIFY(module.AktifKoopKodu.isEmpty());
            QVERIFY(!module.TaksitIlkVade.isValid());
            module.IBreg->open();
            // An index of -1 means that the dataset has no such field: IBreg must offer REGISTER
            // but not TETIK.
            QCOMPARE(module.IBreg->fieldIndex(QStringLiteral("TETIK")), -1);
            QVERIFY(module.IBreg->fieldIndex(QStringLiteral("REGISTER")) >= 0);
        }
        QVERIFY(!dm);
        QVERIFY(!yt::app::NameRegistry::find(QStringLiteral("dm")));
    }

    void commitSteps_data()
    {
        // Selects hardCommit() or commitRetaining(); up to the second count both must have the
        // same visible effect.
        QTest::addColumn<bool>("hard");
        QTest::newRow("commit-retaining") << false;
        QTest::newRow("hard commit") << true;
    }
    void commitSteps()
    {
        QFETCH(bool, hard);
        ShellFixture fixture;
        insertOperator(fixture.mainFile(), 1, QStringLiteral("A"));
        Tdm module(*fixture.settings);
        module.IBreg->open();
        {
            // The row goes through the module's own transaction and is still pending, so the
            // outside count stays at 1. The block ends the query before the commit.
            yt::db::Query q(*module.Tr1, QStringLiteral("insert into KOOPERATIF (BLGLKODU) values (5)"));
            q.execute();
        }
        QCOMPARE(countOperators(fixture.mainFile()), 1);
        if (hard)
            module.hardCommit();
        else
            module.commitRetaining();
        QCOMPARE(countOperators(fixture.mainFile()), 2);
        // A hard commit ends the transaction, so the module must have a running one again and
        // IBreg must be open without the caller doing anything.
        QVERIFY(module.Tr1->isActive());
        QVERIFY(module.IBreg->isOpen());
        // The work of another connection is seen by the shared dataset after a hard commit.
        insertOperator(fixture.mainFile(), 9, QStringLiteral("C"));
        // The order matters: the commit comes first, and refresh() then rereads the rows, now
        // including code 9.
        module.hardCommit();
        module.IBreg->refresh();
        QVERIFY(module.IBreg->locate(QStringLiteral("BLGLKODU"), 9));
    }

    // Callers set AktifKoopKodu before repointDatabase(). On success it is kept; on failure the
    // exception still reaches the caller, but the module is back on the previous file and the code
    // is cleared, so the code never names an operator whose file is not open.
    void failedRepointReopensThePreviousFile()
    {
        ShellFixture fixture;
        Tdm module(*fixture.settings);
        module.AktifKoopKodu = QStringLiteral("3");
        const yt::sys::DatabaseLocator locator(*fixture.settings);
        // No operator 3 file exists yet. locate() maps the stored Windows path to the data root,
        // and attaching to the result fails with DbError.
        QVERIFY_THROWS_EXCEPTION(yt::db::DbError, module.repointDatabase(locator.locate(
                                                      QStringLiteral("C:\\QavYemekhane\\QAVKOOP3.GDB"))));
        QVERIFY(module.database->isConnected());
        QCOMPARE(module.database->connectionString(), fixture.mainFile());
        QVERIFY(module.AktifKoopKodu.isEmpty());

        // Created with different letter case from the stored path. The same locator finds it now,
        // and the connection string shows the name as it is on disk.
        yt::testsupport::createTestDatabase(fixture.root.filePath(QStringLiteral("QavKoop3.GDB")));
        module.AktifKoopKodu = QStringLiteral("3");
        module.repointDatabase(locator.locate(QStringLiteral("C:\\QavYemekhane\\QAVKOOP3.GDB")));
        QCOMPARE(module.database->connectionString(), fixture.root.filePath(QStringLiteral("QavKoop3.GDB")));
        QCOMPARE(module.AktifKoopKodu, QStringLiteral("3"));
        // IBDatabase1 stays on the local main file.
        QCOMPARE(module.IBDatabase1->connectionString(), fixture.mainFile());
    }
};

QTEST_MAIN(TestDm)
#include "tst_dm.moc"
