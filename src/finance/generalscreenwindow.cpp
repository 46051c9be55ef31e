/*
 * Lists one side's general expenses or incomes in a read-only grid and prints them through a
 * report template. The editors are gathered by filter() into a GeneralFilter, showRows() turns
 * that and the side into a query, and the query runs in one of two datasets: m_rows feeds the
 * grid, m_report the templates. Because the two are separate, printing leaves the listed rows
 * alone. The rows are first read when the window is shown, not in the constructor.
 */
#include "finance/generalscreenwindow.h"

#include "finance/reportpickers.h"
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
#include "ui_generalscreenform.h"

#include <QHeaderView>
#include <QLineEdit>

using yt::finance::GeneralSide;

namespace
{
const QString kCategory = QStringLiteral("Ana Menü");
} // namespace

// Builds the form, commands and grid without opening a dataset. The datasets, the registry and the
// bar manager get this window as their Qt parent, which deletes them. m_commands has to stay
// declared before m_bars in the class, since the bar manager's initializer dereferences it.
GeneralScreenWindow::GeneralScreenWindow(yt::db::Transaction& transaction, GeneralSide side,
                                         const QString& className, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::GeneralScreenForm>()),
      m_transaction(transaction), m_side(side), m_rows(new yt::db::Dataset(transaction, this)),
      m_report(new yt::db::Dataset(transaction, this)), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, className, this))
{
    m_ui->setupUi(body());
    m_rows->setObjectName(QStringLiteral("qsorgu"));
    m_report->setObjectName(QStringLiteral("qrapor"));
    m_ui->odemeTuru->setFreeText(true);
    m_ui->grupKodu->setFreeText(true);
    m_ui->siralama->addItem(yt::finance::generalReportOrder());
    m_ui->siralama->setCurrentIndex(0);
    m_commands->add("Filtrele", "Filtrele", kCategory, [this] { Filtrele(); });
    m_commands->add("Hepsi", "Hepsi", kCategory, [this] { Hepsi(); });
    m_commands->add("Rapor", "Rapor", kCategory, [this] { Rapor(); });
    m_commands->add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top, {"Filtrele", "Hepsi", "Rapor", "Cikis"});
    addTopBar(m_bars->topDock());

    new yt::ui::DatasetGridLink(m_ui->grid, m_rows);
    m_ui->grid->setColumns({{.field = "TUR", .caption = "İşlem Türü", .width = 70},
                            {.field = "ISLEMTAR", .caption = "İşlem Tarihi", .width = 90},
                            {.field = "ODEMEADI", .caption = "Ödeme Adı", .width = 220},
                            {.field = "OZELKOD", .caption = "Grubu", .width = 150},
                            {.field = "TUTAR", .caption = "Tutar", .format = ",0.00 ;-,0.00 ", .width = 110},
                            {.field = "PARABIRIMI", .caption = "Para Birimi", .width = 70},
                            {.field = "ISLEMTUR", .caption = "İşlem Türü", .width = 90},
                            {.field = "BANKNO", .caption = "Banka No", .width = 80}});
    m_ui->grid->setReadOnly(true);
    m_ui->grid->view()->horizontalHeader()->setStretchLastSection(true);
    yt::app::EnterIleIlerle::install(this);
    resize(1000, 620);
}

// Defaulted here because the unique_ptr needs the complete Ui::GeneralScreenForm, which the header
// only forward-declares.
GeneralScreenWindow::~GeneralScreenWindow() = default;

void GeneralScreenWindow::showEvent(QShowEvent* event)
{
    // A window can be shown more than once; the flag limits loading to the first time, so hiding
    // and showing it again keeps the current rows.
    if (!m_shown) {
        m_shown = true;
        fillPickers();
        Hepsi();
    }
    yt::app::ModalWindow::showEvent(event);
}

// The group list follows the side, while the kinds in TURTANIM serve both. Kinds are listed by
// ACIKLAMA because the filter carries the kind's name, not its code.
void GeneralScreenWindow::fillPickers()
{
    yt::finance::fillReportPickers(
        m_transaction,
        {{m_ui->odemeTuru, nullptr,
          "SELECT DISTINCT ACIKLAMA FROM TURTANIM WHERE ACIKLAMA IS NOT NULL ORDER BY ACIKLAMA"},
         {m_ui->grupKodu, nullptr,
          m_side == GeneralSide::Expense
              ? "SELECT DISTINCT GRUPAD FROM GIDERGRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"
              : "SELECT DISTINCT GRUPAD FROM GELIRGRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"}});
}

yt::finance::GeneralFilter GeneralScreenWindow::filter() const
{
    yt::finance::GeneralFilter f;
    f.dateFrom = m_ui->tarih1->date();
    f.dateTo = m_ui->tarih2->date();
    f.kindName = m_ui->odemeTuru->value();
    f.group = m_ui->grupKodu->value();
    f.user = m_ui->kullanici->text();
    return f;
}

void GeneralScreenWindow::showRows(yt::db::Dataset& rows, const yt::finance::GeneralFilter& filter)
{
    const yt::finance::GeneralQuery query = yt::finance::generalRowsQuery(m_side, filter);
    // The old result is closed before the SQL changes, and the parameters are bound before
    // opening. They come with the query, so a new filter condition needs no change here.
    rows.close();
    rows.setSelect(query.sql);
    for (auto it = query.parameters.cbegin(); it != query.parameters.cend(); ++it)
        rows.setParameter(it.key(), it.value());
    rows.open();
}

void GeneralScreenWindow::Filtrele()
{
    // Has to come before filter(), which reads the dates of these same two editors.
    yt::ui::NullableTemporalEdit::take({m_ui->tarih1, m_ui->tarih2});
    showRows(*m_rows, filter());
}

void GeneralScreenWindow::Hepsi()
{
    // The empty filter does not clear the editors: with a group still chosen, this lists all
    // groups, yet a following Rapor() prints just that one.
    showRows(*m_rows, {});
}

yt::report::PreparedReport GeneralScreenWindow::prepareReport()
{
    yt::ui::NullableTemporalEdit::take({m_ui->tarih1, m_ui->tarih2});
    yt::finance::GeneralFilter printed = filter();
    printed.user = {}; // the list is narrowed by the date, the kind and the group only
    // The report rows must be loaded before the template is prepared from this window. With a user
    // typed in, the grid may show that user's rows while the print holds everyone's.
    showRows(*m_report, printed);
    return yt::report::prepareForWindow(m_side == GeneralSide::Expense
                                            ? QStringLiteral("finance/genel_gider_ekrani.rapor")
                                            : QStringLiteral("finance/genel_gelir_ekrani.rapor"),
                                        this);
}

void GeneralScreenWindow::Rapor()
{
    yt::report::showInPreview(prepareReport(), this);
}
