/*
 * Lists members' payments for the ranges chosen on a modal query page and shows the list in the
 * report preview. The constructor sets up the widgets, commands and datasets; the first show opens
 * the operator row and fills the pick lists. RaporAl() then drives the rest: fields() collects the
 * page, prepareReport() opens the query in m_qsorgu and lays it out, and the window is accepted
 * after the preview call.
 */
#include "finance/untraporodeme.h"

#include "finance/ledgerrows.h"
#include "finance/reportpickers.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_untraporodeme.h"

Tfrmraporodeme* frmraporodeme = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Rapor");
} // namespace

Tfrmraporodeme::Tfrmraporodeme(yt::db::Transaction& transaction, int raporTipi, const QString& aktifKoopKodu,
                               QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::RaporOdemeForm>()), m_transaction(transaction),
      m_raporTipi(raporTipi), m_qsorgu(new yt::db::Dataset(transaction, this)),
      m_koop(new yt::db::Dataset(transaction, this)), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmraporodeme"), this)),
      m_name(QStringLiteral("frmraporodeme"), this)
{
    // The window built last owns this pointer; the destructor resets it only while it still points
    // here.
    frmraporodeme = this;
    setWindowTitle(QStringLiteral("Aidat Gelirler Raporu"));
    m_ui->setupUi(body());
    m_qsorgu->setObjectName(QStringLiteral("qsorgu"));
    yt::finance::setUpOperatorRow(*m_koop, aktifKoopKodu);
    // Runs after setupUi(), because the boxes must exist before findChildren() can return them.
    for (yt::ui::DefinitionCombo* box : findChildren<yt::ui::DefinitionCombo*>())
        box->setFreeText(true);
    m_commands->add("RaporAl", "Rapor Al", kCategory, [this] { RaporAl(); });
    m_commands->add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("Rapor", "Rapor", yt::ui::BarEdge::Bottom, {"RaporAl", "Cikis"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(600, sizeHint().height());
}

Tfrmraporodeme::~Tfrmraporodeme()
{
    if (frmraporodeme == this)
        frmraporodeme = nullptr;
}

void Tfrmraporodeme::showEvent(QShowEvent* event)
{
    // The pick lists are loaded once per window, so values added to the tables later appear only
    // in a new window.
    if (!m_shown) {
        m_shown = true;
        m_koop->open();
        // The member boxes list distinct CARIKODU texts and carry no card key, so members that
        // share a number appear as one entry. Rows with nullptr have a single box instead of a
        // range.
        yt::finance::fillReportPickers(
            m_transaction,
            {{m_ui->no1, m_ui->no2,
              "SELECT DISTINCT CARIKODU FROM KART WHERE CARIKODU IS NOT NULL ORDER BY CARIKODU"},
             {m_ui->adi1, m_ui->adi2, "SELECT DISTINCT ADI FROM KART WHERE ADI IS NOT NULL ORDER BY ADI"},
             {m_ui->soyadi1, m_ui->soyadi2,
              "SELECT DISTINCT SOYADI FROM KART WHERE SOYADI IS NOT NULL ORDER BY SOYADI"},
             {m_ui->tur1, m_ui->tur2,
              "SELECT DISTINCT TURAD FROM TURTANIM WHERE TURAD IS NOT NULL ORDER BY TURAD"},
             {m_ui->program, nullptr,
              "SELECT DISTINCT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"},
             {m_ui->uyelik, nullptr,
              "SELECT DISTINCT KURAAD FROM KURAGRUPTANIM WHERE KURAAD IS NOT NULL ORDER BY KURAAD"}});
    }
    yt::app::ModalWindow::showEvent(event);
}

yt::finance::PaymentListFields Tfrmraporodeme::fields() const
{
    yt::finance::PaymentListFields f;
    // The member range is passed on as the text in the boxes, like the name ranges, and not as a
    // card key.
    f.memberFrom = m_ui->no1->value();
    f.memberTo = m_ui->no2->value();
    f.nameFrom = m_ui->adi1->value();
    f.nameTo = m_ui->adi2->value();
    f.surnameFrom = m_ui->soyadi1->value();
    f.surnameTo = m_ui->soyadi2->value();
    f.dateFrom = m_ui->tarih1->date();
    f.dateTo = m_ui->tarih2->date();
    f.kindFrom = m_ui->tur1->value();
    f.kindTo = m_ui->tur2->value();
    f.programme = m_ui->program->value();
    f.membership = m_ui->uyelik->value();
    return f;
}

yt::report::PreparedReport Tfrmraporodeme::prepareReport()
{
    // The query is opened for any report type, so m_qsorgu reflects the page even when no report
    // follows.
    yt::finance::openSelect(*m_qsorgu, yt::finance::paymentListQuery(fields()));
    // Types 1 and 2 share the one template below; another type, such as 3, returns an empty
    // report.
    if (m_raporTipi != 1 && m_raporTipi != 2)
        return {};
    return yt::report::prepareForWindow(QStringLiteral("finance/uye_odeme_listesi.rapor"), this);
}

void Tfrmraporodeme::RaporAl()
{
    // An empty report is handed over as well, without a check here. The window is passed along
    // with it, so it is accepted only after this call has returned.
    yt::report::showInPreview(prepareReport(), this);
    accept();
}
