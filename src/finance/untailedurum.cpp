/*
 * Shows family-member rows in one read-only grid and prints them. A command gathers the filter
 * boxes into a FamilySearchFields value, familySearch turns it and a sort order into a select, and
 * showRows reopens m_rows with that select. The grid and the report template both read m_rows, so
 * whatever ran last is what both of them see. The first show runs an unfiltered search, so rows
 * are there before a command is given.
 */
#include "finance/untailedurum.h"

#include "finance/familymembers.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"
#include "platform/ui/numberedit.h"
#include "ui_untailedurum.h"

#include <QHeaderView>

Tfrmailedurum* frmailedurum = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Ana Menü");
} // namespace

Tfrmailedurum::Tfrmailedurum(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::AileDurumForm>()),
      m_rows(new yt::db::Dataset(transaction, this)), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmailedurum"), this))
{
    frmailedurum = this;
    setWindowTitle(QStringLiteral("Aile Bilgi Ekranı"));
    m_ui->setupUi(body());
    m_rows->setObjectName(QStringLiteral("IBAILEDURUM"));
    // The empty first entry of both lists lets the user go back to no choice after picking one.
    m_ui->cmbYakinlik->fill(QStringList{QString()} + yt::finance::familyRelations());
    m_ui->cmbMedeniHal->fill(QStringList{QString()} + yt::finance::maritalStates());
    // A null int rather than 0: fields() hands on whatever value the box holds, and 0 would count
    // as a typed number.
    m_ui->edtUyeNo->setValue(QVariant(QMetaType(QMetaType::Int)));

    m_commands->addGuarded("Filtrele", "Filtrele", kCategory, [this] { Filtrele(); });
    m_commands->addGuarded("Hepsi", "Hepsi", kCategory, [this] { Hepsi(); });
    m_commands->addGuarded("Rapor", "Rapor", kCategory, [this] { Rapor(); });
    m_commands->addGuarded("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top, {"Filtrele", "Hepsi", "Rapor", "Cikis"});
    addTopBar(m_bars->topDock());

    new yt::ui::DatasetGridLink(m_ui->grid, m_rows);
    m_ui->grid->setColumns(
        {{.field = "CARIKODU", .caption = "Üye No", .width = 60},
         {.field = "UYEADI", .caption = "Üye Adı", .width = 100},
         {.field = "UYESOYADI", .caption = "Üye Soyadı", .width = 100},
         {.field = "GRUBU", .caption = "Program", .width = 90},
         {.field = "OZEL_KODU3", .caption = "Grubu", .width = 80},
         {.field = "ADI", .caption = "Adı", .width = 100},
         {.field = "SOYADI", .caption = "Soyadı", .width = 100},
         {.field = "TCKIMLIK", .caption = "TC Kimlik No", .width = 100},
         {.field = "AILEDURUM", .caption = "Yakınlık", .width = 80},
         {.field = "PLAKA", .caption = "Plaka", .width = 80},
         {.field = "MEDHAL", .caption = "Medeni Hali", .width = 70},
         {.field = "DOGTAR", .caption = "Doğum Tarihi", .format = "dd.mm.yyyy", .width = 85},
         {.field = "DOGYER", .caption = "Doğum Yeri", .width = 90}});
    m_ui->grid->setReadOnly(true);
    m_ui->grid->view()->horizontalHeader()->setStretchLastSection(true);
    yt::app::EnterIleIlerle::install(this);
    resize(1100, 640);
}

Tfrmailedurum::~Tfrmailedurum()
{
    // A window created later has already put itself into the pointer; the test keeps the older
    // window's destructor from clearing it.
    if (frmailedurum == this)
        frmailedurum = nullptr;
}

void Tfrmailedurum::showEvent(QShowEvent* event)
{
    // Qt sends a show event each time the window is shown again. The flag limits the load to the
    // first one, so a filtered list is not replaced when the window comes back.
    if (!m_shown) {
        m_shown = true;
        showRows({}, yt::finance::FamilySearchOrder::Member);
    }
    yt::app::ModalWindow::showEvent(event);
}

yt::finance::FamilySearchFields Tfrmailedurum::fields() const
{
    // A typed birth date that is no date stops the step with its message.
    yt::ui::NullableTemporalEdit::take({m_ui->edtDogumTarihi});
    yt::finance::FamilySearchFields f;
    f.memberNo = m_ui->edtUyeNo->value();
    f.name = m_ui->edtAdi->text();
    f.surname = m_ui->edtSoyadi->text();
    f.identity = m_ui->edtTcKimlik->text();
    f.relation = m_ui->cmbYakinlik->value();
    f.marital = m_ui->cmbMedeniHal->value();
    f.plate = m_ui->edtPlaka->text();
    f.birthDate = m_ui->edtDogumTarihi->date();
    f.birthPlace = m_ui->edtDogumYeri->text();
    return f;
}

void Tfrmailedurum::showRows(const yt::finance::FamilySearchFields& fields,
                             yt::finance::FamilySearchOrder order)
{
    yt::finance::openSelect(*m_rows, yt::finance::familySearch(fields, order));
}

void Tfrmailedurum::Filtrele()
{
    // fields() is evaluated before showRows starts, so when a bad birth date stops the step the
    // dataset has not been touched and the old rows stay in the grid.
    showRows(fields(), yt::finance::FamilySearchOrder::MemberAndName);
}

void Tfrmailedurum::Hepsi()
{
    // The empty value bypasses the boxes but does not clear them: their text is still there for
    // the next Filtrele or Rapor. The order also differs from the first show, which sorts by
    // Member alone.
    showRows({}, yt::finance::FamilySearchOrder::MemberAndName);
}

yt::report::PreparedReport Tfrmailedurum::prepareReport()
{
    // The filter runs again so that the list follows the boxes and not the grid. With a plate
    // typed, Hepsi shows all rows, but a following Rapor narrows the grid to that plate again and
    // prints those rows.
    Filtrele();
    return yt::report::prepareForWindow(QStringLiteral("finance/uye_bilgileri_listesi.rapor"), this);
}

void Tfrmailedurum::Rapor()
{
    yt::report::showInPreview(prepareReport(), this);
}
