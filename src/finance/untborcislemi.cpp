/*
 * Lets the user enter one member's debts in a grid and print them. The window holds the datasets,
 * the grid and the commands, while MemberDebts (m_steps) works on the same m_debts dataset and
 * does the creating, saving, deleting and splitting. Nothing is read until the first showEvent(),
 * which opens the kinds and then the member's debts. The footer sum is refreshed by hand after the
 * steps that change rows. The printed list uses a dataset of its own, so a row being edited has to
 * be posted before it is prepared.
 */
#include "finance/untborcislemi.h"

#include "cardholders/memberpanel.h"
#include "finance/debtrules.h"
#include "finance/financeerror.h"
#include "finance/ledgergrid.h"
#include "finance/memberdebts.h"
#include "finance/paymentkinds.h"
#include "finance/unttaksitplani.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/query.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/displayformat.h"
#include "ui_untborcislemi.h"

#include <QHeaderView>
#include <QTimer>

Tfrmborcislemi* frmborcislemi = nullptr;

namespace
{

const QString kCategory = QStringLiteral("Ana Menü");

// The member's debts of defined kinds with the member, for "Borç Listesi".
QString debtListSelect()
{
    // The inner join on T leaves out a debt whose ODEMETURU has no defined kind. The kinds come
    // from oneRowPerCode(), so that a code defined twice does not list its debts twice.
    // prepareDebtList() supplies :UYE.
    return QStringLiteral(
               "SELECT B.*, T.ACIKLAMA AS ODEMEADI, K.CARIKODU, K.UNVANI, K.ADI, K.SOYADI, K.GRUBU, "
               "K.TCKIMLIKNO, K.DOGUMTARIHI, K.DOGUMYERI, K.EVCEP, K.ISTEL, K.E_MAIL "
               "FROM BORC B JOIN ") +
           yt::finance::PaymentKinds::oneRowPerCode() +
           QStringLiteral(" T ON T.TURAD = B.ODEMETURU JOIN KART K ON K.SIRA = B.KARTID "
                          "WHERE B.KARTID = :UYE ORDER BY B.ISLEMTAR");
}

} // namespace

// The order of the members in the class matters: m_steps takes *m_debts and m_bars takes
// *m_commands, so both must exist by then. The datasets are children of the window and are deleted
// after the unique_ptr members.
Tfrmborcislemi::Tfrmborcislemi(yt::db::Transaction& transaction, int member, const QString& aktifKoopKodu,
                               QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::BorcIslemiForm>()), m_transaction(transaction),
      m_member(member), m_debts(new yt::db::Dataset(transaction, this)),
      m_kinds(new yt::db::Dataset(transaction, this)),
      m_steps(std::make_unique<yt::finance::MemberDebts>(*m_debts, aktifKoopKodu)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, "Tfrmborcislemi", this)),
      m_name(QStringLiteral("frmborcislemi"), this)
{
    frmborcislemi = this;
    setWindowTitle(QStringLiteral("Borç Giriş İşlemi"));
    m_ui->setupUi(body());
    m_debts->setObjectName(QStringLiteral("IBBORC"));
    m_kinds->setObjectName(QStringLiteral("IBTUR"));
    m_kinds->setTable(QStringLiteral("TURTANIM"));
    m_kinds->setOrderBy(QStringLiteral("TURAD"));
    m_ui->uye->setCaption(QStringLiteral("GRUBU"), QStringLiteral("Program Adı"));
    m_ui->uye->setCaption(QStringLiteral("OZEL_KODU3"), QStringLiteral("Üyelik Tipi"));
    addCommands();
    setUpGrid();
    yt::app::EnterIleIlerle::install(this);
    resize(1120, 620);
}

Tfrmborcislemi::~Tfrmborcislemi()
{
    m_debts->close(); // an unposted new debt is dropped
    if (frmborcislemi == this)
        frmborcislemi = nullptr;
}

// The key arrives as text and is resolved to a card holder before any window is built, so the
// constructor can rely on a real member. The new window has no parent; the caller receives the
// pointer and must expect null.
Tfrmborcislemi* Tfrmborcislemi::create(yt::db::Transaction& transaction, const QString& aktifKartSira,
                                       const QString& aktifKoopKodu)
{
    const std::optional<int> member = yt::finance::cardHolderKey(transaction, aktifKartSira);
    if (!member) {
        yt::app::Messages::warning(QStringLiteral("Borç girişi için önce bir üye seçiniz."));
        return nullptr;
    }
    return new Tfrmborcislemi(transaction, *member, aktifKoopKodu);
}

void Tfrmborcislemi::addCommands()
{
    yt::ui::CommandRegistry& c = *m_commands;
    c.add("IlkKayit", "İlk Kayıt", kCategory, [this] { IlkKayit(); });
    c.add("OncekiKayit", "Önceki Kayıt", kCategory, [this] { OncekiKayit(); });
    c.add("SonrakiKayit", "Sonraki Kayıt", kCategory, [this] { SonrakiKayit(); });
    c.add("SonKayit", "Son Kayıt", kCategory, [this] { SonKayit(); });
    c.add("YeniKayit", "Yeni Kayıt", kCategory, [this] { YeniKayit(); });
    c.add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    c.add("Sil", "Sil", kCategory, [this] { Sil(); });
    c.add("Dagitim", "Dağıtım", kCategory, [this] { Dagitim(); });
    c.add("BorcListesi", "Borç Listesi", kCategory, [this] { BorcListesi(); });
    c.add("Cikis", "Çıkış", kCategory, [this] { close(); });
    // The bar names its commands by the ids registered above, so an id has to be changed in both
    // places.
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Bottom,
                   {"IlkKayit", "OncekiKayit", "SonrakiKayit", "SonKayit", "YeniKayit", "Kaydet", "Sil",
                    "Dagitim", "BorcListesi", "Cikis"});
    addBottomBar(m_bars->bottomDock());
}

void Tfrmborcislemi::setUpGrid()
{
    yt::ui::DataGrid* grid = m_ui->grid;
    (new yt::ui::DatasetGridLink(grid, m_debts))->model()->setEditable(true);
    // The lookup is built while m_kinds is still closed; its rows arrive when the first
    // showEvent() opens that dataset.
    auto kinds =
        yt::finance::kindLookup(m_kinds, this, QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı"));
    // AY holds a date and shows just its month through "mmmm", so 15 March appears as the month
    // March. AY, ODEMEADI and TUTAR are read-only because they follow from other columns rather
    // than from typing.
    grid->setColumns(
        {{.field = "AY", .caption = "Ay", .format = "mmmm", .width = 70, .readOnly = true},
         {.field = "ISLEMTAR", .caption = "İşlem Tarihi", .width = 90, .editor = yt::ui::EditorKind::Date},
         {.field = "ODEMETURU",
          .caption = "Ödeme Türü",
          .width = 80,
          .maxLength = 80,
          .editor = yt::ui::EditorKind::Lookup,
          .freeText = true,
          .lookup = kinds},
         {.field = "ODEMEADI", .caption = "Ödeme Adı", .width = 170, .readOnly = true},
         {.field = "ISLEMTUR",
          .caption = "Ödeme Tipi",
          .width = 80,
          .editor = yt::ui::EditorKind::Combo,
          .items = {"Nakit", "Çek", "Senet", "Banka", "Teminat", ""}},
         {.field = "FIYATI", .caption = "Fiyatı", .format = ",0.00;-,0.00 ", .width = 90},
         {.field = "PARABIRIMI",
          .caption = "Birimi",
          .width = 60,
          .editor = yt::ui::EditorKind::Combo,
          .items = {"TL", "$", "€", "GBP"}},
         {.field = "KUR", .caption = "Kur", .width = 70},
         {.field = "TUTAR",
          .caption = "Tutar",
          .format = ",0.00 ;-,0.00 ",
          .width = 100,
          .readOnly = true,
          .footer = yt::ui::FooterKind::Sum,
          .footerFormat = "#,###.##"},
         {.field = "ORAN", .caption = "Oran", .width = 50},
         {.field = "ACIKLAMA", .caption = "Açıklama", .width = 220, .maxLength = 100},
         {.field = "SIRA", .visible = false},
         {.field = "VADETAR", .visible = false},
         {.field = "EVRAKNO", .visible = false},
         {.field = "TUR", .visible = false},
         {.field = "BANKNO", .visible = false}});
    grid->setReadOnly(false);
    grid->setEnterMovesToNextCell(true);
    grid->view()->horizontalHeader()->setStretchLastSection(true);
    // A kind chosen from the list: its code is in the row; the focus goes on to "Ödeme Tipi".
    connect(grid, &yt::ui::DataGrid::lookupChosen, this, [grid](int, const QString& field, int) {
        // The signal carries the field name, so a lookup on another column leaves the focus alone.
        // The comparison ignores case.
        if (field.compare(QLatin1String("ODEMETURU"), Qt::CaseInsensitive) == 0)
            grid->editField(QStringLiteral("ISLEMTUR"));
    });
    // The display columns follow the row as it is typed.
    yt::finance::followShownColumns(*m_debts, *m_kinds, QStringLiteral("ISLEMTAR"));
}

void Tfrmborcislemi::showEvent(QShowEvent* event)
{
    // Runs on the first show only. The kinds open before the debts, so they can be looked up once
    // debt rows are there, and the footer is summed after the rows are loaded.
    if (!m_shown) {
        m_shown = true;
        m_ui->uye->showMember(m_transaction, m_member, this);
        m_kinds->open();
        m_steps->open(m_member);
        m_ui->grid->refreshFooter();
    }
    yt::app::ModalWindow::showEvent(event);
}

void Tfrmborcislemi::IlkKayit()
{
    m_debts->first();
}

void Tfrmborcislemi::OncekiKayit()
{
    m_debts->prior();
}

void Tfrmborcislemi::SonrakiKayit()
{
    m_debts->next();
}

void Tfrmborcislemi::SonKayit()
{
    m_debts->last();
}

void Tfrmborcislemi::YeniKayit()
{
    // newDebt() goes first, because AY is then filled from the ISLEMTAR of the new row; the other
    // way round it would take the date of the row that was current before.
    m_steps->newDebt();
    m_debts->setValue(QStringLiteral("AY"), m_debts->value(QStringLiteral("ISLEMTAR")));
    m_ui->sayfalar->setCurrentWidget(m_ui->borcSayfasi);
    // Once the grid has laid out the new row: the kind is typed first.
    QTimer::singleShot(0, this, [this] {
        m_ui->grid->view()->scrollToBottom();
        m_ui->grid->editField(QStringLiteral("ODEMETURU"));
    });
}

void Tfrmborcislemi::Kaydet()
{
    m_steps->save();
    m_ui->grid->refreshFooter();
}

void Tfrmborcislemi::Sil()
{
    // remove() returning false means that no debt was deleted, so the sum stands.
    if (m_steps->remove())
        m_ui->grid->refreshFooter();
}

void Tfrmborcislemi::Dagitim()
{
    yt::finance::InstalmentPlan plan;
    // Both ways of asking fill plan and return whether it was accepted. On false the plan is
    // dropped and no debt is booked.
    const bool accepted = m_planSource ? m_planSource(plan) : Tfrmtaksitplani::ask(m_transaction, this, plan);
    if (!accepted)
        return;
    m_steps->distribute(plan);
    m_ui->grid->refreshFooter();
}

yt::report::PreparedReport Tfrmborcislemi::prepareDebtList()
{
    // The list dataset is made on first use and afterwards found again by its object name. Its
    // name and its parent, this window, must stay as they are for that search to work.
    auto* list = findChild<yt::db::Dataset*>(QStringLiteral("IBLISTE"));
    if (!list) {
        list = new yt::db::Dataset(m_transaction, this);
        list->setObjectName(QStringLiteral("IBLISTE"));
        list->setSelect(debtListSelect());
    }
    // Closing before setting the parameter and opening again makes each call read the debts
    // afresh, including those saved since the last list.
    list->close();
    list->setParameter(QStringLiteral("UYE"), m_member);
    list->open();
    return yt::report::prepareForWindow(QStringLiteral("finance/borc_listesi.rapor"), this);
}

void Tfrmborcislemi::BorcListesi()
{
    // What is being typed belongs to the list too.
    if (m_debts->state() == yt::db::Dataset::State::Edit)
        m_debts->post();
    // prepareDebtList() reads the table through IBLISTE and not through the grid's dataset, which
    // is why the post above has to come first.
    yt::report::showInPreview(prepareDebtList(), this); // no listed debt: nothing prints
}

QString Tfrmborcislemi::borcToplami() const
{
    // Uses the same mask as the footer of the TUTAR column; change the two together so that both
    // show the total alike.
    return yt::ui::DisplayFormat::formatNumber(m_steps->total().toDouble(), QStringLiteral("#,###.##"));
}
