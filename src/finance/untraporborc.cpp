/*
 * Collects filter ranges and a sort order from the query page, runs the debt query built from them
 * and renders the result through a report template. The constructor builds the page and its two
 * commands, while the pick lists wait for the first show. RaporAl drives the rest: prepareReport
 * reads fields(), opens qsorgu and hands the template this window, through which it reaches the
 * rows. The report kind is fixed at construction and steers both the query and the choice of
 * template.
 */
#include "finance/untraporborc.h"

#include "finance/reportpickers.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_untraporborc.h"

Tfrmraporborc* frmraporborc = nullptr;

namespace
{

const QString kCategory = QStringLiteral("Rapor");

QVariant chosen(const yt::ui::DefinitionCombo* box)
{
    return box->value();
}

QVariant dateOf(const yt::ui::NullableDateEdit* box)
{
    return box->date();
}

} // namespace

Tfrmraporborc::Tfrmraporborc(yt::db::Transaction& transaction, int raporTipi, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::RaporBorcForm>()), m_transaction(transaction),
      m_raporTipi(raporTipi), m_qsorgu(new yt::db::Dataset(transaction, this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmraporborc"), this)),
      m_name(QStringLiteral("frmraporborc"), this)
{
    frmraporborc = this;
    setWindowTitle(QStringLiteral("Giderlerin Girişleri Raporu"));
    m_ui->setupUi(body());
    m_qsorgu->setObjectName(QStringLiteral("qsorgu"));
    m_ui->siralama->addItems(yt::finance::debtReportOrders());
    // Preselects the third order, index 2. The entries have to be in the box first, since an empty
    // box has no such index.
    m_ui->siralama->setCurrentIndex(2);
    // The search finds only boxes that already exist, so it has to follow setupUi.
    for (yt::ui::DefinitionCombo* box : findChildren<yt::ui::DefinitionCombo*>())
        box->setFreeText(true);
    m_commands->add("RaporAl", "Rapor Al", kCategory, [this] { RaporAl(); });
    m_commands->add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("Rapor", "Rapor", yt::ui::BarEdge::Bottom, {"RaporAl", "Cikis"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(600, sizeHint().height());
}

Tfrmraporborc::~Tfrmraporborc()
{
    if (frmraporborc == this)
        frmraporborc = nullptr;
}

void Tfrmraporborc::showEvent(QShowEvent* event)
{
    // Show events come again when a hidden window reappears; the flag limits the database reads
    // for the lists to the first one.
    if (!m_shown) {
        m_shown = true;
        fillPickers();
    }
    yt::app::ModalWindow::showEvent(event);
}

void Tfrmraporborc::fillPickers()
{
    // Each row fills a from/to pair of boxes from one SELECT; membership is a single choice, hence
    // the nullptr in its second place.
    yt::finance::fillReportPickers(
        m_transaction,
        {{m_ui->no1, m_ui->no2,
          "SELECT DISTINCT CARIKODU FROM KART WHERE CARIKODU IS NOT NULL ORDER BY CARIKODU"},
         {m_ui->adi1, m_ui->adi2, "SELECT DISTINCT ADI FROM KART WHERE ADI IS NOT NULL ORDER BY ADI"},
         {m_ui->soyadi1, m_ui->soyadi2,
          "SELECT DISTINCT SOYADI FROM KART WHERE SOYADI IS NOT NULL ORDER BY SOYADI"},
         {m_ui->tur1, m_ui->tur2,
          "SELECT DISTINCT TURAD FROM TURTANIM WHERE TURAD IS NOT NULL ORDER BY TURAD"},
         {m_ui->program1, m_ui->program2,
          "SELECT DISTINCT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"},
         {m_ui->uyelik, nullptr,
          "SELECT DISTINCT KURAAD FROM KURAGRUPTANIM WHERE KURAAD IS NOT NULL ORDER BY KURAAD"}});
}

yt::finance::DebtReportFields Tfrmraporborc::fields() const
{
    yt::finance::DebtReportFields f;
    f.memberFrom = chosen(m_ui->no1);
    f.memberTo = chosen(m_ui->no2);
    f.nameFrom = chosen(m_ui->adi1);
    f.nameTo = chosen(m_ui->adi2);
    f.surnameFrom = chosen(m_ui->soyadi1);
    f.surnameTo = chosen(m_ui->soyadi2);
    // A variant that holds no date becomes an invalid QDate here, and that is what the query
    // builder receives for the bound.
    f.dueFrom = dateOf(m_ui->valor1).toDate();
    f.dueTo = dateOf(m_ui->valor2).toDate();
    f.dateFrom = dateOf(m_ui->hesap1).toDate();
    f.dateTo = dateOf(m_ui->hesap2).toDate();
    f.kindFrom = chosen(m_ui->tur1);
    f.kindTo = chosen(m_ui->tur2);
    f.programmeFrom = chosen(m_ui->program1);
    f.programmeTo = chosen(m_ui->program2);
    f.membership = chosen(m_ui->uyelik);
    f.order = m_ui->siralama->currentIndex();
    return f;
}

yt::report::PreparedReport Tfrmraporborc::prepareReport()
{
    yt::finance::openSelect(*m_qsorgu, yt::finance::debtReportQuery(fields(), m_raporTipi));
    QString templatePath;
    if (m_raporTipi == 1)
        templatePath = QStringLiteral("finance/uye_borc_listesi.rapor");
    else if (m_raporTipi == 2)
        templatePath = QStringLiteral("finance/uye_bazinda_borc_listesi.rapor");
    // A kind such as 3 arrives here with no path: the query has already been opened, but the
    // returned report is empty.
    if (templatePath.isEmpty())
        return {};
    return yt::report::prepareForWindow(templatePath, this);
}

void Tfrmraporborc::RaporAl()
{
    yt::report::showInPreview(prepareReport(), this);
    accept();
}
