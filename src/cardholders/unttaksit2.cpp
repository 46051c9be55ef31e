/*
 * Edits a weekly template in a grid and grants its meals to the card holders picked by the
 * filters. The bar commands and the grid's meal drop-down call thin methods here that hand the
 * work to WeeklyTemplate, which acts on m_rows, the same dataset the grid shows. IslemiBaslat()
 * posts the open line, runs WeeklyMealGrant and closes; Sifirla() passes the access guard first
 * and leaves the window open. Both datasets and the grants share one transaction.
 */
#include "cardholders/unttaksit2.h"

#include "cardholders/bulkmealgrant.h"
#include "cardholders/mealrights.h"
#include "cardholders/meals.h"
#include "cardholders/weeklytemplate.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/transaction.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "ui_unttaksit2.h"

#include <QHeaderView>

Tfrmtaksit2* frmtaksit2 = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Gün Bazında Yemek Hakkı");
} // namespace

// WeeklyTemplate is built on a reference to *m_rows. The header therefore declares m_rows ahead of
// m_template, so the dataset is constructed first and destroyed after its user.
Tfrmtaksit2::Tfrmtaksit2(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::Taksit2Form>()), m_transaction(transaction),
      m_rows(std::make_unique<yt::db::Dataset>(transaction)),
      m_meals(std::make_unique<yt::db::Dataset>(transaction)),
      m_template(std::make_unique<yt::cardholders::WeeklyTemplate>(*m_rows)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmtaksit2"), this))
{
    frmtaksit2 = this;
    setWindowTitle(QStringLiteral("Gün Bazında Toplu Yemek Hakkı Ver"));
    m_ui->setupUi(body());
    m_filters = yt::cardholders::FilterBoxes::find(body());

    // The meals are opened here, ahead of setUpGrid(), which wraps this dataset in the model of
    // the drop-down; SIRA gives the order of the choices.
    m_meals->setTable(QStringLiteral("OGUNTANIM"));
    m_meals->setOrderBy(QStringLiteral("SIRA"));
    m_meals->open();
    m_template->open();
    addCommands();
    setUpGrid();
    yt::app::EnterIleIlerle::install(this);
    resize(920, 560);
}

Tfrmtaksit2::~Tfrmtaksit2()
{
    m_rows->close(); // an unposted new line is dropped
    if (frmtaksit2 == this)
        frmtaksit2 = nullptr;
}

// The commands are registered before the bars, since the bars refer to them by id. An id in a bar
// list has to match the one passed to add() exactly.
void Tfrmtaksit2::addCommands()
{
    m_commands->add("YeniKayit", "Yeni Kayıt", kCategory, [this] { YeniKayit(); });
    m_commands->add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    m_commands->add("Sil", "Sil", kCategory, [this] { Sil(); });
    m_commands->add("IslemiBaslat", "İşlemi Başlat", kCategory, [this] { IslemiBaslat(); });
    m_commands->add("Kapat", "Kapat", kCategory, [this] { close(); });
    m_commands->add("Sifirla", "Verilen Tüm Yemek Haklarını Sıfırla", kCategory, [this] { Sifirla(); });
    m_bars->addBar("Sablon", "Şablon", yt::ui::BarEdge::Top, {"YeniKayit", "Kaydet", "Sil"});
    m_bars->addBar("Alt", "Alt", yt::ui::BarEdge::Bottom, {"IslemiBaslat", "Kapat", "Sifirla"});
    addTopBar(m_bars->topDock());
    addBottomBar(m_bars->bottomDock());
}

void Tfrmtaksit2::setUpGrid()
{
    using yt::cardholders::kPriceFormat;
    using yt::ui::EditorKind;
    using yt::ui::FooterKind;
    auto* link = new yt::ui::DatasetGridLink(m_ui->grid, m_rows.get());
    // Editing is switched on in two places: in the model here, and in the grid through
    // setReadOnly(false) below.
    link->model()->setEditable(true);

    // The drop-down shows four columns of OGUNTANIM but is keyed on OGUNADI, so the meal's name is
    // what links a template line to its meal.
    auto meals = std::make_shared<yt::ui::GridLookup>();
    meals->model = new yt::db::DatasetModel(m_meals.get(), this);
    meals->keyField = QStringLiteral("OGUNADI");
    meals->columns = {{.field = "OGUNADI", .caption = "Öğün Adı", .width = 120},
                      {.field = "BASLAMA", .caption = "Başlama", .width = 65},
                      {.field = "BITIS", .caption = "Bitiş", .width = 65},
                      {.field = "TUTAR", .caption = "Fiyat 1", .format = kPriceFormat, .width = 70}};

    m_ui->grid->setColumns(
        {{.field = "GUN",
          .caption = "Gün",
          .width = 110,
          .editor = EditorKind::Combo,
          .items = yt::cardholders::weekdayNames(),
          .footer = FooterKind::Count},
         {.field = "OGUNADI",
          .caption = "Öğün Adı",
          .width = 130,
          .maxLength = 30,
          .editor = EditorKind::Lookup,
          .lookup = meals},
         {.field = "BASSAAT", .caption = "Başlangıç Saat", .width = 95, .editor = EditorKind::Time},
         {.field = "BITSAAT", .caption = "Bitiş Saati", .width = 95, .editor = EditorKind::Time},
         {.field = "MIKTAR", .caption = "Miktar", .width = 60, .footer = FooterKind::Sum},
         {.field = "TUTAR", .caption = "Fiyat 1", .format = kPriceFormat, .width = 80},
         {.field = "TUTAR1", .caption = "Fiyat 2", .format = kPriceFormat, .width = 80},
         {.field = "TUTAR2", .caption = "Fiyat 3", .format = kPriceFormat, .width = 80}});
    m_ui->grid->setReadOnly(false);
    m_ui->grid->view()->horizontalHeader()->setStretchLastSection(true);
    connect(m_ui->grid, &yt::ui::DataGrid::lookupChosen, this,
            [this](int, const QString& field, int lookupRow) {
                // The signal carries the field it came from, and choices in other lookup columns
                // are ignored. The lookup row is used directly as a row of m_meals, which holds
                // because the drop-down's model sits on that same dataset.
                if (field.compare(QLatin1String("OGUNADI"), Qt::CaseInsensitive) != 0)
                    return;
                OgunSecildi(
                    m_meals->valueAt(lookupRow, m_meals->fieldIndex(QStringLiteral("OGUNADI"))).toString());
                // This comes after OgunSecildi() because takeMeal() sets MIKTAR to 1; the editor
                // then opens on that value, ready to be overtyped.
                m_ui->grid->editField(QStringLiteral("MIKTAR"));
            });
}

void Tfrmtaksit2::showEvent(QShowEvent* event)
{
    // The filter lists are read on the first show only, so a later show event does not refill
    // them.
    if (!m_shown) {
        m_shown = true;
        m_filters.fillLists(m_transaction);
    }
    yt::app::ModalWindow::showEvent(event);
}

void Tfrmtaksit2::YeniKayit()
{
    m_template->newLine();
}

void Tfrmtaksit2::Kaydet()
{
    m_template->save();
}

void Tfrmtaksit2::Sil()
{
    m_template->remove();
}

void Tfrmtaksit2::OgunSecildi(const QString& meal)
{
    m_template->takeMeal(meal);
}

// The line still being edited is posted before the grant runs, so that its values are part of the
// template being copied. The commit ahead of it closes off earlier changes, which keeps them out
// of a later rollback.
void Tfrmtaksit2::IslemiBaslat()
{
    m_transaction.commitRetaining();
    m_template->postPending();
    yt::cardholders::WeeklyMealGrant(m_transaction).run(m_filters.filter());
    accept();
}

// When the guard returns false, nothing is erased. The filters play no part here: eraseAll() gets
// no selection, unlike run() in IslemiBaslat().
void Tfrmtaksit2::Sifirla()
{
    if (!m_guard.silent(resetTitle(), resetPrompt()))
        return;
    yt::cardholders::WeeklyMealGrant(m_transaction).eraseAll();
}
