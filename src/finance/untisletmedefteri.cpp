/*
 * Prepares three prints over one period and shows the chosen one in the preview. The commands go
 * through print() to prepare(), which checks the period, brings the statements up to date for the
 * business ledger, reads the totals, fills the datasets and loads the template. The template finds
 * its rows through the object names given to the datasets in the constructor, so those names must
 * match the ones used in the report files.
 */
#include "finance/untisletmedefteri.h"

#include "finance/accrualstore.h"
#include "finance/ledgerrows.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_untisletmedefteri.h"

#include <QApplication>

Tfrmisletmedefteri* frmisletmedefteri = nullptr;

namespace
{

using yt::finance::LedgerPeriod;
namespace BusinessLedger = yt::finance::BusinessLedger;

const QString kCategory = QStringLiteral("Alt");

// Gives the day.month.year form used on the balance sheet: 1 January 2010 becomes 01.01.2010.
QString dateText(QDate date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// m_operator takes over the passed code by move, so the body uses the member and not the emptied
// parameter.
Tfrmisletmedefteri::Tfrmisletmedefteri(yt::db::Transaction& transaction, QString aktifKoopKodu,
                                       QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::IsletmeDefteriForm>()),
      m_transaction(transaction), m_operator(std::move(aktifKoopKodu)),
      m_koop(new yt::db::Dataset(transaction, this)), m_expenses(new yt::db::Dataset(transaction, this)),
      m_income(new yt::db::Dataset(transaction, this)), m_payments(new yt::db::Dataset(transaction, this)),
      m_dues(new yt::db::Dataset(transaction, this)), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmisletmedefteri"), this)),
      m_name(QStringLiteral("frmisletmedefteri"), this)
{
    frmisletmedefteri = this;
    setWindowTitle(QStringLiteral("İşletme Defteri Hazırla"));
    m_ui->setupUi(body());
    yt::finance::setUpOperatorRow(*m_koop, m_operator);
    m_koop->setObjectName(QStringLiteral("qkoop"));
    m_expenses->setObjectName(QStringLiteral("qgider"));
    m_income->setObjectName(QStringLiteral("qgelir"));
    m_payments->setObjectName(QStringLiteral("qodeme"));
    m_dues->setObjectName(QStringLiteral("qaidat"));
    yt::ui::CommandRegistry& c = *m_commands;
    c.addGuarded("IsletmeDefteriYazdir", "İşletme Defteri Yazdır", kCategory,
                 [this] { IsletmeDefteriYazdir(); });
    c.addGuarded("DetayliIsletmeDefteriYazdir", "Detaylı İşletme Defteri Yazdır", kCategory,
                 [this] { DetayliIsletmeDefteriYazdir(); });
    c.addGuarded("BilancoDefteriYazdir", "Bilanço Defteri Yazdır", kCategory,
                 [this] { BilancoDefteriYazdir(); });
    c.addMenu("RaporHazirla", "Rapor Hazırla", kCategory,
              {"IsletmeDefteriYazdir", "DetayliIsletmeDefteriYazdir", "BilancoDefteriYazdir"});
    c.addGuarded("Vazgec", "Vazgeç", kCategory, [this] { close(); });
    m_bars->addBar("Alt", "Alt", yt::ui::BarEdge::Bottom, {"RaporHazirla", "Vazgec"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(520, sizeHint().height());
}

Tfrmisletmedefteri::~Tfrmisletmedefteri()
{
    if (frmisletmedefteri == this)
        frmisletmedefteri = nullptr;
}

void Tfrmisletmedefteri::showEvent(QShowEvent* event)
{
    // The default period is set once, from 1 January 2010 to today; when the window is shown
    // again, the dates the user entered remain.
    if (!m_shown) {
        m_shown = true;
        m_koop->open();
        setPeriod({QDate(2010, 1, 1), yt::sys::Clock::current().today()});
    }
    yt::app::ModalWindow::showEvent(event);
}

// Reads the two fields as they stand and does not judge them; prepare() passes the result to
// checkPeriod().
LedgerPeriod Tfrmisletmedefteri::period() const
{
    yt::ui::NullableTemporalEdit::take({m_ui->tarih1, m_ui->tarih2});
    return {m_ui->tarih1->date(), m_ui->tarih2->date()};
}

void Tfrmisletmedefteri::setPeriod(const LedgerPeriod& period)
{
    m_ui->tarih1->setDate(period.from);
    m_ui->tarih2->setDate(period.to);
}

// Builds the report in a fixed order: the period is checked before the accrual may write anything,
// and the accrual runs before the totals and lists, which would otherwise show the old statements.
yt::report::PreparedReport Tfrmisletmedefteri::prepare(Print print)
{
    const LedgerPeriod p = period();
    BusinessLedger::checkPeriod(p);
    if (print == Print::Ledger) {
        // The statements of every card holder up to the period's end, as the accrual builds them.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The override cursor is a stack in Qt, so each set needs its restore. The catch block
        // does this on an error as well; without it the wait cursor would stay on for the whole
        // application.
        try {
            yt::finance::AccrualStore(m_transaction, m_operator).runAll(p.to);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    }
    const yt::finance::LedgerTotals totals = BusinessLedger::totals(m_transaction, p);
    yt::finance::openSelect(*m_expenses, BusinessLedger::generalExpenses(p));
    // The detailed template gets dues and income line by line, while the other two share the
    // members' payments. The dataset a print does not use keeps what it held.
    if (print == Print::Detailed) {
        yt::finance::openSelect(*m_dues, BusinessLedger::duesLines(p));
        yt::finance::openSelect(*m_income, BusinessLedger::generalIncome(p));
    } else {
        yt::finance::openSelect(*m_payments, BusinessLedger::memberPayments(p));
    }
    // Closing and opening reads the operator's row afresh, so changes made since the first showing
    // reach the print.
    m_koop->close();
    m_koop->open();

    yt::report::ReportTemplate report = yt::report::ReportTemplate::load(
        print == Print::Detailed ? QStringLiteral("finance/detayli_isletme_defteri.rapor")
                                 : QStringLiteral("finance/isletme_defteri.rapor"));
    // The balance sheet has no template of its own: it takes that of the business ledger and
    // replaces the title, the heading memo and the period. The memos baslik1 and donem must
    // therefore exist in isletme_defteri.rapor.
    if (print == Print::Balance) {
        report.title = QStringLiteral("BİLANÇO");
        report.setMemoText(QStringLiteral("baslik1"), QStringLiteral("BİLANÇO"));
        report.setMemoText(QStringLiteral("donem"),
                           dateText(p.from) + QStringLiteral(" - ") + dateText(p.to));
    }
    // The totals are placed in memos by name for all three prints, so both templates rely on these
    // five names.
    report.setMemoValue(QStringLiteral("fGider"), totals.expenses.toDouble());
    report.setMemoValue(QStringLiteral("fGelir"), totals.income.toDouble());
    report.setMemoValue(QStringLiteral("fAidat"), totals.dues.toDouble());
    report.setMemoValue(QStringLiteral("fFaiz"), totals.interest.toDouble());
    report.setMemoValue(QStringLiteral("fKalan"), totals.remaining().toDouble());
    return yt::report::prepareForWindow(report, this);
}

void Tfrmisletmedefteri::print(Print print)
{
    // If prepare() throws, neither the preview nor accept() is reached and the window stays open
    // for another try.
    yt::report::showInPreview(prepare(print), this);
    accept();
}

void Tfrmisletmedefteri::IsletmeDefteriYazdir()
{
    print(Print::Ledger);
}

void Tfrmisletmedefteri::DetayliIsletmeDefteriYazdir()
{
    print(Print::Detailed);
}

void Tfrmisletmedefteri::BilancoDefteriYazdir()
{
    print(Print::Balance);
}
