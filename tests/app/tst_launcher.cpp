/*
 * Checks the sequence around opening a modal window, and how ending the program cuts it short. A
 * launch runs its steps before the window, creates and opens it, releases it and then runs the
 * steps meant for afterwards. The open hook plays the user while a window is open; windows and
 * steps write into one log, whose order is compared. Hooks and the ending state are program-wide,
 * so the cleanup resets them after each test.
 */
#include "platform/app/ending.h"
#include "platform/app/launcher.h"
#include "platform/app/modalwindow.h"
#include "platform/app/scriptedmessagebackend.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace yt::app;

namespace
{

// A window that notes when it is destroyed.
class Window : public ModalWindow
{
public:
    explicit Window(QStringList& log, QString name) : m_log(log), m_name(std::move(name))
    {
        // The hooks below read this name, both to log the opening and to tell nested windows
        // apart.
        setObjectName(m_name);
    }
    ~Window() override { m_log.append(QStringLiteral("release ") + m_name); }

private:
    // A reference, so the log must outlive the window. In keptWindowIsNotReleased the log is
    // declared first because the kept window writes to it when the test function returns.
    QStringList& m_log;
    QString m_name;
};

// After QCoreApplication::exit() outside a running loop, the next loop would return at once.
void clearQuitRequest()
{
    // Queued so that the loop started next returns; without it that loop would run on and hang the
    // test.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Launcher::clearOpenHook();
        Ending::reset();
    }

    void stepsRunInOrder()
    {
        QStringList log;
        ScopedOpenHook hook([&](QDialog& w) {
            log.append(QStringLiteral("open ") + w.objectName());
            // Closes the window and sets the result that run() hands back.
            w.accept();
        });
        const int result = Launch()
                               .pause([&] { log.append(QStringLiteral("pause")); })
                               .handOver([&] { log.append(QStringLiteral("hand over")); })
                               .prepare([&] { log.append(QStringLiteral("prepare")); })
                               .afterwards([&] { log.append(QStringLiteral("refresh")); })
                               .afterwards([&] { log.append(QStringLiteral("derive")); })
                               .run([&] {
                                   log.append(QStringLiteral("create"));
                                   return new Window(log, QStringLiteral("w"));
                               });
        QCOMPARE(result, int(QDialog::Accepted));
        // The window is released before the afterwards steps, and the two of those run in the
        // order they were added.
        QCOMPARE(log, (QStringList{"pause", "hand over", "prepare", "create", "open w", "release w",
                                   "refresh", "derive"}));
    }

    void endingSkipsTheRemainingSteps_data()
    {
        QTest::addColumn<QString>("endAt");
        QTest::addColumn<QStringList>("expected");
        // Ending while the window is open still releases it, but neither afterwards step runs.
        QTest::newRow("in the window") << "open" << QStringList{"pause", "create", "open w", "release w"};
        // Ending before the window means that it is not even created.
        QTest::newRow("in a step before") << "pause" << QStringList{"pause"};
        // The step that ends the program completes; only "derive", which follows it, is skipped.
        QTest::newRow("in a step after")
            << "refresh" << QStringList{"pause", "create", "open w", "release w", "refresh"};
    }
    void endingSkipsTheRemainingSteps()
    {
        QFETCH(QString, endAt);
        QFETCH(QStringList, expected);
        QStringList log;
        int ended = 0;
        Ending::setHook([&] { ++ended; });
        // Builds a step that logs its name and ends the program when the row names it. The name is
        // copied because the step outlives this call; log and endAt belong to the test function
        // and may be held by reference.
        auto step = [&](const QString& name) {
            return [&log, &endAt, name] {
                log.append(name);
                if (name == endAt)
                    Ending::end();
            };
        };
        ScopedOpenHook hook([&](QDialog& w) {
            log.append(QStringLiteral("open ") + w.objectName());
            if (endAt == QLatin1String("open"))
                Ending::end();
            // Accepted although the ending has begun: the launch must still report Rejected.
            w.accept();
        });
        const int result = Launch()
                               .pause(step(QStringLiteral("pause")))
                               .afterwards(step(QStringLiteral("refresh")))
                               .afterwards(step(QStringLiteral("derive")))
                               .run([&] {
                                   log.append(QStringLiteral("create"));
                                   return new Window(log, QStringLiteral("w"));
                               });
        // Rejected in every row, even for "refresh", where the window had already been accepted:
        // the ending overrides the window's own result.
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(log, expected);
        QCOMPARE(ended, 1);
        // Once ending, no window opens.
        QDialog later;
        // The ending state lasts until the cleanup resets it, so a plain exec() is refused as
        // well, not just the steps of a launch.
        QCOMPARE(Launcher::exec(later), int(QDialog::Rejected));
        QVERIFY(!later.isVisible());
    }

    void keptWindowIsNotReleased()
    {
        QStringList log;
        Window kept(log, QStringLiteral("Logo"));
        ScopedOpenHook hook([](QDialog& w) { w.accept(); });
        // Passed by reference and living on the stack, the window may be opened but not deleted by
        // run(). The second run shows that it can be opened again.
        QCOMPARE(Launch().run(kept), int(QDialog::Accepted));
        QCOMPARE(Launch().run(kept), int(QDialog::Accepted));
        QVERIFY(log.isEmpty());
    }

    void stepErrorStillReleasesTheWindow()
    {
        QStringList log;
        ScopedOpenHook hook([](QDialog& w) { w.accept(); });
        // The exception comes out of run() to the caller. The window was released before the step
        // ran, so the log has its release and nothing else.
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            Launch().afterwards([] { throw std::runtime_error("refresh failed"); }).run([&] {
                return new Window(log, QStringLiteral("w"));
            }));
        QCOMPARE(log, QStringList{QStringLiteral("release w")});
    }

    void windowWithoutDefaultButtonsOrEscape()
    {
        ModalWindow w;
        auto* ok = new QPushButton(QStringLiteral("Tamam"), w.body());
        // Set before opening, to show that opening the window takes the default away again.
        ok->setDefault(true);
        bool pressed = false;
        connect(ok, &QPushButton::clicked, [&] { pressed = true; });
        ScopedOpenHook hook([&](QDialog& d) {
            // A plain QDialog would close on Escape; this one has to stay open.
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.isVisible());
            QVERIFY(!ok->autoDefault());
            QVERIFY(!ok->isDefault());
            // Added once the window is open, so clearing the defaults a single time at opening
            // would not be enough to keep Enter from pressing it.
            auto* late = new QPushButton(QStringLiteral("Sonradan"), w.body());
            late->setDefault(true);
            connect(late, &QPushButton::clicked, [&] { pressed = true; });
            QTest::keyClick(&d, Qt::Key_Return);
            QVERIFY(d.isVisible());
            QVERIFY(!pressed);
            // The window is still open after both keys, so this call is what produces the Accepted
            // result below.
            d.accept();
        });
        QCOMPARE(Launcher::exec(w), int(QDialog::Accepted));
    }

    // The real ending: hard commit, timer, then every window from the top, at any depth.
    void endingClosesNestedWindows()
    {
        QStringList log;
        QMainWindow main;
        main.show();
        // These two replace the commit and the timer stop but leave the rest of the ending real,
        // so windows are closed and the application is told to quit.
        Ending::setHardCommit([&] { log.append(QStringLiteral("hard commit")); });
        Ending::setStopTimer([&] { log.append(QStringLiteral("stop timer")); });
        ScopedOpenHook hook([&](QDialog& w) {
            log.append(QStringLiteral("open ") + w.objectName());
            if (w.objectName() == QLatin1String("outer")) {
                // The hook calls itself through this launch: for "outer" it opens "inner", and the
                // nested call takes the other branch and ends the program with both windows open.
                Launch().afterwards([&] { log.append(QStringLiteral("inner afterwards")); }).run([&] {
                    return new Window(log, QStringLiteral("inner"));
                });
                log.append(QStringLiteral("back in outer"));
            } else {
                Ending::end();
            }
        });
        Launch().afterwards([&] { log.append(QStringLiteral("outer afterwards")); }).run([&] {
            return new Window(log, QStringLiteral("outer"));
        });
        QVERIFY(Ending::isEnding());
        QVERIFY(!main.isVisible());
        // The code already running in "outer" resumes once the inner launch returns, so "back in
        // outer" is logged between the two releases. Neither afterwards step appears, because both
        // launches find the program ending.
        QCOMPARE(log, (QStringList{"open outer", "open inner", "hard commit", "stop timer", "release inner",
                                   "back in outer", "release outer"}));
        // The ending asked the application to quit while no main loop was running; left in place,
        // that request would reach later tests.
        clearQuitRequest();
    }

    void hardCommitErrorDoesNotStopTheEnding()
    {
        ScriptedMessageBackend script;
        ScopedMessageBackend scope(script);
        bool timerStopped = false;
        Ending::setHardCommit([] { throw std::runtime_error("connection lost"); });
        Ending::setStopTimer([&] { timerStopped = true; });
        Ending::end();
        // The failed commit is shown in a box instead of being thrown at the caller, and the steps
        // after it still run.
        QCOMPARE(script.texts(), QStringList{QStringLiteral("connection lost")});
        QVERIFY(timerStopped);
        clearQuitRequest();
    }
};

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
