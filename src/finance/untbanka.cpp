/*
 * Edits the bank accounts on a card page and in a read-only grid, both tied to the one dataset
 * m_banks, and shows the current bank's totals. Moving to another row triggers bankChanged, which
 * sums the movements anew into m_figures and refills the three boxes. Steps that change a bank
 * without necessarily moving the row call bankChanged themselves. The deposit and withdrawal
 * commands share openMovements, which stores pending input, hands the choice over, runs the
 * movements window and then refreshes the totals.
 */
#include "finance/untbanka.h"

#include "cardholders/recordcommands.h"
#include "finance/untbankadetay.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/launcher.h"
#include "platform/db/dataset.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitiontable.h"
#include "platform/ui/displayformat.h"
#include "platform/ui/fieldlink.h"
#include "ui_untbanka.h"

Tfrmbanka* frmbanka = nullptr;

namespace
{

const QString kCategory = QStringLiteral("Ana Menü");
const QString kAmount = QStringLiteral(",0.00;-,0.00");

// The conversion to double serves the display alone; m_figures keeps the exact decimal amounts.
QString amountText(const yt::sys::Decimal& amount)
{
    return yt::ui::DisplayFormat::formatNumber(amount.toDouble(), kAmount);
}

} // namespace

// m_table works on *m_banks and m_bars on *m_commands. Members are initialised in the order the
// class declares them, so m_banks and m_commands must stay declared ahead of their users.
Tfrmbanka::Tfrmbanka(yt::db::Transaction& transaction, HandOver handOver, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::BankaForm>()), m_transaction(transaction),
      m_handOver(std::move(handOver)), m_banks(new yt::db::Dataset(transaction, this)),
      m_table(std::make_unique<yt::ui::DefinitionTable>(*m_banks, QStringLiteral("BANKA"),
                                                        QStringLiteral("SIRA"))),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmbanka"), this)),
      m_name(QStringLiteral("frmbanka"), this)
{
    frmbanka = this;
    setWindowTitle(QStringLiteral("Banka İşlemleri"));
    m_ui->setupUi(body());
    m_banks->setObjectName(QStringLiteral("IBBANKA"));
    m_banks->setTable(QStringLiteral("BANKA"));
    m_banks->setOrderBy(QStringLiteral("SIRA"));

    auto* binding = new yt::ui::DatasetBinding(m_banks, this);
    // Editors are tied to columns by the "field" property set on them in the form. Widgets without
    // it, such as labels, are passed over, so a new box on this page needs only that property and
    // no code here.
    for (QWidget* editor : m_ui->kartSayfasi->findChildren<QWidget*>()) {
        const QString field = editor->property("field").toString();
        if (!field.isEmpty())
            yt::ui::FieldLink::bind(editor, binding, field);
    }
    new yt::ui::DatasetGridLink(m_ui->grid, m_banks);
    m_ui->grid->setColumns({{.field = "SIRA", .caption = "Sıra", .width = 50},
                            {.field = "BANKANO", .caption = "Banka No", .width = 80},
                            {.field = "BANKAAD", .caption = "Banka Adı", .width = 160},
                            {.field = "SUBE", .caption = "Şube", .width = 120},
                            {.field = "HESAPNO", .caption = "Hesap No", .width = 110},
                            {.field = "TELNO", .caption = "Tel No", .width = 90},
                            {.field = "FAX", .caption = "Fax", .width = 90},
                            {.field = "MUDURAD", .caption = "Müdür Adı", .width = 120}});
    m_ui->grid->setReadOnly(true);
    connect(m_banks, &yt::db::Dataset::currentRowChanged, this, &Tfrmbanka::bankChanged);

    addCommands();
    yt::app::EnterIleIlerle::install(this);
    resize(800, 600);
}

Tfrmbanka::~Tfrmbanka()
{
    // Done in the destructor body because m_ui and m_figures still exist here: if closing moves
    // the current row, bankChanged can still run.
    m_banks->close(); // an unposted new bank is dropped
    if (frmbanka == this)
        frmbanka = nullptr;
}

void Tfrmbanka::addCommands()
{
    yt::ui::CommandRegistry& c = *m_commands;
    yt::cardholders::addMoveCommands(c, *m_table, {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt"},
                                     kCategory);
    c.add("YeniKayit", "Yeni Kayıt", kCategory, [this] { YeniKayit(); });
    c.add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    c.add("Sil", "Sil", kCategory, [this] { Sil(); });
    c.add("ParaYatirma", "Para Yatırma", kCategory, [this] { ParaYatirma(); });
    c.add("ParaCekme", "Para Çekme", kCategory, [this] { ParaCekme(); });
    c.addMenu("Hareket", "Hareket", kCategory, {"ParaYatirma", "ParaCekme"});
    c.add("Cikis", "Çıkış", kCategory, [this] { close(); });
    // The bar names commands and the Hareket menu by their keys, so it is built after they are
    // registered.
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
                   {"Ilk", "Once", "Sonra", "Son", "YeniKayit", "Kaydet", "Sil", "Hareket", "Cikis"});
    addTopBar(m_bars->topDock());
}

void Tfrmbanka::showEvent(QShowEvent* event)
{
    if (!m_shown) {
        m_shown = true;
        m_banks->open();
        // An empty table leads straight to a new record. YeniKayit refreshes the totals itself, so
        // the direct call is needed only when a bank was loaded.
        if (m_banks->isEmpty())
            YeniKayit();
        else
            bankChanged();
    }
    yt::app::ModalWindow::showEvent(event);
}

void Tfrmbanka::bankChanged()
{
    // A new bank's number is not stored yet: it has no movements to count.
    if (m_banks->currentRow() < 0 || m_banks->value(QStringLiteral("SIRA")).toInt() <= 0 ||
        m_banks->state() == yt::db::Dataset::State::Insert)
        m_figures = {};
    else
        m_figures = yt::finance::BankMovements::figures(m_transaction,
                                                        m_banks->value(QStringLiteral("BANKANO")).toString());
    m_ui->borcToplam->setText(borcToplam());
    m_ui->alacakToplam->setText(alacakToplam());
    m_ui->kalan->setText(kalan());
}

QString Tfrmbanka::borcToplam() const
{
    return amountText(m_figures.in);
}

QString Tfrmbanka::alacakToplam() const
{
    return amountText(m_figures.out);
}

QString Tfrmbanka::kalan() const
{
    return amountText(m_figures.balance());
}

void Tfrmbanka::YeniKayit()
{
    m_table->newRow();
    // Replaces the totals of the bank shown before with zeros, since the dataset is now in Insert
    // state.
    bankChanged();
    // The card page is brought to the front before the focus is set, so that typing starts in a
    // visible box.
    m_ui->sayfalar->setCurrentWidget(m_ui->kartSayfasi);
    m_ui->bankaNo->setFocus();
}

void Tfrmbanka::Kaydet()
{
    if (m_banks->currentRow() < 0)
        return;
    // A row in Browse state is put into edit mode before post(). While a bank is being inserted or
    // edited this is skipped, and the pending values go straight to post().
    if (m_banks->state() == yt::db::Dataset::State::Browse)
        m_banks->edit();
    m_banks->post();
    // Posting ends the Insert state, so a bank just stored now gets its totals by number instead
    // of the zeros for a new one.
    bankChanged();
}

void Tfrmbanka::Sil()
{
    // The bank's movements stay: they then count for no bank.
    if (m_table->askAndRemove())
        bankChanged();
}

void Tfrmbanka::ParaYatirma()
{
    openMovements(true);
}

void Tfrmbanka::ParaCekme()
{
    openMovements(false);
}

// Needs a current bank and does nothing without one. The direction text and bank number are read
// once, after any post, and the same two values go to the callback and to the new window, so the
// two cannot disagree.
void Tfrmbanka::openMovements(bool incoming)
{
    if (m_banks->currentRow() < 0)
        return;
    // The movements name the bank by its number: a bank being typed is stored first.
    if (m_banks->state() != yt::db::Dataset::State::Browse)
        m_banks->post();
    const QString islemAd = yt::finance::BankMovements::direction(incoming);
    const QString bankaNo = m_banks->value(QStringLiteral("BANKANO")).toString();
    yt::app::Launch()
        .handOver([&] {
            // The callback is optional and empty by default; calling an empty std::function would
            // throw.
            if (m_handOver)
                m_handOver(islemAd, bankaNo);
        })
        .run([&] { return new Tfrmbankadetay(m_transaction, islemAd, bankaNo, this); });
    // Movements may have been added, changed or deleted in the window, while the current bank row
    // has not moved, so the totals must be asked for explicitly.
    bankChanged();
}
