/*
 * Lists and edits the bank movements of one direction, for a single bank or, when the bank number
 * is empty, for all banks. The constructor fixes direction and bank, and both the dataset filter
 * and the defaults of a new row are built from them, so new rows belong to the list they were
 * typed in. The first show opens the lookup datasets, then builds the grid from them, then opens
 * the movements. Commands that store, delete or append first finish the cell being edited. A bank
 * chosen in the lookup is written to the current movement by bankaSecildi.
 */
#include "finance/untbankadetay.h"

#include "cardholders/recordcommands.h"
#include "finance/bankmovements.h"
#include "finance/columnwidths.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/keys.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitiontable.h"
#include "ui_untbankadetay.h"

#include <QHeaderView>

Tfrmbankadetay* frmbankadetay = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Ana Menü");
} // namespace

// m_incoming comes from comparing the text with direction(true), so any other text counts as
// outgoing. The flag picks the amount column and its caption, while the text itself goes into the
// filter and the new rows.
Tfrmbankadetay::Tfrmbankadetay(yt::db::Transaction& transaction, const QString& islemAd,
                               const QString& bankaNo, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::BankaDetayForm>()), m_transaction(transaction),
      m_islemAd(islemAd), m_bankaNo(bankaNo),
      m_incoming(islemAd == yt::finance::BankMovements::direction(true)),
      m_movements(new yt::db::Dataset(transaction, this)), m_banks(new yt::db::Dataset(transaction, this)),
      m_kinds(new yt::db::Dataset(transaction, this)),
      m_table(std::make_unique<yt::ui::DefinitionTable>(*m_movements, QStringLiteral("BANKAHAREKET"),
                                                        QStringLiteral("SIRA"))),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmbankadetay"), this)),
      m_name(QStringLiteral("frmbankadetay"), this)
{
    frmbankadetay = this;
    setWindowTitle(QStringLiteral("Banka Hareketleri"));
    m_ui->setupUi(body());
    m_movements->setObjectName(QStringLiteral("IBHAREKET"));
    m_movements->setTable(QStringLiteral("BANKAHAREKET"));
    // The bank condition is added only when there is a number, and its parameter is set under the
    // same test below; the two must change together. For "Giriş" and bank "12" the rows need
    // ISLEMTIPI "Giriş" and BANKANO "12"; with no number only the first condition is left.
    m_movements->setFilter(m_bankaNo.isEmpty() ? QStringLiteral("ISLEMTIPI = :TIP")
                                               : QStringLiteral("ISLEMTIPI = :TIP AND BANKANO = :BANKA"));
    m_movements->setOrderBy(QStringLiteral("SIRA"));
    m_movements->setParameter(QStringLiteral("TIP"), m_islemAd);
    if (!m_bankaNo.isEmpty())
        m_movements->setParameter(QStringLiteral("BANKA"), m_bankaNo);
    m_banks->setObjectName(QStringLiteral("IBBANKA"));
    m_banks->setTable(QStringLiteral("BANKA"));
    m_banks->setOrderBy(QStringLiteral("BANKANO"));
    m_kinds->setObjectName(QStringLiteral("IBTUR"));
    m_kinds->setTable(QStringLiteral("TURTANIM"));
    m_kinds->setOrderBy(QStringLiteral("TURAD"));
    // Without a bank showBank has nothing to fill in, so the whole panel is hidden.
    m_ui->bankaBilgi->setVisible(!m_bankaNo.isEmpty());
    (new yt::ui::DatasetGridLink(m_ui->grid, m_movements))->model()->setEditable(true);
    addCommands();
    yt::app::EnterIleIlerle::install(this);
    resize(920, 560);
}

Tfrmbankadetay::~Tfrmbankadetay()
{
    m_movements->close(); // an unposted new movement is dropped
    // Leaves the pointer alone if another window has replaced it in the meantime.
    if (frmbankadetay == this)
        frmbankadetay = nullptr;
}

QString Tfrmbankadetay::amountField() const
{
    // Each direction has its own amount column: the grid shows BORCTUTAR for incoming money and
    // ALACAKTUTAR for outgoing, so an amount typed here lands on the side that fits ISLEMTIPI.
    return m_incoming ? QStringLiteral("BORCTUTAR") : QStringLiteral("ALACAKTUTAR");
}

void Tfrmbankadetay::addCommands()
{
    yt::ui::CommandRegistry& c = *m_commands;
    yt::cardholders::addMoveCommands(c, *m_table, {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt"},
                                     kCategory);
    c.add("YeniKayit", "Yeni Kayıt", kCategory, [this] { YeniKayit(); });
    c.add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    c.add("Sil", "Sil", kCategory, [this] { Sil(); });
    c.add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
                   {"Ilk", "Once", "Sonra", "Son", "YeniKayit", "Kaydet", "Sil", "Cikis"});
    addTopBar(m_bars->topDock());
}

// Must run after m_kinds is open, because the names for the ACIKLAMA combo are copied once from
// its rows. Kinds added later do not appear in this window.
void Tfrmbankadetay::setUpGrid()
{
    yt::ui::DataGrid* grid = m_ui->grid;
    auto* bankModel = new yt::db::DatasetModel(m_banks, this);
    // Shared ownership lets the column definition keep the lookup alive after this method returns.
    auto banks = std::make_shared<yt::ui::GridLookup>(
        yt::ui::GridLookup{bankModel,
                           QStringLiteral("BANKANO"),
                           {{.field = "BANKANO", .caption = "Banka No", .width = 80},
                            {.field = "BANKAAD", .caption = "Banka Adı", .width = 200}}});
    QStringList kindNames{QString()};
    // moveTo() returning false past the last row ends the loop. The names follow the TURAD order
    // of the dataset, although the text shown is ACIKLAMA.
    for (int row = 0; m_kinds->moveTo(row); ++row)
        kindNames << m_kinds->value(QStringLiteral("ACIKLAMA")).toString();
    const yt::finance::ColumnWidths widths(m_transaction, QStringLiteral("BANKAHAREKET"));
    // BANKANO is locked when the window was opened for one bank, since another number would take
    // the row out of the filter. Otherwise it accepts a lookup choice or free text. ISLEMTIPI is
    // read-only for the same reason: the filter depends on it.
    grid->setColumns(
        {{.field = "ODETAR", .caption = "Ödeme Tarihi", .width = 90, .editor = yt::ui::EditorKind::Date},
         {.field = "ADSOYAD", .caption = "Adı Soyadı", .width = 170, .readOnly = true},
         {.field = "ISLEMTIPI", .caption = "İşlem Tipi", .width = 70, .readOnly = true},
         {.field = "BANKANO",
          .caption = "Banka No",
          .width = 80,
          .maxLength = widths.width(QStringLiteral("BANKANO")),
          .readOnly = !m_bankaNo.isEmpty(),
          .editor = yt::ui::EditorKind::Lookup,
          .freeText = true,
          .lookup = banks},
         {.field = "ACIKLAMA",
          .caption = "Ödeme Adı",
          .width = 190,
          .editor = yt::ui::EditorKind::Combo,
          .items = kindNames},
         {.field = "DEKONT",
          .caption = "Dekont No",
          .width = 110,
          .maxLength = widths.width(QStringLiteral("DEKONT"))},
         {.field = amountField(),
          .caption = m_incoming ? "Yatırılan Tutar" : "Çekilen Tutar",
          .format = ",0.00;-,0.00",
          .width = 110},
         {.field = "PARABIRIMI",
          .caption = "Birimi",
          .width = 60,
          .editor = yt::ui::EditorKind::Combo,
          .items = {"TL", "$", "€", "GBP"}}});
    grid->setReadOnly(false);
    grid->setEnterMovesToNextCell(true);
    grid->view()->horizontalHeader()->setStretchLastSection(true);
    // The lookup's model sits on m_banks, so the row number received is a row of that dataset and
    // not of the movements.
    connect(grid, &yt::ui::DataGrid::lookupChosen, this, [this](int, const QString& field, int bankRow) {
        if (field.compare(QLatin1String("BANKANO"), Qt::CaseInsensitive) == 0)
            bankaSecildi(bankRow);
    });
}

void Tfrmbankadetay::showBank()
{
    // locate() also makes the found bank the current row of m_banks, which the text helper below
    // relies on. If no bank has the number, the labels keep what they had.
    if (m_bankaNo.isEmpty() || !m_banks->locate(QStringLiteral("BANKANO"), m_bankaNo))
        return;
    const auto text = [this](const char* field) {
        return m_banks->value(QString::fromLatin1(field)).toString();
    };
    m_ui->bankaNo->setText(text("BANKANO"));
    m_ui->bankaAdi->setText(text("BANKAAD"));
    m_ui->sube->setText(text("SUBE"));
    m_ui->mudur->setText(text("MUDURAD"));
    m_ui->borcHesap->setText(text("BORCHESAP"));
    m_ui->alacakHesap->setText(text("ALACAKHESAP"));
}

void Tfrmbankadetay::showEvent(QShowEvent* event)
{
    if (!m_shown) {
        m_shown = true;
        // The order matters: setUpGrid reads the kinds, showBank searches the banks, and the
        // movements come last, when the columns already exist. An empty list starts with a new
        // row, ready for typing.
        m_kinds->open();
        m_banks->open();
        setUpGrid();
        showBank();
        m_movements->open();
        if (m_movements->isEmpty())
            YeniKayit();
        m_ui->grid->setFocus();
    }
    yt::app::ModalWindow::showEvent(event);
}

void Tfrmbankadetay::YeniKayit()
{
    // Ends the cell edit first, so that its value goes to the row it was typed in and not to the
    // one appended below.
    m_ui->grid->finishEditing();
    if (!m_movements->isOpen())
        m_movements->open();
    m_movements->last();
    m_movements->append();
    // The next number is taken from the whole table, not from the filtered rows: if this list ends
    // at 17 but the table's highest SIRA is 41, the new row gets 42.
    m_movements->setValue(
        QStringLiteral("SIRA"),
        int(yt::db::maxPlusOne(m_transaction, QStringLiteral("BANKAHAREKET"), QStringLiteral("SIRA"))));
    m_movements->setValue(QStringLiteral("ODETAR"), yt::sys::Clock::current().today());
    // Direction and, further down, bank number repeat the filter's values. Without them the stored
    // row would be missing the next time this list is opened.
    m_movements->setValue(QStringLiteral("ISLEMTIPI"), m_islemAd);
    m_movements->setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    m_movements->setValue(QStringLiteral("ADSOYAD"),
                          QString::fromUtf8(yt::finance::BankMovements::kGenelOdeme));
    // With no fixed bank the field is left for the user to fill in the grid.
    if (!m_bankaNo.isEmpty())
        m_movements->setValue(QStringLiteral("BANKANO"), m_bankaNo);
}

void Tfrmbankadetay::Kaydet()
{
    // Text still in an open cell editor has not reached the dataset yet; without this step the
    // save would miss it.
    m_ui->grid->finishEditing();
    m_table->save(yt::ui::SaveVariant::KaydetSessiz);
}

void Tfrmbankadetay::Sil()
{
    // Closes the open cell editor before the row under it can be removed.
    m_ui->grid->finishEditing();
    m_table->askAndRemove();
}

void Tfrmbankadetay::bankaSecildi(int bankRow)
{
    // The conditions run left to right: moveTo() puts m_banks on the chosen row, whose number is
    // read below, and is not tried for a negative row. Without a current movement there is nothing
    // to write to.
    if (bankRow < 0 || !m_banks->moveTo(bankRow) || m_movements->currentRow() < 0)
        return;
    // Only a row in Browse state is switched to editing; a new or already edited movement keeps
    // its pending values.
    if (m_movements->state() == yt::db::Dataset::State::Browse)
        m_movements->edit();
    m_movements->setValue(QStringLiteral("BANKANO"), m_banks->value(QStringLiteral("BANKANO")));
    // The bank is settled, so the cursor goes on to the payment name, the next column.
    m_ui->grid->editField(QStringLiteral("ACIKLAMA"));
}
