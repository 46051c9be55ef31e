/*
 * Drives the three ways of checking an access code through a scripted message backend, and
 * compares whether the guarded work may run, whether the program ends and which boxes appeared.
 * The data function builds the rows; one test body runs them and picks the guard method by the
 * variant's name. The ending is program-wide state, so a hook counts it and the cleanup resets it
 * after each row.
 */
#include "platform/app/accessguard.h"
#include "platform/app/ending.h"
#include "platform/app/scriptedmessagebackend.h"

#include <QTest>

using namespace yt::app;

class TestAccessGuard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Ending::reset(); }

    void variants_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("typed"); // "<cancel>" cancels the input box
        QTest::addColumn<QString>("code");  // the workstation's code; empty = unset
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("ends");

        for (const char* v : {"silent", "stopping", "field"}) {
            const QString variant = QLatin1String(v);
            // A refused code ends the program for "stopping" and "field"; "silent" only returns
            // false.
            const bool stops = variant != QLatin1String("silent");
            QTest::addRow("%s right", v) << variant << "01234567"
                                         << "01234567" << true << false;
            // The code without its leading zero, which a comparison as numbers would accept.
            QTest::addRow("%s wrong", v) << variant << "1234567"
                                         << "01234567" << false << stops;
            // Typed text and code are both empty and so equal; only the isEmpty() test in the
            // guard's function below refuses them.
            QTest::addRow("%s empty, code unset", v) << variant << ""
                                                     << "" << false << stops;
            // "field" gets its text as an argument and opens no input box, so there is nothing to
            // cancel.
            if (variant != QLatin1String("field"))
                QTest::addRow("%s cancelled", v) << variant << "<cancel>"
                                                 << "01234567" << false << stops;
        }
    }
    void variants()
    {
        QFETCH(QString, variant);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(bool, runs);
        QFETCH(bool, ends);

        ScriptedMessageBackend script;
        ScopedMessageBackend scope(script);
        int ended = 0;
        Ending::setHook([&] { ++ended; });
        const AccessGuard guard([&](const QString& t) { return !code.isEmpty() && t == code; });
        // Queued before the guard runs, because the box is answered from the script while the
        // guard waits; "field" leaves the entry unused.
        if (typed == QLatin1String("<cancel>"))
            script.cancelInput();
        else
            script.type(typed);

        const QString title = QStringLiteral("Data Alma");
        const QString prompt = QStringLiteral("Yetki Kodu:");
        const QString confirmation = QStringLiteral("Data Alma Modülüne Girişiniz Onaylandı.Tebrikler ..!");
        bool result = false;
        if (variant == QLatin1String("silent"))
            result = guard.silent(title, prompt);
        else if (variant == QLatin1String("stopping"))
            result = guard.stopping(title, prompt, confirmation);
        else
            result = guard.field(typed, confirmation);

        QCOMPARE(result, runs);
        QCOMPARE(ended, ends ? 1 : 0);
        QList<ShownBox> boxes = script.shown();
        if (variant != QLatin1String("field")) {
            QVERIFY(!boxes.isEmpty());
            const ShownBox ask = boxes.takeFirst();
            QCOMPARE(ask.kind, ShownBox::Kind::Input);
            QCOMPARE(ask.title, title);
            QCOMPARE(ask.text, prompt);
            QVERIFY(ask.masked);
        }
        const bool confirms = runs && variant != QLatin1String("silent");
        // With the input box taken off, a right code leaves one confirmation for "stopping" and
        // "field" and nothing for "silent"; a refusal shows no further box.
        QCOMPARE(boxes.size(), confirms ? 1 : 0);
        if (confirms) {
            QCOMPARE(boxes.first().title, QStringLiteral("Tebrikler"));
            QCOMPARE(boxes.first().text, confirmation);
            QCOMPARE(boxes.first().buttons, QList<Button>{Button::Ok});
        }
    }
};

QTEST_MAIN(TestAccessGuard)
#include "tst_accessguard.moc"
