/*
 * Collects the filters of a general expense or income report, runs the matching query and hands
 * the result to the preview. RaporAl calls prepareReport, which picks the template by side and
 * m_raporTipi, opens the query into m_qsorgu and, for the totals report, fills m_totals from those
 * rows. Both sources are members of the window, and the dataset is used again on each call.
 */
#include "finance/generalreportwindow.h"

#include "finance/reportpickers.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/report/datasource.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_generalreportform.h"

using yt::finance::GeneralSide;

namespace
{
const QString kCategory = QStringLiteral("Rapor");
} // namespace

// The bar manager is built on the command registry, so m_commands must stay declared before
// m_bars: members are initialised in the order of their declaration. The commands are then
// registered before the bar that names them is added.
GeneralReportWindow::GeneralReportWindow(yt::db::Transaction& transaction, GeneralSide side, int raporTipi,
                                         const QString& className, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::GeneralReportForm>()),
      m_transaction(transaction), m_side(side), m_raporTipi(raporTipi),
      m_qsorgu(new yt::db::Dataset(transaction, this)),
      m_totals(std::make_unique<yt::report::MemoryDataSource>()),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, className, this))
{
    m_ui->setupUi(body());
    m_qsorgu->setObjectName(QStringLiteral("qsorgu"));
    const bool expense = side == GeneralSide::Expense;
    m_ui->lblTarih->setText(expense ? QStringLiteral("İşlem Tarihi") : QStringLiteral("Ödeme Tarihi"));
    m_ui->lblFirmaAdi->setVisible(expense);
    m_ui->firmaAdi->setVisible(expense);
    m_ui->odemeTipi->fill(yt::finance::generalPaymentTypes());
    // Starts on the empty entry, so the payment type does not narrow the report until one is
    // chosen.
    m_ui->odemeTipi->setValue(QString());
    m_ui->siralama->addItem(yt::finance::generalReportOrder());
    m_ui->siralama->setCurrentIndex(0);
    for (yt::ui::DefinitionCombo* box : {m_ui->odemeTuru, m_ui->grupKodu, m_ui->firmaAdi})
        box->setFreeText(true);
    m_commands->add("RaporAl", "Rapor Al", kCategory, [this] { RaporAl(); });
    m_commands->add("Vazgec", "Vazgeç", kCategory, [this] { close(); });
    m_bars->addBar("Rapor", "Rapor", yt::ui::BarEdge::Bottom, {"RaporAl", "Vazgec"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(560, sizeHint().height());
}

// Defined here because the unique_ptr members need the complete form and data source types, which
// the header only declares.
GeneralReportWindow::~GeneralReportWindow() = default;

void GeneralReportWindow::showEvent(QShowEvent* event)
{
    // The lists are read at the first show only; showing the window again keeps them as they are.
    if (!m_shown) {
        m_shown = true;
        fillPickers();
    }
    yt::app::ModalWindow::showEvent(event);
}

void GeneralReportWindow::fillPickers()
{
    const bool expense = m_side == GeneralSide::Expense;
    yt::finance::fillReportPickers(
        m_transaction,
        {{m_ui->odemeTuru, nullptr,
          "SELECT DISTINCT TURAD FROM TURTANIM WHERE TURAD IS NOT NULL ORDER BY TURAD"},
         {m_ui->grupKodu, nullptr,
          expense ? "SELECT DISTINCT GRUPAD FROM GIDERGRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"
                  : "SELECT DISTINCT GRUPAD FROM GELIRGRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"},
         {m_ui->firmaAdi, nullptr,
          "SELECT DISTINCT UNVANI FROM CARI WHERE UNVANI IS NOT NULL ORDER BY UNVANI"}});
}

yt::finance::GeneralFilter GeneralReportWindow::filter() const
{
    yt::finance::GeneralFilter f;
    f.dateFrom = m_ui->tarih1->date();
    f.dateTo = m_ui->tarih2->date();
    f.kind = m_ui->odemeTuru->value();
    f.group = m_ui->grupKodu->value();
    // The firm box is hidden for incomes, so its value is left out there and the firm condition
    // stays empty.
    if (m_side == GeneralSide::Expense)
        f.firm = m_ui->firmaAdi->value();
    f.paymentType = m_ui->odemeTipi->value();
    return f;
}

QString GeneralReportWindow::templatePath() const
{
    const bool expense = m_side == GeneralSide::Expense;
    switch (m_raporTipi) {
    case 1:
        return expense ? QStringLiteral("finance/genel_gider_listesi.rapor")
                       : QStringLiteral("finance/genel_gelir_listesi.rapor");
    case 2:
        return expense ? QStringLiteral("finance/genel_gider_toplam.rapor")
                       : QStringLiteral("finance/genel_gelir_toplam.rapor");
    // Only expenses have a template for 3; the empty path for incomes makes prepareReport stop
    // early.
    case 3:
        return expense ? QStringLiteral("finance/genel_gider_turlere_gore.rapor") : QString();
    default:
        return {};
    }
}

yt::report::PreparedReport GeneralReportWindow::prepareReport()
{
    // Must come before filter(), which reads the dates of these two boxes.
    yt::ui::NullableTemporalEdit::take({m_ui->tarih1, m_ui->tarih2});
    const QString path = templatePath();
    // Returns an empty report before the dataset is touched, so rows from an earlier call stay
    // open.
    if (path.isEmpty())
        return {};
    // Reports 2 and 3 need the rows of one kind name together, so both ask for the name order; the
    // plain list of 1 runs by date.
    const yt::finance::GeneralQuery query = yt::finance::generalRowsQuery(m_side, filter(), m_raporTipi != 1);
    m_qsorgu->close();
    m_qsorgu->setSelect(query.sql);
    for (auto it = query.parameters.cbegin(); it != query.parameters.cend(); ++it)
        m_qsorgu->setParameter(it.key(), it.value());
    m_qsorgu->open();
    yt::report::ExtraSources extra;
    // Needs the dataset already open, since the sums are taken by walking its rows. The source is
    // passed as a raw pointer that m_totals keeps owning, and reports 1 and 3 get no "toplam"
    // source.
    if (m_raporTipi == 2) {
        yt::finance::sumByKindName(*m_qsorgu, m_side, *m_totals);
        extra.append({QStringLiteral("toplam"), m_totals.get()});
    }
    return yt::report::prepareForWindow(path, this, extra);
}

void GeneralReportWindow::RaporAl()
{
    // The window closes with an accepted result even when the prepared report is empty.
    yt::report::showInPreview(prepareReport(), this);
    accept();
}
