#include "cardholders/untbolumtanim.h"
#include "cardholders/untdepartman.h"
#include "cardholders/untgruptanim.h"
#include "cardholders/untsirkettanim.h"
#include "cardholders/unttipitanim.h"

#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridmodel.h"
#include "support/tempdataroot.h"
#include "support/testdatabase.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTest>

#include <functional>

using yt::db::Dataset;
using WindowFactory = std::function<yt::ui::DefinitionWindow*(yt::db::Transaction&)>;
// QTest stores column values by meta-type, so the factory must be declared here before addColumn
// and QFETCH can carry it.
Q_DECLARE_METATYPE(WindowFactory)

// The five classification windows on the program's own schema: each keeps its own table under its own
// name column, in its own order, and follows the shared pattern (a new row 1 on an empty table,
// "Kaydet" tells the user).
class TestClassificationWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windows_data();
    void windows();

private:
    QStringList names(const QString& table, const QString& nameField);

    std::unique_ptr<yt::testsupport::TempDataRoot> root_;
    std::unique_ptr<yt::db::Database> db_;
    std::unique_ptr<yt::db::Transaction> tr_;
    yt::app::ScriptedMessageBackend boxes_;
    std::unique_ptr<yt::app::ScopedMessageBackend> scope_;
};

void TestClassificationWindows::init()
{
    root_ = std::make_unique<yt::testsupport::TempDataRoot>();
    const QString file = root_->filePath("QAVKOOP.GDB");
    yt::testsupport::createTestDatabase(file);
    db_ = yt::testsupport::openTestDatabase(file);
    tr_ = std::make_unique<yt::db::Transaction>(*db_);
    // This member outlives a single data row; without the clear, the check for exactly one message
    // would also count boxes left by earlier rows.
    boxes_.clear();
    scope_ = std::make_unique<yt::app::ScopedMessageBackend>(boxes_);
}

void TestClassificationWindows::cleanup()
{
    // Undone in the reverse order of init(), because the transaction was built on *db_ and the
    // database file lies under root_.
    scope_.reset();
    tr_.reset();
    db_.reset();
    root_.reset();
}

// Reads the name column in key order, whatever order the window itself uses. Table and column
// names are concatenated because a placeholder can bind only values.
QStringList TestClassificationWindows::names(const QString& table, const QString& nameField)
{
    // Identifiers come from the fixed table of cases below.
    yt::db::Query q(*tr_, "select " + nameField + " from " + table + " order by SIRA");
    q.execute();
    QStringList result;
    while (q.next())
        result << q.value(0).toString();
    return result;
}

void TestClassificationWindows::windows_data()
{
    QTest::addColumn<WindowFactory>("create");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("nameField");
    QTest::addColumn<QString>("nameTitle");
    QTest::addColumn<QString>("lastShown"); // of the rows 1 ZEYTIN, 2 ÇINAR, 3 ARMUT

    auto make = [](auto tag) -> WindowFactory {
        using W = typename decltype(tag)::type;
        return [](yt::db::Transaction& tr) -> yt::ui::DefinitionWindow* { return new W(tr); };
    };
    QTest::newRow("company") << make(std::type_identity<Tfrmsirkettanim>{}) << "Şirket Tanım"
                             << "SIRKETTANIM"
                             << "ADI"
                             << "Şirket Adı"
                             << "ZEYTIN"; // by name, in Turkish order: ARMUT, ÇINAR, ZEYTIN
    QTest::newRow("department") << make(std::type_identity<Tfrmdepartmantanim>{}) << "Departman Tanım"
                                << "DEPARTMANTANIM"
                                << "ADI"
                                << "Departman Tanım"
                                << "ARMUT";
    QTest::newRow("section") << make(std::type_identity<Tfrmbolumtanim>{}) << "Bölüm Tanımı"
                             << "BOLUMTANIM"
                             << "ADI"
                             << "Bölüm Adı"
                             << "ARMUT";
    QTest::newRow("group") << make(std::type_identity<Tfrmgruptanim>{}) << "Grup Tanım"
                           << "GRUPTANIM"
                           << "GRUPAD"
                           << "Grup Adı"
                           << "ARMUT";
    QTest::newRow("type") << make(std::type_identity<Tfrmtipitanim>{}) << "Tipi Tanım"
                          << "TIPITANIM"
                          << "ADI"
                          << "Adı"
                          << "ARMUT";
}

void TestClassificationWindows::windows()
{
    QFETCH(WindowFactory, create);
    QFETCH(QString, caption);
    QFETCH(QString, table);
    QFETCH(QString, nameField);
    QFETCH(QString, nameTitle);
    QFETCH(QString, lastShown);

    // An empty table: the window starts row 1, and "Kaydet" stores it under the window's name column.
    {
        // The factory returns a bare new object, which this pointer takes over. The block ends the
        // first window before the table is read and the second window is made.
        std::unique_ptr<yt::ui::DefinitionWindow> w(create(*tr_));
        QCOMPARE(w->windowTitle(), caption);
        w->show();
        QCOMPARE(w->table().state(), Dataset::State::Insert);
        // findChild looks up by object name and gives null when nothing matches, so the windows
        // must keep the names "key" and "name" on their edits.
        QCOMPARE(w->findChild<QLineEdit*>("key")->text(), "1");
        QTest::keyClicks(w->findChild<QLineEdit*>("name"), "ZEYTIN");
        w->commands().trigger("Kaydet");
        QCOMPARE(boxes_.shown().size(), 1);
        QCOMPARE(boxes_.shown().first().text, QString::fromUtf8("Bilgi Kayıt Edildi"));

        const auto* model = w->grid()->gridModel();
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QVERIFY2(titles.contains(nameTitle), qPrintable(titles.join(", ")));
    }
    QCOMPARE(names(table, nameField), QStringList{"ZEYTIN"});

    // With rows, the window shows the last one in its own order.
    yt::db::Query insert(*tr_, "insert into " + table + " (SIRA, " + nameField + ") values (:S, :A)");
    // ZEYTIN already holds key 1 from the first stage, so these start at 2. The names are UTF-8
    // byte strings, hence the explicit conversion for Ç.
    for (const auto& [key, name] : {std::pair{2, "ÇINAR"}, std::pair{3, "ARMUT"}}) {
        insert.bindValue("S", key);
        insert.bindValue("A", QString::fromUtf8(name));
        insert.execute();
    }
    std::unique_ptr<yt::ui::DefinitionWindow> w(create(*tr_));
    w->show();
    QCOMPARE(w->table().state(), Dataset::State::Browse);
    QCOMPARE(w->findChild<QLineEdit*>("name")->text(), lastShown);
}

QTEST_MAIN(TestClassificationWindows)
#include "tst_classificationwindows.moc"
