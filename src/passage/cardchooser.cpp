/*
 * Lists the rows of KART in a modal window and hands back the SIRA of the one picked. The
 * dataset's current row is the selection: the button, a double-click and Enter all end in
 * chooseCurrent(), which stores that row's key and closes the window. An edit of the filter box
 * closes the dataset, swaps its condition and opens it again.
 */
#include "passage/cardchooser.h"

#include "platform/app/launcher.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CardChooser::CardChooser(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_cards(std::make_unique<yt::db::Dataset>(transaction)),
      m_filter(new QLineEdit), m_grid(new yt::ui::DataGrid)
{
    setWindowTitle(QStringLiteral("Kart Seçimi"));
    m_filter->setObjectName(QStringLiteral("filtre"));
    m_grid->setObjectName(QStringLiteral("grid"));
    auto* layout = new QVBoxLayout(body());
    auto* filterRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Parmak/Kart No, Ad Soyad :"));
    label->setBuddy(m_filter);
    filterRow->addWidget(label);
    filterRow->addWidget(m_filter, 1);
    layout->addLayout(filterRow);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QDialogButtonBox;
    QPushButton* choose = buttons->addButton(QStringLiteral("Seç"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(choose, &QPushButton::clicked, this, &CardChooser::chooseCurrent);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_cards->setSelect(QStringLiteral("select SIRA, KARTNO, ADI, SOYADI, SIRKETI from KART"));
    m_cards->setOrderBy(QStringLiteral("KARTNO, SIRA"));
    new yt::ui::DatasetGridLink(m_grid, m_cards.get());
    m_grid->setReadOnly(true);
    m_grid->setColumns({{.field = "KARTNO", .caption = "Parmak İzi - Kart No", .width = 130},
                        {.field = "ADI", .caption = "Adı", .width = 150},
                        {.field = "SOYADI", .caption = "Soyadı", .width = 150},
                        {.field = "SIRKETI", .caption = "Şirketi", .width = 160}});
    m_grid->setFillWidth(true);
    connect(m_grid, &yt::ui::DataGrid::rowDoubleClicked, this, [this](int row) {
        // chooseCurrent() reads the dataset's row, not the grid's, so the dataset has to be on the
        // clicked row first.
        m_cards->moveTo(row);
        chooseCurrent();
    });
    connect(m_filter, &QLineEdit::textChanged, this, &CardChooser::applyFilter);
    m_cards->open();
    resize(640, 460);
    m_filter->setFocus();
}

// Defined here because the header only declares Dataset, and the unique_ptr needs the whole type
// to delete it.
CardChooser::~CardChooser() = default;

double CardChooser::choose(yt::db::Transaction& transaction, QWidget* parent)
{
    CardChooser window(transaction, parent);
    yt::app::Launcher::exec(window);
    // Cancelling leaves m_chosen at its initial 0, so the key alone tells a choice from a cancel.
    return window.chosenKey();
}

void CardChooser::setFilterText(const QString& text)
{
    // A text that differs from the present one emits textChanged, which runs applyFilter() before
    // this returns.
    m_filter->setText(text);
}

void CardChooser::applyFilter()
{
    // Blanks alone count as no filter and bring back the whole list. KARTNO is searched as text,
    // so "12" finds 12, 112 and 1205.
    const QString typed = m_filter->text().trimmed();
    m_cards->close();
    // CONTAINING compares literally: a quote or a wildcard typed is part of the text searched for.
    m_cards->setFilter(typed.isEmpty() ? QString()
                                       : QStringLiteral("cast(KARTNO as varchar(20)) containing :ARA or ADI "
                                                        "containing :ARA or SOYADI containing :ARA"));
    // One value serves the three :ARA places; the unfiltered statement has no such parameter.
    if (!typed.isEmpty())
        m_cards->setParameter(QStringLiteral("ARA"), typed);
    m_cards->open();
}

void CardChooser::chooseCurrent()
{
    if (m_cards->currentRow() < 0)
        return;
    m_chosen = m_cards->value(QStringLiteral("SIRA")).toDouble();
    accept();
}

void CardChooser::keyPressEvent(QKeyEvent* event)
{
    // Return and the keypad's Enter choose a row only while the grid's view has the focus;
    // otherwise they go on to ModalWindow.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_grid->view()->hasFocus()) {
        chooseCurrent();
        return;
    }
    yt::app::ModalWindow::keyPressEvent(event);
}
