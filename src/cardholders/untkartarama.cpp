/*
 * Offers a modal pick list over the KART table. Text typed in either search box closes the dataset
 * and opens it again with a filter, and a double-click on a row stores that row's SIRA and ends
 * the window. The KartAra functions wrap this: they create the window on a transaction, run it and
 * read the stored key once it has closed, so a window left without a choice yields 0. The overload
 * without a transaction asks a replaceable callback for one, which has to be set beforehand.
 */
#include "cardholders/untkartarama.h"

#include "platform/app/launcher.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "ui_untkartarama.h"

#include <QHeaderView>

Tfrmkartarama* frmkartarama = nullptr;

namespace
{
// The typed text is a bound value: CONTAINING knows no wildcards, so quotes, "%" and "_" are searched for
// as they stand.
const QString kByNumber = QStringLiteral("CAST(KARTNO AS VARCHAR(20)) CONTAINING :ARANAN");
// One parameter stands for both columns, so applyFilter sets it once. Each column is matched by
// itself: a first and a last name typed together find a row only if one column holds the whole
// text.
const QString kByName = QStringLiteral("(ADI CONTAINING :ARANAN OR SOYADI CONTAINING :ARANAN)");

// The local static is built on first use, so setting the source does not depend on the order in
// which globals are initialised. Until then it is an empty function, which KartAra tests for.
KartAraTransactionSource& transactionSource()
{
    static KartAraTransactionSource source;
    return source;
}
} // namespace

Tfrmkartarama::Tfrmkartarama(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::KartAramaForm>()),
      m_cards(std::make_unique<yt::db::Dataset>(transaction))
{
    frmkartarama = this;
    setWindowTitle(QStringLiteral("Kayıt Arama İşlemleri"));
    m_ui->setupUi(body());

    m_cards->setTable(QStringLiteral("KART"));
    m_cards->setOrderBy(QStringLiteral("KARTNO"));
    new yt::ui::DatasetGridLink(m_ui->grid, m_cards.get());
    m_ui->grid->setReadOnly(true);
    m_ui->grid->setColumns({{.field = "KARTNO",
                             .caption = "Parmak İzi - Kart No",
                             .width = 140,
                             .footer = yt::ui::FooterKind::Count},
                            {.field = "ADI", .caption = "Adı", .width = 160},
                            {.field = "SOYADI", .caption = "Soyadı", .width = 160}});
    m_ui->grid->view()->horizontalHeader()->setStretchLastSection(true);

    connect(m_ui->numara, &QLineEdit::textChanged, this,
            [this](const QString& text) { boxTyped(m_ui->adSoyad, kByNumber, text); });
    connect(m_ui->adSoyad, &QLineEdit::textChanged, this,
            [this](const QString& text) { boxTyped(m_ui->numara, kByName, text); });
    connect(m_ui->grid, &yt::ui::DataGrid::rowDoubleClicked, this, &Tfrmkartarama::choose);
    resize(560, 460);
}

// A later window takes over the global pointer in its constructor, so it is cleared only while it
// still points here.
Tfrmkartarama::~Tfrmkartarama()
{
    m_cards->close();
    if (frmkartarama == this)
        frmkartarama = nullptr;
}

QLineEdit* Tfrmkartarama::numberBox() const
{
    return m_ui->numara;
}

QLineEdit* Tfrmkartarama::nameBox() const
{
    return m_ui->adSoyad;
}

yt::ui::DataGrid* Tfrmkartarama::grid() const
{
    return m_ui->grid;
}

void Tfrmkartarama::showEvent(QShowEvent* event)
{
    yt::app::ModalWindow::showEvent(event);
    applyFilter({}, {});
    m_ui->numara->setFocus();
}

void Tfrmkartarama::choose(int row)
{
    // A bad row or a failed move leaves the window open and the key unchanged.
    if (row < 0 || !m_cards->moveTo(row))
        return;
    m_chosenKey = m_cards->value(QStringLiteral("SIRA")).toInt();
    accept();
}

void Tfrmkartarama::boxTyped(QLineEdit* other, const QString& whereFragment, const QString& text)
{
    if (m_clearing)
        return;
    if (!text.isEmpty()) {
        // clear() emits textChanged at once and so re-enters boxTyped for the other box; the flag
        // ends that nested call before it touches the filter.
        m_clearing = true;
        other->clear();
        m_clearing = false;
        applyFilter(whereFragment, text);
    } else if (other->text().isEmpty()) {
        applyFilter({}, {});
    }
}

void Tfrmkartarama::applyFilter(const QString& whereFragment, const QString& text)
{
    // The order matters: the filter text brings in :ARANAN, so the parameter is set after it and
    // before opening. Without a filter there is no parameter to fill.
    m_cards->close();
    m_cards->setFilter(whereFragment);
    if (!whereFragment.isEmpty())
        m_cards->setParameter(QStringLiteral("ARANAN"), text);
    m_cards->open();
    m_ui->grid->refreshFooter();
}

void setKartAraTransactionSource(KartAraTransactionSource source)
{
    transactionSource() = std::move(source);
}

int KartAra(int startKey)
{
    // Two things can be absent, the callback itself and the transaction it returns; both give 0
    // and no window.
    yt::db::Transaction* transaction = transactionSource() ? transactionSource()() : nullptr;
    return transaction ? KartAra(*transaction, startKey) : 0;
}

int KartAra(yt::db::Transaction& transaction, int /*startKey*/)
{
    Tfrmkartarama window(transaction);
    yt::app::Launcher::exec(window);
    return window.chosenKey();
}
