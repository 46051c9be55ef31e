/*
 * Shows the entry window for general expenses or incomes, one class serving both sides. The
 * constructor builds the page, links the editors to the row dataset and registers the commands;
 * the data is opened at the first show. Commands and pickers pass the work to GeneralEntries, and
 * showRow() brings the unlinked boxes up to date from the dataset's signals. The lookup datasets
 * for kinds, firms and banks share the window's transaction and are refreshed after their
 * definition windows have run.
 */
#include "finance/generalentrywindow.h"

#include "cardholders/recordcommands.h"
#include "finance/ledgergrid.h"
#include "finance/paymentkinds.h"
#include "finance/untbanka.h"
#include "finance/untcari.h"
#include "finance/untgelirgruptanim.h"
#include "finance/untgenelgelir.h"
#include "finance/untgenelgider.h"
#include "finance/untgidergruptanim.h"
#include "finance/untturtanim.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/launcher.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/query.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/definitiontable.h"
#include "platform/ui/displayformat.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/lookupedit.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_generalentryform.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>

using yt::finance::GeneralSide;

namespace
{

using State = yt::db::Dataset::State;
const QString kCategory = QStringLiteral("Ana Menü");
// Two patterns split by the semicolon, the second for negative amounts with their minus sign.
const QString kAmount = QStringLiteral(",0.00 ;-,0.00 ");

const QStringList kInvoiceKinds = {"Fatura",
                                   "Kapalı Fatura",
                                   "Açık Fatura",
                                   "Alış Faturası",
                                   "Satış Faturası",
                                   "İade Faturası",
                                   "Sevk İrsaliyesi",
                                   "İrsaliye Fatura",
                                   "Proforma Fatura",
                                   "Bayağı (Adi) Fatura",
                                   "Gönderme Faturası",
                                   "Orijinal Fatura",
                                   "Genel Fatura",
                                   "Geçici Fatura",
                                   "Komisyoncu Alış Faturası",
                                   "Komisyoncu Satış Faturası",
                                   "Perakende Fişi",
                                   "Gider Pusulası",
                                   "Makbuz"};

// Feeds both the SQL of fillGroups() and the choice made there by side. A table name cannot be a
// bound parameter, so it comes from these two constants and not from input.
QString groupTable(GeneralSide side)
{
    return side == GeneralSide::Expense ? QStringLiteral("GIDERGRUPTANIM") : QStringLiteral("GELIRGRUPTANIM");
}

} // namespace

// m_steps and m_table are built on *m_rows, so m_rows has to be declared ahead of them in the
// class: members are initialised in the order of declaration, not of this list. The datasets are
// created as children of the window, which deletes them. They are only set up here and not yet
// opened.
GeneralEntryWindow::GeneralEntryWindow(yt::db::Transaction& transaction, GeneralSide side,
                                       const QString& className, const QString& aktifKoopKodu,
                                       const QString& kullaniciAdSoyad, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::GeneralEntryForm>()),
      m_transaction(transaction), m_side(side), m_rows(new yt::db::Dataset(transaction, this)),
      m_kinds(new yt::db::Dataset(transaction, this)), m_firms(new yt::db::Dataset(transaction, this)),
      m_banks(new yt::db::Dataset(transaction, this)),
      m_steps(std::make_unique<yt::finance::GeneralEntries>(*m_rows, side, aktifKoopKodu, kullaniciAdSoyad)),
      m_table(std::make_unique<yt::ui::DefinitionTable>(*m_rows, yt::finance::generalTable(side),
                                                        QStringLiteral("SIRA"))),
      m_commands(new yt::ui::CommandRegistry(this))
{
    // The form has to be laid out first, because setUpPage() places the pickers inside its
    // widgets.
    m_ui->setupUi(body());
    m_rows->setObjectName(QStringLiteral("IBGENEL"));
    m_kinds->setObjectName(QStringLiteral("IBTUR"));
    m_kinds->setTable(QStringLiteral("TURTANIM"));
    m_kinds->setOrderBy(QStringLiteral("TURAD"));
    m_firms->setObjectName(QStringLiteral("IBCARI"));
    m_firms->setTable(QStringLiteral("CARI"));
    m_firms->setOrderBy(QStringLiteral("UNVANI"));
    m_banks->setObjectName(QStringLiteral("IBBANKA"));
    m_banks->setTable(QStringLiteral("BANKA"));
    m_banks->setOrderBy(QStringLiteral("BANKANO"));
    setUpPage();
    addCommands(className);
    yt::app::EnterIleIlerle::install(this);
    resize(1120, 680);
}

GeneralEntryWindow::~GeneralEntryWindow()
{
    // The body of the destructor runs before the members are destroyed, so a slot called by a
    // signal during closing still finds the form and the steps.
    m_rows->close(); // an unposted new row is dropped
}

// Adapts the common form to the side, puts in the three pickers and links the editors. Links come
// after the lists are filled, and the signal connections last.
void GeneralEntryWindow::setUpPage()
{
    const bool expense = m_side == GeneralSide::Expense;
    m_ui->sayfalar->setTabText(0, expense ? QStringLiteral("Genel Gider Masraf Girişi")
                                          : QStringLiteral("Genel Gelir Girişi"));
    m_ui->lblAdi->setText(expense ? QStringLiteral("Masraf Adı *") : QStringLiteral("Gelir Adı *"));
    // An income shows its payment date as "İşlem Tarihi" and its transaction date beside it.
    m_ui->lblHesapTarihi->setVisible(!expense);
    m_ui->hesapTarihi->setVisible(!expense);

    m_kindPicker = new yt::ui::LookupEdit(
        yt::finance::kindLookup(m_kinds, this, QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı")),
        m_ui->turYeri);
    m_kindPicker->setObjectName(QStringLiteral("odemeTuru"));
    // Free text lets a code be typed without choosing from the list. Then turSecildi() has no part
    // in it, and the name comes from the change of ODEMETURU alone.
    m_kindPicker->setFreeText(true);
    m_ui->turYeri->layout()->addWidget(m_kindPicker);
    // The picker shows and stores the title. The firm's key is not among its columns and reaches
    // the row only through firmaSecildi().
    m_firmPicker = new yt::ui::LookupEdit(std::make_shared<yt::ui::GridLookup>(yt::ui::GridLookup{
                                              new yt::db::DatasetModel(m_firms, this),
                                              QStringLiteral("UNVANI"),
                                              {{.field = "UNVANI", .caption = "Firma Adı", .width = 240},
                                               {.field = "CARIKODU", .caption = "Firma Kodu", .width = 90}}}),
                                          m_ui->firmaYeri);
    m_firmPicker->setObjectName(QStringLiteral("firmaAdi"));
    m_firmPicker->setFreeText(true);
    m_ui->firmaYeri->layout()->addWidget(m_firmPicker);
    // As with the firm, the linked field takes the number only; the bank's name and the payment
    // method are added by bankaSecildi().
    m_bankPicker = new yt::ui::LookupEdit(std::make_shared<yt::ui::GridLookup>(yt::ui::GridLookup{
                                              new yt::db::DatasetModel(m_banks, this),
                                              QStringLiteral("BANKANO"),
                                              {{.field = "BANKANO", .caption = "Banka No", .width = 80},
                                               {.field = "BANKAAD", .caption = "Banka Adı", .width = 180},
                                               {.field = "SUBE", .caption = "Şube Adı", .width = 140}}}),
                                          m_ui->bankaYeri);
    m_bankPicker->setObjectName(QStringLiteral("bankaNo"));
    m_bankPicker->setFreeText(true);
    m_ui->bankaYeri->layout()->addWidget(m_bankPicker);

    m_ui->faturaTipi->fill(kInvoiceKinds);
    // Credit card is offered for expenses only. These texts are stored as they stand, and
    // newEntry() and setBank() write "Nakit" and "Banka" in the same spelling.
    QStringList methods{"Nakit", "Çek", "Senet", "Banka", "Teminat"};
    if (expense)
        methods << QStringLiteral("Kredi Kartı");
    m_ui->odemeSekli->fill(methods);
    // "Ödendi" must keep this spelling: FirmAccounts counts an expense as paid by comparing with
    // that very text. The empty entry allows a row without a state.
    m_ui->odemeDurumu->fill({"Ödendi", "Ödenmedi", "Beklemede", ""});
    // "TL" is compared letter for letter in generalAmount() and check(). Any other entry is
    // multiplied by the rate and cannot be saved without one.
    m_ui->birimi->fill({"TL", "$", "€", "GBP"});

    auto* binding = new yt::ui::DatasetBinding(m_rows, this);
    // An editor on the entry page names its column in the `field` property of the form, so a new
    // one needs no code here. Widgets without the property are skipped.
    for (QWidget* editor : m_ui->girisSayfasi->findChildren<QWidget*>()) {
        const QString field = editor->property("field").toString();
        if (!field.isEmpty())
            yt::ui::FieldLink::bind(editor, binding, field);
    }
    // The column behind this editor depends on the side, so it is linked in code: ISLEMTAR for an
    // expense, ODEMETARIHI for an income. The second date editor shows an income's ISLEMTAR.
    yt::ui::FieldLink::bind(m_ui->islemTarihi, binding,
                            expense ? QStringLiteral("ISLEMTAR") : QStringLiteral("ODEMETARIHI"));
    if (!expense)
        yt::ui::FieldLink::bind(m_ui->hesapTarihi, binding, QStringLiteral("ISLEMTAR"));
    // The pickers are created in code and linked here one by one. A change of ODEMETURU through
    // this link is what makes GeneralEntries look up the kind's name.
    yt::ui::FieldLink::bind(m_kindPicker, binding, QStringLiteral("ODEMETURU"));
    yt::ui::FieldLink::bind(m_firmPicker, binding, QStringLiteral("GRUP"));
    yt::ui::FieldLink::bind(m_bankPicker, binding, QStringLiteral("BANKNO"));

    connect(m_kindPicker, &yt::ui::LookupEdit::rowChosen, this, &GeneralEntryWindow::turSecildi);
    connect(m_firmPicker, &yt::ui::LookupEdit::rowChosen, this, &GeneralEntryWindow::firmaSecildi);
    connect(m_bankPicker, &yt::ui::LookupEdit::rowChosen, this, &GeneralEntryWindow::bankaSecildi);
    connect(m_ui->turTanim, &QToolButton::clicked, this, &GeneralEntryWindow::TurTanim);
    connect(m_ui->grupTanim, &QToolButton::clicked, this, &GeneralEntryWindow::GrupTanim);
    connect(m_ui->firmaKarti, &QToolButton::clicked, this, &GeneralEntryWindow::FirmaKarti);
    connect(m_ui->bankaKarti, &QToolButton::clicked, this, &GeneralEntryWindow::BankaKarti);
    // The kind's name and the amount follow the row.
    connect(m_rows, &yt::db::Dataset::currentRowChanged, this, &GeneralEntryWindow::showRow);
    connect(m_rows, &yt::db::Dataset::reset, this, &GeneralEntryWindow::showRow);
    connect(m_rows, &yt::db::Dataset::stateChanged, this, &GeneralEntryWindow::showRow);
    // GeneralEntries writes these two fields itself when others change, and the boxes that show
    // them are filled by showRow(). Other fields need no refresh here.
    connect(m_rows, &yt::db::Dataset::fieldChanged, this, [this](const QString& field) {
        const QString f = field.toUpper();
        if (f == QLatin1String("ODEMEADI") || f == QLatin1String("TUTAR"))
            showRow();
    });
}

// Registers the commands first and then builds the bar, which refers to them by name. A name in
// the bar or in the reports menu has to match a registered one.
void GeneralEntryWindow::addCommands(const QString& className)
{
    yt::ui::CommandRegistry& c = *m_commands;
    const bool expense = m_side == GeneralSide::Expense;
    yt::cardholders::addMoveCommands(c, *m_table, {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt"},
                                     kCategory);
    c.add("YeniKayit", "Yeni Kayıt", kCategory, [this] { YeniKayit(); });
    c.add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    c.add("Sil", "Sil", kCategory, [this] { Sil(); });
    // Both receipt commands share one routine and differ in the number of copies.
    c.add("TahsilatMakbuzu1", "Tahsilat Makbuzu (1 li)", kCategory, [this] { TahsilatMakbuzu(1); });
    c.add("TahsilatMakbuzu2", "Tahsilat Makbuzu (2 li)", kCategory, [this] { TahsilatMakbuzu(2); });
    QStringList reports{"TahsilatMakbuzu1", "TahsilatMakbuzu2"};
    if (expense) {
        // The numbers are the raporTipi handed on by openReport(). Expenses have 1, 2 and 3,
        // incomes 1 and 2, and the menu shows 3 ahead of 2.
        c.add("GenelGiderlerinListesi", "Genel Giderlerin Listesi", kCategory, [this] { openReport(1); });
        c.add("OdemeTurlerineGoreGenelGiderListesi", "Ödeme Türlerine Göre Genel Gider Listesi", kCategory,
              [this] { openReport(3); });
        c.add("ToplamGenelGiderListesi", "Toplam Genel Gider Listesi", kCategory, [this] { openReport(2); });
        reports << "GenelGiderlerinListesi"
                << "OdemeTurlerineGoreGenelGiderListesi"
                << "ToplamGenelGiderListesi";
    } else {
        c.add("GenelGelirlerinListesi", "Genel Gelirlerin Listesi", kCategory, [this] { openReport(1); });
        c.add("ToplamGenelGelirListesi", "Toplam Genel Gelir Listesi", kCategory, [this] { openReport(2); });
        reports << "GenelGelirlerinListesi"
                << "ToplamGenelGelirListesi";
    }
    // `reports` has been filled by side above, so the menu lists just the commands that this side
    // registered.
    c.addMenu("Raporlar", expense ? QStringLiteral("Raporlar {Dökümler}") : QStringLiteral("Raporlar"),
              kCategory, reports);
    c.add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars = new yt::ui::BarManager(c, className, this);
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
                   {"Ilk", "Once", "Sonra", "Son", "YeniKayit", "Kaydet", "Sil", "Raporlar", "Cikis"});
    addTopBar(m_bars->topDock());
}

// Runs once, from the first showEvent(), after the rows have been opened.
void GeneralEntryWindow::setUpGrid()
{
    const bool expense = m_side == GeneralSide::Expense;
    yt::ui::DataGrid* grid = m_ui->grid;
    new yt::ui::DatasetGridLink(grid, m_rows);
    // The date column follows the side, as the editor does, and ODEMEADI comes from the join in
    // GeneralEntries::open(). Only expenses get a sum under TUTAR, which tutarToplami() reads.
    grid->setColumns({{.field = expense ? "ISLEMTAR" : "ODEMETARIHI", .caption = "İşlem Tarihi", .width = 90},
                      {.field = "ODEMEADI", .caption = expense ? "Masraf Adı" : "Gelir Adı", .width = 200},
                      {.field = "EVRAKNO", .caption = "Fatura No", .width = 90},
                      {.field = "GRUP", .caption = "Firma", .width = 180},
                      {.field = "ISLEMTUR", .caption = "Ödeme Şekli", .width = 90},
                      {.field = "FIYATI", .caption = "Fiyatı", .format = kAmount, .width = 100},
                      {.field = "KDV", .caption = "Kdv", .width = 50},
                      {.field = "ISKONTO", .caption = "İndirim", .width = 60},
                      {.field = "TUTAR",
                       .caption = "Tutar",
                       .format = kAmount,
                       .width = 110,
                       .footer = expense ? yt::ui::FooterKind::Sum : yt::ui::FooterKind::None},
                      {.field = "ODEME", .caption = "İşlem Durumu", .width = 90}});
    // Rows are changed on the entry page only, so that the links and the save step see each
    // change.
    grid->setReadOnly(true);
    grid->view()->horizontalHeader()->setStretchLastSection(true);
}

void GeneralEntryWindow::fillGroups()
{
    // The list starts with an empty name, so an entry can be left without a group. Called again
    // after GrupTanim() to take in changes.
    QStringList names{QString()};
    yt::db::Query q(m_transaction,
                    QStringLiteral("SELECT GRUPAD FROM %1 WHERE GRUPAD IS NOT NULL ORDER BY SIRA")
                        .arg(groupTable(m_side)));
    q.execute();
    while (q.next())
        names << q.value(0).toString();
    m_ui->grubu->fill(names);
}

void GeneralEntryWindow::showEvent(QShowEvent* event)
{
    // A window can be shown more than once; without the flag the datasets would be opened again
    // and the grid linked a second time.
    if (!m_shown) {
        m_shown = true;
        fillGroups();
        m_kinds->open();
        m_firms->open();
        m_banks->open();
        // Starts a new row if the side has none. Its signals already reach showRow() while the
        // grid has no model yet.
        m_steps->open();
        setUpGrid();
        showRow();
        // With no stored entries the operator is already in a new row, so the cursor goes to its
        // first field.
        if (m_rows->state() == State::Insert)
            m_kindPicker->lineEdit()->setFocus();
    }
    yt::app::ModalWindow::showEvent(event);
}

void GeneralEntryWindow::showRow()
{
    // A new row counts as a row even if currentRow() is negative. Without one the boxes are
    // cleared, so that nothing of a deleted entry stays on show.
    const bool row = m_rows->isOpen() && (m_rows->currentRow() >= 0 || m_rows->state() == State::Insert);
    m_ui->odemeAdi->setText(row ? m_rows->value(QStringLiteral("ODEMEADI")).toString() : QString());
    const QVariant amount = row ? m_rows->value(QStringLiteral("TUTAR")) : QVariant();
    // A null amount shows as blank, while a real zero shows as 0,00 or 0.00 according to the
    // number format.
    m_ui->tutar->setText(
        amount.isNull() ? QString()
                        : yt::ui::DisplayFormat::formatNumber(amount.toDouble(), QStringLiteral(",0.00")));
    // Signals can arrive before setUpGrid() has given the grid its model; the footer is refreshed
    // only once there is one.
    if (m_ui->grid->sourceModel())
        m_ui->grid->refreshFooter();
}

void GeneralEntryWindow::YeniKayit()
{
    m_steps->newEntry();
    // The command can be given from the list page, so the entry page is brought forward before the
    // focus is set.
    m_ui->sayfalar->setCurrentWidget(m_ui->girisSayfasi);
    m_kindPicker->lineEdit()->setFocus();
}

void GeneralEntryWindow::Kaydet()
{
    // save() returns false when the kind is missing, hence the focus on that field. A FinanceError
    // from its checks passes through here, and then neither the focus nor showRow() follows.
    if (!m_steps->save())
        m_kindPicker->lineEdit()->setFocus();
    showRow();
}

void GeneralEntryWindow::Sil()
{
    // On "No" the row is unchanged and so is the display.
    if (m_steps->remove())
        showRow();
}

// Nothing is copied here, unlike for a firm or a bank: the picker is linked to ODEMETURU, and the
// name follows from that field.
void GeneralEntryWindow::turSecildi(int kindRow)
{
    if (kindRow < 0 || !m_kinds->moveTo(kindRow))
        return;
    m_kindPicker->hidePopup();
    m_ui->faturaNo->setFocus();
}

void GeneralEntryWindow::firmaSecildi(int firmRow)
{
    // The dataset has to stand on the chosen row before its values are read; if it cannot move
    // there, the entry is left alone.
    if (firmRow < 0 || !m_firms->moveTo(firmRow))
        return;
    m_firmPicker->hidePopup();
    // Puts title and key into the entry together. A title too long for the column throws, and the
    // focus then stays where it was.
    m_steps->setFirm(m_firms->value(QStringLiteral("UNVANI")).toString(),
                     m_firms->value(QStringLiteral("BLRSKODU")));
    m_bankPicker->lineEdit()->setFocus();
}

void GeneralEntryWindow::bankaSecildi(int bankRow)
{
    if (bankRow < 0 || !m_banks->moveTo(bankRow))
        return;
    m_bankPicker->hidePopup();
    // Also switches the payment method to "Banka", so choosing a bank overrides a method picked
    // earlier.
    m_steps->setBank(m_banks->value(QStringLiteral("BANKANO")).toString(),
                     m_banks->value(QStringLiteral("BANKAAD")).toString());
    m_ui->aciklama->setFocus();
}

void GeneralEntryWindow::runWindow(QDialog* window)
{
    // The launcher expects a function that yields the window; this one hands over the window
    // already built.
    yt::app::Launch().run([window] { return window; });
}

void GeneralEntryWindow::TurTanim()
{
    runWindow(new Tfrmturtanim(m_transaction, this));
    // Reads the kinds again after the definition window has run, so the picker offers those added
    // or changed there.
    m_kinds->refresh();
}

void GeneralEntryWindow::GrupTanim()
{
    // Each side has its own group table and window; the choice has to agree with groupTable(),
    // from which the list is then filled again.
    if (m_side == GeneralSide::Expense)
        runWindow(new Tfrmgidergruptanim(m_transaction, this));
    else
        runWindow(new Tfrmgelirgruptanim(m_transaction, this));
    fillGroups();
}

void GeneralEntryWindow::FirmaKarti()
{
    runWindow(new Tfrmcari(m_transaction, this));
    // Picks up new or renamed firms for the picker. Entries already stored keep the title they
    // were given.
    m_firms->refresh();
}

void GeneralEntryWindow::BankaKarti()
{
    runWindow(new Tfrmbanka(m_transaction, {}, this));
    m_banks->refresh();
}

// Prepares the receipt of the current stored row, printed `copies` times. A new, unposted row or
// no row at all gives an empty report.
yt::report::PreparedReport GeneralEntryWindow::prepareReceipt(int copies)
{
    // What is being typed into a stored row belongs to the receipt; a new row has none yet.
    if (m_rows->state() == State::Edit)
        m_rows->post();
    if (m_rows->state() == State::Insert || m_rows->currentRow() < 0)
        return {};
    // The dataset is made at the first receipt and found again by its name afterwards. Its select
    // can stay as it is because the side is fixed for the window; only the parameter changes.
    auto* receipt = findChild<yt::db::Dataset*>(QStringLiteral("qmakbuz"));
    if (!receipt) {
        receipt = new yt::db::Dataset(m_transaction, this);
        receipt->setObjectName(QStringLiteral("qmakbuz"));
        receipt->setSelect(
            QStringLiteral("SELECT G.*, T.ACIKLAMA AS ODEMEADI FROM %1 G JOIN ")
                .arg(yt::finance::generalTable(m_side)) +
            yt::finance::PaymentKinds::oneRowPerCode() +
            QStringLiteral(" T ON T.TURAD = G.ODEMETURU WHERE G.RDB$DB_KEY = :K AND G.KARTID = 0"));
    }
    // Closed first and opened again with the new key, so that the receipt shows the present row
    // and not the one printed before. The row key is used because SIRA is unique only among rows
    // with KARTID 0.
    receipt->close();
    receipt->setParameter(QStringLiteral("K"), m_rows->rowKey(m_rows->currentRow()));
    receipt->open();
    yt::report::ReportTemplate report =
        yt::report::ReportTemplate::load(QStringLiteral("finance/odeme_makbuzu.rapor"));
    // Only the data bands are repeated: with 2 the receipt's body comes out twice, while bands of
    // other types keep their own setting.
    for (yt::report::Band& band : report.bands)
        if (band.type == yt::report::BandType::MasterData)
            band.copies = copies;
    return yt::report::prepareForWindow(report, this);
}

void GeneralEntryWindow::TahsilatMakbuzu(int copies)
{
    yt::report::showInPreview(prepareReceipt(copies), this);
}

// The report window of the side receives raporTipi unchanged, so the numbers in addCommands() have
// to be those it knows.
void GeneralEntryWindow::openReport(int raporTipi)
{
    if (m_side == GeneralSide::Expense)
        runWindow(new TFrmgenelgider(m_transaction, raporTipi, this));
    else
        runWindow(new Tfrmgenelgelir(m_transaction, raporTipi, this));
}

QString GeneralEntryWindow::tutarToplami() const
{
    // Returns the footer's formatted text, not a number. The grid has a sum under TUTAR for
    // expenses only.
    return m_ui->grid->footerText(QStringLiteral("TUTAR"));
}
