/*
 * Shows members' accrual totals in a grid and prints lists from the same rows. One dataset,
 * m_rows, feeds both: Filtrele and Hepsi reopen it with a new select, and so does prepareList
 * before it fills a template, so a report also changes what the grid shows. The form reaches the
 * queries only through fields(), which gathers the search page into one structure. A second
 * dataset, m_members, serves the member picker, whose chosen row fills the name fields. Nothing is
 * queried until the window is first shown.
 */
#include "finance/untdurum.h"

#include "finance/reportpickers.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/lookupedit.h"
#include "ui_untdurum.h"

#include <QHeaderView>

// Refers to the window constructed last; the destructor clears it only if it still refers to the
// window being destroyed.
Tfrmdurum* frmdurum = nullptr;

using yt::finance::StatusList;

namespace
{

const QString kCategory = QStringLiteral("Ana Menü");
const QString kAmount = QStringLiteral(",0.00;-,0.00");

// The texts that prepareList writes into the Turkish template; the English one is left as loaded.
struct ListText {
    QString title;
    QString state; // "Durumu" in place of the member's status; empty: the status
};

// Statement has no case of its own and takes the default, so a new StatusList value also prints
// under the general statement title until it gets a case.
ListText textOf(StatusList list)
{
    switch (list) {
    case StatusList::Enforcement:
        return {QStringLiteral("İCRAYA VERİLEN ÜYELERİN  LİSTESİ"), QStringLiteral("İcraye Verildi")};
    case StatusList::Lawsuit:
        return {QStringLiteral("DAVA EDİLEN ÜYELERİN  LİSTESİ"), QStringLiteral("Dava Edildi")};
    case StatusList::Warned:
        return {QStringLiteral("İHTAR EDİLEN ÜYELERİN  LİSTESİ"), QStringLiteral("İhtar Edildi")};
    case StatusList::Debtors:
        return {QStringLiteral("BORCU OLAN ÜYELERİN LİSTESİ"), {}};
    default:
        return {QStringLiteral("BORÇ  ÖDENEN DURUM LİSTESİ"), {}};
    }
}

} // namespace

// Both datasets work in the caller's transaction and belong to the window as QObject children.
// Here they are only named and configured; showEvent opens them.
Tfrmdurum::Tfrmdurum(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::DurumForm>()), m_transaction(transaction),
      m_rows(new yt::db::Dataset(transaction, this)), m_members(new yt::db::Dataset(transaction, this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmdurum"), this)),
      m_name(QStringLiteral("frmdurum"), this)
{
    frmdurum = this;
    setWindowTitle(QStringLiteral("Borç Ödenen Durum Ekranı"));
    m_ui->setupUi(body());
    // This object name is part of the contract with the report templates, so changing it means
    // changing them as well.
    m_rows->setObjectName(QStringLiteral("qsorgu"));
    m_members->setObjectName(QStringLiteral("IBUYELER"));
    m_members->setSelect(QStringLiteral("SELECT SIRA, CARIKODU, UNVANI, ADI, SOYADI, GRUBU FROM KART WHERE "
                                        "CARIKODU IS NOT NULL ORDER BY CARIKODU"));
    // The picker lists m_members through a model, so a row number it reports is a position in that
    // dataset; memberChosen relies on this.
    m_picker = new yt::ui::LookupEdit(std::make_shared<yt::ui::GridLookup>(yt::ui::GridLookup{
                                          new yt::db::DatasetModel(m_members, this),
                                          QStringLiteral("CARIKODU"),
                                          {{.field = "CARIKODU", .caption = "Üye No", .width = 60},
                                           {.field = "UNVANI", .caption = "Danışmanı", .width = 110},
                                           {.field = "ADI", .caption = "Adı", .width = 100},
                                           {.field = "SOYADI", .caption = "Soyadı", .width = 100},
                                           {.field = "GRUBU", .caption = "Program Adı", .width = 100}}}),
                                      m_ui->uyeNoYeri);
    m_picker->setObjectName(QStringLiteral("uyeNo"));
    // Lets the user type a member number instead of choosing one; fields() reads the picker's
    // value either way.
    m_picker->setFreeText(true);
    // The placeholder must have a layout in the form, because the pointer is used without a check.
    m_ui->uyeNoYeri->layout()->addWidget(m_picker);
    connect(m_picker, &yt::ui::LookupEdit::rowChosen, this, &Tfrmdurum::memberChosen);
    m_ui->islem->fill({QString(), QStringLiteral("NORMAL"), QStringLiteral("AYRILDI")});
    // For this box and the next, fields() hands over the index and not the text, so the order of
    // both lists must agree with what statusSelect expects.
    m_ui->fiyatIsareti->addItems(yt::finance::statusComparisons());
    m_ui->sirala->addItems(yt::finance::statusScreenOrders());

    yt::ui::CommandRegistry& c = *m_commands;
    c.addGuarded("Filtrele", "Filtrele", kCategory, [this] { Filtrele(); });
    c.addGuarded("Hepsi", "Hepsi", kCategory, [this] { Hepsi(); });
    c.addGuarded("DurumListesi", "Borç Ödenen Durum Listesi", kCategory,
                 [this] { Rapor(StatusList::Statement); });
    // Same rows as DurumListesi; the flag changes only the template and skips the Turkish texts.
    c.addGuarded("DurumListesiIngilizce", "Borç Ödenen Durum Listesi (İngilizce)", kCategory,
                 [this] { Rapor(StatusList::Statement, true); });
    c.addGuarded("BorcluUyeler", "Borcu Olan Üyelerin Listesi", kCategory,
                 [this] { Rapor(StatusList::Debtors); });
    c.addGuarded("IcrayaVerilenler", "İcraya Verilen Üyelerin Listesi", kCategory,
                 [this] { Rapor(StatusList::Enforcement); });
    c.addGuarded("DavaEdilenler", "Dava Edilen Üyelerin Listesi", kCategory,
                 [this] { Rapor(StatusList::Lawsuit); });
    c.addGuarded("IhtarEdilenler", "İhtar Edilen Üyelerin Listesi", kCategory,
                 [this] { Rapor(StatusList::Warned); });
    c.addMenu("Raporlar", "Raporlar", kCategory,
              {"DurumListesi", "DurumListesiIngilizce", "BorcluUyeler", "IcrayaVerilenler", "DavaEdilenler",
               "IhtarEdilenler"});
    c.addGuarded("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top, {"Filtrele", "Hepsi", "Raporlar", "Cikis"});
    addTopBar(m_bars->topDock());

    new yt::ui::DatasetGridLink(m_ui->grid, m_rows);
    // The columns stay fixed while the select behind m_rows changes, so the results of statusAll
    // and statusSelect both need these fields. Two captions differ from their field names: ALACAK
    // is shown as "Ödenen" and TOPLAM as "Kalan".
    m_ui->grid->setColumns({{.field = "ISLEM", .caption = "İşlem", .width = 70},
                            {.field = "CARIKODU", .caption = "Üye No", .width = 60},
                            {.field = "UNVANI", .caption = "Danışmanı", .width = 100},
                            {.field = "ADI", .caption = "Adı", .width = 100},
                            {.field = "SOYADI", .caption = "Soyadı", .width = 100},
                            {.field = "GRUBU", .caption = "Program Adı", .width = 100},
                            {.field = "BORC",
                             .caption = "Borç",
                             .format = kAmount,
                             .width = 90,
                             .footer = yt::ui::FooterKind::Sum},
                            {.field = "ALACAK",
                             .caption = "Ödenen",
                             .format = kAmount,
                             .width = 90,
                             .footer = yt::ui::FooterKind::Sum},
                            {.field = "FAIZ",
                             .caption = "Faiz",
                             .format = kAmount,
                             .width = 80,
                             .footer = yt::ui::FooterKind::Sum},
                            {.field = "TOPLAM",
                             .caption = "Kalan",
                             .format = kAmount,
                             .width = 90,
                             .footer = yt::ui::FooterKind::Sum},
                            {.field = "BIRIM", .caption = "Para Birimi", .width = 70}});
    m_ui->grid->setReadOnly(true);
    m_ui->grid->view()->horizontalHeader()->setStretchLastSection(true);
    yt::app::EnterIleIlerle::install(this);
    resize(1140, 700);
}

// Must be defined where Ui::DurumForm is a complete type, as the unique_ptr deletes it here.
Tfrmdurum::~Tfrmdurum()
{
    if (frmdurum == this)
        frmdurum = nullptr;
}

void Tfrmdurum::showEvent(QShowEvent* event)
{
    // The first show loads the member list, the programme names and the unfiltered rows. Later
    // shows skip this, so a filtered grid stays as it was.
    if (!m_shown) {
        m_shown = true;
        m_members->open();
        yt::finance::fillReportPickers(
            m_transaction,
            {{m_ui->program, nullptr,
              "SELECT DISTINCT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"}});
        m_ui->sirala->setCurrentIndex(0);
        yt::finance::openSelect(*m_rows, yt::finance::statusAll());
    }
    yt::app::ModalWindow::showEvent(event);
}

// Copies the chosen member into the search fields. The grid does not change until Filtrele runs,
// and the programme is not copied, though the picker shows it; focus moves there instead.
void Tfrmdurum::memberChosen(int listRow)
{
    // A row of -1 stops at the first test, before moveTo is tried. If the move fails, the fields
    // keep their earlier contents, since the values below are read from the dataset's current row.
    if (listRow < 0 || !m_members->moveTo(listRow))
        return;
    m_picker->setValue(m_members->value(QStringLiteral("CARIKODU")).toString());
    m_picker->hidePopup();
    m_ui->adi->setText(m_members->value(QStringLiteral("ADI")).toString());
    m_ui->danismani->setText(m_members->value(QStringLiteral("UNVANI")).toString());
    m_ui->soyadi->setText(m_members->value(QStringLiteral("SOYADI")).toString());
    m_ui->program->setFocus();
}

// The typed texts are trimmed, so " 120 " as a member number becomes "120". The amount is passed
// on as untrimmed text, leaving its conversion to the receiver. The four check boxes are copied
// independently, so several can be set at once.
yt::finance::StatusScreenFields Tfrmdurum::fields() const
{
    yt::finance::StatusScreenFields f;
    f.memberNo = m_picker->value().trimmed();
    f.title = m_ui->danismani->text().trimmed();
    f.name = m_ui->adi->text().trimmed();
    f.surname = m_ui->soyadi->text().trimmed();
    f.group = m_ui->program->value();
    f.status = m_ui->islem->value();
    f.comparison = m_ui->fiyatIsareti->currentIndex();
    f.amount = m_ui->fiyat->text();
    f.debtors = m_ui->borcluUyeler->isChecked();
    f.enforcement = m_ui->icraya->isChecked();
    f.lawsuit = m_ui->dava->isChecked();
    f.warned = m_ui->ihtar->isChecked();
    f.order = m_ui->sirala->currentIndex();
    return f;
}

void Tfrmdurum::Filtrele()
{
    yt::finance::openSelect(*m_rows, yt::finance::statusSelect(fields(), StatusList::Screen));
}

// Ignores the search page but does not clear it: a list printed afterwards is narrowed by whatever
// is still entered there.
void Tfrmdurum::Hepsi()
{
    yt::finance::openSelect(*m_rows, yt::finance::statusAll());
}

// The select must be opened before the report is prepared, because the report reads the rows
// through this window. The grid keeps the list's rows afterwards, until Filtrele, Hepsi or another
// list replaces them.
yt::report::PreparedReport Tfrmdurum::prepareList(StatusList list, bool english)
{
    yt::finance::openSelect(*m_rows, yt::finance::statusSelect(fields(), list));
    yt::report::ReportTemplate report =
        yt::report::ReportTemplate::load(english ? QStringLiteral("finance/owed_and_paid_accounts.rapor")
                                                 : QStringLiteral("finance/durum_uye_listesi.rapor"));
    if (!english) {
        const ListText text = textOf(list);
        report.title = text.title;
        report.setMemoText(QStringLiteral("baslik1"), text.title);
        // For Enforcement the state is "İcraye Verildi", which then stands in the memo for each
        // row. Debtors has an empty state, so the memo keeps the template's own content.
        if (!text.state.isEmpty())
            report.setMemoText(QStringLiteral("dDurumu"), text.state);
    }
    return yt::report::prepareForWindow(report, this);
}

void Tfrmdurum::Rapor(StatusList list, bool english)
{
    yt::report::showInPreview(prepareList(list, english), this);
}
