/*
 * Drives a definition window over a small table through its commands and editors, then checks the
 * outcome with SQL counts. init() builds a new database, connection and transaction for a test,
 * and windows, fill() and rowCount() share that transaction, so uncommitted rows are visible to
 * all three. companies() supplies the window setup, and its save and show variants pick the
 * behaviour under test. Message boxes go to a scripted backend, so an answer has to be given
 * before the command that asks is triggered.
 */
#include "../db/dbfixture.h"

#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/definitionwindow.h"

#include <QLineEdit>
#include <QTest>

using namespace yt::ui;
using yt::app::Button;
using yt::db::Dataset;

namespace
{

const char* const ddl = "create table SIRKETTANIM (SIRA integer, ADI varchar(70), ACIKLAMA varchar(120));";

// The defaults make a window that tells after "Kaydet" and opens on the last row. Tests of another
// save or show behaviour pass their own variants.
DefinitionSetup companies(SaveVariant save = SaveVariant::KaydetBildir,
                         ShowVariant show = ShowVariant::AcSonKayit)
{
    DefinitionSetup setup;
    setup.caption = QStringLiteral("Şirket Tanım");
    setup.table = QStringLiteral("SIRKETTANIM");
    setup.nameTitle = QStringLiteral("Şirket Adı");
    // Rows are browsed by name, not by key: 1 MERKEZ, 2 ABC, 3 ŞUBE come as ABC, MERKEZ, ŞUBE.
    // "First" and "last" in the tests mean this order.
    setup.orderBy = QStringLiteral("ADI");
    setup.save = save;
    setup.show = show;
    return setup;
}

} // namespace

class TestDefinitionWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Qt Test calls init() and cleanup() around each test function and around each of its data
    // rows, so "edit" and "new" rows start from the same state.
    void cleanup();
    void emptyTableStartsRowOne();
    void showsLastRow();
    void onlyOpens();
    void newRowTakesLargestPlusOne();
    void ownPageStartsNewRowOnShow_data();
    void ownPageStartsNewRowOnShow();
    void saveVariants_data();
    void saveVariants();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void rowsLastOnlyWithTheCommit_data();
    void rowsLastOnlyWithTheCommit();

private:
    void fill(const QList<QPair<int, QString>>& rows);
    int rowCount(const QString& where = QString());

    // Declared in the order they depend on each other: the connection is opened by the fixture and
    // the transaction runs on the connection. scope_ refers to boxes_, so boxes_ has to outlive
    // it.
    std::unique_ptr<DbFixture> fixture_;
    std::unique_ptr<yt::db::Database> db_;
    std::unique_ptr<yt::db::Transaction> tr_;
    yt::app::ScriptedMessageBackend boxes_;
    std::unique_ptr<yt::app::ScopedMessageBackend> scope_;
};

void TestDefinitionWindow::init()
{
    fixture_ = std::make_unique<DbFixture>(QString::fromLatin1(ddl));
    db_ = fixture_->open();
    tr_ = std::make_unique<yt::db::Transaction>(*db_);
    // boxes_ belongs to the test object and lives through all tests; without this, boxes recorded
    // by an earlier test would still be counted.
    boxes_.clear();
    scope_ = std::make_unique<yt::app::ScopedMessageBackend>(boxes_);
}

void TestDefinitionWindow::cleanup()
{
    // Taken down in the reverse order of init(), so that nothing outlives what it was built on.
    scope_.reset();
    tr_.reset();
    db_.reset();
    fixture_.reset();
}

// Rows are left uncommitted on tr_, where the window's dataset sees them. ACIKLAMA is not given
// and stays null.
void TestDefinitionWindow::fill(const QList<QPair<int, QString>>& rows)
{
    yt::db::Query insert(*tr_, "insert into SIRKETTANIM (SIRA, ADI) values (:S, :A)");
    for (const auto& row : rows) {
        insert.bindValue("S", row.first);
        insert.bindValue("A", row.second);
        insert.execute();
    }
}

// The condition is appended as raw SQL, so callers pass it with its leading blank and keyword, as
// in " where SIRA = 6". Left out, the whole table is counted.
int TestDefinitionWindow::rowCount(const QString& where)
{
    yt::db::Query q(*tr_, "select count(*) from SIRKETTANIM" + where);
    q.execute();
    // count(*) gives exactly one row even for an empty table, so the result of next() needs no
    // check.
    q.next();
    return q.value(0).toInt();
}

void TestDefinitionWindow::emptyTableStartsRowOne()
{
    {
        // The inner block destroys the window before the count, so the check covers what closing
        // does with a row still in Insert.
        DefinitionWindow w(*tr_, companies());
        QCOMPARE(w.windowTitle(), QString::fromUtf8("Şirket Tanım"));
        w.show();
        // There is no last row to open on, so the window starts a new one, and with no largest key
        // to go by the key is 1.
        QCOMPARE(w.table().state(), Dataset::State::Insert);
        QCOMPARE(w.findChild<QLineEdit*>("key")->text(), "1");
        w.findChild<QLineEdit*>("name")->setText("MERKEZ");
    }
    // Closed without "Kaydet": the new row is not saved.
    QCOMPARE(rowCount(), 0);
    QVERIFY(boxes_.shown().isEmpty());
}

void TestDefinitionWindow::showsLastRow()
{
    fill({{1, "MERKEZ"}, {2, "ABC"}, {3, "ŞUBE"}});
    DefinitionWindow w(*tr_, companies());
    w.show();
    QCOMPARE(w.table().state(), Dataset::State::Browse);
    QCOMPARE(w.findChild<QLineEdit*>("name")->text(), QString::fromUtf8("ŞUBE")); // last by name
    QCOMPARE(w.grid()->currentRow(), w.table().currentRow());
    // From ŞUBE, "Ilk" goes to ABC and "Sonra" to MERKEZ, whose key is 1: the moves follow the
    // names, not the keys.
    w.commands().trigger("Ilk");
    QCOMPARE(w.findChild<QLineEdit*>("name")->text(), "ABC");
    w.commands().trigger("Sonra");
    QCOMPARE(w.findChild<QLineEdit*>("key")->text(), "1");
}

void TestDefinitionWindow::onlyOpens()
{
    // With the default show variant an empty table would start a new row. AcYalniz leaves it in
    // Browse with no row, and then even the telling save variant shows no box.
    DefinitionWindow w(*tr_, companies(SaveVariant::KaydetBildir, ShowVariant::AcYalniz));
    w.show();
    QVERIFY(w.table().isOpen());
    QCOMPARE(w.table().state(), Dataset::State::Browse);
    // Nothing to save: no row is made up and nothing is told.
    w.commands().trigger("Kaydet");
    QCOMPARE(rowCount(), 0);
    QVERIFY(boxes_.shown().isEmpty());
}

void TestDefinitionWindow::newRowTakesLargestPlusOne()
{
    // The keys tell the possible rules apart: last by name is C with 2, there are three rows, and
    // the largest key is 5. Only largest plus one gives 6.
    fill({{1, "A"}, {5, "B"}, {2, "C"}});
    DefinitionWindow w(*tr_, companies());
    w.show();
    w.commands().trigger("Yeni");
    QCOMPARE(w.findChild<QLineEdit*>("key")->text(), "6");
    auto* name = w.findChild<QLineEdit*>("name");
    QTest::keyClicks(name, "YENI");
    // keyClicks() leaves the cursor in the box, so leaving it is signalled by hand.
    emit name->editingFinished();
    w.commands().trigger("Kaydet");
    QCOMPARE(rowCount(" where SIRA = 6 and ADI = 'YENI'"), 1);
    // Key 6 is posted but not committed, and still counts: the next new row gets 7.
    w.commands().trigger("Yeni");
    QCOMPARE(w.findChild<QLineEdit*>("key")->text(), "7");
}

void TestDefinitionWindow::ownPageStartsNewRowOnShow_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("newKey");
    QTest::newRow("empty table") << QList<int>{} << "1";
    QTest::newRow("rows") << QList<int>{1, 5, 2} << "6";
}

// A window with a form of its own: its editors are bound by their "field" property, and with AcYeni it
// starts a new row whenever it is shown.
void TestDefinitionWindow::ownPageStartsNewRowOnShow()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, newKey);
    QList<QPair<int, QString>> rows;
    for (int key : keys)
        rows.append({key, QStringLiteral("ŞİRKET %1").arg(key)});
    fill(rows);
    auto* page = new QWidget;
    auto* key = new QLineEdit(page);
    key->setObjectName("ownKey");
    key->setProperty("field", "SIRA");
    auto* name = new QLineEdit(page);
    name->setObjectName("ownName");
    name->setProperty("field", "ADI");
    DefinitionWindow w(*tr_, companies(SaveVariant::KaydetSessiz, ShowVariant::AcYeni), page,
                       {{.field = "ADI", .caption = "Şirket Adı"}});
    w.show();
    // Holds for the filled table too, where the default show variant would have browsed the last
    // row instead.
    QCOMPARE(w.table().state(), Dataset::State::Insert);
    QCOMPARE(key->text(), newKey);
    QTest::keyClicks(name, "YENI");
    emit name->editingFinished();
    w.commands().trigger("Kaydet");
    QCOMPARE(rowCount(QStringLiteral(" where SIRA = %1 and ADI = 'YENI'").arg(newKey)), 1);
    QVERIFY(boxes_.shown().isEmpty());
}

void TestDefinitionWindow::rowsLastOnlyWithTheCommit_data()
{
    QTest::addColumn<bool>("committed");
    QTest::newRow("transaction committed") << true;
    QTest::newRow("transaction rolled back") << false;
}

void TestDefinitionWindow::rowsLastOnlyWithTheCommit()
{
    // The windows commit nothing themselves: a saved row reaches the file with the shared
    // transaction's commit, and not at all when the transaction is rolled back.
    QFETCH(bool, committed);
    {
        // The window is gone before the transaction ends, so the row's fate hangs on the commit or
        // rollback alone.
        DefinitionWindow w(*tr_, companies());
        w.show();
        QTest::keyClicks(w.findChild<QLineEdit*>("name"), "MERKEZ");
        w.commands().trigger("Kaydet");
    }
    // A second connection to the same database, which cannot see uncommitted work of the first.
    auto other = fixture_->open();
    auto stored = [&other] {
        // Started anew for each look: a transaction kept open from before the commit might go on
        // showing the earlier count.
        yt::db::Transaction look(*other);
        yt::db::Query q(look, "select count(*) from SIRKETTANIM");
        q.execute();
        q.next();
        return q.value(0).toInt();
    };
    QCOMPARE(stored(), 0); // not yet seen by another attachment
    if (committed)
        tr_->commit();
    else
        tr_->rollback();
    QCOMPARE(stored(), committed ? 1 : 0);
}

// KaydetBildir tells even when nothing was changed; KaydetSessiz stays silent in all three cases.
// The variant travels as an int and is cast back in saveVariants().
void TestDefinitionWindow::saveVariants_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("change"); // "", "edit" or "new"
    QTest::addColumn<bool>("posted");
    QTest::addColumn<bool>("told");
    const int bildir = int(SaveVariant::KaydetBildir);
    const int sessiz = int(SaveVariant::KaydetSessiz);
    QTest::newRow("bildir browsed") << bildir << "" << true << true;
    QTest::newRow("bildir edited") << bildir << "edit" << true << true;
    QTest::newRow("bildir new") << bildir << "new" << true << true;
    QTest::newRow("sessiz browsed") << sessiz << "" << false << false;
    QTest::newRow("sessiz edited") << sessiz << "edit" << true << false;
    QTest::newRow("sessiz new") << sessiz << "new" << true << false;
}

void TestDefinitionWindow::saveVariants()
{
    QFETCH(int, variant);
    QFETCH(QString, change);
    QFETCH(bool, posted);
    QFETCH(bool, told);
    fill({{1, "MERKEZ"}});
    DefinitionWindow w(*tr_, companies(SaveVariant(variant)));
    w.show();
    auto* name = w.findChild<QLineEdit*>("name");
    if (change == "new")
        w.commands().trigger("Yeni");
    // The "X" goes behind the shown name when editing, giving MERKEZX, and stands alone in a new
    // row, whose key is 2 after the one filled row.
    if (!change.isEmpty()) {
        QTest::keyClicks(name, "X");
        emit name->editingFinished();
        QVERIFY(w.table().state() != Dataset::State::Browse);
    }
    w.commands().trigger("Kaydet");
    // An unchanged row expects Browse whatever posted says: "sessiz browsed" has posted = false
    // and was never out of Browse.
    QCOMPARE(w.table().state(), change.isEmpty() || posted ? Dataset::State::Browse : Dataset::State::Edit);
    if (change == "new")
        QCOMPARE(rowCount(" where SIRA = 2 and ADI = 'X'"), posted ? 1 : 0);
    else if (change == "edit")
        QCOMPARE(rowCount(" where ADI = 'MERKEZX'"), posted ? 1 : 0);
    QCOMPARE(boxes_.shown().size(), told ? 1 : 0);
    if (told) {
        QCOMPARE(boxes_.last().text, "Bilgi Kayıt Edildi");
        QCOMPARE(boxes_.last().icon, yt::app::Icon::Information);
        QCOMPARE(boxes_.last().buttons, QList<Button>{Button::Yes});
    }
}

void TestDefinitionWindow::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes deletes") << true;
    QTest::newRow("No keeps") << false;
}

void TestDefinitionWindow::deleteAsksFirst()
{
    QFETCH(bool, yes);
    fill({{1, "A"}, {2, "B"}});
    DefinitionWindow w(*tr_, companies());
    w.show(); // on "B"
    // Given before the trigger, because the box is asked inside the command.
    boxes_.answer(yes ? Button::Yes : Button::No);
    w.commands().trigger("Sil");
    QCOMPARE(boxes_.last().text,
             "Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?"); // "\r" breaks the line
    QCOMPARE(boxes_.last().icon, yt::app::Icon::Warning);
    QCOMPARE(boxes_.last().buttons, QList<Button>({Button::Yes, Button::No}));
    QCOMPARE(rowCount(), yes ? 1 : 2);
    // The total alone would not show which row went; B must be the one, as the window opened on
    // the last name.
    QCOMPARE(rowCount(" where ADI = 'B'"), yes ? 0 : 1);
}

QTEST_MAIN(TestDefinitionWindow)
#include "tst_definitionwindow.moc"
