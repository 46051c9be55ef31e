/*
 * Checks two application-wide services: the registry that finds an object by name, and the look
 * given to edits. The registry tests cover letter case, a registration ending by scope or by the
 * object's destruction, and removal when two objects used one name. The appearance tests read the
 * style sheet as text and then the font of a real edit.
 */
#include "platform/app/appearance.h"
#include "platform/app/nameregistry.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

using namespace yt::app;

class TestAppServices : public QObject
{
    Q_OBJECT

private slots:
    void namesAreFoundWithoutLetterCase()
    {
        QObject dm;
        {
            // Registered for this block only: leaving it frees the name although the object lives
            // on.
            RegisteredName name(QStringLiteral("dm"), &dm);
            QCOMPARE(NameRegistry::find(QStringLiteral("DM")), &dm);
        }
        QVERIFY(!NameRegistry::find(QStringLiteral("dm")));
    }

    void destroyedObjectDropsOut()
    {
        auto* form = new QObject;
        NameRegistry::add(QStringLiteral("frmkart"), form);
        // No remove() call here: the registry has to notice the destruction itself, or find()
        // would return a dangling pointer.
        delete form;
        QVERIFY(!NameRegistry::find(QStringLiteral("frmkart")));
    }

    void laterWindowKeepsItsName()
    {
        // A new window registered under the name before the old one is released keeps it.
        QObject oldForm;
        QObject newForm;
        NameRegistry::add(QStringLiteral("frmraporfihrist"), &oldForm);
        NameRegistry::add(QStringLiteral("frmraporfihrist"), &newForm);
        // The object is passed along with the name, so a late removal by the old form cannot take
        // out the new form's entry.
        NameRegistry::remove(QStringLiteral("frmraporfihrist"), &oldForm);
        QCOMPARE(NameRegistry::find(QStringLiteral("frmraporfihrist")), &newForm);
        NameRegistry::remove(QStringLiteral("frmraporfihrist"), &newForm);
    }

    void editStyleColours()
    {
        const QString sheet = editStyleSheet();
        // The TColor numbers are blue-green-red: read as RGB they would be blues.
        QVERIFY(sheet.contains(QStringLiteral("QLineEdit:focus")));
        // Blue 80, green ff, red ff: $80FFFF as a TColor, #ffff80 in the sheet.
        QVERIFY(sheet.contains(QStringLiteral("background-color: #ffff80")));
        QVERIFY(sheet.contains(QStringLiteral("background-color: #ffffb9")));
        QVERIFY(sheet.contains(QStringLiteral("color: #e1e1e1")));
        QVERIFY(sheet.contains(QStringLiteral("border: 1px solid #a6caf0")));
    }

    void cambriaIsShownWithCaladea()
    {
        installAppearance(*qApp);
        QLineEdit edit;
        // Qt settles a widget's style and font when it is polished, normally at first show; this
        // edit is never shown.
        edit.ensurePolished();
        QCOMPARE(edit.font().family(), QStringLiteral("Cambria"));
        QCOMPARE(edit.font().pixelSize(), 12);
        // The edit's font keeps the requested family; QFontInfo tells which family is really
        // drawn.
        const QFontInfo shown(edit.font());
        if (!QFontDatabase::families().contains(QStringLiteral("Caladea")))
            QSKIP("fonts-crosextra-caladea is not installed");
        QCOMPARE(shown.family(), QStringLiteral("Caladea"));
    }
};

QTEST_MAIN(TestAppServices)
#include "tst_appservices.moc"
