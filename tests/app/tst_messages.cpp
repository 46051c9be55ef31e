#include "platform/app/application.h"
#include "platform/app/messageservice.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/app/widgetmessagebackend.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace yt::app;

class TestMessages : public QObject
{
    Q_OBJECT

    // Runs check on the box that opens next, once its loop runs.
    static void whenBoxOpens(std::function<void(QWidget*)> check)
    {
        // A zero timer fires only when an event loop runs, which here is the box's own loop. So
        // this is called before the blocking call, and the check has to close the box, or that
        // call does not return.
        QTimer::singleShot(0, [check] { check(QApplication::activeModalWidget()); });
    }

private slots:
    void boxTextAndTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<QString>("shownText");
        // An empty title is replaced by the program's name; the next row shows that a given title
        // is kept.
        QTest::newRow("no title") << ""
                                  << "Kayıt Edildi"
                                  << "Qolvine Yemekhane Takip Programı"
                                  << "Kayıt Edildi";
        QTest::newRow("own title") << "Tebrikler"
                                   << "x"
                                   << "Tebrikler"
                                   << "x";
        QTest::newRow("cr is a line break") << ""
                                            << "Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"
                                            << "Qolvine Yemekhane Takip Programı"
                                            << "Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?";
        // The pair has to be matched before the single CR. Turning each CR into a line feed would
        // make "a\r\nb\rc" into "a\n\nb\nc", with an empty line after the a.
        QTest::newRow("crlf is one break") << "t"
                                           << "a\r\nb\rc"
                                           << "t"
                                           << "a\nb\nc";
    }
    void boxTextAndTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, shownTitle);
        QFETCH(QString, shownText);
        ScriptedMessageBackend script;
        ScopedMessageBackend scope(script);
        Messages::warning(text, title);
        QCOMPARE(script.last().title, shownTitle);
        QCOMPARE(script.last().text, shownText);
        QCOMPARE(script.last().buttons, QList<Button>{Button::Ok});
    }

    void scriptedAnswers()
    {
        ScriptedMessageBackend script;
        ScopedMessageBackend scope(script);
        // Both replies are queued before anything is asked: No goes to the question, the typed
        // code to the input box.
        script.answer(Button::No);
        script.type(QStringLiteral("01234567"));
        QVERIFY(!Messages::yesNo(QStringLiteral("Devam?")));
        QCOMPARE(Messages::askMasked(QStringLiteral("Başlık"), QStringLiteral("Kod:")),
                 QStringLiteral("01234567"));
        QVERIFY(script.last().masked);
        QVERIFY(script.allAnswersUsed());
        // Nothing queued: a question takes its first button, an input box is cancelled.
        QVERIFY(Messages::yesNo(QStringLiteral("Devam?")));
        QVERIFY(!Messages::ask(QStringLiteral("t"), QStringLiteral("p")).has_value());
        // Tells an answer that was queued from one the backend supplied by itself.
        QVERIFY(!script.last().scripted);
        // Two boxes answered from the queue and two by default.
        QCOMPARE(script.shown().size(), 4);
    }

    void widgetBoxButtons()
    {
        // Not installed as the current backend: message() and input() are called on it directly.
        WidgetMessageBackend widgets;
        QStringList captions;
        bool anyAutoDefault = false;
        QString title;
        whenBoxOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            title = box->windowTitle();
            // Everything is read in a first pass, because the click in the second pass closes the
            // box.
            for (QAbstractButton* b : box->buttons()) {
                captions.append(b->text());
                anyAutoDefault |= static_cast<QPushButton*>(b)->autoDefault();
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QLatin1String("No"))
                    b->click();
        });
        const Button answer = widgets.message({QStringLiteral("Soru"),
                                               QStringLiteral("Silinsin mi?"),
                                               Icon::Warning,
                                               {Button::Yes, Button::No}});
        QCOMPARE(answer, Button::No);
        QCOMPARE(title, QStringLiteral("Soru"));
        // Sorted so that the check does not depend on the order in which the box lists its
        // buttons.
        captions.sort();
        QCOMPARE(captions, (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
        // With no automatic default button, Enter cannot answer the question by accident.
        QVERIFY(!anyAutoDefault);
    }

    void widgetMaskedInputShowsStars()
    {
        WidgetMessageBackend widgets;
        QString shown;
        whenBoxOpens([&](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>();
            QVERIFY(edit);
            QTest::keyClicks(edit, QStringLiteral("1234"));
            // Read while the box is still open. displayText() gives what is seen on the screen,
            // whereas text() would give the digits.
            shown = edit->displayText();
            // Return accepts the box, which ends its loop and lets input() return the real text.
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const auto typed = widgets.input({QStringLiteral("Yetki"), QStringLiteral("Kod:"), QString(), true});
        QCOMPARE(typed, QStringLiteral("1234"));
        QCOMPARE(shown, QStringLiteral("****"));
    }

    // The input box's buttons: "OK" as the boxes have it, and Qt's own Turkish word for cancelling.
    void widgetInputButtons()
    {
        WidgetMessageBackend widgets;
        QStringList captions;
        whenBoxOpens([&](QWidget* w) {
            for (QPushButton* b : w->findChildren<QPushButton*>())
                captions.append(b->text());
            static_cast<QDialog*>(w)->reject();
        });
        widgets.input({QStringLiteral("Yetki"), QStringLiteral("Kod:"), QString(), true});
        captions.sort();
        QCOMPARE(captions, (QStringList{QStringLiteral("OK"), QStringLiteral("İptal")}));
    }

    void widgetInputCancelled()
    {
        WidgetMessageBackend widgets;
        // Rejecting gives no value at all: neither an empty string nor the "x" passed in the
        // request.
        whenBoxOpens([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        QVERIFY(!widgets.input({QStringLiteral("t"), QStringLiteral("p"), QStringLiteral("x"), false})
                     .has_value());
    }
};

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestMessages test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_messages.moc"
