/*
 * Puts one table on screen as a form page above a grid, both following the same dataset, with a
 * command bar that acts on it. The constructors differ in the page and the columns they bring and
 * both end in place(), which sets up the dataset, the commands and the grid. Nothing is opened
 * there: the first show event runs the show variant from the setup. From then on the commands
 * move, add, post or delete rows through the DefinitionTable, and the field links carry values
 * between the row and the editors.
 */
#include "platform/ui/definitionwindow.h"

#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"

#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>

namespace yt::ui
{

namespace
{
const QString kCategory = QStringLiteral("Kayıt");
} // namespace

// The initialisers depend on the order of the members in the header: the dataset has to exist
// before m_table and m_binding take it, and the registry before the bar manager does.
DefinitionWindow::DefinitionWindow(yt::db::Transaction& transaction, const DefinitionSetup& setup,
                                   QWidget* parent)
    : yt::app::ModalWindow(parent), m_setup(setup), m_dataset(std::make_unique<yt::db::Dataset>(transaction)),
      m_table(*m_dataset, setup.table, setup.keyField), m_binding(new DatasetBinding(m_dataset.get(), this)),
      m_commands(new CommandRegistry(this)), m_bars(new BarManager(*m_commands, setup.table, this)),
      m_form(new QFormLayout), m_grid(new DataGrid)
{
    auto* page = new QFrame;
    page->setObjectName(QStringLiteral("definitionPage"));
    page->setFrameShape(QFrame::StyledPanel);
    page->setLayout(m_form);
    auto* key = new QLineEdit;
    key->setObjectName(QStringLiteral("key"));
    // The key is numbered by newRow(), not typed. A read-only box emits no textEdited, so its link
    // shows the key but does not write one back.
    key->setReadOnly(true);
    key->setFocusPolicy(Qt::NoFocus);
    auto* name = new QLineEdit;
    name->setObjectName(QStringLiteral("name"));
    auto* description = new QLineEdit;
    description->setObjectName(QStringLiteral("description"));
    m_form->addRow(tr("Sıra no"), key);
    m_form->addRow(tr("Adı"), name);
    m_form->addRow(tr("Açıklama"), description);
    FieldLink::bind(key, m_binding, setup.keyField);
    FieldLink::bind(name, m_binding, setup.nameField);
    FieldLink::bind(description, m_binding, setup.descriptionField);

    // Has to be filled before place(), which hands the list to the grid.
    m_columns = {{.field = setup.keyField, .caption = tr("Sıra no")},
                 {.field = setup.nameField, .caption = setup.nameTitle},
                 {.field = setup.descriptionField, .caption = tr("Açıklama")}};
    place(page);
}

// The columns are taken as given and not derived from the page, so a field bound on the page shows
// in the grid only if it is listed in them too.
DefinitionWindow::DefinitionWindow(yt::db::Transaction& transaction, const DefinitionSetup& setup,
                                   QWidget* page, const QList<GridColumn>& columns, QWidget* parent)
    : yt::app::ModalWindow(parent), m_setup(setup), m_dataset(std::make_unique<yt::db::Dataset>(transaction)),
      m_table(*m_dataset, setup.table, setup.keyField), m_binding(new DatasetBinding(m_dataset.get(), this)),
      m_commands(new CommandRegistry(this)), m_bars(new BarManager(*m_commands, setup.table, this)),
      m_form(new QFormLayout), m_grid(new DataGrid), m_columns(columns)
{
    // Each editor names its field in the form.
    FieldLink::bindAll(page, m_binding);
    place(page);
}

void DefinitionWindow::place(QWidget* page)
{
    setWindowTitle(m_setup.caption);
    m_dataset->setTable(m_setup.table);
    if (!m_setup.orderBy.isEmpty())
        m_dataset->setOrderBy(m_setup.orderBy);

    addCommands();
    addTopBar(m_bars->topDock());

    new DatasetGridLink(m_grid, m_dataset.get());
    m_grid->setColumns(m_columns);
    m_grid->setFillWidth(true);

    // The local variable hides the method body() even within its own initialiser, hence the
    // explicit this.
    auto* body = new QVBoxLayout(this->body());
    body->addWidget(page);
    // The stretch of 1 gives extra height to the grid, while the page stays near its preferred
    // height.
    body->addWidget(m_grid, 1);
    resize(560, 460);
}

// Runs while the binding, the links and the grid still exist; Qt deletes child objects later, in
// the base class destructor.
DefinitionWindow::~DefinitionWindow()
{
    // An unposted new row is dropped with the table.
    m_dataset->close();
}

void DefinitionWindow::addField(const QString& label, QWidget* editor, const GridColumn& column)
{
    m_form->addRow(label, editor);
    FieldLink::bind(editor, m_binding, column.field);
    m_columns.append(column);
    // The grid already got its columns in place(), so the whole list is set again with the new one
    // last.
    m_grid->setColumns(m_columns);
}

void DefinitionWindow::addCommands()
{
    CommandRegistry& c = *m_commands;
    c.add("Ilk", tr("İlk"), kCategory, [this] { m_table.first(); });
    c.add("Once", tr("Önce"), kCategory, [this] { m_table.prior(); });
    c.add("Sonra", tr("Sonra"), kCategory, [this] { m_table.next(); });
    c.add("Son", tr("Son"), kCategory, [this] { m_table.last(); });
    c.add("Yeni", tr("Yeni"), kCategory, [this] { m_table.newRow(); });
    c.add("Kaydet", tr("Kaydet"), kCategory, [this] { save(); });
    c.add("Sil", tr("Sil"), kCategory, [this] { deleteRow(); });
    c.add("Cikis", tr("Çıkış"), kCategory, [this] { close(); });
    // The bar refers to the commands by the identifiers registered above; a renamed command must
    // be renamed here as well.
    m_bars->addBar("Ustmenu", "Ustmenu", BarEdge::Top,
                   {"Ilk", "Once", "Sonra", "Son", "Yeni", "Kaydet", "Sil", "Cikis"});
}

void DefinitionWindow::save()
{
    if (m_setup.save == SaveVariant::KaydetBildir)
        KaydetBildir();
    else
        KaydetSessiz();
}

// Callable directly, and then runs this variant whatever the setup says; only save() looks at the
// setup. Without a posted row no message appears.
void DefinitionWindow::KaydetBildir()
{
    if (m_table.save(SaveVariant::KaydetBildir))
        yt::app::Messages::show(
            {{}, tr("Bilgi Kayıt Edildi"), yt::app::Icon::Information, {yt::app::Button::Yes}});
}

void DefinitionWindow::KaydetSessiz()
{
    m_table.save(SaveVariant::KaydetSessiz);
}

void DefinitionWindow::AcSonKayit()
{
    m_table.show(ShowVariant::AcSonKayit);
}

void DefinitionWindow::AcYalniz()
{
    m_table.show(ShowVariant::AcYalniz);
}

void DefinitionWindow::AcYeni()
{
    m_table.show(ShowVariant::AcYeni);
}

void DefinitionWindow::deleteRow()
{
    m_table.askAndRemove();
}

void DefinitionWindow::showEvent(QShowEvent* event)
{
    // Runs once per window: hiding and showing it again keeps the current row. With AcYeni, a
    // repeat would start another new row on each show.
    if (!m_shown) {
        m_shown = true;
        if (m_setup.show == ShowVariant::AcSonKayit)
            AcSonKayit();
        else if (m_setup.show == ShowVariant::AcYeni)
            AcYeni();
        else
            AcYalniz();
    }
    yt::app::ModalWindow::showEvent(event);
}

} // namespace yt::ui
