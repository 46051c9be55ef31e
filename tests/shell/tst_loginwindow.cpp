/*
 * Runs the program's sign-in with its real windows, the login and then the operator choice, and
 * checks what session it leaves behind. A test first fills the fixture's database rows, then calls
 * start(), installs a hook that acts in each window as it opens, and runs the login through
 * Launch. The hook must be in place before the run, since it does the typing and clicking a person
 * would do. Results are read from the global dm, from the scripted message backend and, for posted
 * settings, from the database file itself.
 */
#include "loginfixture.h"

#include "platform/app/application.h"
#include "platform/app/errorbox.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "shell/logopas.h"
#include "shell/untkoopsec.h"
#include "shell/workstationrole.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// What the test does in each window that opens: the login, then the operator choice.
struct Script {
    // A null user or password leaves the login's field as the window showed it; any other string,
    // even an empty one, is typed over it.
    QString user;
    QString password;
    // Takes effect before any typing, so the other login values are then ignored.
    bool cancel = false;
    int chooseRow = 0; // row of the operator choice
    // Asks the choice to close before a row is chosen, to test that it refuses.
    bool tryCloseFirst = false;
    QString baglanti;               // typed into "Bağlantı" when set
    QStringList seenFields;         // the login's two fields as the window showed them
    QSize minimumSize, maximumSize; // of the login as it was shown
};

// Installs the hook that plays the script. It keeps a reference, so the script must live until
// runLogin() has returned, and what the hook records can be read from it afterwards.
void drive(Script& script)
{
    yt::app::Launcher::setOpenHook([&script](QDialog& window) {
        // The same hook is called for both windows and tells them apart by class; a window of
        // another class is left alone.
        if (auto* login = qobject_cast<TLogo*>(&window)) {
            auto* kullanici = login->findChild<QLineEdit*>(QStringLiteral("edtKullanici"));
            auto* parola = login->findChild<QLineEdit*>(QStringLiteral("edtParola"));
            auto* baglanti = login->findChild<QComboBox*>(QStringLiteral("cmbBaglanti"));
            // Recorded before anything is typed, so the tests see what the login itself offered.
            script.seenFields = {kullanici->text(), parola->text()};
            script.minimumSize = login->minimumSize();
            script.maximumSize = login->maximumSize();
            if (script.cancel) {
                login->findChild<QPushButton*>(QStringLiteral("Vazgec"))->click();
                return;
            }
            if (!script.user.isNull())
                kullanici->setText(script.user);
            if (!script.password.isNull())
                parola->setText(script.password);
            if (!script.baglanti.isNull()) {
                // On an editable combo box setCurrentText() changes only the text, so the item is
                // made current as well. findText() gives -1 for a text that is not in the list,
                // which would leave no item current.
                baglanti->setCurrentText(script.baglanti);
                baglanti->setCurrentIndex(baglanti->findText(script.baglanti));
            }
            login->findChild<QPushButton*>(QStringLiteral("Tamam"))->click();
        } else if (auto* choice = qobject_cast<Tfrmkoopsec*>(&window)) {
            if (script.tryCloseFirst)
                choice->close();
            // The row has to be current before Sec() is called, as the choice is made from it.
            choice->operators().moveTo(script.chooseRow);
            yt::app::ErrorBox::guard([choice] { choice->Sec(); }); // as a double-click does
            // A successful choice has already closed the window. One still open here would wait
            // for input that nobody gives, and runLogin() would not return.
            if (choice->isVisible())
                choice->done(QDialog::Rejected); // a failed choice: leave the window for the test
        }
    });
}

// Builds the login on the fixture's settings and runs it to the end, operator choice included.
// Call it after fixture.start() and after the hook is set.
int runLogin(LoginFixture& fixture)
{
    TLogo login(*fixture.settings);
    return yt::app::Launch().run(login);
}

} // namespace

// Each test builds its own LoginFixture, while dm is a global that the checks read after the run.
class TestLoginWindow : public QObject
{
    Q_OBJECT

private slots:
    // The columns from oturum on are the state expected in dm afterwards: 1 in oturum means signed
    // in, 0 not.
    void signIn_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("oturum");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("adSoyad");
        QTest::addColumn<QString>("file"); // file database is on afterwards
        QTest::newRow("right") << "ayse"
                               << "gizli" << false << 1 << "ayse"
                               << "Ayşe Kaya"
                               << "QAVKOOP1.GDB";
        // A failed sign-in stays on the main file, but the name still reads "Admin"; only the
        // cancelled row expects it empty.
        QTest::newRow("wrong") << "ayse"
                               << "yanlis" << false << 0 << ""
                               << "Admin"
                               << "QAVKOOP.GDB";
        // The fallback word signs in although a user exists. It belongs to no user row, so the
        // code stays empty while the operator's file is opened as usual.
        QTest::newRow("fallback word with users present") << "ilk"
                                                          << "ilk" << false << 1 << ""
                                                          << "Admin"
                                                          << "QAVKOOP1.GDB";
        // The right user and password are given on purpose: cancelling must win over them.
        QTest::newRow("cancelled") << "ayse"
                                   << "gizli" << true << 0 << ""
                                   << ""
                                   << "QAVKOOP.GDB";
    }

    void signIn()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, cancel);
        QFETCH(int, oturum);
        QFETCH(QString, kod);
        QFETCH(QString, adSoyad);
        QFETCH(QString, file);
        LoginFixture fixture;
        // The operator's file has to exist, because a successful choice switches the database to
        // it.
        yt::testsupport::createTestDatabase(fixture.operatorFile(1));
        // The stored path is a Windows path in lower case while the rows expect QAVKOOP1.GDB, so
        // the test also covers finding the file on disk from such a path.
        fixture.addOperator(1, QStringLiteral("Merkez"), QStringLiteral("c:\\qavyemekhane\\qavkoop1.gdb"));
        fixture.addUser(QStringLiteral("ayse"), QStringLiteral("gizli"), QStringLiteral("Ayşe"),
                        QStringLiteral("Kaya"));
        fixture.start();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Script script{user, password, cancel};
        drive(script);
        runLogin(fixture);
        QCOMPARE(dm->OturumOnay, oturum);
        QCOMPARE(dm->KullaniciKodu, kod);
        QCOMPARE(dm->KullaniciAdSoyad, adSoyad);
        // Only the file name is compared, since the folder is the fixture's own.
        QCOMPARE(QFileInfo(dm->database->connectionString()).fileName(), file);
        // An operator code is set only after a sign-in: "1" from the row added above, otherwise
        // empty.
        QCOMPARE(dm->AktifKoopKodu, oturum ? QStringLiteral("1") : QString());
        // The role does not depend on the password: a wrong one still leaves the server role, and
        // only cancelling leaves it empty.
        QCOMPARE(dm->MakinaRolu, cancel ? QString() : kRolServer);
        // Holds for the wrong password too, which is turned down without a message box.
        QVERIFY(messages.shown().isEmpty());
    }

    // A first start: no program user, the fallback word in both fields signs in.
    void emptyUsersTableOffersTheFallbackWord()
    {
        LoginFixture fixture;
        fixture.addOperator(1, QStringLiteral("Merkez"), QStringLiteral("C:\\QavYemekhane\\QAVKOOP.GDB"));
        fixture.start();
        // An untouched script types nothing and just presses Tamam, so the sign-in succeeds with
        // the words the window filled in itself.
        Script script;
        drive(script);
        runLogin(fixture);
        QCOMPARE(script.seenFields, (QStringList{QStringLiteral("ilk"), QStringLiteral("ilk")}));
        // A fixed single border: the window cannot be resized.
        QVERIFY(!script.minimumSize.isEmpty());
        QCOMPARE(script.maximumSize, script.minimumSize);
        QCOMPARE(dm->OturumOnay, 1);
        QCOMPARE(dm->KullaniciKodu, QString());
        QCOMPARE(dm->KullaniciAdSoyad, QStringLiteral("Admin"));
    }

    // With the word cleared both fields open empty and are submitted that way. OturumOnay must
    // stay 0, so blank fields do not count as a match for an unset word.
    void unsetFallbackWordIsNotShownAndSignsNobodyIn()
    {
        LoginFixture fixture;
        // Set before start(), like the other rows the login depends on.
        fixture.settings->setText(ShellFixture::Item::FallbackWord, QString());
        fixture.addOperator(1, QStringLiteral("Merkez"), QStringLiteral("C:\\QavYemekhane\\QAVKOOP.GDB"));
        fixture.start();
        Script script;
        drive(script);
        runLogin(fixture);
        QCOMPARE(script.seenFields, (QStringList{QString(), QString()}));
        QCOMPARE(dm->OturumOnay, 0);
    }

    // The connection mode typed at the login lands in the settings row.
    void switchesArePosted()
    {
        LoginFixture fixture;
        fixture.addOperator(1, QStringLiteral("Merkez"), QStringLiteral("C:\\QavYemekhane\\QAVKOOP.GDB"));
        fixture.start();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Script script;
        // Chosen in the login's drop-down; the test then expects this text in TEL1 of the settings
        // row.
        script.baglanti = QStringLiteral("Ofline");
        drive(script);
        runLogin(fixture);
        // The value is read back from the file by path, so the posted change has to be committed
        // first.
        dm->hardCommit();
        QCOMPARE(LoginFixture::scalar(fixture.mainFile(), QStringLiteral("select TEL1 from KOOPERATIF"))
                     .toString(),
                 QStringLiteral("Ofline"));
    }

    // A backup folder typed into the settings row earlier is none of the drop-down's items: the login
    // shows it and posts it back unchanged.
    void typedBackupFolderSurvivesTheLogin()
    {
        LoginFixture fixture;
        fixture.addOperator(1, QStringLiteral("Merkez"), QStringLiteral("C:\\QavYemekhane\\QAVKOOP.GDB"));
        // Written straight into the file before start(), so the program finds the folder already
        // stored.
        LoginFixture::exec(fixture.mainFile(),
                           QStringLiteral("update KOOPERATIF set TEL3 = '/yedek/klasor'"));
        fixture.start();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Script script;
        // The script leaves the drop-downs alone; whatever is in TEL3 afterwards was posted by the
        // login itself.
        drive(script);
        runLogin(fixture);
        dm->hardCommit();
        QCOMPARE(LoginFixture::scalar(fixture.mainFile(), QStringLiteral("select TEL3 from KOOPERATIF"))
                     .toString(),
                 QStringLiteral("/yedek/klasor"));
    }

    void unreachableServerFallsBackToTheLocalFile_data()
    {
        QTest::addColumn<QString>("registerValue");
        // The rows take two ways to fail: a well-formed host/port address that nothing is expected
        // to answer, and a text with a path where the port belongs. Both must end in the same
        // fallback.
        QTest::newRow("closed port") << "127.0.0.1/1";
        QTest::newRow("malformed address") << "127.0.0.1:/etc/passwd";
    }

    void unreachableServerFallsBackToTheLocalFile()
    {
        QFETCH(QString, registerValue);
        LoginFixture fixture;
        fixture.addOperator(1, QStringLiteral("Merkez"), QStringLiteral("C:\\QavYemekhane\\QAVKOOP1.GDB"),
                            registerValue);
        // The operator's own file exists and could be opened. The last check therefore shows that
        // the program stayed on the main file by decision and not because the other file was
        // missing.
        yt::testsupport::createTestDatabase(fixture.operatorFile(1));
        fixture.start();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Script script;
        drive(script);
        QElapsedTimer clock;
        clock.start();
        runLogin(fixture);
        // The fallback must come within 15 seconds, operator choice included; on failure the
        // measured milliseconds are printed.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        // Comparing the whole list also proves that the message came once and that no other
        // followed.
        QCOMPARE(messages.texts(), QStringList{sunucuyaUlasilamiyorMesaji()});
        QCOMPARE(dm->MakinaRolu, kRolServer);
        QCOMPARE(dm->OturumOnay, 1);
        // The local row still names a server: the choice leaves database on the local main file.
        QCOMPARE(dm->AktifKoopKodu, QStringLiteral("1"));
        QCOMPARE(dm->database->connectionString(), fixture.mainFile());
    }

    void choiceCannotBeClosedBeforeChoosing()
    {
        LoginFixture fixture;
        // Code 3 on the only row, row 0, shows that the code is taken from the record and not from
        // the row's position.
        fixture.addOperator(3, QStringLiteral("Merkez"), QStringLiteral("C:\\QavYemekhane\\QAVKOOP.GDB"));
        fixture.start();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Script script;
        script.tryCloseFirst = true;
        drive(script);
        runLogin(fixture);
        // The one message comes from the refused close. The script then chooses row 0 in the same
        // window, which gives code "3".
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Lütfen Yemekhane Seçimi Yapınız")});
        QCOMPARE(dm->AktifKoopKodu, QStringLiteral("3"));
    }

    void unopenableOperatorFileKeepsThePreviousFile_data()
    {
        QTest::addColumn<QStringList>("changes"); // made to a file of the program's schema; none: no file
        QTest::addColumn<QString>("named");       // in the message besides the file
        // With no changes the test creates no file at all. The text to look for is empty, which
        // any message contains, so for this row the check on the file's name is the one that
        // counts.
        QTest::newRow("missing") << QStringList() << QString();
        QTest::newRow("made before the passage totals")
            << QStringList{"drop trigger ISLEM_TOPLAM", "drop table ISLEMTOPLAMFARK",
                           "drop table ISLEMTOPLAM"}
            << "initdb --upgrade";
        QTest::newRow("made before the kept SMACKBIO records")
            << QStringList{"drop table CIHAZBEKLEYEN"} << "CIHAZBEKLEYEN tablosu";
    }

    // An operator file that is missing, or older than the program: the database's message or what the
    // file lacks, once; the previous file open again, no code chosen.
    void unopenableOperatorFileKeepsThePreviousFile()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, named);
        LoginFixture fixture;
        fixture.addOperator(1, QStringLiteral("Merkez"), QStringLiteral("C:\\QavYemekhane\\QAVKOOP2.GDB"));
        if (!changes.isEmpty()) {
            yt::testsupport::createTestDatabase(fixture.operatorFile(2));
            // Applied in the listed order, each by a call of its own, as the trigger is to be gone
            // before the tables are dropped.
            for (const QString& change : changes)
                LoginFixture::exec(fixture.operatorFile(2), change);
        }
        fixture.start();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        Script script;
        drive(script);
        runLogin(fixture);
        QCOMPARE(messages.shown().size(), 1);
        // Compared without regard to case, so the message may spell the path as stored or as found
        // on disk.
        QVERIFY(messages.last().text.contains(QStringLiteral("QAVKOOP2.GDB"), Qt::CaseInsensitive));
        QVERIFY2(messages.last().text.contains(named), qPrintable(messages.last().text));
        QVERIFY(dm->AktifKoopKodu.isEmpty());
        // Three things must hold after the failure: no operator code, an open connection, and that
        // connection on the main file again.
        QVERIFY(dm->database->isConnected());
        QCOMPARE(dm->database->connectionString(), fixture.mainFile());
    }

    // After an operator's file failed to open, closing the choice offers to end the program; declining
    // keeps the window for another choice.
    void choiceAfterAFailedOpen_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("leaves through the ending") << true;
        QTest::newRow("chooses again") << false;
    }

    void choiceAfterAFailedOpen()
    {
        QFETCH(bool, leave);
        LoginFixture fixture;
        // No file is created for this operator, so choosing it fails. The second operator points
        // to the main file, which exists.
        fixture.addOperator(1, QStringLiteral("Eksik"), QStringLiteral("C:\\QavYemekhane\\QAVKOOP2.GDB"));
        fixture.addOperator(2, QStringLiteral("Merkez"), QStringLiteral("C:\\QavYemekhane\\QAVKOOP.GDB"));
        fixture.start();
        yt::app::ScriptedMessageBackend messages;
        yt::app::ScopedMessageBackend scope(messages);
        // The answers are queued in the order the boxes appear: first the failed open, then the
        // question asked on closing. Swapping them would give the question the wrong button.
        messages.answer(yt::app::Button::Ok); // the database's message
        messages.answer(leave ? yt::app::Button::Yes : yt::app::Button::No);
        bool ended = false;
        // The hook only sets a flag, so the test goes on after the program was told to end and can
        // check whether it was.
        yt::app::Ending::setHook([&] { ended = true; });
        bool openAfterClosing = false;
        // A hook of its own in place of drive(), because here the closing has to come between a
        // failed choice and a second one.
        yt::app::Launcher::setOpenHook([&](QDialog& window) {
            if (auto* login = qobject_cast<TLogo*>(&window)) {
                login->findChild<QPushButton*>(QStringLiteral("Tamam"))->click();
            } else if (auto* choice = qobject_cast<Tfrmkoopsec*>(&window)) {
                choice->operators().moveTo(0);
                yt::app::ErrorBox::guard([choice] { choice->Sec(); });
                choice->close();
                // Expected true in both rows: after No the window stays for another choice, and
                // after Yes the ending is left to the hook, which does not close it.
                openAfterClosing = choice->isVisible();
                if (!leave) {
                    choice->operators().moveTo(1);
                    yt::app::ErrorBox::guard([choice] { choice->Sec(); });
                }
                // Needed when leaving, as no second choice has closed the window and the run would
                // otherwise wait on it.
                if (choice->isVisible())
                    choice->done(QDialog::Rejected);
            }
        });
        runLogin(fixture);
        // One box for the failed open and one for the question; the second choice, when made, must
        // add none.
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.texts().last(), yt::app::Messages::boxText(Tfrmkoopsec::leaveQuestion()));
        QCOMPARE(ended, leave);
        QVERIFY(openAfterClosing);
        QCOMPARE(dm->AktifKoopKodu, leave ? QString() : QStringLiteral("2"));
        QVERIFY(dm->database->isConnected());
        // The same file in both rows for different reasons: leaving keeps the main file that was
        // reopened after the failure, and choosing again opens operator 2, whose path is that
        // file.
        QCOMPARE(dm->database->connectionString(), fixture.mainFile());
    }
};

// Written out instead of a QTest macro because the windows run under the program's own Application
// class. It is built before the test object and outlives it.
int main(int argc, char** argv)
{
    yt::app::Application app(argc, argv);
    TestLoginWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_loginwindow.moc"
