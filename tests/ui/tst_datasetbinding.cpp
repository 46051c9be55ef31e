#include "../db/dbfixture.h"

#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/numberedit.h"
#include "platform/ui/truefalsecheckbox.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace yt::ui;
using yt::db::Dataset;

namespace
{
const char* const ddl = "create table SIRKETTANIM (SIRA integer, ADI varchar(50), ACIKLAMA varchar(100), "
                        "AKTIF varchar(5), ORAN double precision);";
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
    void storingTakesWhatIsStillBeingTyped();
    void emptiedPlainBoxClearsANumberColumn();
    void decimalCommaTypedIntoAPlainBox();
    void footersCoverTheWholeQuery();
    void gridAndDatasetMoveTogether();
    void gridShowsTheRowTheDatasetMovesTo();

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

namespace
{

// The companies table on a transaction, with a name box and a check box bound to it.
struct CompanyForm {
    yt::db::Transaction tr;
    Dataset table{tr};
    DatasetBinding binding{&table};
    QWidget form;
    QLineEdit* name = new QLineEdit(&form);
    TrueFalseCheckBox* active = new TrueFalseCheckBox("Aktif", &form);

    explicit CompanyForm(yt::db::Database& db) : tr(db)
    {
        table.setTable("SIRKETTANIM");
        table.setOrderBy("SIRA");
        FieldLink::bind(name, &binding, "ADI");
        FieldLink::bind(active, &binding, "AKTIF");
    }
    ~CompanyForm() { tr.rollback(); }
};

// The companies in a grid, fetched 50 rows at a time by the dataset and by the view.
struct CompanyGrid {
    yt::db::Transaction tr;
    Dataset table{tr};
    DataGrid grid;
    DatasetGridLink* link = new DatasetGridLink(&grid, &table);

    explicit CompanyGrid(yt::db::Database& db) : tr(db)
    {
        table.setTable("SIRKETTANIM");
        table.setOrderBy("SIRA");
        table.setFetchBlock(50);
        link->model()->setFetchBlock(50);
    }
};

} // namespace

void TestDatasetBinding::editorsFollowTheCurrentRow()
{
    CompanyForm f(*db_);
    QCOMPARE(f.name->text(), "");
    f.table.open();
    QCOMPARE(f.name->text(), QString::fromUtf8("ŞİRKET 1"));
    QCOMPARE(f.name->maxLength(), 50);
    QVERIFY(f.active->isChecked());
    f.table.next();
    QCOMPARE(f.name->text(), QString::fromUtf8("ŞİRKET 2"));
    QVERIFY(!f.active->isChecked());
    QCOMPARE(f.table.state(), Dataset::State::Browse); // showing writes nothing
}

void TestDatasetBinding::typingEditsThePostedRow()
{
    CompanyForm f(*db_);
    f.table.open();
    f.table.locate("SIRA", 3);
    QTest::keyClicks(f.name, " AS");
    emit f.name->editingFinished();
    QCOMPARE(f.table.state(), Dataset::State::Edit);
    QTest::mouseClick(f.active, Qt::LeftButton, {}, f.active->rect().center());
    f.table.post();
    QCOMPARE(f.table.state(), Dataset::State::Browse);

    yt::db::Query q(f.tr, "select ADI, AKTIF from SIRKETTANIM where SIRA = 3");
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value("ADI").toString(), QString::fromUtf8("ŞİRKET 3 AS"));
    QCOMPARE(q.value("AKTIF").toString(), "False");
}

void TestDatasetBinding::cancelShowsStoredValues()
{
    CompanyForm f(*db_);
    f.table.open();
    f.name->setText("DEĞİŞTİ");
    QTest::keyClick(f.name, Qt::Key_Backspace);
    emit f.name->editingFinished();
    QCOMPARE(f.table.state(), Dataset::State::Edit);
    f.table.cancel();
    QCOMPARE(f.name->text(), QString::fromUtf8("ŞİRKET 1"));
}

void TestDatasetBinding::storingTakesWhatIsStillBeingTyped()
{
    // A bar button takes no focus, so "Kaydet" posts while the cursor is still in a field: the text
    // typed so far and a number not yet left are both stored.
    CompanyForm f(*db_);
    auto* key = new NumberEdit(QMetaType::Int, &f.form);
    FieldLink::bind(key, &f.binding, "SIRA");
    f.table.open();
    f.table.locate("SIRA", 4);
    QTest::keyClicks(f.name, "X");
    QCOMPARE(f.table.state(), Dataset::State::Edit); // the first key edits the row
    key->selectAll();
    QTest::keyClicks(key, "904");
    f.table.post();

    yt::db::Query q(f.tr, "select ADI from SIRKETTANIM where SIRA = 904");
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value("ADI").toString(), QString::fromUtf8("ŞİRKET 4X"));
}

void TestDatasetBinding::emptiedPlainBoxClearsANumberColumn()
{
    // A number column shown in a plain text box (a telephone number): emptying the box stores no
    // value instead of an empty text the column cannot take.
    CompanyForm f(*db_);
    auto* key = new QLineEdit(&f.form);
    FieldLink::bind(key, &f.binding, "SIRA");
    f.table.open();
    f.table.locate("SIRA", 2);
    key->selectAll();
    QTest::keyClick(key, Qt::Key_Delete);
    f.table.post();

    yt::db::Query q(f.tr, "select count(*) from SIRKETTANIM where SIRA is null and ADI = :ADI");
    q.bindValue("ADI", QString::fromUtf8("ŞİRKET 2"));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void TestDatasetBinding::decimalCommaTypedIntoAPlainBox()
{
    // A floating-point column in a plain box, typed key by key with the decimal comma: the box keeps what
    // is typed (the value written back is not shown over it) and the row holds each number as it stands.
    CompanyForm f(*db_);
    auto* rate = new QLineEdit(&f.form);
    FieldLink::bind(rate, &f.binding, "ORAN");
    f.table.open();
    f.table.locate("SIRA", 3);
    QList<double> held;
    connect(&f.table, &Dataset::fieldChanged, &f.form, [&] { held << f.table.value("ORAN").toDouble(); });
    QTest::keyClicks(rate, "12,05");
    QCOMPARE(rate->text(), QStringLiteral("12,05"));
    QCOMPARE(held, (QList<double>{1, 12, 12, 12, 12.05}));
    f.table.post();
    QCOMPARE(f.table.value("ORAN").toDouble(), 12.05);
    QCOMPARE(rate->text(), QStringLiteral("12,05"));
}

void TestDatasetBinding::footersCoverTheWholeQuery()
{
    // 600 companies fetched 50 at a time: the count and the sum stand for all of them, while the
    // view still has only its first block.
    CompanyGrid g(*db_);
    Dataset& table = g.table;
    DataGrid& grid = g.grid;
    grid.setColumns({{.field = "SIRA", .caption = "Sıra no", .format = "0", .footer = FooterKind::Sum},
                     {.field = "ADI", .caption = "Şirket Adı", .footer = FooterKind::Count}});
    table.open();
    QTRY_COMPARE(grid.footerText("ADI"), "600");
    QCOMPARE(grid.footerText("SIRA"), "180300"); // 1 + 2 + ... + 600
}

void TestDatasetBinding::gridAndDatasetMoveTogether()
{
    CompanyGrid g(*db_);
    Dataset& table = g.table;
    DataGrid& grid = g.grid;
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
    g.tr.rollback();
}

// The window's commands move the dataset ("Son Kayıt", "İlk Kayıt", a row found again after a save):
// the grid scrolls to show that row, also when the grid's first columns are ones it does not show.
void TestDatasetBinding::gridShowsTheRowTheDatasetMovesTo()
{
    CompanyGrid g(*db_);
    Dataset& table = g.table;
    DataGrid& grid = g.grid;
    grid.setColumns({{.field = "ADI", .caption = "Şirket Adı"}});
    table.open();
    grid.resize(500, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int name = grid.gridModel()->fields().column("ADI");
    auto shownRow = [&] {
        const int row = grid.currentRow();
        const QRect cell = grid.view()->visualRect(grid.gridModel()->index(row, name));
        return grid.view()->viewport()->rect().contains(cell) ? row : -1;
    };
    table.last();
    QTRY_COMPARE(grid.currentRow(), table.currentRow());
    QTRY_COMPARE(shownRow(), table.currentRow());
    table.first();
    QTRY_COMPARE(shownRow(), 0);
    QVERIFY(table.locate("SIRA", 300));
    QTRY_COMPARE(shownRow(), 299);
    g.tr.rollback();
}

QTEST_MAIN(TestDatasetBinding)
#include "tst_datasetbinding.moc"
