/*
 * Builds the passage part of the main window into the areas it is given: the passage grid, the
 * terminal list, the enlarged fields and the photo. Signals of the passage dataset drive the
 * display: a change of the current row leads to showCurrentPassage for the boxes and to
 * dsislemDataChange for the title and the photo. The balance and ticket helpers read the current
 * row through callbacks, so they hold no copy of it. A refresh after a post and the error box for
 * a photo wait for the event loop, so they do not run inside a dataset signal.
 */
#include "shell/passageview.h"

#include "passage/balancefields.h"
#include "passage/mealticket.h"
#include "platform/app/messageservice.h"
#include "platform/app/workstation.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/transaction.h"
#include "platform/sys/pathmapper.h"
#include "platform/sys/workstationsettings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/displayformat.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/tcolor.h"
#include "shell/dmpas.h"
#include "shell/passagescreen.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

QIcon iconOf(passagescreen::CellIcon icon, const QStyle* style)
{
    using passagescreen::CellIcon;
    // Without a default label the compiler can warn when a CellIcon value is added and not handled
    // here.
    switch (icon) {
    case CellIcon::None:
        return {};
    case CellIcon::Entry:
        return style->standardIcon(QStyle::SP_ArrowRight);
    case CellIcon::Exit:
        return style->standardIcon(QStyle::SP_ArrowLeft);
    case CellIcon::Granted:
    case CellIcon::Connected:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case CellIcon::Refused:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case CellIcon::ExitGranted:
        return style->standardIcon(QStyle::SP_DialogOkButton);
    }
    return {};
}

// Reads a column of the current IBKOOP row and opens the dataset if it is closed. A missing data
// module, no current row and a null value all give an empty text.
QString settingOf(const QString& column)
{
    if (!dm || !dm->IBKOOP)
        return {};
    if (!dm->IBKOOP->isOpen())
        dm->IBKOOP->open();
    if (dm->IBKOOP->currentRow() < 0)
        return {};
    const QVariant value = dm->IBKOOP->value(column);
    return value.isNull() ? QString() : value.toString();
}

// A read-only, centred, bold box that repeats a field of the current passage.
QLineEdit* passageField(QWidget* parent, const char* field, int pixels, const char* colour = "black")
{
    auto* edit = new QLineEdit(parent);
    // The box carries its field's name as object name, so it can be found by that name.
    edit->setObjectName(QString::fromLatin1(field));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    edit->setMinimumHeight(pixels + 6);
    // A style sheet of its own: the window's style sheet would otherwise decide the font.
    edit->setStyleSheet(QStringLiteral("QLineEdit { font-weight: bold; font-size: %1px; color: %2; }")
                            .arg(pixels)
                            .arg(QLatin1String(colour)));
    return edit;
}

// Changes just the inactive colour group: the selection turns light yellow when the window is not
// active, and the active selection keeps its colours.
void setInactiveHighlight(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     yt::ui::fromTColor(passagescreen::kLightYellow));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     yt::ui::fromTColor(passagescreen::kBlack));
    widget->setPalette(palette);
}

} // namespace

PassageView::PassageView(yt::db::Transaction& transaction, yt::db::Dataset* passages,
                         yt::db::Dataset* terminals, QLabel* title, const Areas& areas, QObject* parent)
    : QObject(parent), m_transaction(transaction), m_passages(passages), m_terminals(terminals),
      m_title(title)
{
    // Both callbacks run when a helper asks for data, so it sees the row and the settings of that
    // moment. With no current row the first returns a default CurrentPassage.
    const yt::passage::ScreenSource source{
        [this] {
            yt::passage::CurrentPassage row;
            if (m_passages->isOpen() && m_passages->currentRow() >= 0) {
                const QVariant key = m_passages->value(QStringLiteral("ILGILIKISIKOD"));
                row.personKey = key.isNull() ? QString() : key.toString();
                row.decision = m_passages->value(QStringLiteral("ACIKLAMA")).toString();
                const QVariant price = m_passages->value(QStringLiteral("FIYAT"));
                // A null price leaves the member as CurrentPassage initialises it.
                if (!price.isNull())
                    row.price = price.toDouble();
            }
            return row;
        },
        settingOf};
    // Has to exist before the two steps that depend on it: the ticket printer takes it as an
    // argument, and buildFields goes on to buildBalancePanel, which sets its change handler.
    m_balance = std::make_unique<yt::passage::BalanceFields>(m_transaction, source);
    m_tickets = std::make_unique<yt::passage::MealTicketPrinter>(m_transaction, source, *m_balance);

    buildGrid(areas.grid);
    buildTerminalList(areas.terminals);
    buildFields(areas.fields);
    auto* photoLayout = new QVBoxLayout(areas.photo);
    photoLayout->setContentsMargins(1, 1, 1, 1);
    m_photo = new yt::ui::PictureBox(areas.photo);
    m_photo->setObjectName(QStringLiteral("resim"));
    m_photo->setStretch(true);
    photoLayout->addWidget(m_photo);

    connect(m_passages, &yt::db::Dataset::currentRowChanged, this, [this] {
        showCurrentPassage();
        dsislemDataChange();
    });
    // Changed values in the current row need the same update as a move to another row. Changes in
    // other rows are ignored, so a change to row 5 while row 2 is current does not reload the
    // photo.
    connect(m_passages, &yt::db::Dataset::rowChanged, this, [this](int row) {
        if (row != m_passages->currentRow())
            return;
        showCurrentPassage();
        dsislemDataChange();
    });
    // A reset updates the boxes, or empties them if no row is left. The title and the photo wait
    // for a change of row.
    connect(m_passages, &yt::db::Dataset::reset, this, [this] { showCurrentPassage(); });
    // After a post of a passage row in this window: the list again, on its newest row.
    connect(m_passages, &yt::db::Dataset::aboutToPost, this, [this] { m_posting = true; });
    // The dataset can return to Browse without a post, for instance after a cancel; m_posting, set
    // just before a post, tells the cases apart.
    connect(m_passages, &yt::db::Dataset::stateChanged, this, [this](yt::db::Dataset::State state) {
        if (state != yt::db::Dataset::State::Browse || !m_posting)
            return;
        m_posting = false;
        // Refreshing right here would re-enter the dataset while it is still reporting its state.
        // With this as context, the call is dropped if the view is destroyed first.
        QTimer::singleShot(0, this, [this] {
            // The dataset may have been closed between the post and this call.
            if (!m_passages->isOpen())
                return;
            m_passages->refresh();
            m_passages->first();
        });
    });
}

// Defined here because the unique_ptr members need the complete types of BalanceFields and
// MealTicketPrinter to delete them.
PassageView::~PassageView() = default;

void PassageView::buildGrid(QWidget* area)
{
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new yt::ui::DataGrid(area);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_link = new yt::ui::DatasetGridLink(m_grid, m_passages);
    // Makes the view the owner of the link, so it goes when the view goes.
    m_link->setParent(this);
    m_link->model()->setFetchBlock(passagescreen::kGridBuffer);
    m_grid->setColumns(passagescreen::passageColumns());
    m_grid->setReadOnly(true);
    m_grid->setFillWidth(true);
    // The colour depends on SIRAKOD and not on the position in the list, so a row keeps its shade
    // after a deletion, and two neighbours can have the same one.
    m_grid->setRowColors([](const yt::ui::GridRow& row) {
        return passagescreen::passageRowColors(row.value(QStringLiteral("SIRAKOD")));
    });
    const QStyle* style = m_grid->style();
    m_grid->setCellIcons([style](const yt::ui::GridRow& row, const QString& field) {
        return iconOf(passagescreen::passageIcon(field, row.value(field)), style);
    });
    setInactiveHighlight(m_grid->view());
    m_grid->view()->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; }")
            .arg(yt::ui::fromTColor(passagescreen::kLightYellow).name()));
    auto* remove = new QAction(QStringLiteral("Satır Sil"), m_grid);
    remove->setObjectName(QStringLiteral("SatrSil1"));
    connect(remove, &QAction::triggered, this, [this] { SatrSil1Click(); });
    m_grid->view()->addAction(remove);
    // Turns the actions added to the view into its right-click menu; under the default policy
    // "Satır Sil" would not appear there.
    m_grid->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_grid, &yt::ui::DataGrid::rowDoubleClicked, this, [this] { KONTROLClick(); });
    layout->addWidget(m_grid);
}

void PassageView::buildTerminalList(QWidget* area)
{
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_terminalGrid = new yt::ui::DataGrid(area);
    m_terminalGrid->setObjectName(QStringLiteral("cihazListesi"));
    (new yt::ui::DatasetGridLink(m_terminalGrid, m_terminals))->setParent(this);
    m_terminalGrid->setColumns(passagescreen::terminalColumns());
    m_terminalGrid->setReadOnly(true);
    m_terminalGrid->setFillWidth(true);
    // The column captioned "Durumu" is the field ACIKLAMA, while the field DURUMU is captioned
    // "İşlem". The connection colour therefore goes by ACIKLAMA, and other cells get default
    // colours.
    m_terminalGrid->setCellColors([](const yt::ui::GridRow& row, const QString& field) {
        if (field.compare(QLatin1String("ACIKLAMA"), Qt::CaseInsensitive) != 0)
            return yt::ui::CellColors{};
        return passagescreen::terminalStatusColors(row.value(field));
    });
    const QStyle* style = m_terminalGrid->style();
    m_terminalGrid->setCellIcons([style](const yt::ui::GridRow& row, const QString& field) {
        return iconOf(passagescreen::terminalIcon(field, row.value(field)), style);
    });
    // Extended selection by single cells lets the user pick several separate cells with Ctrl or
    // Shift.
    m_terminalGrid->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_terminalGrid->view()->setSelectionBehavior(QAbstractItemView::SelectItems);
    layout->addWidget(m_terminalGrid);
}

void PassageView::buildFields(QWidget* area)
{
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    // Creates a box and registers it in m_fields with its field and format. showCurrentPassage
    // fills the boxes from that list, so one created without this helper would stay blank.
    const auto add = [this, area](const char* field, int pixels, const char* colour, const char* format) {
        QLineEdit* edit = passageField(area, field, pixels, colour);
        m_fields.append({edit, QString::fromLatin1(field), QString::fromLatin1(format)});
        return edit;
    };
    column->addWidget(add("ILGILIKISIAD", 32, "black", ""));
    column->addWidget(add("SIRKETI", 21, "blue", ""));
    column->addWidget(add("BANKAAD", 21, "green", ""));
    auto* line = new QHBoxLayout;
    line->setSpacing(2);
    // The date takes half of the line.
    line->addWidget(add("TARIH", 21, "black", "dd.mm.yyyy"), 1);
    line->addWidget(add("GELISSAAT", 21, "black", "hh:nn:ss"), 1);
    column->addLayout(line);
    column->addWidget(add("ACIKLAMA", 32, "red", ""));
    buildBalancePanel(area);
}

void PassageView::buildBalancePanel(QWidget* area)
{
    // Created hidden, and nothing shows it.
    m_balanceWidget = new QWidget(area);
    m_balanceWidget->setObjectName(QStringLiteral("pnlBakiye"));
    m_balanceWidget->setVisible(false);
    auto* form = new QFormLayout(m_balanceWidget);
    // Ties a box to the BalanceFigures member it shows, through a pointer to member, so one loop
    // can fill the six boxes.
    struct Box {
        const char* name;
        const char* label;
        QString yt::passage::BalanceFigures::*value;
    };
    const Box boxes[] = {{"tyuk", "Yüklenen Kontör", &yt::passage::BalanceFigures::tyuk},
                         {"thar", "Harcanan Kontör", &yt::passage::BalanceFigures::thar},
                         {"tkalan", "Kalan Kontör", &yt::passage::BalanceFigures::tkalan},
                         {"toplam", "T.Kontür", &yt::passage::BalanceFigures::toplam},
                         {"harcanan", "Harcan", &yt::passage::BalanceFigures::harcanan},
                         {"kalan", "Kalan", &yt::passage::BalanceFigures::kalan}};
    QList<QPair<QLineEdit*, QString yt::passage::BalanceFigures::*>> edits;
    for (const Box& box : boxes) {
        auto* edit = new QLineEdit(m_balanceWidget);
        edit->setObjectName(QString::fromLatin1(box.name));
        form->addRow(QString::fromUtf8(box.label), edit);
        edits.append({edit, box.value});
    }
    // The list is captured by value because the local one is gone when the handler runs. Its
    // pointers refer to children of m_balanceWidget, which must therefore live as long as the
    // handler can be called.
    m_balance->setChangedHandler([edits](const yt::passage::BalanceFigures& figures) {
        for (const auto& [edit, value] : edits)
            edit->setText(figures.*value);
    });
}

// Without a current row the boxes are emptied, so the last person's data does not stay on screen.
void PassageView::showCurrentPassage()
{
    const bool onRow = m_passages->isOpen() && m_passages->currentRow() >= 0;
    for (const Field& field : std::as_const(m_fields))
        field.edit->setText(
            onRow ? yt::ui::DisplayFormat::formatValue(m_passages->value(field.name), field.format)
                  : QString());
}

// Runs on a double-click in the passage grid as well. New figures come back through the handler
// set in buildBalancePanel.
void PassageView::KONTROLClick()
{
    m_balance->KONTROLClick();
}

void PassageView::yemekfisibasClick()
{
    m_tickets->yemekfisibasClick();
}

// Clears the title and makes sure IBKOOP is open even when there is no current row; the photo part
// needs a row.
void PassageView::dsislemDataChange()
{
    if (m_title)
        m_title->clear();
    if (dm && dm->IBKOOP && !dm->IBKOOP->isOpen())
        dm->IBKOOP->open();
    if (!m_passages->isOpen() || m_passages->currentRow() < 0)
        return;
    const QVariant personKey = m_passages->value(QStringLiteral("ILGILIKISIKOD"));
    const yt::sys::PathMapper paths(yt::app::workstation().dataRoot(), yt::app::workstation().backupRoot());
    const yt::cardholders::PhotoChoice choice =
        passagescreen::passagePhoto(paths, personKey, m_passages->value(QStringLiteral("PARMAKIZINO")));
    using Action = yt::cardholders::PhotoChoice::Action;
    // Leaves before the query, so the picture of the previous row stays.
    if (choice.action == Action::Keep)
        return;
    // The picture stored in KART comes first and the choice may then override it: Clear removes
    // it, ShowFile puts a file in its place, and otherwise it remains. If the stored data gives no
    // picture, the box is emptied, so the previous person's photo is not shown for this one.
    if (!m_photo->setData(passagescreen::storedPicture(m_transaction, personKey)))
        m_photo->clearPicture();
    if (choice.action == Action::Clear)
        m_photo->clearPicture();
    else if (choice.action == Action::ShowFile)
        showPhotoFile(choice.file);
}

void PassageView::showPhotoFile(const QString& file)
{
    if (m_photo->loadFile(file))
        return;
    // Removes the stored picture that may have been set just before, so the box stays empty beside
    // the error.
    m_photo->clearPicture();
    // Shown after the row change: the change may come inside a polling pass, which opens no box.
    QTimer::singleShot(0, this, [file] {
        yt::app::Messages::error(
            QStringLiteral("Fotoğraf dosyası bir resim olarak okunamadı:\r%1").arg(file));
    });
}

void PassageView::SatrSil1Click()
{
    if (!m_passages->isOpen() || m_passages->currentRow() < 0)
        return;
    // The row chosen now, whatever becomes current while the question is open.
    const QVariant key = m_passages->value(QStringLiteral("SIRAKOD"));
    // A refusal leaves here with the row and the transaction untouched.
    if (!yt::app::Messages::askDeleteRow())
        return;
    passagescreen::deletePassage(m_transaction, key);
    // Makes the deletion permanent before the list is read again; the retaining commit keeps the
    // transaction usable for that refresh.
    m_transaction.commitRetaining();
    m_passages->refresh();
    m_passages->first();
}
