#include "../db/dbfixture.h"

#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/truefalsecheckbox.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace yt::ui;
using yt::db::Dataset;

namespace
{
const char* const ddl = "create table SIRKETTANIM (SIRA integer, ADI varchar(50), ACIKLAMA varchar(100), "
                        "AKTIF varchar(5));";
} // namespace

class TestDatasetBinding : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void editorsFollowTheCurrentRow();
    void typingEditsThePostedRow();
    void cancelShowsStoredValues();
    void gridAndDatasetMoveTogether();

private:
    std::unique_ptr<DbFixture> fixture_;
    std::unique_ptr<yt::db::Database> db_;
};

void TestDatasetBinding::initTestCase()
{
    fixture_ = std::make_unique<DbFixture>(QString::fromLatin1(ddl));
    db_ = fixture_->open();
    yt::db::Transaction tr(*db_);
    yt::db::Query insert(tr, "insert into SIRKETTANIM (SIRA, ADI, ACIKLAMA, AKTIF) values (:S, :A, :C, :K)");
    for (int i = 1; i <= 600; ++i) {
        insert.bindValue("S", i);
        insert.bindValue("A", QStringLiteral("ŞİRKET %1").arg(i));
        insert.bindValue("C", QStringLiteral("açıklama %1").arg(i));
        insert.bindValue("K", i % 2 ? "True" : "False");
        insert.execute();
    }
    tr.commit();
}

void TestDatasetBinding::cleanupTestCase()
{
    db_.reset();
    fixture_.reset();
}

void TestDatasetBinding::editorsFollowTheCurrentRow()
{
    yt::db::Transaction tr(*db_);
    Dataset table(tr);
    table.setTable("SIRKETTANIM");
    table.setOrderBy("SIRA");
    QWidget form;
    DatasetBinding binding(&table);
    auto* name = new QLineEdit(&form);
    auto* active = new TrueFalseCheckBox("Aktif", &form);
    FieldLink::bind(name, &binding, "ADI");
    FieldLink::bind(active, &binding, "AKTIF");
    QCOMPARE(name->text(), "");
    table.open();
    QCOMPARE(name->text(), QString::fromUtf8("ŞİRKET 1"));
    QCOMPARE(name->maxLength(), 50);
    QVERIFY(active->isChecked());
    table.next();
    QCOMPARE(name->text(), QString::fromUtf8("ŞİRKET 2"));
    QVERIFY(!active->isChecked());
    QCOMPARE(table.state(), Dataset::State::Browse); // showing writes nothing
}

void TestDatasetBinding::typingEditsThePostedRow()
{
    yt::db::Transaction tr(*db_);
    Dataset table(tr);
    table.setTable("SIRKETTANIM");
    table.setOrderBy("SIRA");
    table.open();
    QWidget form;
    DatasetBinding binding(&table);
    auto* name = new QLineEdit(&form);
    auto* active = new TrueFalseCheckBox("Aktif", &form);
    FieldLink::bind(name, &binding, "ADI");
    FieldLink::bind(active, &binding, "AKTIF");
    table.locate("SIRA", 3);
    QTest::keyClicks(name, " AS");
    emit name->editingFinished();
    QCOMPARE(table.state(), Dataset::State::Edit);
    QTest::mouseClick(active, Qt::LeftButton, {}, active->rect().center());
    table.post();
    QCOMPARE(table.state(), Dataset::State::Browse);

    yt::db::Query q(tr, "select ADI, AKTIF from SIRKETTANIM where SIRA = 3");
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value("ADI").toString(), QString::fromUtf8("ŞİRKET 3 AS"));
    QCOMPARE(q.value("AKTIF").toString(), "False");
    tr.rollback();
}

void TestDatasetBinding::cancelShowsStoredValues()
{
    yt::db::Transaction tr(*db_);
    Dataset table(tr);
    table.setTable("SIRKETTANIM");
    table.setOrderBy("SIRA");
    table.open();
    QWidget form;
    DatasetBinding binding(&table);
    auto* name = new QLineEdit(&form);
    FieldLink::bind(name, &binding, "ADI");
    name->setText("DEĞİŞTİ");
    QTest::keyClick(name, Qt::Key_Backspace);
    emit name->editingFinished();
    QCOMPARE(table.state(), Dataset::State::Edit);
    table.cancel();
    QCOMPARE(name->text(), QString::fromUtf8("ŞİRKET 1"));
    tr.rollback();
}

void TestDatasetBinding::gridAndDatasetMoveTogether()
{
    yt::db::Transaction tr(*db_);
    Dataset table(tr);
    table.setTable("SIRKETTANIM");
    table.setOrderBy("SIRA");
    table.setFetchBlock(50);
    DataGrid grid;
    auto* link = new DatasetGridLink(&grid, &table);
    link->model()->setFetchBlock(50);
    // Columns chosen before the dataset is open, as a window does in its constructor.
    grid.setColumns({{.field = "SIRA", .caption = "Sıra no"}, {.field = "ADI", .caption = "Şirket Adı"}});
    table.open();
    QHeaderView* header = grid.view()->horizontalHeader();
    QStringList shown;
    for (int v = 0; v < header->count(); ++v) {
        if (!header->isSectionHidden(header->logicalIndex(v)))
            shown.append(grid.gridModel()
                             ->headerData(header->logicalIndex(v), Qt::Horizontal, Qt::DisplayRole)
                             .toString());
    }
    QCOMPARE(shown, QStringList({"Sıra no", "Şirket Adı"}));
    grid.resize(500, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QVERIFY(table.fetchedRows() < 600); // the grid did not read the whole table
    QCOMPARE(grid.currentRow(), 0);

    grid.setCurrentRow(4);
    QCOMPARE(table.currentRow(), 4);
    QCOMPARE(table.value("SIRA").toInt(), 5);
    QVERIFY(table.locate("SIRA", 10));
    QCOMPARE(grid.currentRow(), 9);
    QCOMPARE(grid.value(grid.currentRow(), "ADI").toString(), QString::fromUtf8("ŞİRKET 10"));
    tr.rollback();
}

QTEST_MAIN(TestDatasetBinding)
#include "tst_datasetbinding.moc"
