/*
 * Asks for filters and a sort order, opens the matching card-holder query and shows the result in
 * the report preview. The report kind is fixed at construction and selects both the query and the
 * template. RaporAl calls prepareReport, which can also be used alone to get the report without a
 * preview.
 */
#include "cardholders/untraporfishrist.h"

#include "cardholders/cardholderlist.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/report/reportpreview.h"
#include "ui_untraporfishrist.h"

Tfrmraporfihrist* frmraporfihrist = nullptr;

Tfrmraporfihrist::Tfrmraporfihrist(yt::db::Transaction& transaction, int raporTipi, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::RaporFihristForm>()),
      m_transaction(transaction), m_raporTipi(raporTipi), m_qsorgu(new yt::db::Dataset(transaction, this)),
      m_name(QStringLiteral("frmraporfihrist"), this)
{
    frmraporfihrist = this;
    // The templates look up the window and its query by these object names, so renaming either one
    // breaks the reports.
    setObjectName(QStringLiteral("frmraporfihrist"));
    setWindowTitle(QStringLiteral("Personel Raporları"));
    m_qsorgu->setObjectName(QStringLiteral("qsorgu"));
    m_ui->setupUi(body());
    // Searches the body for the filter boxes, so it must follow setupUi, which creates them.
    m_filters = yt::cardholders::FilterBoxes::find(body());
    m_ui->siralama->addItems(yt::cardholders::listSortCaptions());
    connect(m_ui->raporAl, &QPushButton::clicked, this, &Tfrmraporfihrist::RaporAl);
    connect(m_ui->vazgec, &QPushButton::clicked, this, &QDialog::close);
    yt::app::EnterIleIlerle::install(this);
    resize(480, 400);
}

Tfrmraporfihrist::~Tfrmraporfihrist()
{
    if (frmraporfihrist == this)
        frmraporfihrist = nullptr;
}

void Tfrmraporfihrist::showEvent(QShowEvent* event)
{
    if (!m_shown) {
        m_shown = true;
        m_ui->siralama->setCurrentIndex(0);
        m_filters.fillLists(m_transaction);
    }
    yt::app::ModalWindow::showEvent(event);
}

yt::report::PreparedReport Tfrmraporfihrist::prepareReport()
{
    // The sort order is passed as the list position, so the captions from listSortCaptions() must
    // stay in the order setUpListQuery expects.
    yt::cardholders::setUpListQuery(*m_qsorgu, m_filters.filter(), m_raporTipi,
                                    m_ui->siralama->currentIndex());
    // The query is opened before the report is prepared, because the template reads its rows from
    // qsorgu.
    m_qsorgu->open();
    return yt::report::prepareForWindow(yt::cardholders::listTemplate(m_raporTipi), this);
}

void Tfrmraporfihrist::RaporAl()
{
    // A kind whose template is empty skips the preview, and the query is not opened; the window
    // still closes with accept().
    if (!yt::cardholders::listTemplate(m_raporTipi).isEmpty())
        yt::report::PreviewWindow::showReport(prepareReport(), this);
    accept();
}
