/*
 * Checks that Enter moves the focus to the next control of a form, wrapping from the last to the
 * first, while the control that had the focus still receives the key. Each test builds its own
 * form of three edits and a button, shows it and waits until it is active, since the focus widget
 * is only dependable in an active window. It then sends keys and compares the application's focus
 * widget.
 */
#include "platform/app/enterileilerle.h"
#include "platform/app/modalwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace yt::app;

class TestEnterIleIlerle : public QObject
{
    Q_OBJECT

    struct Form {
        ModalWindow window;
        // The window's body owns the controls, so these pointers are valid only as long as the
        // window.
        QList<QLineEdit*> edits;
        QPushButton* button = nullptr;
        Form()
        {
            auto* layout = new QVBoxLayout(window.body());
            for (int i = 0; i < 3; ++i) {
                // The order of creation is the tab order: edit0, edit1, edit2, then the button.
                edits.append(new QLineEdit(window.body()));
                edits.last()->setObjectName(QStringLiteral("edit%1").arg(i));
                layout->addWidget(edits.last());
            }
            button = new QPushButton(QStringLiteral("Kaydet"), window.body());
            layout->addWidget(button);
            EnterIleIlerle::install(&window);
        }
    };

private slots:
    void enterMovesToTheNextControl_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("key");
        QTest::newRow("first to second") << 0 << "edit1" << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << 1 << "edit2" << int(Qt::Key_Enter);
        QTest::newRow("last edit to button") << 2 << "button" << int(Qt::Key_Return);
        QTest::newRow("last control to first") << 3 << "edit0" << int(Qt::Key_Return);
    }
    void enterMovesToTheNextControl()
    {
        QFETCH(int, from);
        QFETCH(QString, to);
        QFETCH(int, key);
        Form form;
        form.button->setObjectName(QStringLiteral("button"));
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        // 0 to 2 pick an edit and 3 picks the button, so the row with 3 tests the wrap to edit0.
        QWidget* start = from < 3 ? static_cast<QWidget*>(form.edits[from]) : form.button;
        start->setFocus();
        // Proves the starting point, so that a wrong result further down can only come from the
        // key.
        QCOMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(start, Qt::Key(key));
        // The focus may be nowhere after the key; the next line would then dereference null.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QVERIFY(form.window.isVisible()); // no button took Enter as default
    }

    void keyStillReachesTheControl()
    {
        Form form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.edits[2]->setFocus();
        // The edit emits returnPressed itself, so one signal together with the moved focus shows
        // that the key did both jobs.
        QSignalSpy returned(form.edits[2], &QLineEdit::returnPressed);
        QTest::keyClick(form.edits[2], Qt::Key_Return);
        QCOMPARE(returned.count(), 1);
        QCOMPARE(QApplication::focusWidget(), form.button);
    }

    void otherKeysAndOtherWindowsAreLeftAlone()
    {
        Form form;
        // Never shown; it is here only for its second installation. If both acted on one key, the
        // focus would run from edit0 past edit1 to edit2.
        Form other;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.edits[0]->setFocus();
        QTest::keyClick(form.edits[0], Qt::Key_A);
        QCOMPARE(QApplication::focusWidget(), form.edits[0]);
        // An ordinary key is typed into the edit and leaves the focus where it was.
        QCOMPARE(form.edits[0]->text(), QStringLiteral("a"));
        QTest::keyClick(form.edits[0], Qt::Key_Return);
        // One move, although two forms have the step installed.
        QCOMPARE(QApplication::focusWidget(), form.edits[1]);
    }
};

QTEST_MAIN(TestEnterIleIlerle)
#include "tst_enterileilerle.moc"
