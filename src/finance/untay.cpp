/*
 * Sums statement lines by month through monthlySelect and shows the result in a read-only grid and
 * a report. The search boxes become a MonthlyFields value; Filtrele uses it as it is, while Hepsi
 * adds the operator code kept from construction. Both reopen the same dataset, m_rows, which the
 * grid displays and the report template finds by its object name. The picker of payment kinds and
 * the first, unfiltered select wait for the first show.
 */
#include "finance/untay.h"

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
#include "platform/ui/displayformat.h"
#include "ui_untay.h"

#include <QHeaderView>

Tfrmay* frmay = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Ana Menü");
const QString kAmount = QStringLiteral("#,###.##");
} // namespace

Tfrmay::Tfrmay(yt::db::Transaction& transaction, const QString& aktifKoopKodu, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::AyForm>()), m_transaction(transaction),
      m_operator(aktifKoopKodu), m_rows(new yt::db::Dataset(transaction, this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmay"), this)),
      m_name(QStringLiteral("frmay"), this)
{
    frmay = this;
    setWindowTitle(QStringLiteral("Aylara Göre Durum Ekranı"));
    m_ui->setupUi(body());
    m_rows->setObjectName(QStringLiteral("qsorgu"));
    m_ui->islemTuru->fill(
        {QString(), QStringLiteral("Borç"), QStringLiteral("Ödenen"), QStringLiteral("Gecikme Faizi")});
    // The blank entry takes index 0, so month m stands at index m: the third month is entry 3 of
    // 13. fields() passes on the combo's value, not this index.
    QStringList months{QString()};
    for (int m = 1; m <= 12; ++m)
        months << yt::ui::DisplayFormat::monthName(m);
    m_ui->ay->fill(months);
    m_ui->sirala->addItem(QStringLiteral("Aylara Göre Sırala"));
    // fields() reads index 0 as the wish to sort by month. With -1 nothing is selected, so the
    // window starts with that wish off.
    m_ui->sirala->setCurrentIndex(-1);

    m_commands->addGuarded("Filtrele", "Filtrele", kCategory, [this] { Filtrele(); });
    m_commands->addGuarded("Hepsi", "Hepsi", kCategory, [this] { Hepsi(); });
    m_commands->addGuarded("Rapor", "Rapor", kCategory, [this] { Rapor(); });
    m_commands->addGuarded("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top, {"Filtrele", "Hepsi", "Rapor", "Cikis"});
    addTopBar(m_bars->topDock());

    new yt::ui::DatasetGridLink(m_ui->grid, m_rows);
    m_ui->grid->setColumns({{.field = "AY", .caption = "Ay", .width = 80},
                            {.field = "ODEMETURU", .caption = "Ödeme Türü", .width = 80},
                            {.field = "ODEMEADI", .caption = "Ödeme Adı", .width = 200},
                            {.field = "ISLEMTUR", .caption = "İşlem Türü", .width = 100},
                            {.field = "BORC", .caption = "Borç", .format = kAmount, .width = 100},
                            {.field = "ODENEN", .caption = "Ödenen", .format = kAmount, .width = 100},
                            {.field = "FAIZ", .caption = "Faiz", .format = kAmount, .width = 100}});
    m_ui->grid->setReadOnly(true);
    m_ui->grid->view()->horizontalHeader()->setStretchLastSection(true);
    yt::app::EnterIleIlerle::install(this);
    resize(920, 620);
}

Tfrmay::~Tfrmay()
{
    // Cleared only while it still points here, so a newer window that has taken the pointer over
    // keeps it.
    if (frmay == this)
        frmay = nullptr;
}

void Tfrmay::showEvent(QShowEvent* event)
{
    // The pickers and the first select run once. A later show event leaves the chosen filters and
    // the loaded sums as they are.
    if (!m_shown) {
        m_shown = true;
        yt::finance::fillReportPickers(
            m_transaction,
            {{m_ui->odemeTuru, nullptr,
              "SELECT DISTINCT ACIKLAMA FROM TURTANIM WHERE ACIKLAMA IS NOT NULL ORDER BY ACIKLAMA"}});
        yt::finance::openSelect(*m_rows, yt::finance::monthlySelect({}));
    }
    yt::app::ModalWindow::showEvent(event);
}

// Leaves operatorCode at its default, which is what separates Filtrele from Hepsi. byMonth is true
// only for index 0, so an empty sort box gives false.
yt::finance::MonthlyFields Tfrmay::fields() const
{
    yt::finance::MonthlyFields f;
    f.kindName = m_ui->odemeTuru->value();
    f.lineKind = m_ui->islemTuru->value();
    f.month = m_ui->ay->value();
    f.byMonth = m_ui->sirala->currentIndex() == 0;
    return f;
}

void Tfrmay::Filtrele()
{
    yt::finance::openSelect(*m_rows, yt::finance::monthlySelect(fields()));
}

void Tfrmay::Hepsi()
{
    // Despite its caption this does not drop the filters: the boxes are read just as in Filtrele
    // and the operator code is added on top. With a month chosen, the result is that month for the
    // one operator.
    yt::finance::MonthlyFields f = fields();
    f.operatorCode = m_operator;
    yt::finance::openSelect(*m_rows, yt::finance::monthlySelect(f));
}

yt::report::PreparedReport Tfrmay::prepareReport()
{
    // No select runs here, so the report is prepared from the rows of the last Filtrele, Hepsi or
    // first show. Boxes changed since then have no effect until one of those commands runs again.
    return yt::report::prepareForWindow(QStringLiteral("finance/aylara_gore_borc_odeme.rapor"), this);
}

void Tfrmay::Rapor()
{
    yt::report::showInPreview(prepareReport(), this);
}
