/*
 * Lets the payments of one member be entered, saved, spread over instalments, posted to the bank
 * and printed as receipts. The window handles the grid, focus and commands, while MemberPayments
 * (m_steps) carries out the steps on the shared dataset m_payments. create() makes sure a known
 * member stands behind the window, and the first showing loads the data. Commands that depend on
 * typed values end the cell editor first, since the dataset does not yet hold what is in an open
 * editor. Some receipts are printed here from a template; others are handed to windows that the
 * context opens.
 */
#include "finance/untodeme.h"

#include "cardholders/memberpanel.h"
#include "cardholders/recordcommands.h"
#include "finance/columnwidths.h"
#include "finance/debtrules.h"
#include "finance/ledgergrid.h"
#include "finance/ledgerrows.h"
#include "finance/memberpayments.h"
#include "finance/paymentkinds.h"
#include "finance/receipts.h"
#include "finance/untborcislemi.h"
#include "finance/unttaksitplani.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/query.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printservice.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitiontable.h"
#include "platform/ui/displayformat.h"
#include "ui_untodeme.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>

Tfrmodeme* frmodeme = nullptr;

namespace
{

const QString kCategory = QStringLiteral("Ana Menü");
const QString kReceiptWindow = QStringLiteral("Tfrmrapormakbuz");
const QString kAccrualReceiptWindow = QStringLiteral("Tfrmtahakkukmakbuzu");

// Maps a directly printed receipt to its report file. A new kind of receipt needs a case here as
// well as a command in addCommands().
QString templateOf(Tfrmodeme::Receipt receipt)
{
    switch (receipt) {
    case Tfrmodeme::Receipt::BirLi:
        return QStringLiteral("finance/makbuz_1li.rapor");
    case Tfrmodeme::Receipt::IkiLiOzel2:
        return QStringLiteral("finance/makbuz_2li_ozel2.rapor");
    case Tfrmodeme::Receipt::UcLu:
        return QStringLiteral("finance/makbuz_3li.rapor");
    case Tfrmodeme::Receipt::Ozel:
        return QStringLiteral("finance/makbuz_ozel.rapor");
    case Tfrmodeme::Receipt::Ingilizce1:
        return QStringLiteral("finance/makbuz_ingilizce1.rapor");
    case Tfrmodeme::Receipt::Ingilizce2:
        return QStringLiteral("finance/makbuz_ingilizce2.rapor");
    }
    // Reached just for a value that none of the cases names; the empty name then goes to the
    // template loader.
    return {};
}

} // namespace

// The context is moved into m_context, so the later initialisers read the operator code from the
// member; the parameter is already emptied. m_context and m_payments must therefore be declared
// ahead of m_steps, and m_commands ahead of m_bars. No data is read here; the datasets are opened
// by showEvent().
Tfrmodeme::Tfrmodeme(yt::db::Transaction& transaction, int member, OdemeContext context, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::OdemeForm>()), m_transaction(transaction),
      m_member(member), m_context(std::move(context)), m_payments(new yt::db::Dataset(transaction, this)),
      m_kinds(new yt::db::Dataset(transaction, this)), m_banks(new yt::db::Dataset(transaction, this)),
      m_koop(new yt::db::Dataset(transaction, this)), m_receipt(new yt::db::Dataset(transaction, this)),
      m_steps(std::make_unique<yt::finance::MemberPayments>(*m_payments, m_context.aktifKoopKodu)),
      m_table(std::make_unique<yt::ui::DefinitionTable>(*m_payments, QStringLiteral("ODEME"),
                                                        QStringLiteral("SIRA"))),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmodeme"), this)),
      m_name(QStringLiteral("frmodeme"), this)
{
    frmodeme = this;
    setWindowTitle(QStringLiteral("Ödeme Giriş İşlemi"));
    m_ui->setupUi(body());
    m_payments->setObjectName(QStringLiteral("IBODEME"));
    m_kinds->setObjectName(QStringLiteral("IBTUR"));
    m_kinds->setTable(QStringLiteral("TURTANIM"));
    m_kinds->setOrderBy(QStringLiteral("TURAD"));
    m_banks->setObjectName(QStringLiteral("IBBANKA"));
    m_banks->setTable(QStringLiteral("BANKA"));
    m_banks->setOrderBy(QStringLiteral("BANKANO"));
    yt::finance::setUpOperatorRow(*m_koop, m_context.aktifKoopKodu);
    m_receipt->setObjectName(QStringLiteral("IBMAKBUZ"));
    // Selects exactly one payment by RDB$DB_KEY, Firebird's own row identifier, which
    // prepareReceipt() binds as K. The joins are inner, so the payment needs its card and a
    // matching kind to appear, and oneRowPerCode() keeps a kind code with several rows from
    // repeating it.
    m_receipt->setSelect(
        QStringLiteral(
            "SELECT O.*, K.CARIKODU, K.UNVANI AS UYEUNVANI, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, "
            "T.ACIKLAMA AS ODEMEADI FROM ODEME O JOIN KART K ON K.SIRA = O.KARTID JOIN ") +
        yt::finance::PaymentKinds::oneRowPerCode() +
        QStringLiteral(" T ON T.TURAD = O.ODEMETURU WHERE O.RDB$DB_KEY = :K"));
    m_ui->uye->setCaption(QStringLiteral("GRUBU"), QStringLiteral("Program Adı"));
    m_ui->uye->setCaption(QStringLiteral("OZEL_KODU3"), QStringLiteral("Üyelik Tipi"));
    addCommands();
    setUpGrid();
    yt::app::EnterIleIlerle::install(this);
    resize(1240, 620);
}

Tfrmodeme::~Tfrmodeme()
{
    m_payments->close(); // an unposted new payment is dropped
    // If a second payment window has been created since, the pointer names that one and must stay.
    if (frmodeme == this)
        frmodeme = nullptr;
}

// The way to get a window for a member key that arrives as text. The key must convert to a number
// and be found in KART; otherwise the user is warned and the result is null, so callers have to
// test it. The caller receives a window without a parent.
Tfrmodeme* Tfrmodeme::create(yt::db::Transaction& transaction, const QString& aktifKartSira,
                             OdemeContext context)
{
    const std::optional<int> member = yt::finance::memberKey(aktifKartSira);
    bool known = false;
    if (member) {
        yt::db::Query q(transaction, QStringLiteral("SELECT COUNT(*) FROM KART WHERE SIRA = :SIRA"));
        q.bindValue(QStringLiteral("SIRA"), double(*member));
        q.execute();
        // COUNT(*) gives one row even when nothing matches, so the value decides and not the
        // presence of a row. With no usable key the query is skipped and known stays false, which
        // is why *member can be read below.
        known = q.next() && q.value(0).toInt() > 0;
    }
    if (!known) {
        yt::app::Messages::warning(QStringLiteral("Ödeme girişi için önce bir üye seçiniz."));
        return nullptr;
    }
    return new Tfrmodeme(transaction, *member, std::move(context));
}

void Tfrmodeme::addCommands()
{
    yt::ui::CommandRegistry& c = *m_commands;
    yt::cardholders::addMoveCommands(c, *m_table, {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt"},
                                     kCategory);
    c.add("YeniKayit", "Yeni Kayıt", kCategory, [this] { YeniKayit(); });
    c.add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    c.add("Sil", "Sil", kCategory, [this] { Sil(); });
    c.add("Borclar", "Borçlar", kCategory, [this] { Borclar(); });
    c.add("MakbuzBas1", "Makbuz Bas (1 li)", kCategory, [this] { MakbuzBas(Receipt::BirLi); });
    // The number handed over selects the report type in the receipt window and is not the number
    // of copies: the (2 li) entry passes 2, but the (3 li) entry passes 1, the collective print 3
    // and the special one 4.
    c.add("MakbuzBas2", "Makbuz Bas (2 li)", kCategory, [this] { MakbuzPenceresi(2); });
    c.add("MakbuzBas3", "Makbuz Bas (3 li)", kCategory, [this] { MakbuzPenceresi(1); });
    c.add("TopluMakbuz", "Toplu Makbuz Basımı", kCategory, [this] { MakbuzPenceresi(3); });
    c.add("TahakkukMakbuzu", "Tahakkuk Makbuzu", kCategory, [this] { TahakkukMakbuzu(); });
    c.add("MakbuzBas2Ozel", "Makbuz Bas (2 li) Özel", kCategory, [this] { MakbuzPenceresi(4); });
    c.add("MakbuzBas2Ozel2", "Makbuz Bas (2 li) Özel 2", kCategory,
          [this] { MakbuzBas(Receipt::IkiLiOzel2); });
    // Its caption differs from that of MakbuzBas3 just by the blank at the end, yet the two act
    // differently: this one prints straight from a template, the other opens the receipt window.
    c.add("MakbuzBas3Dogrudan", "Makbuz Bas (3 li) ", kCategory, [this] { MakbuzBas(Receipt::UcLu); });
    c.add("MakbuzBasOzel", "Makbuz Bas Özel", kCategory, [this] { MakbuzBas(Receipt::Ozel); });
    c.add("MakbuzBasIngilizce1", "Makbuz Bas 1 İngilizce", kCategory,
          [this] { MakbuzBas(Receipt::Ingilizce1); });
    c.add("MakbuzBasIngilizce2", "Makbuz Bas 2 İngilizce", kCategory,
          [this] { MakbuzBas(Receipt::Ingilizce2); });
    // The menu refers to commands by id, so these have to be added before it. Its id, MakbuzBas,
    // is what the bar below shows in place of the single receipts.
    c.addMenu("MakbuzBas", "Makbuz Bas", kCategory,
              {"MakbuzBas1", "MakbuzBas2", "MakbuzBas3", "TopluMakbuz", "TahakkukMakbuzu", "MakbuzBas2Ozel",
               "MakbuzBas2Ozel2", "MakbuzBas3Dogrudan", "MakbuzBasOzel", "MakbuzBasIngilizce1",
               "MakbuzBasIngilizce2"});
    c.add("Dagitim", "Dağıtım", kCategory, [this] { Dagitim(); });
    c.add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Bottom,
                   {"Ilk", "Once", "Sonra", "Son", "YeniKayit", "Kaydet", "Sil", "Borclar", "MakbuzBas",
                    "Dagitim", "Cikis"});
    addBottomBar(m_bars->bottomDock());
    // Sets the first enabled state now that the commands exist; showEvent() repeats it in case the
    // offered windows have changed by then.
    updateWindowCommands();
}

void Tfrmodeme::updateWindowCommands()
{
    // The receipts of other windows are there exactly when the program offers those windows.
    const auto offered = [this](const QString& window) {
        // Both callbacks may be empty, so they are tested before hasWindow is called. A window
        // that could be asked about but not opened counts as not offered.
        return m_context.hasWindow && m_context.openWindow && m_context.hasWindow(window);
    };
    for (const char* id : {"MakbuzBas2", "MakbuzBas3", "TopluMakbuz", "MakbuzBas2Ozel"})
        m_commands->setEnabled(QString::fromLatin1(id), offered(kReceiptWindow));
    m_commands->setEnabled(QStringLiteral("TahakkukMakbuzu"), offered(kAccrualReceiptWindow));
}

// Links the grid to m_payments, sets up the columns with their lookups and connects choices and
// cell buttons to the steps. The lookup datasets are still closed here and get their rows at the
// first showing.
void Tfrmodeme::setUpGrid()
{
    yt::ui::DataGrid* grid = m_ui->grid;
    (new yt::ui::DatasetGridLink(grid, m_payments))->model()->setEditable(true);
    auto kinds = yt::finance::kindLookup(m_kinds, this, QStringLiteral("Tür No"), QStringLiteral("Tür Adı"));
    auto* bankModel = new yt::db::DatasetModel(m_banks, this);
    auto banks = std::make_shared<yt::ui::GridLookup>(
        yt::ui::GridLookup{bankModel,
                           QStringLiteral("BANKANO"),
                           {{.field = "BANKANO", .caption = "Banka No", .width = 80},
                            {.field = "BANKAAD", .caption = "Banka Adı", .width = 180},
                            {.field = "SUBE", .caption = "Şube Adı", .width = 120}}});
    // Read-only columns such as TUTAR and ODEMEADI are not typed by the user; their values reach
    // the row by other ways. The hidden columns at the end keep their fields part of the grid's
    // layout without showing them.
    grid->setColumns(
        {{.field = "AY", .caption = "Ay", .format = "mmmm", .width = 70, .readOnly = true},
         {.field = "ODEMETARIHI", .caption = "Ödeme Tarihi", .width = 90, .editor = yt::ui::EditorKind::Date},
         {.field = "ODEMETURU",
          .caption = "Ödeme Türü",
          .width = 80,
          .maxLength = 80,
          .editor = yt::ui::EditorKind::Lookup,
          .freeText = true,
          .lookup = kinds},
         {.field = "ODEMEADI", .caption = "Ödeme Adı", .width = 160, .readOnly = true},
         {.field = "DEKONTNO",
          .caption = "Ödeme Tipi",
          .width = 80,
          .editor = yt::ui::EditorKind::Combo,
          .items = {"Nakit", "Çek", "Senet", "Banka", "Teminat", ""},
          .footer = yt::ui::FooterKind::Caption,
          .footerCaption = "Toplam"},
         {.field = "FIYATI", .caption = "Fiyatı", .width = 90},
         {.field = "PARABIRIMI",
          .caption = "Birimi",
          .width = 60,
          .editor = yt::ui::EditorKind::Combo,
          .items = {"TL", "$", "€", "GBP"}},
         {.field = "KUR", .caption = "Kur", .format = ",0.00;-,0.00", .width = 70},
         {.field = "TUTAR",
          .caption = "Tutar",
          .format = ",0.00 ;-,0.00 ",
          .width = 100,
          .readOnly = true,
          .footer = yt::ui::FooterKind::Sum,
          .footerFormat = "#,###.##"},
         {.field = "ORAN", .caption = "Oran", .width = 50},
         {.field = "MAKBUZNO", .caption = "Makbuz No", .width = 90, .button = true},
         {.field = "ACIKLAMA", .caption = "Açıklama", .width = 200, .maxLength = 100},
         {.field = "BANKNO",
          .caption = "Banka No",
          .width = 80,
          .maxLength = 10,
          .editor = yt::ui::EditorKind::Lookup,
          .freeText = true,
          .lookup = banks},
         {.field = "BANKHESAP", .caption = "Banka Hesap No", .width = 110, .maxLength = 90},
         {.field = "ISLEMTUR",
          .caption = "İşlem Türü",
          .width = 80,
          .editor = yt::ui::EditorKind::Combo,
          .items = {"Dekont", "EFT", "Evrak", "Havale", "Kredi Kartı", "Nakit", "Taksit"}},
         {.field = "ODEDI",
          .caption = "Bankaya Gönderildi",
          .width = 110,
          .readOnly = true,
          .text =
              [](const yt::ui::GridRow& row) {
                  // The stored 1 is shown as a word. Any other value gives an empty cell, and so
                  // does null, because toInt() turns it into 0.
                  return row.value(QStringLiteral("ODEDI")).toInt() == 1 ? QStringLiteral("Gönderildi")
                                                                         : QString();
              },
          .button = true},
         {.field = "SIRA", .visible = false},
         {.field = "VADETAR", .caption = "Vade Tarihi", .visible = false},
         {.field = "EVRAKNO", .caption = "Evrak No", .visible = false},
         {.field = "TUR", .caption = "Borç-Alacak", .visible = false}});
    grid->setReadOnly(false);
    grid->setEnterMovesToNextCell(true);
    grid->view()->horizontalHeader()->setStretchLastSection(true);
    // For a bank the row number of the choice is needed, since bankaSecildi() reads the number
    // from m_banks itself.
    connect(grid, &yt::ui::DataGrid::lookupChosen, this,
            [this, grid](int, const QString& field, int lookupRow) {
                // A kind chosen from the list: its code is in the row; the focus goes on to "Ödeme Tipi".
                if (field.compare(QLatin1String("ODEMETURU"), Qt::CaseInsensitive) == 0)
                    grid->editField(QStringLiteral("DEKONTNO"));
                else if (field.compare(QLatin1String("BANKNO"), Qt::CaseInsensitive) == 0)
                    bankaSecildi(lookupRow);
            });
    // MAKBUZNO and ODEDI are the two columns with a cell button; a further button column needs its
    // own branch here, or its clicks do nothing.
    connect(grid, &yt::ui::DataGrid::buttonClicked, this, [this](int, const QString& field) {
        if (field.compare(QLatin1String("MAKBUZNO"), Qt::CaseInsensitive) == 0)
            MakbuzNoVer();
        else if (field.compare(QLatin1String("ODEDI"), Qt::CaseInsensitive) == 0)
            BankayaGonder();
    });
    // The display columns follow the row as it is typed.
    yt::finance::followShownColumns(*m_payments, *m_kinds, QStringLiteral("ODEMETARIHI"));
}

void Tfrmodeme::showEvent(QShowEvent* event)
{
    // Loads everything once, at the first showing. The kinds, banks and operator row are opened
    // before the payments, so lookups and display columns have their rows when the first payment
    // appears. The footer is refreshed last because it sums the loaded rows.
    if (!m_shown) {
        m_shown = true;
        m_ui->uye->showMember(m_transaction, m_member, this);
        m_kinds->open();
        m_banks->open();
        m_koop->open();
        m_steps->open(m_member);
        m_ui->grid->refreshFooter();
        updateWindowCommands();
    }
    yt::app::ModalWindow::showEvent(event);
}

// Brings the payments page to the front after the new row is made, because the editor opened below
// needs a visible grid.
void Tfrmodeme::YeniKayit()
{
    m_ui->grid->finishEditing();
    m_steps->newPayment();
    m_ui->sayfalar->setCurrentWidget(m_ui->odemeSayfasi);
    // Once the grid has laid out the new row: the kind is typed first.
    QTimer::singleShot(0, this, [this] {
        m_ui->grid->view()->scrollToBottom();
        m_ui->grid->editField(QStringLiteral("ODEMETURU"));
    });
}

// The footer sum does not follow the dataset by itself, so this and the other steps that change
// amounts refresh it when they are done.
void Tfrmodeme::Kaydet()
{
    m_ui->grid->finishEditing();
    m_steps->save();
    m_ui->grid->refreshFooter();
}

void Tfrmodeme::Sil()
{
    m_ui->grid->finishEditing();
    // When remove() reports false no payment has gone, and the footer can stay as it is.
    if (m_steps->remove())
        m_ui->grid->refreshFooter();
}

void Tfrmodeme::MakbuzNoVer()
{
    m_steps->fillReceiptNumber();
}

void Tfrmodeme::BankayaGonder()
{
    m_steps->postToBank();
    m_ui->grid->refreshFooter();
}

// Takes over the number of the bank chosen in the drop-down and moves the focus on to the ODEDI
// cell, whose button posts to the bank. It does nothing for a negative row, a row m_banks cannot
// reach, or a list without a current payment.
void Tfrmodeme::bankaSecildi(int bankRow)
{
    if (bankRow < 0 || !m_banks->moveTo(bankRow) || m_payments->currentRow() < 0)
        return;
    // A bank's number may be longer than a payment's column holds.
    const QString bank = m_banks->value(QStringLiteral("BANKANO")).toString();
    // Checked before edit(), so that an error raised here leaves the payment in the state it was
    // in.
    yt::finance::ColumnWidths(m_transaction, QStringLiteral("ODEME"))
        .check(QStringLiteral("BANKNO"), bank, QStringLiteral("Banka No"));
    // A payment that is being inserted or edited must not be switched again; just a browsed one
    // needs edit(). The row is not posted here, so the user can go on typing in it.
    if (m_payments->state() == yt::db::Dataset::State::Browse)
        m_payments->edit();
    m_payments->setValue(QStringLiteral("BANKNO"), bank);
    m_ui->grid->editField(QStringLiteral("ODEDI"));
}

void Tfrmodeme::Borclar()
{
    m_ui->grid->finishEditing();
    // The window is created inside the function passed to run(), with this window as its parent,
    // and is placed at the top left of the usable screen area. Without a primary screen it keeps
    // its default position.
    yt::app::Launch().run([this]() -> QDialog* {
        auto* debts = new Tfrmborcislemi(m_transaction, m_member, m_context.aktifKoopKodu, this);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            debts->move(screen->availableGeometry().topLeft());
        return debts;
    });
}

void Tfrmodeme::Dagitim()
{
    m_ui->grid->finishEditing();
    yt::finance::InstalmentPlan plan;
    // A plan source, when one is set, supplies the plan in place of the dialog; both fill the plan
    // and answer whether to go on. On a refusal no payment is distributed.
    const bool accepted = m_planSource ? m_planSource(plan) : Tfrmtaksitplani::ask(m_transaction, this, plan);
    if (!accepted)
        return;
    m_steps->distribute(plan);
    m_ui->grid->refreshFooter();
}

// Gives the member that receipts of other windows are meant for: the one of the current payment,
// or the window's own member when the list is empty.
int Tfrmodeme::currentMember() const
{
    return m_payments->currentRow() >= 0 ? m_payments->value(QStringLiteral("KARTID")).toInt() : m_member;
}

// Builds the receipt of the current payment, and an empty report when storeCurrent() refuses, for
// which MakbuzBas() prints nothing. Storing has to come first for a second reason too: a payment
// that was never posted has no row key to select by.
yt::report::PreparedReport Tfrmodeme::prepareReceipt(Receipt receipt)
{
    // The receipt prints what is stored: a payment being typed is stored first.
    m_ui->grid->finishEditing();
    if (!m_steps->storeCurrent())
        return {};
    // The query takes its parameter on opening, so the dataset is closed first; otherwise it would
    // still hold the payment printed before.
    m_receipt->close();
    m_receipt->setParameter(QStringLiteral("K"), m_payments->rowKey(m_payments->currentRow()));
    m_receipt->open();
    yt::report::ReportTemplate report = yt::report::ReportTemplate::load(templateOf(receipt));
    // The operator row may be absent; the name is then empty, and receiptSigner() works from the
    // user code and that empty name.
    const QString operatorName =
        m_koop->currentRow() >= 0 ? m_koop->value(QStringLiteral("ADI_SOYADI")).toString() : QString();
    // The month and signer are written into the loaded template, so this must happen before
    // prepareForWindow() turns it into pages.
    yt::finance::setReceiptFields(
        report, yt::finance::receiptMonth(m_payments->value(QStringLiteral("ODEMETARIHI")).toDate()),
        yt::finance::receiptSigner(m_context.kullaniciKodu, operatorName));
    return yt::report::prepareForWindow(report, this);
}

void Tfrmodeme::MakbuzBas(Receipt receipt)
{
    const yt::report::PreparedReport report = prepareReceipt(receipt);
    // An empty report, from a refused store or a query without rows, sends no job to the printer.
    if (report.pageCount() > 0)
        yt::report::PrintService::printDirect(report);
}

// Passes the report type and member to the receipt window and then opens it. The typed payment is
// stored beforehand because that window does its own reading, and handOver runs before openWindow
// so the values are in place when it starts.
void Tfrmodeme::MakbuzPenceresi(int raporTipi)
{
    if (!m_context.openWindow)
        return;
    m_ui->grid->finishEditing();
    m_steps->storeTyped();
    if (m_context.handOver)
        m_context.handOver(raporTipi, currentMember());
    m_context.openWindow(kReceiptWindow);
}

void Tfrmodeme::TahakkukMakbuzu()
{
    if (!m_context.openWindow)
        return;
    // handOver is optional: without it the window opens all the same, just with no member passed.
    // This receipt has no report type, hence the nullopt.
    if (m_context.handOver)
        m_context.handOver(std::nullopt, currentMember());
    m_context.openWindow(kAccrualReceiptWindow);
}

// Formats the total with the same pattern as the footer of the TUTAR column, so the text and the
// footer read alike. The amount becomes a double for display alone.
QString Tfrmodeme::odemeToplami() const
{
    return yt::ui::DisplayFormat::formatNumber(m_steps->total().toDouble(), QStringLiteral("#,###.##"));
}
