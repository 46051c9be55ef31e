/*
 * Exercises the data grid through its public calls and through simulated mouse and key events,
 * then checks the result in the source model, in the grid's own model and on the screen. Most
 * tests share a three-row table and a column list whose order differs from the table's, so fields
 * are usually looked up by name through the grid model, while the source model is read by fixed
 * column numbers. Qt Test runs a slot named with the suffix _data first and then calls the
 * matching test once for every row it added. Stored values and editors that may change only after
 * pending events have run are checked with the QTRY macros, which keep processing events; a plain
 * QCOMPARE right after an action demands that the effect is already there. Editors are found as
 * children of the view's viewport, so a pointer to one must be looked up again after the cell has
 * closed.
 */
#include "platform/app/enterileilerle.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/lookupedit.h"
#include "platform/ui/nullabledateedit.h"
#include "platform/ui/numberedit.h"
#include "platform/ui/tcolor.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace yt::ui;

namespace
{

// A query of `total` rows that hands them out in batches, as a dataset over a large table
// does, and counts what the grid asks of it.
class CountingModel : public QAbstractTableModel
{
public:
    // A batch of 0 stands for a source that knows its full size at once: every row counts as
    // loaded and canFetchMore is false from the start. With 1000000 and 100 the model starts with
    // no rows and grows by 100 at each fetch.
    CountingModel(int total, int batch) : m_total(total), m_batch(batch)
    {
        m_loaded = batch == 0 ? total : 0;
    }
    // A table has no children, so a valid parent gets 0 rows. For the root only the fetched rows
    // are reported, which is what makes a view ask for more.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_loaded; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    // Both the display and the edit role return the field name, so a lookup by field finds its
    // column whichever of the two roles it asks for.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole))
            return section == 0 ? QStringLiteral("SIRAKOD") : QStringLiteral("FIYAT");
        return QAbstractTableModel::headerData(section, o, role);
    }
    // Requests for other roles return before the counters are touched, so asking for a colour or
    // an alignment does not count as reading a row.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        m_highestRow = qMax(m_highestRow, index.row());
        // A set counts distinct rows: reading both columns of a row, or painting it twice, still
        // adds one.
        m_rowsRead.insert(index.row());
        // Keys run downwards from the total, so with 1000000 rows row 0 shows 1000000 and row
        // 999999 shows 1. The constant 2.5 gives a known sum of 2500000 over the whole table.
        return index.column() == 0 ? QVariant(m_total - index.row()) : QVariant(2.5);
    }
    bool canFetchMore(const QModelIndex& parent) const override
    {
        return !parent.isValid() && m_loaded < m_total;
    }
    void fetchMore(const QModelIndex& parent) override
    {
        if (parent.isValid())
            return;
        // The last batch is cut to what is left, so the loaded count never passes the total. The
        // callers are expected to ask canFetchMore first; with nothing left n would be 0 and the
        // inserted range would be empty.
        const int n = qMin(m_batch, m_total - m_loaded);
        // The range is inclusive, hence the minus one: with 100 rows loaded and a batch of 100 it
        // announces rows 100 to 199. The count may change only between the begin and end calls, or
        // attached views lose step with the model.
        beginInsertRows(QModelIndex(), m_loaded, m_loaded + n - 1);
        m_loaded += n;
        endInsertRows();
    }
    int loaded() const { return m_loaded; }
    int highestRow() const { return m_highestRow; }
    int rowsRead() const { return int(m_rowsRead.size()); }

private:
    int m_total;
    int m_batch;
    int m_loaded;
    // Mutable because data() is const, yet has to record what was read.
    mutable int m_highestRow = -1;
    mutable QSet<int> m_rowsRead;
};

// Builds the table used by most tests; the parent owns the model, and the model owns the items
// once they are appended. The column numbers used with it are 0 for SIRAKOD, 1 for ILGILIKISIAD, 2
// for FIYAT, 3 for GIDISTARIHI and 4 for KAPI.
QStandardItemModel* passageModel(QObject* parent)
{
    auto* model = new QStandardItemModel(0, 5, parent);
    model->setHorizontalHeaderLabels({"SIRAKOD", "ILGILIKISIAD", "FIYAT", "GIDISTARIHI", "KAPI"});
    // The gaps are deliberate test input: row 1 has a negative price and a null date, row 2 has no
    // price and a lower-case "true". The filled prices add up to 1234.5 - 34.5 = 1200.
    const QList<QList<QVariant>> rows = {
        {7, "Ali Kaya", 1234.5, QDate(2024, 3, 15), "True"},
        {6, "Ayşe Demir", -34.5, QDate(), "False"},
        {5, "Veli Can", QVariant(), QDate(2024, 3, 14), "true"},
    };
    for (const auto& values : rows) {
        QList<QStandardItem*> items;
        for (const QVariant& v : values) {
            auto* item = new QStandardItem;
            // QStandardItem keeps one value for the edit and display roles, so numbers and dates
            // are stored with their own types and are still shown. Turning them into text here
            // would leave nothing for the column formats to work on.
            item->setData(v, Qt::EditRole);
            items.append(item);
        }
        model->appendRow(items);
    }
    return model;
}

// The list order is the order on screen, and it differs from the model: the name comes first
// although it is model column 1. An index into this list is therefore not a model column; entry 0
// is ILGILIKISIAD and entry 3 is GIDISTARIHI.
QList<GridColumn> passageColumns()
{
    return {
        {.field = "ILGILIKISIAD", .caption = "Adı Soyadı", .maxLength = 40},
        {.field = "SIRAKOD", .caption = "Sıra", .readOnly = true, .footer = FooterKind::Count},
        {.field = "FIYAT",
         .caption = "Fiyat",
         .format = ",0.00 ;-,0.00 ",
         .footer = FooterKind::Sum,
         .footerFormat = ",0.00;-,0.00"},
        {.field = "GIDISTARIHI", .caption = "Tarih", .editor = EditorKind::Date},
        {.field = "KAPI", .caption = "Kapı", .editor = EditorKind::Check},
    };
}

// The passages in an editable grid, shown.
QStandardItemModel* showEditablePassages(DataGrid& grid)
{
    // The grid is the model's parent, so the caller gets a pointer that stays valid as long as the
    // grid and must not delete it.
    auto* model = passageModel(&grid);
    grid.setModel(model);
    grid.setColumns(passageColumns());
    // A grid starts out read-only, so without this call no cell would open for editing.
    grid.setReadOnly(false);
    grid.show();
    return model;
}

// Returns the text the grid's model gives for a cell, after formats and computed text, not the raw
// source value. The row is a grid row and the field is resolved by name, so the result does not
// depend on where the column stands on screen.
QString shown(const DataGrid& grid, int row, const QString& field)
{
    const GridModel* m = grid.gridModel();
    return m->index(row, m->fields().column(field)).data(Qt::DisplayRole).toString();
}

} // namespace

class TestDataGrid : public QObject
{
    Q_OBJECT
private slots:
    // These slots are private on purpose: Qt Test finds them through the meta-object and runs them
    // in the order of declaration, apart from the _data ones, which it pairs with their tests.
    void opensMillionRowsAtOnce_data();
    void opensMillionRowsAtOnce();
    void captionsOrderAndFormats();
    void footerOverLoadedRows();
    void rowAndCellColours();
    void cellIcons();
    void computedColumnText();
    void enterMovesToNextCell_data();
    void enterMovesToNextCell();
    void enterInAFormStaysInTheGrid_data();
    void enterInAFormStaysInTheGrid();
    void tcolorValues_data();
    void tcolorValues();
    void checkColumnWritesTrueFalse();
    void readOnlyAndEditable();
    void inPlaceEditors();
    void refusedDateReopensTheCell();
    void lookupDropDown();
    void cellButton();
    void editorStoresBeforeRowsChange();
    void commandStoresTheOpenCellFirst_data();
    void commandStoresTheOpenCellFirst();
};

void TestDataGrid::opensMillionRowsAtOnce_data()
{
    QTest::addColumn<int>("batch");
    // The two rows cover the two ways a large table can present itself: 100 makes the grid fetch
    // as it goes, 0 reports a million rows at once, where only the number of rows read can show
    // whether the grid walks through them.
    QTest::newRow("fetched in batches") << 100;
    QTest::newRow("all rows counted up front") << 0;
}

void TestDataGrid::opensMillionRowsAtOnce()
{
    QFETCH(int, batch);
    // The model is declared before the grid, so it is destroyed after it and the grid never holds
    // a dead model.
    CountingModel model(1000000, batch);
    DataGrid grid;
    grid.setModel(&model);
    int aggregateCalls = 0;
    // Supplies the footer figures from outside. With batches only a few hundred rows are loaded,
    // so a footer reading 1000000 proves that the figure came from this function and not from
    // adding up loaded rows.
    grid.setFooterAggregate([&](const QString& field, FooterKind kind) -> QVariant {
        ++aggregateCalls;
        return kind == FooterKind::Count ? QVariant(1000000) : QVariant(field == "FIYAT" ? 2500000.0 : 0.0);
    });
    grid.setColumns({{.field = "SIRAKOD", .caption = "Sıra", .footer = FooterKind::Count},
                     {.field = "FIYAT", .caption = "Fiyat", .format = ",0.00", .footer = FooterKind::Sum}});
    grid.resize(600, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Gives pending layout, paint and fetch events time to run before the counters are read;
    // checked too early, the limits below would pass without proving anything.
    QTest::qWait(20);

    // The count is shown plainly because its column has no format, while the sum is grouped by its
    // ",0.00" format, with a dot for thousands and a comma for decimals.
    QCOMPARE(grid.footerText("SIRAKOD"), "1000000");
    QCOMPARE(grid.footerText("FIYAT"), "2.500.000,00");
    QVERIFY(aggregateCalls > 0);
    // Only what fits on the screen is read, and at most a batch or two is fetched.
    QVERIFY2(model.rowsRead() < 100, qPrintable(QString::number(model.rowsRead())));
    if (batch > 0) {
        QVERIFY(model.loaded() > 0);
        QVERIFY2(model.loaded() <= 2 * batch, qPrintable(QString::number(model.loaded())));
    }
    // Row 0 holds the total minus 0, so the key shown is 1000000 in both variants.
    QCOMPARE(shown(grid, 0, "SIRAKOD"), "1000000");

    // Scrolling to the end of what is loaded fetches the next batch, no more.
    if (batch > 0) {
        // The limit is measured from here, since the first display may already have taken one
        // batch or two. With 100 rows loaded before the scroll, the count must end above 100 and
        // at most at 300.
        const int before = model.loaded();
        grid.view()->scrollToBottom();
        QTest::qWait(20);
        QVERIFY(model.loaded() > before);
        QVERIFY(model.loaded() <= before + 2 * batch);
    }
}

void TestDataGrid::captionsOrderAndFormats()
{
    DataGrid grid;
    grid.setModel(passageModel(&grid));
    QList<GridColumn> columns = passageColumns();
    columns.removeLast(); // "KAPI" is then not listed and must not show
    grid.setColumns(columns);

    const QHeaderView* header = grid.view()->horizontalHeader();
    const GridModel* m = grid.gridModel();
    QStringList visible;
    // Walks the header by visual position and turns each into a logical section, because the grid
    // reorders sections on the header while the model keeps its own column order. Reading the
    // model's columns directly would give "Sıra" first and miss both the reordering and the hidden
    // column.
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical))
            visible.append(m->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    QCOMPARE(visible, QStringList({"Adı Soyadı", "Sıra", "Fiyat", "Tarih"}));
    // The format ends in a space in both its positive and its negative part, so the space belongs
    // to the expected text. The null price in row 2 gives an empty text, not a formatted zero.
    QCOMPARE(shown(grid, 0, "FIYAT"), "1.234,50 ");
    QCOMPARE(shown(grid, 1, "FIYAT"), "-34,50 ");
    QCOMPARE(shown(grid, 2, "FIYAT"), "");
    QCOMPARE(shown(grid, 0, "GIDISTARIHI"), "15.03.2024");
    QCOMPARE(shown(grid, 1, "GIDISTARIHI"), "");
    const QModelIndex price = m->index(0, m->fields().column("FIYAT"));
    // The role carries horizontal and vertical flags together, so the right-align flag is tested
    // with a mask instead of comparing the whole value.
    QVERIFY(price.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    QCOMPARE(grid.value(1, "ILGILIKISIAD").toString(), QString::fromUtf8("Ayşe Demir"));
}

void TestDataGrid::footerOverLoadedRows()
{
    DataGrid grid;
    auto* model = passageModel(&grid);
    grid.setModel(model);
    grid.setColumns(passageColumns());
    QVERIFY(grid.hasFooter());
    // 1234.5 plus -34.5 makes 1200.
    QCOMPARE(grid.footerText("FIYAT"), "1.200,00"); // the empty price is left out
    QCOMPARE(grid.footerText("SIRAKOD"), "3");

    // Fills the empty price in row 2 through the source model, so the sum becomes 1234.5 - 34.5 +
    // 800 = 2000. The QTRY form allows the footer to catch up after the change instead of within
    // it.
    model->setData(model->index(2, 2), 800.0, Qt::EditRole);
    QTRY_COMPARE(grid.footerText("FIYAT"), "2.000,00");
    model->removeRow(0);
    QTRY_COMPARE(grid.footerText("SIRAKOD"), "2");

    // The columns replace the earlier list as a whole: a list with no footer on any column takes
    // the footer away again.
    grid.setColumns({{.field = "ILGILIKISIAD"}});
    QVERIFY(!grid.hasFooter());
    // A caption stands beside a figure, whatever the column holds.
    grid.setColumns({{.field = "ILGILIKISIAD", .footer = FooterKind::Caption, .footerCaption = "Toplam"}});
    QVERIFY(grid.hasFooter());
    QCOMPARE(grid.footerText("ILGILIKISIAD"), "Toplam");

    // The sum is exact: amounts that cancel out give 0, not a binary remainder.
    FooterTally tally;
    // In plain double arithmetic 0.1 + 0.2 - 0.3 leaves about 5.5e-17, so comparing with exactly
    // 0.0 fails if the tally adds binary doubles. The null added afterwards changes neither the
    // sum nor the count, which stays at 3.
    for (double amount : {0.1, 0.2, -0.3})
        tally.add(amount);
    tally.add(QVariant());
    QCOMPARE(tally.figure(FooterKind::Sum).toDouble(), 0.0);
    QCOMPARE(tally.figure(FooterKind::Count).toInt(), 3);
}

void TestDataGrid::rowAndCellColours()
{
    DataGrid grid;
    grid.setModel(passageModel(&grid));
    grid.setColumns(passageColumns());
    const QColor stripe(235, 235, 235);
    // The colour follows the key and not the row number: key 7 in row 0 is odd and gets the
    // stripe, key 6 in row 1 is even and stays white.
    grid.setRowColors([&](const GridRow& row) {
        return row.value("SIRAKOD").toInt() % 2 == 1 ? CellColors{stripe, Qt::black}
                                                     : CellColors{Qt::white, Qt::black};
    });
    // An invalid colour means that the cell has no say, so the row's colour shows through. Here a
    // negative price sets a background only and leaves the text colour empty; other cells leave
    // both empty.
    grid.setCellColors([](const GridRow& row, const QString& field) {
        if (field == "FIYAT" && row.value("FIYAT").toDouble() < 0)
            return CellColors{fromTColor(0x0000FF), {}};
        return CellColors{};
    });
    const GridModel* m = grid.gridModel();
    // Reads a colour as a view would, through the grid model's role, so it sees the row and cell
    // colours already combined.
    auto colour = [&](int row, const QString& field, int role) {
        return m->index(row, m->fields().column(field)).data(role).value<QColor>();
    };
    QCOMPARE(colour(0, "ILGILIKISIAD", Qt::BackgroundRole), stripe); // 7
    QCOMPARE(colour(1, "ILGILIKISIAD", Qt::BackgroundRole), QColor(Qt::white));
    QCOMPARE(colour(1, "FIYAT", Qt::BackgroundRole), QColor(255, 0, 0)); // the cell wins
    QCOMPARE(colour(1, "FIYAT", Qt::ForegroundRole), QColor(Qt::black)); // the row's text colour stays
}

void TestDataGrid::cellIcons()
{
    DataGrid grid;
    grid.setModel(passageModel(&grid));
    grid.setColumns(passageColumns());
    QPixmap red(8, 8);
    red.fill(Qt::red);
    const QIcon price(red);
    // A null icon stands for no icon. Of the three cells checked, 1234.5 gets the icon, -34.5 does
    // not, and neither does column 0, whose field is not the price.
    grid.setCellIcons([&](const GridRow& row, const QString& field) {
        return field == "FIYAT" && row.value("FIYAT").toDouble() > 0 ? price : QIcon();
    });
    const GridModel* m = grid.gridModel();
    const int fiyat = m->fields().column("FIYAT");
    QVERIFY(!m->index(0, fiyat).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(m->index(1, fiyat).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(m->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
}

void TestDataGrid::computedColumnText()
{
    DataGrid grid;
    grid.setModel(passageModel(&grid));
    QList<GridColumn> columns = passageColumns();
    // Entry 3 of the column list is the date column. The function receives the whole row and its
    // result is shown in place of the formatted date; 15.03.2024 becomes "15 gün", and the null
    // date in row 1 gets its own text instead of staying blank.
    columns[3].text = [](const GridRow& row) {
        const QDate date = row.value("GIDISTARIHI").toDate();
        return date.isValid() ? QStringLiteral("%1 gün").arg(date.day()) : QStringLiteral("tarihsiz");
    };
    grid.setColumns(columns);
    QCOMPARE(shown(grid, 0, "GIDISTARIHI"), QStringLiteral("15 gün"));
    QCOMPARE(shown(grid, 1, "GIDISTARIHI"), QStringLiteral("tarihsiz"));
    QCOMPARE(shown(grid, 0, "FIYAT"), QStringLiteral("1.234,50 ")); // the other columns keep their formats
}

// Enter, Tab and Shift+Tab step to the next (previous) cell that takes a value, passing over read-only
// columns and cells whose field the model does not let be changed; after the last column the next row,
// after the last row the first.
// In a read-only grid, where no cell takes a value, Tab keeps its plain step.
void TestDataGrid::enterMovesToNextCell_data()
{
    // Test data must have exactly the type declared for its column, which is why the key
    // enumerators are converted to int in the rows.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("readOnlyGrid");
    QTest::addColumn<QString>("fixedField"); // a field the source model does not let be changed
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("toRow");
    const int enter = Qt::Key_Return;
    // Cells are walked in screen order: ILGILIKISIAD, SIRAKOD, FIYAT, GIDISTARIHI, KAPI. SIRAKOD
    // is read-only by its column, so it is skipped in the editable cases even when no fixed field
    // is named.
    QTest::newRow("to the next editable cell") << enter << false << ""
                                               << "FIYAT" << 0 << "GIDISTARIHI" << 0;
    QTest::newRow("to a check cell") << enter << false << ""
                                     << "GIDISTARIHI" << 0 << "KAPI" << 0;
    QTest::newRow("over a read-only column") << enter << false << ""
                                             << "ILGILIKISIAD" << 0 << "FIYAT" << 0;
    QTest::newRow("over a read-only field") << enter << false << "FIYAT"
                                            << "ILGILIKISIAD" << 1 << "GIDISTARIHI" << 1;
    QTest::newRow("last column to the next row") << enter << false << ""
                                                 << "KAPI" << 0 << "ILGILIKISIAD" << 1;
    // Needs both rules in one step: from KAPI in row 1 the walk goes on to row 2, where
    // ILGILIKISIAD is fixed and SIRAKOD read-only, so it ends on FIYAT.
    QTest::newRow("next row over read-only columns") << enter << false << "ILGILIKISIAD"
                                                     << "KAPI" << 1 << "FIYAT" << 2;
    QTest::newRow("last cell round to the first") << enter << false << ""
                                                  << "KAPI" << 2 << "ILGILIKISIAD" << 0;
    QTest::newRow("round to the first over read-only cells") << enter << false << "KAPI"
                                                             << "GIDISTARIHI" << 2 << "ILGILIKISIAD" << 0;
    QTest::newRow("Tab over a read-only column") << int(Qt::Key_Tab) << false << ""
                                                 << "ILGILIKISIAD" << 0 << "FIYAT" << 0;
    QTest::newRow("Shift+Tab back over a read-only column") << int(Qt::Key_Backtab) << false << ""
                                                            << "FIYAT" << 0 << "ILGILIKISIAD" << 0;
    QTest::newRow("Shift+Tab back to the row before") << int(Qt::Key_Backtab) << false << ""
                                                      << "ILGILIKISIAD" << 1 << "KAPI" << 0;
    // Going back from the first cell wraps to row 2, where the last column KAPI is fixed, so the
    // step ends one column earlier on GIDISTARIHI.
    QTest::newRow("Shift+Tab from the first cell round to the last")
        << int(Qt::Key_Backtab) << false << "KAPI"
        << "ILGILIKISIAD" << 0 << "GIDISTARIHI" << 2;
    // SIRAKOD is the read-only column that the editable cases pass over; landing on it shows that
    // the skipping is off here.
    QTest::newRow("read-only grid: Tab to the next cell") << int(Qt::Key_Tab) << true << ""
                                                          << "ILGILIKISIAD" << 0 << "SIRAKOD" << 0;
}

void TestDataGrid::enterMovesToNextCell()
{
    QFETCH(int, key);
    QFETCH(bool, readOnlyGrid);
    QFETCH(QString, fixedField);
    QFETCH(QString, from);
    QFETCH(int, fromRow);
    QFETCH(QString, to);
    QFETCH(int, toRow);
    DataGrid grid;
    QStandardItemModel* model = passageModel(&grid);
    grid.setModel(model);
    grid.setColumns(passageColumns());
    const GridModel* m = grid.gridModel();
    // Locks the field in each item of the source model, not in the grid's column list, so the grid
    // can learn of it only from the item flags. The grid model's column number serves for the
    // source model too, since the grid model keeps the source's column numbers.
    if (!fixedField.isEmpty()) {
        for (int row = 0; row < model->rowCount(); ++row)
            model->item(row, m->fields().column(fixedField))->setEditable(false);
    }
    grid.setReadOnly(readOnlyGrid);
    grid.setEnterMovesToNextCell(!readOnlyGrid);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.view()->setCurrentIndex(m->index(fromRow, m->fields().column(from)));
    grid.view()->setFocus();
    // Qt reports Shift+Tab as the key Backtab with Shift held, so the simulated event carries the
    // modifier as well.
    QTest::keyClick(grid.view(), Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(m->fields().field(grid.view()->currentIndex().column()), to);
    QCOMPARE(grid.currentRow(), toRow);
}

// In a window whose Enter moves to the next control, Enter in the grid (on a cell, or in the cell being
// typed into) goes to the grid's next cell that takes a value and keeps what was typed.
void TestDataGrid::enterInAFormStaysInTheGrid_data()
{
    // An empty text means that the key is pressed on the cell itself with no editor open; the
    // stored name must then stay as it was.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("on a cell") << QString() << "Ali Kaya";
    QTest::newRow("typing into the cell") << "Can Ak"
                                          << "Can Ak";
}

void TestDataGrid::enterInAFormStaysInTheGrid()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    // The line edits before and after the grid give the form's own Enter handling somewhere else
    // to go. Without them the focus could stay in the grid merely for lack of another control.
    layout->addWidget(new QLineEdit(&form));
    auto* grid = new DataGrid(&form);
    layout->addWidget(grid);
    layout->addWidget(new QLineEdit(&form));
    QStandardItemModel* model = passageModel(grid);
    grid->setModel(model);
    grid->setColumns(passageColumns());
    grid->setReadOnly(false);
    grid->setEnterMovesToNextCell(true);
    yt::app::EnterIleIlerle::install(&form);
    form.show();
    // Waits for the window to be active and not just exposed, because QApplication::focusWidget()
    // returns a widget only while one of the application's windows has the focus.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const GridModel* m = grid->gridModel();
    grid->setCurrentRow(0);
    QWidget* target = grid->view();
    if (typed.isEmpty()) {
        grid->view()->setCurrentIndex(m->index(0, m->fields().column("ILGILIKISIAD")));
        grid->view()->setFocus();
    } else {
        grid->editField("ILGILIKISIAD");
        // The key has to go to the widget that really has the focus, which may be a child inside
        // the cell's editor. It must differ from the view, or no editor was opened.
        target = QApplication::focusWidget();
        QVERIFY(target && target != grid->view());
        // Selects the old text so that typing replaces it; otherwise the new name would be mixed
        // with "Ali Kaya".
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, typed);
    }
    QTest::keyClick(target, Qt::Key_Return);
    QTRY_COMPARE(grid->view()->currentIndex().column(), m->fields().column("FIYAT")); // past "Sıra"
    QCOMPARE(grid->currentRow(), 0);
    QVERIFY(QApplication::focusWidget());
    // Either the view or a freshly opened editor may hold the focus now, so the check accepts
    // anything inside the grid and fails if one of the form's line edits got it.
    QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(model->index(0, 1).data(Qt::EditRole).toString(), stored);

    // What is typed next goes into that cell.
    if (QApplication::focusWidget() == grid->view())
        QTest::keyClick(grid->view(), Qt::Key_7);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid->view());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "12,5");
    QTest::keyClick(editor, Qt::Key_Return);
    // The decimal comma is read as such and a double is stored, so "12,5" must arrive as 12.5 and
    // not as text.
    QTRY_COMPARE(model->index(0, 2).data(Qt::EditRole), QVariant(12.5));
    QCOMPARE(grid->view()->currentIndex().column(), m->fields().column("GIDISTARIHI"));
}

void TestDataGrid::tcolorValues_data()
{
    QTest::addColumn<quint32>("tcolor");
    QTest::addColumn<QColor>("color");
    // The low byte is red, the middle one green and the high one blue. 8454143 is 0x80FFFF, so red
    // and green are 0xFF and blue is 0x80, giving (255, 255, 128).
    QTest::newRow("focused background") << quint32(8454143) << QColor(255, 255, 128);
    // Equal bytes read the same in either order, so this row alone could not tell a swapped red
    // and blue; the pure red and pure blue rows can.
    QTest::newRow("disabled grey") << quint32(14803425) << QColor(0xE1, 0xE1, 0xE1);
    QTest::newRow("hot") << quint32(12189695) << QColor(255, 255, 185);
    QTest::newRow("red") << quint32(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("blue") << quint32(0xFF0000) << QColor(0, 0, 255);
}

void TestDataGrid::tcolorValues()
{
    QFETCH(quint32, tcolor);
    QFETCH(QColor, color);
    QCOMPARE(fromTColor(tcolor), color);
    // The conversion back must give the same number, so no bits beyond the three colour bytes may
    // be added, such as an alpha value.
    QCOMPARE(toTColor(color), tcolor);
}

void TestDataGrid::checkColumnWritesTrueFalse()
{
    DataGrid grid;
    auto* model = passageModel(&grid);
    grid.setModel(model);
    grid.setColumns(passageColumns());
    grid.setReadOnly(false);
    const GridModel* m = grid.gridModel();
    const int kapi = m->fields().column("KAPI");
    // The stored texts "True" and "False" become check states, compared with upper and lower case
    // kept apart, and the display text is empty so that the word does not appear beside the box.
    QCOMPARE(m->index(0, kapi).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(m->index(1, kapi).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(m->index(2, kapi).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked)); // "true" is not "True"
    QCOMPARE(m->index(0, kapi).data(Qt::DisplayRole).toString(), QString());

    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The cell's rectangle is known only once the grid is laid out, hence the wait before it. Row
    // 1 starts as "False", so the first click must write "True" and the second "False".
    const QRect cell = grid.view()->visualRect(m->index(1, kapi));
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(model->item(1, 4)->data(Qt::EditRole).toString(), "True");
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(model->item(1, 4)->data(Qt::EditRole).toString(), "False");
    // A click on the box itself toggles it once too.
    QStyleOptionViewItem option;
    option.initFrom(grid.view());
    option.rect = cell;
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = grid.view()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option);
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(model->item(1, 4)->data(Qt::EditRole).toString(), "True");
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(model->item(1, 4)->data(Qt::EditRole).toString(), "False");

    // The value is "False" before this click, so a toggle that got through in a read-only grid
    // would show as "True".
    grid.setReadOnly(true);
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(model->item(1, 4)->data(Qt::EditRole).toString(), "False");
}

void TestDataGrid::readOnlyAndEditable()
{
    DataGrid grid;
    grid.setModel(passageModel(&grid));
    grid.setColumns(passageColumns());
    const GridModel* m = grid.gridModel();
    const QModelIndex name = m->index(0, m->fields().column("ILGILIKISIAD"));
    const QModelIndex key = m->index(0, m->fields().column("SIRAKOD"));
    // Checked before any call to setReadOnly, so this fixes the starting state: a new grid is
    // read-only. The same indexes are used again afterwards, because switching the state changes
    // the flags and not the rows or columns.
    QVERIFY(!(m->flags(name) & Qt::ItemIsEditable));
    grid.setReadOnly(false);
    QVERIFY(m->flags(name) & Qt::ItemIsEditable);
    QVERIFY(!(m->flags(key) & Qt::ItemIsEditable)); // a read-only column stays so
}

void TestDataGrid::inPlaceEditors()
{
    DataGrid grid;
    QStandardItemModel* model = showEditablePassages(grid);
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    grid.setCurrentRow(0);
    grid.editField("ILGILIKISIAD");
    auto* line = grid.view()->viewport()->findChild<QLineEdit*>();
    QVERIFY(line);
    // The length limit comes from the column description.
    QCOMPARE(line->maxLength(), 40);
    line->setText("Ali Veli");
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(model->item(0, 1)->data(Qt::EditRole).toString(), "Ali Veli");

    grid.editField("FIYAT");
    auto* number = grid.view()->viewport()->findChild<NumberEdit*>();
    QVERIFY(number);
    // The editor shows the plain number, with a decimal comma but without thousands separators or
    // the column's trailing space, unlike the "1.234,50 " shown in the cell.
    QCOMPARE(number->text(), "1234,5");
    number->setText("12,75");
    QTest::keyClick(number, Qt::Key_Return);
    QTRY_COMPARE(model->item(0, 2)->data(Qt::EditRole), QVariant(12.75));

    grid.editField("GIDISTARIHI");
    auto* date = grid.view()->viewport()->findChild<NullableDateEdit*>();
    QVERIFY(date);
    QCOMPARE(date->lineEdit()->text(), "15.03.2024");
    // An emptied date is a valid entry and stores null; it is not refused like a text that is no
    // date.
    date->lineEdit()->setText("");
    QTest::keyClick(date->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(model->item(0, 3)->data(Qt::EditRole).isNull());
}

// A date that is no date: the cell keeps its value, the message names the column, and the cell opens
// again with the text as it was typed.
void TestDataGrid::refusedDateReopensTheCell()
{
    yt::app::ScriptedMessageBackend messages;
    // Declared after the backend it refers to and before the grid. Locals are destroyed in reverse
    // order, so the grid goes first, then the scope, then the backend.
    yt::app::ScopedMessageBackend scope(messages);
    DataGrid grid;
    QStandardItemModel* model = showEditablePassages(grid);
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentRow(0);
    grid.editField("GIDISTARIHI");
    auto* date = grid.view()->viewport()->findChild<NullableDateEdit*>();
    QVERIFY(date);
    date->lineEdit()->setText("32.13.2025");
    QTest::keyClick(date->lineEdit(), Qt::Key_Return);
    // The message may come after the key event has returned, so the test waits for it. Its text
    // starts with the caption "Tarih" and not with the field name GIDISTARIHI.
    QTRY_COMPARE(messages.shown().size(), 1);
    QVERIFY(messages.texts().constFirst().startsWith("Tarih: \"32.13.2025\" geçerli bir tarih değil."));
    QCOMPARE(model->item(0, 3)->data(Qt::EditRole).toDate(), QDate(2024, 3, 15));
    QTRY_VERIFY(grid.view()->viewport()->findChild<NullableDateEdit*>());
    // Fetches the editor anew, since the earlier pointer belongs to the editor that was closed by
    // the refusal and may already be deleted.
    date = grid.view()->viewport()->findChild<NullableDateEdit*>();
    QCOMPARE(date->lineEdit()->text(), "32.13.2025");
    date->lineEdit()->setText("16.03.2024");
    QTest::keyClick(date->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(model->item(0, 3)->data(Qt::EditRole).toDate(), QDate(2024, 3, 16));
    // Still one message: the corrected date is accepted silently.
    QCOMPARE(messages.shown().size(), 1);
}

void TestDataGrid::lookupDropDown()
{
    QStandardItemModel kinds(0, 2);
    kinds.setHorizontalHeaderLabels({"TURAD", "ACIKLAMA"});
    kinds.appendRow({new QStandardItem("AIDAT"), new QStandardItem("Aidat Ödemesi")});
    kinds.appendRow({new QStandardItem("YEMEK"), new QStandardItem("Yemek Ücreti")});
    // Names the source table, the field whose value is stored in the cell, and the columns shown
    // in the drop-down. The lookup holds a plain pointer to the source, so kinds is declared
    // before the grid and outlives it.
    auto lookup = std::make_shared<GridLookup>(GridLookup{
        &kinds,
        "TURAD",
        {{.field = "TURAD", .caption = "Ödeme Türü"}, {.field = "ACIKLAMA", .caption = "Ödeme Adı"}}});

    QStandardItemModel debts(0, 2);
    debts.setHorizontalHeaderLabels({"ODEMETURU", "TUTAR"});
    debts.appendRow({new QStandardItem("AIDAT"), new QStandardItem("10")});
    DataGrid grid;
    grid.setModel(&debts);
    grid.setColumns(
        {{.field = "ODEMETURU", .caption = "Ödeme Türü", .editor = EditorKind::Lookup, .lookup = lookup},
         {.field = "TUTAR", .caption = "Tutar"}});
    grid.setReadOnly(false);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The spy has to exist before the choice is made, because it records only signals sent after
    // it was connected.
    QSignalSpy chosen(&grid, &DataGrid::lookupChosen);

    grid.setCurrentRow(0);
    grid.editField("ODEMETURU");
    auto* edit = grid.view()->viewport()->findChild<LookupEdit*>();
    QVERIFY(edit);
    QCOMPARE(edit->value(), "AIDAT");
    edit->showPopup();
    QVERIFY(edit->isPopupVisible());
    QTableView* popup = edit->popupView();
    QCOMPARE(popup->currentIndex().row(), 0); // opens on the current value
    // The rectangle is in the coordinates of the popup's viewport, which is why the mouse events
    // go to the viewport and not to the popup itself.
    const QRect second = popup->visualRect(popup->model()->index(1, 0));
    // The press selects the row; the double-click event itself is delivered straight to the
    // drop-down (the platform's popup handling would turn a synthesised one into a press).
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, second.center());
    const QPointF at = second.center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, popup->viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(popup->viewport(), &dbl);

    QTRY_COMPARE(debts.item(0, 0)->text(), "YEMEK");
    // One choice is reported once, although it took a click and a double-click. The arguments are
    // the grid row 0, the field, and row 1 of the lookup table, which is the row of "YEMEK".
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 0);
    QCOMPARE(chosen.at(0).at(1).toString(), "ODEMETURU");
    QCOMPARE(chosen.at(0).at(2).toInt(), 1);
}

// A cell's button stores what its editor holds before it is reported; the editor of a read-only column
// with a button shows the value, takes no typing, and its button still reports.
void TestDataGrid::cellButton()
{
    DataGrid grid;
    QStandardItemModel* model = passageModel(&grid);
    grid.setModel(model);
    QList<GridColumn> columns = passageColumns();
    // The positions are those of the column list, so entry 0 is the name although it is column 1
    // in the model, and entry 1 is the key, which is column 0 there.
    columns[0].button = true; // ILGILIKISIAD
    columns[1].button = true; // SIRAKOD, read-only
    grid.setColumns(columns);
    grid.setReadOnly(false);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy pressed(&grid, &DataGrid::buttonClicked);

    grid.setCurrentRow(1);
    grid.editField("ILGILIKISIAD");
    auto* button = grid.view()->viewport()->findChild<QToolButton*>("cellButton");
    QVERIFY(button);
    auto* line = grid.view()->viewport()->findChild<QLineEdit*>();
    QVERIFY(line);
    line->setText("Ayşe Kaya");
    button->click();
    QTRY_COMPARE(pressed.count(), 1);
    // The value must be in the model by the time the signal is seen, so a handler can read the row
    // and find "Ayşe Kaya" there.
    QCOMPARE(model->item(1, 1)->data(Qt::EditRole).toString(), "Ayşe Kaya");
    QCOMPARE(pressed.at(0).at(0).toInt(), 1);
    QCOMPARE(pressed.at(0).at(1).toString(), "ILGILIKISIAD");

    // Waits until the first editor is gone. Both buttons have the same object name, so an early
    // search could return the old one and press the wrong cell's button.
    QTRY_VERIFY(!grid.view()->viewport()->findChild<QToolButton*>("cellButton"));
    grid.editField("SIRAKOD");
    button = grid.view()->viewport()->findChild<QToolButton*>("cellButton");
    QVERIFY(button);
    line = grid.view()->viewport()->findChild<QLineEdit*>();
    QVERIFY(line->isReadOnly());
    // A read-only QLineEdit blocks typing but still accepts setText, so this puts a foreign value
    // into the editor. The key must still be 6 after the button is pressed, which shows that a
    // read-only column is not written back.
    line->setText("99");
    button->click();
    QTRY_COMPARE(pressed.count(), 2);
    QCOMPARE(pressed.at(1).at(1).toString(), "SIRAKOD");
    QCOMPARE(model->item(1, 0)->data(Qt::EditRole).toInt(), 6);
}

// What is being typed into a cell is stored into its row before a command changes the rows.
void TestDataGrid::editorStoresBeforeRowsChange()
{
    DataGrid grid;
    QStandardItemModel* model = showEditablePassages(grid);
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.finishEditing(); // no editor: nothing happens
    grid.setCurrentRow(1);
    grid.editField("ILGILIKISIAD");
    auto* line = grid.view()->viewport()->findChild<QLineEdit*>();
    QVERIFY(line);
    line->setText("Ayşe Kaya");
    grid.finishEditing();
    // Compared at once, without waiting: finishEditing has to store the text before it returns, or
    // a command that deletes or reloads rows right after it would lose the text. Only the removal
    // of the editor widget may come later.
    QCOMPARE(model->index(1, 1).data(Qt::EditRole).toString(), "Ayşe Kaya");
    QTRY_VERIFY(!grid.view()->viewport()->findChild<QLineEdit*>());
}

// A command pressed on a bar, with a click that takes the focus or without the focus leaving the cell (a
// button that takes none, a shortcut): what the cell holds is stored before the command runs; a date that is
// no date stops the command under the grid's message and the cell opens again with the text.
void TestDataGrid::commandStoresTheOpenCellFirst_data()
{
    QTest::addColumn<QString>("field"); // empty: no cell is being edited
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("mouse"); // a mouse click on the button, which takes the focus
    // The stored value is declared as QVariant because it is a text in some rows and a date in
    // others; each must be wrapped explicitly to match the column type.
    QTest::newRow("name being typed") << "ILGILIKISIAD"
                                      << "Ayşe Kaya" << true << QVariant("Ayşe Kaya") << false;
    QTest::newRow("name, clicked with the mouse") << "ILGILIKISIAD"
                                                  << "Ayşe Kaya" << true << QVariant("Ayşe Kaya") << true;
    QTest::newRow("date being typed") << "GIDISTARIHI"
                                      << "16.03.2024" << true << QVariant(QDate(2024, 3, 16)) << false;
    // The expected value is the original date of row 0, since a refused entry must leave the model
    // unchanged.
    QTest::newRow("date refused") << "GIDISTARIHI"
                                  << "32.13.2025" << false << QVariant(QDate(2024, 3, 15)) << false;
    QTest::newRow("no cell open") << ""
                                  << "" << true << QVariant(QDate(2024, 3, 15)) << false;
}

void TestDataGrid::commandStoresTheOpenCellFirst()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, runs);
    QFETCH(QVariant, stored);
    QFETCH(bool, mouse);
    yt::app::ScriptedMessageBackend messages;
    yt::app::ScopedMessageBackend scope(messages);
    QWidget window;
    auto* commands = new CommandRegistry(&window);
    BarManager bars(*commands, QStringLiteral("pencere"), &window);
    // Created without a parent; adding it to the window's layout further down makes the window its
    // owner.
    auto* grid = new DataGrid;
    QStandardItemModel* model = passageModel(grid);
    grid->setModel(model);
    grid->setColumns(passageColumns());
    grid->setReadOnly(false);
    const int column = field == "ILGILIKISIAD" ? 1 : 3; // no cell open: the date is looked at
    int ran = 0;
    QVariant seen;
    commands->add("Kaydet", "Kaydet", "Kayıt", [&] {
        ++ran;
        // Records the value as the command sees it while running. Looking at the model only
        // afterwards could not tell whether the cell was stored before or after the command.
        seen = model->index(0, column).data(Qt::EditRole);
    });
    bars.addBar("AnaMenu", "Ana Menü", BarEdge::Top, {"Kaydet"});
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(bars.topDock());
    layout->addWidget(grid);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    grid->setCurrentRow(0);
    if (!field.isEmpty()) {
        grid->editField(field);
        // Finds the inner line edit of either editor, because the search goes through nested
        // children: the name cell's own editor or the one inside the date editor.
        auto* line = grid->view()->viewport()->findChild<QLineEdit*>();
        QVERIFY(line);
        line->setText(typed);
    }
    auto* button =
        qobject_cast<QToolButton*>(bars.bar("AnaMenu")->widgetForAction(commands->action("Kaydet")));
    QVERIFY(button);
    if (mouse)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        button->click(); // as a button that takes no focus
    // No waiting here: the command has run, or has been held back, by the time the click returns.
    // In the refused case the count stays 0.
    QCOMPARE(ran, runs ? 1 : 0);
    QCOMPARE(model->index(0, column).data(Qt::EditRole), stored);
    if (runs) {
        QCOMPARE(seen, stored);
        QCOMPARE(messages.shown().size(), 0);
        // After a command that ran, no editor may be left open; this also holds in the row where
        // none was opened.
        QTRY_VERIFY(!grid->view()->viewport()->findChild<QLineEdit*>());
        return;
    }
    QTRY_COMPARE(messages.shown().size(), 1);
    QVERIFY(messages.texts().constFirst().startsWith("Tarih: \"32.13.2025\" geçerli bir tarih değil."));
    // The cell opens again after the refusal with the typed text, so the user can correct
    // "32.13.2025" instead of starting over from the old date.
    QTRY_VERIFY(grid->view()->viewport()->findChild<QLineEdit*>());
    QCOMPARE(grid->view()->viewport()->findChild<QLineEdit*>()->text(), typed);
}

// Supplies main() with an application object and runs the slots. The moc file is included after it
// because a class with Q_OBJECT defined in a source file needs its generated code in the same
// translation unit, where the class is visible.
QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
