/*
 * Checks the customisable command bars from the plain layout list up to clicks in the real dialog.
 * Commands are registered under ids, a bar manager builds toolbars from lists of those ids, and
 * the customise dialog edits such a list and applies it on OK. Most tests use one sample window
 * that notes each command it runs, so they can compare both what stands on the bar and what a
 * click does. A layout store carries the lists from one window to the next, and it has to be set
 * before a bar is added.
 */
#include "platform/ui/barcustomizedialog.h"
#include "platform/ui/barlayout.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace yt::ui;

namespace
{

// A window like the ones of the program: some commands on its bar "Ana Menü", one sub-menu,
// and two commands that stand in the bar manager only.
struct Window {
    // The order of these members matters: the manager is built from the registry and the window,
    // so both must exist before it and are destroyed after it.
    QMainWindow window;
    CommandRegistry commands;
    BarManager bars{commands, QStringLiteral("frmmain"), &window};
    // The ids noted by the commands in the order they ran, so that tests see wrong, missing and
    // repeated runs.
    QStringList fired;

    explicit Window(BarLayoutStore* store = nullptr)
    {
        // Makes one handler per id. The handlers keep a pointer to this Window, so it must stay
        // where it was built and not be copied or moved.
        auto record = [this](const QString& id) { return [this, id] { fired.append(id); }; };
        commands.add("kart", "Personel Kayıt İşlemi", "Personel", record("kart"));
        commands.add("hareket", "Personel Hareket Giriş", "Personel", record("hareket"));
        commands.add("topluHak", "Toplu Yemek Hakkı Ver", "Personel", record("topluHak"));
        commands.add("gunHak", "Gün Bazında Toplu Yemek Hakkı Ver", "Personel", record("gunHak"));
        // Has the same caption as "topluHak", so the two can be told apart by id only.
        commands.addMenu("hakMenu", "Toplu Yemek Hakkı Ver", "Personel", {"topluHak", "gunHak"});
        commands.add("cikis", "Çıkış", "Genel", record("cikis"));
        commands.add("uyelikSms", "Üyeliği Bitenlere SMS Gönder", "Mesaj", record("uyelikSms"), QIcon(),
                     QKeySequence("Ctrl+U"));
        // Notes "hareket" and not its own id: it is a second entry for the same action, and
        // dialogPutsUnplacedCommandOnBar checks exactly that.
        commands.add("yemekhaneGiris", "Yemekhane Giriş İşlemi", "Personel", record("hareket"));
        // Must come before addBar, so that a stored layout can take the place of the default list
        // given there.
        if (store)
            bars.setStore(store);
        bars.addBar("AnaMenu", "Ana Menü", BarEdge::Top, {"kart", "hareket", "hakMenu", "cikis"});
    }
    // Read from the actions of the real toolbar and not from the layout, so it shows what the user
    // would see.
    QStringList barIds() const
    {
        QStringList ids;
        for (QAction* a : bars.bar("AnaMenu")->actions())
            ids.append(commands.id(a));
        return ids;
    }
    // Clicks the toolbar button and does not trigger the action, so the command must be on the
    // bar. A failed QVERIFY returns from this helper only: the failure is recorded, but the
    // calling test goes on.
    void click(const QString& id)
    {
        QToolBar* bar = bars.bar("AnaMenu");
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(commands.action(id)));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

void clickButton(QDialog* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(name);
    QVERIFY(button);
    // A click on a disabled button would do nothing without a word, and the test would fail later
    // in a less obvious place.
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestCommandBars : public QObject
{
    Q_OBJECT
private slots:
    void layoutSteps_data();
    void layoutSteps();
    void unplacedCommandIsInert();
    void dialogPutsUnplacedCommandOnBar();
    void contextMenuOpensDialog();
    void dialogRemovesAndReorders();
    void cancelKeepsLayout();
    void layoutSurvivesRestart();
    void storedUnknownCommandIsSkipped();
    void workstationStoreIsTheDefault();
    void subMenuOnBar();
    void disabledCommandDoesNotRun();
};

// What a and b mean depends on the step: "add" takes a as the position, with -1 for the end;
// "remove" takes a as the row; "move" goes from a to b.
void TestCommandBars::layoutSteps_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("result");

    const QStringList start{"x", "y", "z"};
    QTest::newRow("add at end") << "add"
                                << "w" << -1 << 0 << true << QStringList{"x", "y", "z", "w"};
    QTest::newRow("add at front") << "add"
                                  << "w" << 0 << 0 << true << QStringList{"w", "x", "y", "z"};
    // A position beyond the end is not an error for adding; the command simply goes last.
    QTest::newRow("add past end") << "add"
                                  << "w" << 9 << 0 << true << QStringList{"x", "y", "z", "w"};
    QTest::newRow("add twice") << "add"
                               << "y" << -1 << 0 << false << start;
    QTest::newRow("add empty") << "add"
                               << "" << -1 << 0 << false << start;
    QTest::newRow("remove middle") << "remove"
                                   << "" << 1 << 0 << true << QStringList{"x", "z"};
    QTest::newRow("remove out of range") << "remove"
                                         << "" << 3 << 0 << false << start;
    QTest::newRow("remove negative") << "remove"
                                     << "" << -1 << 0 << false << start;
    // The target is the index after the move: x leaves 0, y and z close up, and x ends at 2.
    QTest::newRow("move down") << "move"
                               << "" << 0 << 2 << true << QStringList{"y", "z", "x"};
    QTest::newRow("move up") << "move"
                             << "" << 2 << 1 << true << QStringList{"x", "z", "y"};
    // Index 3 would be one past the last row. Unlike adding, moving refuses it and does not go to
    // the end.
    QTest::newRow("move out of range") << "move"
                                       << "" << 2 << 3 << false << start;
    QTest::newRow("unknown bar") << "other"
                                 << "w" << 0 << 0 << false << start;
}

void TestCommandBars::layoutSteps()
{
    QFETCH(QString, step);
    QFETCH(QString, command);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, done);
    QFETCH(QStringList, result);

    BarLayout layout;
    layout.setItems("bar", {"x", "y", "z", "y"}); // a repeated command stands once
    bool ok = false;
    if (step == "add")
        ok = layout.add("bar", command, a);
    else if (step == "remove")
        ok = layout.remove("bar", a);
    else if (step == "move")
        ok = layout.move("bar", a, b);
    else
        ok = layout.add("nobar", command, a);
    QCOMPARE(ok, done);
    // Compared for refused steps as well: a step that returns false must leave the list exactly as
    // it was. The "unknown bar" row also shows that the known bar is not touched by mistake.
    QCOMPARE(layout.items("bar"), result);
}

void TestCommandBars::unplacedCommandIsInert()
{
    Window w;
    QAction* sms = w.commands.action("uyelikSms");
    // Attached to no widget, its shortcut has nowhere to fire.
    QVERIFY(sms->associatedObjects().isEmpty());
    QVERIFY(!w.barIds().contains("uyelikSms"));
    // Categories come in the order they were first used and without repeats, although "Personel"
    // is used again by the last command.
    QCOMPARE(w.commands.categories(), QStringList({"Personel", "Genel", "Mesaj"}));
}

void TestCommandBars::dialogPutsUnplacedCommandOnBar()
{
    Window w;
    w.window.show();
    BarCustomizeDialog* dialog = w.bars.customize();
    QVERIFY(dialog && dialog->isVisible());
    dialog->selectBar(0);
    auto* barItems = dialog->findChild<QListWidget*>("barItems");
    // New commands go in behind the current row. The first lands at index 2 and becomes the
    // current one, so the second follows it at index 3 and not before it.
    barItems->setCurrentRow(1); // after "Personel Hareket Giriş"
    dialog->selectCommand("uyelikSms");
    clickButton(dialog, "add");
    dialog->selectCommand("yemekhaneGiris");
    clickButton(dialog, "add");
    clickButton(dialog, "ok");

    QCOMPARE(w.barIds(), QStringList({"kart", "hareket", "uyelikSms", "yemekhaneGiris", "hakMenu", "cikis"}));
    w.click("uyelikSms");
    w.click("yemekhaneGiris"); // behaves as the item it stands in for
    QCOMPARE(w.fired, QStringList({"uyelikSms", "hareket"}));
    // The opposite of unplacedCommandIsInert: once on a bar, the action belongs to a widget and
    // its shortcut can fire.
    QVERIFY(!w.commands.action("uyelikSms")->associatedObjects().isEmpty());
}

void TestCommandBars::contextMenuOpensDialog()
{
    Window w;
    w.window.show();
    QToolBar* bar = w.bars.bar("AnaMenu");
    // Raises the signal directly, so the test does not depend on how a platform turns a right
    // click into a menu request.
    emit bar->customContextMenuRequested(QPoint(5, 5));
    auto* menu = bar->findChild<QMenu*>();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QString::fromUtf8("Özelleştir..."));
    menu->actions().first()->trigger();
    QVERIFY(w.window.findChild<BarCustomizeDialog*>());
    // A second call must hand back the open dialog and not create another.
    QCOMPARE(w.bars.customize(), w.window.findChild<BarCustomizeDialog*>()); // one dialog at a time
}

void TestCommandBars::dialogRemovesAndReorders()
{
    Window w;
    BarCustomizeDialog* dialog = w.bars.customize();
    auto* barItems = dialog->findChild<QListWidget*>("barItems");
    barItems->setCurrentRow(0);
    clickButton(dialog, "remove"); // "Personel Kayıt İşlemi"
    // The removal moved the rows up: the list is now hareket, hakMenu, cikis, so row 2 is the last
    // one.
    barItems->setCurrentRow(2);    // "Çıkış"
    clickButton(dialog, "up");
    // The selection travels with the moved command, so that pressing the button again would move
    // the same one further.
    QCOMPARE(barItems->currentRow(), 1);
    QVERIFY(!dialog->findChild<QPushButton*>("add")->isEnabled()); // nothing chosen on the left yet
    clickButton(dialog, "ok");
    QCOMPARE(w.barIds(), QStringList({"hareket", "cikis", "hakMenu"}));
}

// Edits live in the dialog until OK, so cancelling has nothing to undo on the bar.
void TestCommandBars::cancelKeepsLayout()
{
    Window w;
    const QStringList before = w.barIds();
    BarCustomizeDialog* dialog = w.bars.customize();
    dialog->selectCommand("uyelikSms");
    clickButton(dialog, "add");
    clickButton(dialog, "cancel");
    QCOMPARE(w.barIds(), before);
}

void TestCommandBars::layoutSurvivesRestart()
{
    QTemporaryDir dir;
    // The inner block stands for the first run of the program. Leaving it destroys the window, the
    // store and the settings in that order, and the QSettings destructor writes the file that the
    // second run reads.
    const QString file = dir.filePath("workstation.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        SettingsBarLayoutStore store(settings);
        auto w = std::make_unique<Window>(&store);
        BarCustomizeDialog* dialog = w->bars.customize();
        dialog->findChild<QListWidget*>("barItems")->setCurrentRow(0);
        clickButton(dialog, "remove");
        dialog->selectCommand("uyelikSms");
        // After the removal "hareket" is the current row, so the new command lands right behind
        // it, as the restarted window must show.
        clickButton(dialog, "add");
        clickButton(dialog, "ok");
    }
    QSettings settings(file, QSettings::IniFormat);
    SettingsBarLayoutStore store(settings);
    Window again(&store);
    QCOMPARE(again.barIds(), QStringList({"hareket", "uyelikSms", "hakMenu", "cikis"}));
    again.click("uyelikSms");
    QCOMPARE(again.fired, QStringList{"uyelikSms"});

    // Another window of the same workstation keeps its own defaults.
    QMainWindow other;
    CommandRegistry commands;
    commands.add("kapat", "Kapat", "Genel");
    BarManager bars(commands, "frmkart", &other);
    bars.setStore(&store);
    bars.addBar("IslemCubugu", "İşlem Çubuğu", BarEdge::Top, {"kapat"});
    // Uses the same store under another window name. Layouts are kept per window, so the changes
    // made for "frmmain" must not reach this bar.
    QCOMPARE(bars.layout().items("IslemCubugu"), QStringList{"kapat"});
}

void TestCommandBars::storedUnknownCommandIsSkipped()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("workstation.ini"), QSettings::IniFormat);
    // The key is made of window name and bar name, the value of ids joined by "|". The middle id
    // is not registered.
    settings.setValue("bars/frmmain/AnaMenu", "cikis|eskiKomut|kart");
    SettingsBarLayoutStore store(settings);
    Window w(&store);
    // The stored list replaces the defaults completely: "hareket" and "hakMenu" are not in it and
    // so do not appear.
    QCOMPARE(w.barIds(), QStringList({"cikis", "kart"}));
}

void TestCommandBars::workstationStoreIsTheDefault()
{
    QTemporaryDir dir;
    const QString workstation = dir.filePath("workstation.ini");
    {
        WorkstationBarLayouts store(workstation);
        // The store takes the path of the settings file but keeps its data in a separate file in
        // the same folder.
        QCOMPARE(store.fileName(), dir.filePath("bars.ini"));
        BarLayoutStore::setDefaultStore(&store);
        Window w; // no store of its own
        BarCustomizeDialog* dialog = w.bars.customize();
        dialog->selectCommand("uyelikSms");
        clickButton(dialog, "add");
        clickButton(dialog, "ok");
        // The default store is a local object of this block, so the pointer must be cleared before
        // the block ends, or later windows would use a destroyed store.
        BarLayoutStore::setDefaultStore(nullptr);
    }
    QVERIFY(!QFile::exists(workstation)); // the settings file with the secrets is not touched
    WorkstationBarLayouts store(workstation);
    Window again(&store);
    // No bar row was selected in the dialog, so the command was added at the end, and that place
    // must survive as well.
    QCOMPARE(again.barIds().last(), "uyelikSms");
}

void TestCommandBars::subMenuOnBar()
{
    Window w;
    QAction* menuAction = w.commands.action("hakMenu");
    auto* button = qobject_cast<QToolButton*>(w.bars.bar("AnaMenu")->widgetForAction(menuAction));
    QVERIFY(button);
    // One click has to open the menu, because the entry has no action of its own to run.
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    QMenu* menu = menuAction->menu();
    QCOMPARE(menu->actions().size(), 2);
    // The menu keeps the order given to addMenu, so index 1 is "gunHak".
    menu->actions().at(1)->trigger();
    QCOMPARE(w.fired, QStringList{"gunHak"});
    // Triggering the menu entry by id reports false, since only its items can run.
    QVERIFY(!w.commands.trigger("hakMenu"));
}

void TestCommandBars::disabledCommandDoesNotRun()
{
    Window w;
    w.commands.setEnabled("cikis", false);
    QVERIFY(!w.commands.trigger("cikis"));
    // An id that was never registered is answered with false, just like a disabled command.
    QVERIFY(!w.commands.trigger("yok"));
    w.commands.setEnabled("cikis", true);
    QVERIFY(w.commands.trigger("cikis"));
    // A single entry shows that the two refused attempts ran nothing and were not made up for
    // later.
    QCOMPARE(w.fired, QStringList{"cikis"});
}

// The bars and the dialog are widgets, so this test needs a full QApplication, unlike the terminal
// tests.
QTEST_MAIN(TestCommandBars)
#include "tst_commandbars.moc"
