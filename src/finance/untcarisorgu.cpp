/*
 * Lets the user find a firm by typing into a grid and hands its key back to the caller. Key
 * presses reach the grid's view first, where eventFilter() intercepts them and passes them to
 * tusBasildi(), which edits the search text, moves the current row through find() or closes the
 * window. The search object holds the text and the search column, while the dataset holds the row
 * order and the current firm, so a column change has to update both. CariSec() wraps all this in
 * one modal call.
 */
#include "finance/untcarisorgu.h"

#include "platform/app/launcher.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/gridmodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

Tfrmcarisorgu* frmcarisorgu = nullptr;

Tfrmcarisorgu::Tfrmcarisorgu(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_firms(new yt::db::Dataset(transaction, this)),
      m_grid(new yt::ui::DataGrid), m_text(new QLabel)
{
    frmcarisorgu = this;
    setWindowTitle(QStringLiteral("Cari Kayıt Arama İşlemi"));
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(m_grid);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Aranan Kayıt :")));
    m_text->setObjectName(QStringLiteral("arananKayit"));
    m_text->setTextFormat(Qt::RichText);
    searchRow->addWidget(m_text, 1);
    layout->addLayout(searchRow);

    m_firms->setObjectName(QStringLiteral("IBCARI"));
    m_firms->setTable(QStringLiteral("CARI"));
    m_firms->setOrderBy(QStringLiteral("CARIKODU"));
    m_firms->open();
    new yt::ui::DatasetGridLink(m_grid, m_firms);
    m_grid->setColumns({{.field = "CARIKODU", .caption = "Cari Kodu", .width = 90},
                        {.field = "UNVANI", .caption = "Ünvanı", .width = 260},
                        {.field = "ADI", .caption = "Adı", .width = 120},
                        {.field = "SOYADI", .caption = "Soyadı", .width = 120}});
    m_grid->setReadOnly(true);
    m_grid->view()->horizontalHeader()->setStretchLastSection(true);
    // The filter sits on the view, not on the window, because the view is what receives the keys
    // while the grid has the focus.
    m_grid->view()->installEventFilter(this);
    connect(m_grid->view()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // A section without a grid column is passed on as an empty field name.
        const yt::ui::GridColumn* column = m_grid->gridModel()->columnOf(section);
        sutunSecildi(column ? column->field : QString());
    });
    showText();
    resize(700, 480);
}

Tfrmcarisorgu::~Tfrmcarisorgu()
{
    if (frmcarisorgu == this)
        frmcarisorgu = nullptr;
}

void Tfrmcarisorgu::sutunSecildi(const QString& field)
{
    m_search.setColumn(field);
    m_firms->close();
    // The order is taken from m_search after setColumn(), not from the argument, so the rows are
    // sorted by the column the search really uses. The dataset is closed and reopened around the
    // change so that the rows are read in the new order.
    m_firms->setOrderBy(m_search.field());
    m_firms->open();
    showText();
}

bool Tfrmcarisorgu::tusBasildi(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no current row, as in an empty list, Enter is still consumed but the window stays
        // open.
        if (m_firms->currentRow() >= 0) {
            // The key has to be stored before accept(), because CariSec() reads it in the accepted
            // signal which accept() emits.
            m_chosen = m_firms->value(QStringLiteral("BLRSKODU")).toDouble();
            accept();
        }
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Backspace:
        if (m_search.backspace())
            find();
        showText();
        return true;
    case Qt::Key_Delete:
        // Clearing the text leaves the current row where it is, since no search follows.
        m_search.clear();
        showText();
        return true;
    default:
        break;
    }
    // Keys that yield no text, such as function keys, and characters the search refuses are
    // reported as not taken, so the grid handles them itself.
    if (text.size() != 1 || !m_search.type(text.at(0)))
        return false;
    find();
    showText();
    return true;
}

void Tfrmcarisorgu::find()
{
    if (!m_search.searches())
        return;
    const QString field = m_search.field();
    const int index = m_firms->fieldIndex(field);
    // Rows are fetched as they are needed, and fetchedRows() counts just those already read; going
    // to the last row first makes the loop below cover the whole table.
    m_firms->last(); // the search looks at every firm
    for (int row = 0; row < m_firms->fetchedRows(); ++row) {
        // The scan runs from the top in the displayed order, so among several matching firms the
        // uppermost becomes current.
        if (m_search.finds(m_firms->valueAt(row, index).toString())) {
            m_firms->moveTo(row);
            return;
        }
    }
}

QString Tfrmcarisorgu::shownText() const
{
    return m_search.text();
}

void Tfrmcarisorgu::showText()
{
    const QString text = m_search.text();
    const qsizetype star = text.indexOf(QLatin1Char('*'));
    // The label is set to rich text, so even plain text is escaped; a "<" or "&" in it would
    // otherwise be read as markup. With text "X*ABC" and marked part "AB", star is 1: "X*" stays
    // plain, "AB" is highlighted, and the rest starts at 1 + 1 + 2 = 4, which is "C".
    if (star < 0) {
        m_text->setText(text.toHtmlEscaped());
        return;
    }
    // The part after the "*" on a yellow background.
    m_text->setText(text.left(star + 1).toHtmlEscaped() +
                    QStringLiteral("<span style=\"background-color:#FFFF00\">") +
                    m_search.markedPart().toHtmlEscaped() + QStringLiteral("</span>") +
                    text.mid(star + 1 + m_search.markedPart().size()).toHtmlEscaped());
}

bool Tfrmcarisorgu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->view() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Navigation keys bypass the search and go on to the view, so the user can move to another
        // row and then choose it with Enter.
        const bool moving = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                            key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown ||
                            key->key() == Qt::Key_Home || key->key() == Qt::Key_End;
        // Returning true keeps a consumed key from the view, whose built-in keyboard search would
        // otherwise react to the same letter.
        if (!moving && tusBasildi(key->key(), key->text()))
            return true;
    }
    return yt::app::ModalWindow::eventFilter(watched, event);
}

double CariSec(yt::db::Transaction& transaction, double currentKey)
{
    Q_UNUSED(currentKey); // the search begins on the first firm whatever the caller shows
    double chosen = 0;
    yt::app::Launch().run([&]() -> QDialog* {
        auto* window = new Tfrmcarisorgu(transaction);
        // The key is copied out while the window still exists. Closing without a choice does not
        // emit accepted, so chosen keeps its initial 0.
        QObject::connect(window, &QDialog::accepted, window,
                         [window, &chosen] { chosen = window->chosen(); });
        return window;
    });
    return chosen;
}
