/*
 * Checks how errors become message boxes: exceptions escaping from an event handler, an error
 * raised while a box is open, and the guard that runs a function and reports its failure. Failing
 * throws from its event handler, and the scripted backend records each box for the tests to read.
 * The program has its own main because the event tests need the project's Application; QTEST_MAIN
 * would create a plain QApplication, which does not turn exceptions into boxes.
 */
#include "platform/app/application.h"
#include "platform/app/errorbox.h"
#include "platform/app/scriptedmessagebackend.h"

#include <QTest>

#include <stdexcept>

using namespace yt::app;

namespace
{

// An object whose events fail the way database calls do.
class Failing : public QObject
{
public:
    QString message;
    bool event(QEvent* e) override
    {
        // The event type chooses the failure: User throws a standard exception carrying the
        // message, User + 1 throws an int, which has no text to show.
        if (e->type() == QEvent::User)
            throw std::runtime_error(message.toStdString());
        if (e->type() == QEvent::User + 1)
            throw 42;
        return QObject::event(e);
    }
};

// A backend whose box causes another error while it is open.
class ReentrantBackend : public ScriptedMessageBackend
{
public:
    Button message(const MessageRequest& request) override
    {
        const Button b = ScriptedMessageBackend::message(request);
        // The first box is already recorded here, so the count is 1 only during that box. Without
        // this test, a nested box that did open would raise another error, and so on without end.
        if (shown().size() == 1)
            ErrorBox::show(QStringLiteral("ikinci hata"));
        return b;
    }
};

} // namespace

class TestErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void uncaughtErrorReachesTheBox_data()
    {
        QTest::addColumn<int>("eventType");
        QTest::addColumn<QString>("message");
        QTest::newRow("database message")
            << int(QEvent::User)
            << "violation of PRIMARY or UNIQUE KEY constraint \"PK_KART\" on table \"KART\"";
        QTest::newRow("turkish text") << int(QEvent::User) << "Geçersiz değer: ŞİĞ";
        // The thrown int ignores this message; it serves only as the fixed text expected in the
        // box.
        QTest::newRow("not an exception class") << int(QEvent::User + 1) << "Beklenmeyen bir hata oluştu.";
    }
    void uncaughtErrorReachesTheBox()
    {
        QFETCH(int, eventType);
        QFETCH(QString, message);
        ScriptedMessageBackend script;
        ScopedMessageBackend scope(script);
        Failing target;
        target.message = message;
        QEvent event{QEvent::Type(eventType)};
        // The exception must stop inside the event delivery, and the failed event is reported as
        // not handled.
        QVERIFY(!QCoreApplication::sendEvent(&target, &event));
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().text, message);
        QCOMPARE(script.last().title, QStringLiteral("Qolvine Yemekhane Takip Programı"));
        QCOMPARE(script.last().icon, Icon::Error);
    }

    void postedEventErrorDoesNotLeaveTheLoop()
    {
        ScriptedMessageBackend script;
        ScopedMessageBackend scope(script);
        Failing target;
        target.message = QStringLiteral("lock conflict on no wait transaction");
        // postEvent takes ownership and deletes the event after delivery, so it has to come from
        // the heap, unlike the one sent directly above.
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(script.texts(), QStringList{target.message});
    }

    void atMostOneBoxAtATime()
    {
        ReentrantBackend script;
        ScopedMessageBackend scope(script);
        ErrorBox::show(QStringLiteral("birinci hata"));
        // The nested error is dropped, not kept for later: only the first text is listed.
        QCOMPARE(script.texts(), QStringList{QStringLiteral("birinci hata")});
        QVERIFY(!ErrorBox::isOpen());
        ErrorBox::show(QStringLiteral("üçüncü hata"));
        // The third error is the second box recorded, which shows that closing the first one let
        // boxes open again.
        QCOMPARE(script.shown().size(), 2);
    }

    void guardReportsAndTellsFailure()
    {
        ScriptedMessageBackend script;
        ScopedMessageBackend scope(script);
        // A function that returns normally gives true and opens no box; the list below holds only
        // the failure's text.
        QVERIFY(ErrorBox::guard([] {}));
        QVERIFY(!ErrorBox::guard([] { throw std::logic_error("pass failed"); }));
        QCOMPARE(script.texts(), QStringList{QStringLiteral("pass failed")});
    }
};

int main(int argc, char** argv)
{
    // Created before the test runs, because sendEvent and processEvents deliver through the
    // application object.
    Application app(argc, argv);
    TestErrorBox test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errorbox.moc"
