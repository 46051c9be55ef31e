/*
 * Edits one member's training entries in a grid, with a drop-down fed by a second dataset of
 * programme definitions. The base window supplies the member's entries, the commands and the
 * report preview. Choosing a definition copies its programme and exercise names into the current
 * entry, so the entry keeps its own text. The definitions are opened before the grid is set up,
 * and read again after the definition window has been launched.
 */
#include "cardholders/untantreman.h"

#include "cardholders/untprogramtanim.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/launcher.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "ui_untantreman.h"

#include <QHeaderView>

Tfrmantreman* frmantreman = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Ana Menü");
} // namespace

// The programme dataset gets this window as its QObject parent, which deletes it; the raw pointer
// must not be deleted elsewhere.
Tfrmantreman::Tfrmantreman(yt::db::Transaction& transaction, int member, QWidget* parent)
    : MemberRecordWindow(transaction, member, yt::cardholders::trainingEntries(),
                         QStringLiteral("IBANTREMAN"), parent),
      m_ui(std::make_unique<Ui::AntremanForm>()), m_programmes(new yt::db::Dataset(transaction, this))
{
    // The global refers to the window constructed last.
    frmantreman = this;
    setWindowTitle(QStringLiteral("Üye Antreman Girişi"));
    m_ui->setupUi(body());
    setMemberPanel(m_ui->uye);
    m_programmes->setObjectName(QStringLiteral("IBPROGRAM"));
    m_programmes->setTable(QStringLiteral("PROGRAMTANIM"));
    m_programmes->setOrderBy(QStringLiteral("SIRA"));
    m_programmes->open();

    m_commands->add("ProgramTanim", "Program Tanım", kCategory, [this] { ProgramTanim(); });
    m_commands->add("AntremanRaporu1", "Antreman Raporu Yazdır 1", kCategory, [this] { AntremanRaporu1(); });
    m_commands->add("AntremanRaporu2", "Antreman Raporu Yazdır 2", kCategory, [this] { AntremanRaporu2(); });
    // The menu and the bar refer to commands by name, so those names must match the ones
    // registered above.
    m_commands->addMenu("AntremanRaporu", "Antreman Raporu Yazdır", kCategory,
                        {"AntremanRaporu1", "AntremanRaporu2"});
    addBar(QStringLiteral("Tfrmantreman"), {"ProgramTanim", "AntremanRaporu"});
    setUpGrid();
    yt::app::EnterIleIlerle::install(this);
    resize(1040, 640);
}

// Defined here because deleting m_ui needs the complete Ui::AntremanForm.
Tfrmantreman::~Tfrmantreman()
{
    // Only the window the global still points to may clear it.
    if (frmantreman == this)
        frmantreman = nullptr;
}

void Tfrmantreman::setUpGrid()
{
    using yt::ui::EditorKind;
    auto* link = new yt::ui::DatasetGridLink(m_ui->grid, &entries());
    // The entries are typed directly in the grid, which needs both the editable model here and the
    // grid's read-only flag switched off below.
    link->model()->setEditable(true);
    auto programmes = std::make_shared<yt::ui::GridLookup>();
    programmes->model = new yt::db::DatasetModel(m_programmes, this);
    // The drop-down is keyed on the programme name alone, while its second column shows the
    // exercise that belongs to each row.
    programmes->keyField = QStringLiteral("PROGRAMADI");
    programmes->columns = {{.field = "PROGRAMADI", .caption = "Program Adı", .width = 160},
                           {.field = "HAREKETADI", .caption = "Hareket Adı", .width = 200}};
    m_ui->grid->setColumns(
        {{.field = "TARIH", .caption = "Antreman Tarihi", .width = 95, .editor = EditorKind::Date},
         {.field = "EGITMEN", .caption = "Eğitmen", .width = 120, .maxLength = 100},
         {.field = "PROGRAMADI",
          .caption = "Program Adı",
          .width = 150,
          .maxLength = 100,
          .editor = EditorKind::Lookup,
          .lookup = programmes},
         {.field = "HAREKETADI", .caption = "Hareket Adı", .width = 170, .maxLength = 200},
         {.field = "AGIRLIK", .caption = "Ağırlık/Max. Hız", .width = 105, .maxLength = 40},
         {.field = "SETSAYISI", .caption = "Eğitim / Set Sayısı", .width = 115, .maxLength = 20},
         {.field = "TEKRARSAYISI", .caption = "Tekrar Sayısı", .width = 90, .maxLength = 40},
         {.field = "ACIKLAMA", .caption = "Açıklama", .width = 160, .maxLength = 120}});
    m_ui->grid->setReadOnly(false);
    m_ui->grid->view()->horizontalHeader()->setStretchLastSection(true);
    connect(m_ui->grid, &yt::ui::DataGrid::lookupChosen, this,
            [this](int, const QString& field, int lookupRow) {
                // The signal carries the field name, so lookups added to other columns later would
                // arrive here too; only PROGRAMADI fills the entry.
                if (field.compare(QLatin1String("PROGRAMADI"), Qt::CaseInsensitive) == 0)
                    ProgramSecildi(lookupRow);
            });
}

void Tfrmantreman::ProgramSecildi(int programmeRow)
{
    yt::db::Dataset& rows = entries();
    // A negative programme row means there is nothing to copy. An entry row below 0 is accepted
    // only in Insert state, where a new entry can receive values before it has a row; otherwise
    // there is no entry to write to.
    if (programmeRow < 0 || (rows.currentRow() < 0 && rows.state() != yt::db::Dataset::State::Insert))
        return;
    // Only a browsed row has to be switched to editing; a row already being inserted or edited
    // goes on with what was typed so far.
    if (rows.state() == yt::db::Dataset::State::Browse)
        rows.edit();
    // Both names are read by row number, not searched by programme name, so the exercise comes
    // from the very row chosen even if several definitions share a name.
    for (const char* field : {"PROGRAMADI", "HAREKETADI"})
        rows.setValue(QLatin1String(field),
                      m_programmes->valueAt(programmeRow, m_programmes->fieldIndex(QLatin1String(field))));
}

void Tfrmantreman::ProgramTanim()
{
    yt::app::Launch().run([this] { return new Tfrmprogramtanim(m_transaction, this); });
    // The drop-down's model reads m_programmes, so this refresh is what brings changed definitions
    // into the list.
    m_programmes->refresh();
}

void Tfrmantreman::AntremanRaporu1()
{
    preview(QStringLiteral("cardholders/antreman_takip.rapor"));
}

void Tfrmantreman::AntremanRaporu2()
{
    preview(QStringLiteral("cardholders/antreman_takip_program.rapor"));
}
