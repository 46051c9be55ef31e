/*
 * Builds a cash book report from a period, a group and a payment type. KasaDefteriOlustur calls
 * prepareReport, which reads the whole book once through filter and gives the template three row
 * sources, for dues, expenses and incomes, along with totals worked out by the book itself. After
 * the preview the window closes as accepted, so each opening yields one report.
 */
#include "finance/unthesapdefteri.h"

#include "finance/reportpickers.h"
#include "platform/app/enterileilerle.h"
#include "platform/report/datasource.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_unthesapdefteri.h"

Tfrmhesapdefteri* frmhesapdefteri = nullptr;

namespace
{

using yt::finance::CashBook;
using yt::finance::CashBookLine;

const QString kCategory = QStringLiteral("Alt");

// One part of the book as the template reads it.
yt::report::MemoryDataSource partOf(const QList<CashBookLine>& lines)
{
    // The rows below are filled by position, so both lists must keep the same order. All three
    // parts share these columns, and the template tells them apart by source name.
    yt::report::MemoryDataSource source({QStringLiteral("TURU"), QStringLiteral("ODEMEADI"),
                                         QStringLiteral("ODENEN"), QStringLiteral("FAIZ"),
                                         QStringLiteral("TUTAR")});
    for (const CashBookLine& line : lines)
        source.addRow(
            {line.code, line.name, line.paid.toDouble(), line.interest.toDouble(), line.amount().toDouble()});
    return source;
}

} // namespace

Tfrmhesapdefteri::Tfrmhesapdefteri(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::HesapDefteriForm>()),
      m_transaction(transaction), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmhesapdefteri"), this)),
      m_name(QStringLiteral("frmhesapdefteri"), this)
{
    frmhesapdefteri = this;
    setWindowTitle(QStringLiteral("Gelir Gider Kasa Defteri"));
    m_ui->setupUi(body());
    // The blank entry in front lets the payment type be left open. The chosen text itself goes
    // into the filter, so rewording an entry changes what the book is asked for.
    m_ui->odemeTipi->fill(QStringList{QString()} + paymentTypes());
    m_commands->addGuarded("KasaDefteriOlustur", "Kasa Defteri Oluştur", kCategory,
                           [this] { KasaDefteriOlustur(); });
    m_commands->addGuarded("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("Alt", "Alt", yt::ui::BarEdge::Bottom, {"KasaDefteriOlustur", "Cikis"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(520, sizeHint().height());
}

// Needs the full Ui::HesapDefteriForm type for the unique_ptr, hence its place in this file.
Tfrmhesapdefteri::~Tfrmhesapdefteri()
{
    if (frmhesapdefteri == this)
        frmhesapdefteri = nullptr;
}

QStringList Tfrmhesapdefteri::paymentTypes()
{
    return {QStringLiteral("Nakit"), QStringLiteral("Çek"),     QStringLiteral("Senet"),
            QStringLiteral("Banka"), QStringLiteral("Teminat"), QStringLiteral("Kredi Kartı")};
}

void Tfrmhesapdefteri::showEvent(QShowEvent* event)
{
    // The group names are read once, at the first show; showing the window again keeps the list
    // and the choice.
    if (!m_shown) {
        m_shown = true;
        yt::finance::fillReportPickers(
            m_transaction,
            {{m_ui->grubu, nullptr,
              "SELECT DISTINCT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"}});
    }
    yt::app::ModalWindow::showEvent(event);
}

yt::finance::CashBookFilter Tfrmhesapdefteri::filter() const
{
    // Called on both edits before their dates are read below; keep it first.
    yt::ui::NullableTemporalEdit::take({m_ui->tarih1, m_ui->tarih2});
    yt::finance::CashBookFilter f;
    f.from = m_ui->tarih1->date();
    f.to = m_ui->tarih2->date();
    f.group = m_ui->grubu->value();
    f.paymentType = m_ui->odemeTipi->value();
    return f;
}

yt::report::PreparedReport Tfrmhesapdefteri::prepareReport()
{
    // Rows and totals all come from this one read, so they describe the same filter and the same
    // data.
    const CashBook book = CashBook::read(m_transaction, filter());
    yt::report::MemoryDataSource dues = partOf(book.dues);
    yt::report::MemoryDataSource expenses = partOf(book.expenses);
    yt::report::MemoryDataSource incomes = partOf(book.incomes);
    yt::report::ReportTemplate report =
        yt::report::ReportTemplate::load(QStringLiteral("finance/kasa_defteri.rapor"));
    // The totals are set as numbers, not as text, and must be in place before the report is
    // prepared.
    report.setMemoValue(QStringLiteral("fAidat"), book.duesPaid().toDouble());
    report.setMemoValue(QStringLiteral("fFaiz"), book.duesInterest().toDouble());
    report.setMemoValue(QStringLiteral("fGelir"), book.incomeTotal().toDouble());
    report.setMemoValue(QStringLiteral("fGider"), book.expenseTotal().toDouble());
    report.setMemoValue(QStringLiteral("fKalan"), book.remaining().toDouble());
    // The three sources are locals passed by address; they live only until this method returns.
    return yt::report::prepareForWindow(report, nullptr,
                                        {{QStringLiteral("qaidat"), &dues},
                                         {QStringLiteral("qgider"), &expenses},
                                         {QStringLiteral("qgelir"), &incomes}});
}

void Tfrmhesapdefteri::KasaDefteriOlustur()
{
    // The preview takes this window as its second argument, so it comes before accept(), which
    // ends the dialog. "Çıkış" calls close() instead and makes no report.
    yt::report::showInPreview(prepareReport(), this);
    accept();
}
