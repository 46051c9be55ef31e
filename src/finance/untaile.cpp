/*
 * Shows and edits the family rows of one member in a modal window and prints two forms about them.
 * The menu commands go through m_steps, which works on the dataset m_rows; the input fields and
 * the grid are linked to that same dataset. The forms read through separate datasets, opened only
 * after the typed work was posted or dropped, so they are built from what the database holds.
 */
#include "finance/untaile.h"

#include "cardholders/cardholderdata.h"
#include "finance/debtrules.h"
#include "finance/familymembers.h"
#include "finance/picturemenu.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/errorbox.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_untaile.h"

#include <QHeaderView>

Tfrmaile* frmaile = nullptr;

namespace
{

const QString kCategory = QStringLiteral("Ana Menü");

} // namespace

// Only builds and links the window; the rows are read when it is first shown. The controls are
// created by setupUi, so filling the boxes and binding the fields must come after it.
Tfrmaile::Tfrmaile(yt::db::Transaction& transaction, int member, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::AileForm>()), m_transaction(transaction),
      m_member(member), m_rows(new yt::db::Dataset(transaction, this)),
      m_steps(std::make_unique<yt::finance::FamilyMembers>(*m_rows)),
      m_binding(new yt::ui::DatasetBinding(m_rows, this)), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmaile"), this)),
      m_name(QStringLiteral("frmaile"), this)
{
    frmaile = this;
    setWindowTitle(QStringLiteral("Aile Bilgileri"));
    m_ui->setupUi(body());
    m_rows->setObjectName(QStringLiteral("IBAILE"));
    m_ui->cmbYakinlik->fill(yt::finance::familyRelations());
    m_ui->cmbMedeniHal->fill(yt::finance::maritalStates());
    yt::ui::FieldLink::bindAll(m_ui->aileSayfasi, m_binding);
    yt::ui::FieldLink::bind(m_ui->resim, m_binding, QStringLiteral("RESIM"));
    m_picture = new yt::finance::PictureMenu(m_ui->resim, m_binding, QStringLiteral("RESIM"));
    connect(m_ui->btnTarayiciSec, &QToolButton::clicked, m_picture, &yt::finance::PictureMenu::TarayiciSec);
    // The button's hint says "Panodaki Resmi Al"; it takes the picture from a file.
    connect(m_ui->btnPanodakiResim, &QToolButton::clicked, this, [this] {
        // This click does not run through a guarded command, so it needs its own guard: an
        // exception must not escape from a slot into Qt's event loop. The typed date is taken
        // first, so a wrong one stops the step before a file is asked for.
        yt::app::ErrorBox::guard([this] {
            takeTypedValues();
            m_picture->DosyadanResimAl();
        });
    });
    addCommands();
    setUpGrid();
    yt::app::EnterIleIlerle::install(this);
    resize(1000, 640);
}

Tfrmaile::~Tfrmaile()
{
    // Closed while m_steps, which refers to the dataset, still exists. The dataset itself is a
    // child of the window and is deleted later, by the QObject base.
    m_rows->close(); // an unposted new row is dropped
    // The pointer is cleared only while it still names this window; one created later has already
    // put itself there.
    if (frmaile == this)
        frmaile = nullptr;
}

// Gives nullptr after the warning when the text leads to no member, so callers must test the
// result.
Tfrmaile* Tfrmaile::create(yt::db::Transaction& transaction, const QString& belgeKartSira)
{
    const std::optional<int> member = yt::finance::cardHolderKey(transaction, belgeKartSira);
    if (!member) {
        yt::app::Messages::warning(QStringLiteral("Aile bilgileri için önce bir üye seçiniz."));
        return nullptr;
    }
    return new Tfrmaile(transaction, *member);
}

void Tfrmaile::addCommands()
{
    // The names given here are the keys by which the menu and the bar below refer to the commands,
    // so a renamed command must be changed there too.
    yt::ui::CommandRegistry& c = *m_commands;
    c.addGuarded("IlkKayit", "İlk Kayıt", kCategory, [this] { IlkKayit(); });
    c.addGuarded("OncekiKayit", "Önceki Kayıt", kCategory, [this] { OncekiKayit(); });
    c.addGuarded("SonrakiKayit", "Sonraki Kayıt", kCategory, [this] { SonrakiKayit(); });
    c.addGuarded("SonKayit", "Son Kayıt", kCategory, [this] { SonKayit(); });
    c.addGuarded("YeniKayit", "Yeni Kayıt", kCategory, [this] { YeniKayit(); });
    c.addGuarded("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    c.addGuarded("Sil", "Sil", kCategory, [this] { Sil(); });
    c.addGuarded("AileBilgiFormu", "Aile Bilgi Formu", kCategory, [this] { AileBilgiFormu(); });
    c.addGuarded("AileDetayFormu", "Aile Detay Formu", kCategory, [this] { AileDetayFormu(); });
    c.addMenu("Raporlar", "Raporlar", kCategory, {"AileBilgiFormu", "AileDetayFormu"});
    c.addGuarded("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
                   {"IlkKayit", "OncekiKayit", "SonrakiKayit", "SonKayit", "YeniKayit", "Kaydet", "Sil",
                    "Raporlar", "Cikis"});
    addTopBar(m_bars->topDock());
}

void Tfrmaile::setUpGrid()
{
    yt::ui::DataGrid* grid = m_ui->grid;
    // Links the grid to the dataset that the input fields are bound to.
    new yt::ui::DatasetGridLink(grid, m_rows);
    grid->setColumns({{.field = "ORTAKNO", .caption = "Üye No", .width = 60},
                      {.field = "ADI", .caption = "Adı", .width = 120},
                      {.field = "SOYADI", .caption = "Soyadı", .width = 120},
                      {.field = "TCKIMLIK", .caption = "TC Kimlik No", .width = 110},
                      {.field = "AILEDURUM", .caption = "Yakınlık", .width = 90},
                      {.field = "PLAKA", .caption = "Plaka", .width = 90},
                      {.field = "DOGTAR", .caption = "Doğum Tarihi", .format = "dd.mm.yyyy", .width = 90},
                      {.field = "DOGYER", .caption = "Doğum Yeri", .width = 100},
                      {.field = "CEPTEL", .caption = "Cep Telefonu", .width = 110},
                      {.field = "ISTEL", .caption = "İş Telefonu", .width = 110}});
    grid->setReadOnly(true);
    grid->view()->horizontalHeader()->setStretchLastSection(true);
}

void Tfrmaile::showEvent(QShowEvent* event)
{
    // Show events can come more than once. The flag keeps a later one from opening the rows again,
    // which would lose the current position and anything not yet posted.
    if (!m_shown) {
        m_shown = true;
        m_steps->open(m_member);
    }
    yt::app::ModalWindow::showEvent(event);
}

void Tfrmaile::takeTypedValues()
{
    // A typed birth date that is no date stops the step with its message, before anything is stored.
    yt::ui::NullableTemporalEdit::take({m_ui->edtDogumTarihi});
}

void Tfrmaile::IlkKayit()
{
    m_steps->first();
}

void Tfrmaile::OncekiKayit()
{
    m_steps->prior();
}

void Tfrmaile::SonrakiKayit()
{
    m_steps->next();
}

void Tfrmaile::SonKayit()
{
    m_steps->last();
}

void Tfrmaile::YeniKayit()
{
    // The focus moves only after the new row was made, so typing starts in its first name.
    m_steps->newRow();
    m_ui->edtAdi->setFocus();
}

void Tfrmaile::Kaydet()
{
    // The date is taken before the save, so the row is stored with what stands in the field.
    takeTypedValues();
    m_steps->save();
}

void Tfrmaile::Sil()
{
    m_steps->remove();
}

void Tfrmaile::postTyped()
{
    // What is being typed belongs to the forms too; a new row nothing was typed into is dropped.
    using State = yt::db::Dataset::State;
    // A new row counts as untouched when both ADI and SOYADI are empty; with either one filled it
    // is saved. A row in browse state needs nothing, and other states go through Kaydet, whose
    // error also keeps the form from being built.
    if (m_rows->state() == State::Insert && m_rows->value(QStringLiteral("ADI")).toString().isEmpty() &&
        m_rows->value(QStringLiteral("SOYADI")).toString().isEmpty())
        m_rows->cancel();
    else if (m_rows->state() != State::Browse)
        Kaydet();
}

// A read-only dataset child of the window for a form, created on first use.
yt::db::Dataset* Tfrmaile::formRows(const QString& name, const QString& select)
{
    // Looks among the window's direct children by object name, so each name stands for one
    // dataset. The select is set only on creation: a second call with the same name and another
    // select would keep the first text.
    auto* rows = findChild<yt::db::Dataset*>(name, Qt::FindDirectChildrenOnly);
    if (!rows) {
        rows = new yt::db::Dataset(m_transaction, this);
        rows->setObjectName(name);
        rows->setSelect(select);
    }
    // Closed on each call, so that the caller can set the parameter and the next open reads the
    // rows afresh.
    rows->close();
    return rows;
}

void Tfrmaile::openFamilyList()
{
    // Must come before the list is opened, or the query would miss the row being typed.
    postTyped();
    yt::db::Dataset* family =
        formRows(QStringLiteral("IBAILELISTE"),
                 QStringLiteral("SELECT * FROM AILE WHERE ORTAKNO = :UYE ORDER BY SIRA"));
    // ORTAKNO is compared with the member key as text, while the detail form passes the same key
    // to KART as a number.
    family->setParameter(QStringLiteral("UYE"), yt::cardholders::keyText(m_member));
    family->open();
}

yt::report::PreparedReport Tfrmaile::prepareInformationForm()
{
    openFamilyList();
    return yt::report::prepareForWindow(QStringLiteral("finance/aile_bilgi_formu.rapor"), this);
}

yt::report::PreparedReport Tfrmaile::prepareDetailForm()
{
    // The detail form needs the family list and the member's own KART row; both datasets are open
    // before the window is handed to the report.
    openFamilyList();
    yt::db::Dataset* member =
        formRows(QStringLiteral("IBUYE"), QStringLiteral("SELECT * FROM KART WHERE SIRA = :SIRA"));
    member->setParameter(QStringLiteral("SIRA"), double(m_member));
    member->open();
    return yt::report::prepareForWindow(QStringLiteral("finance/aile_detay_formu.rapor"), this);
}

// Preparing and showing are separate steps, so the prepared report can be had without opening a
// preview.
void Tfrmaile::AileBilgiFormu()
{
    yt::report::showInPreview(prepareInformationForm(), this);
}

void Tfrmaile::AileDetayFormu()
{
    yt::report::showInPreview(prepareDetailForm(), this);
}
