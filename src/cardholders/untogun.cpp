/*
 * Edits the rows of OGUNTANIM through one dataset that the fields, the grid and the definition
 * table share, so they all work on the same current row. The constructor registers the commands,
 * links the fields to their columns and then shows the table. Yeni, Kaydet and Sil go through
 * m_table, while Guncelle saves first and then passes the meal's name and hours to pushMealHours
 * on the dataset's own transaction.
 */
#include "cardholders/untogun.h"

#include "cardholders/meals.h"
#include "cardholders/recordcommands.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/numberedit.h"
#include "platform/ui/truefalsecheckbox.h"
#include "ui_untogun.h"

#include <QHeaderView>

Tfrmoguntanim* frmoguntanim = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Öğün Tanım");

// Keeps an hour that was never entered apart from midnight: a null column gives nullopt, while
// 00:00 gives a real time.
std::optional<QTime> timeOf(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QTime>(value.toTime());
}
} // namespace

// Members are initialised in the order the class declares them, and this list relies on it:
// m_meals must exist before m_table and m_binding take it, and m_commands before m_bars. Keep that
// order when adding members.
Tfrmoguntanim::Tfrmoguntanim(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::OgunForm>()),
      m_meals(std::make_unique<yt::db::Dataset>(transaction)),
      m_table(*m_meals, QStringLiteral("OGUNTANIM"), QStringLiteral("SIRA")),
      m_binding(new yt::ui::DatasetBinding(m_meals.get(), this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmoguntanim"), this))
{
    frmoguntanim = this;
    setWindowTitle(QStringLiteral("Öğün Tanım"));
    m_ui->setupUi(body());
    addCommands();
    addTopBar(m_bars->topDock());

    // The switch writes "True"/"False" into its text column.
    auto* baz = new yt::ui::TrueFalseCheckBox(m_ui->baz->text());
    baz->setObjectName(QStringLiteral("baz"));
    // replaceWidget hands back the layout item of the old box, which the caller owns, so it is
    // deleted here; the old box itself is a separate object and goes in the next statement. Its
    // caption was read before that. m_ui->baz then points at the replacement, so later uses
    // through m_ui don't reach the deleted widget.
    delete m_ui->pageLayout->replaceWidget(m_ui->baz, baz);
    delete m_ui->baz;
    m_ui->baz = baz;

    m_ui->grubu->fill(yt::cardholders::mealGroups());
    for (yt::ui::NumberEdit* price : {m_ui->tutar, m_ui->tutar1, m_ui->tutar2})
        price->setDisplayFormat(yt::cardholders::kPriceFormat);

    // Table and sort order are set, and fields and grid linked, before m_table.show() further
    // down, so the rows appear in SIRA order in controls that are already connected.
    m_meals->setTable(QStringLiteral("OGUNTANIM"));
    m_meals->setOrderBy(QStringLiteral("SIRA"));
    using yt::ui::FieldLink;
    FieldLink::bind(m_ui->sira, m_binding, QStringLiteral("SIRA"));
    FieldLink::bind(m_ui->adi, m_binding, QStringLiteral("OGUNADI"));
    FieldLink::bind(m_ui->grubu, m_binding, QStringLiteral("GRUBU"));
    // Binds the replacement switch, so this has to come after the swap above.
    FieldLink::bind(baz, m_binding, QStringLiteral("BAZ"));
    FieldLink::bind(m_ui->baslama, m_binding, QStringLiteral("BASLAMA"));
    FieldLink::bind(m_ui->bitis, m_binding, QStringLiteral("BITIS"));
    FieldLink::bind(m_ui->cikis, m_binding, QStringLiteral("CIKIS"));
    FieldLink::bind(m_ui->tutar, m_binding, QStringLiteral("TUTAR"));
    FieldLink::bind(m_ui->tutar1, m_binding, QStringLiteral("TUTAR1"));
    FieldLink::bind(m_ui->tutar2, m_binding, QStringLiteral("TUTAR2"));
    setUpGrid();

    m_table.show(yt::ui::ShowVariant::AcYalniz);
    yt::app::EnterIleIlerle::install(this);
    resize(900, 500);
}

Tfrmoguntanim::~Tfrmoguntanim()
{
    // Closed explicitly while the window's other members still exist, ahead of their own
    // destruction.
    m_meals->close(); // an unposted new meal is dropped
    if (frmoguntanim == this)
        frmoguntanim = nullptr;
}

void Tfrmoguntanim::setUpGrid()
{
    using yt::cardholders::kPriceFormat;
    // The link is not kept in a member; it is given the grid and the dataset and works between
    // them from here on.
    new yt::ui::DatasetGridLink(m_ui->grid, m_meals.get());
    m_ui->grid->setColumns(
        {{.field = "SIRA", .caption = "Sıra no", .width = 55},
         {.field = "OGUNADI", .caption = "Öğün Tanım", .width = 130},
         {.field = "GRUBU", .caption = "Grubu", .width = 70},
         {.field = "BASLAMA", .caption = "Başlama", .width = 65},
         {.field = "BITIS", .caption = "Bitiş", .width = 65},
         {.field = "CIKIS", .caption = "Çıkış", .width = 65},
         {.field = "TUTAR", .caption = "Birinci Geçiş Fiyatı", .format = kPriceFormat, .width = 125},
         {.field = "TUTAR1", .caption = "İkinci Geçiş Fiyatı", .format = kPriceFormat, .width = 125},
         {.field = "TUTAR2", .caption = "Üçüncü Geçiş Fiyatı", .format = kPriceFormat, .width = 125}});
    m_ui->grid->view()->horizontalHeader()->setStretchLastSection(true);
}

void Tfrmoguntanim::addCommands()
{
    // Supplies the four move commands, for which only captions are passed here. The bar below
    // names its commands by id (Ilk, Once, Sonra, Son and the five added here), so an id changed
    // in one place must be changed in the other.
    yt::cardholders::addMoveCommands(*m_commands, m_table, {"İlk", "Önce", "Sonra", "Son"}, kCategory);
    m_commands->add("Yeni", "Yeni", kCategory, [this] { Yeni(); });
    m_commands->add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    m_commands->add("Sil", "Sil", kCategory, [this] { Sil(); });
    m_commands->add("Guncelle", "Güncelle", kCategory, [this] { Guncelle(); });
    m_commands->add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("Ustmenu", "Ustmenu", yt::ui::BarEdge::Top,
                   {"Ilk", "Once", "Sonra", "Son", "Yeni", "Kaydet", "Sil", "Guncelle", "Cikis"});
}

void Tfrmoguntanim::Yeni()
{
    m_table.newRow();
    // Set after newRow() so that the default group lands in the new row and not in the meal that
    // was current before.
    m_meals->setValue(QStringLiteral("GRUBU"), yt::cardholders::kNewMealGroup);
}

void Tfrmoguntanim::Kaydet()
{
    // As KaydetBildir, without its message.
    m_table.save(yt::ui::SaveVariant::KaydetBildir);
}

void Tfrmoguntanim::Guncelle()
{
    // Without a current row there is no meal name or hour to push, so nothing is saved either.
    if (!m_table.hasRow())
        return;
    // The save comes first because the values below are read from the dataset, not from the edit
    // fields. If it throws, no entitlement is touched.
    Kaydet();
    // The meal is identified by its name, OGUNADI, not by its SIRA key. An hour left empty travels
    // as nullopt.
    yt::cardholders::pushMealHours(m_meals->transaction(),
                                   {m_meals->value(QStringLiteral("OGUNADI")).toString(),
                                    timeOf(m_meals->value(QStringLiteral("BASLAMA"))),
                                    timeOf(m_meals->value(QStringLiteral("BITIS"))),
                                    timeOf(m_meals->value(QStringLiteral("CIKIS")))});
}

void Tfrmoguntanim::Sil()
{
    m_table.askAndRemove();
}
