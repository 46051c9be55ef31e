/*
 * Prints a member's accrual receipt, for all dates or for a range, and closes. RaporAl asks
 * prepareReceipt for the pages, which reruns the query, loads the template and fills in the
 * sentence and the signer. An empty query result travels back as a report without pages, and
 * RaporAl then skips the printer.
 */
#include "finance/unttahakkukmakbuzu.h"

#include "finance/accrualreports.h"
#include "finance/receipts.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/nameregistry.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printservice.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_unttahakkukmakbuzu.h"

Tfrmtahakkukmakbuzu* frmtahakkukmakbuzu = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Alt");
} // namespace

Tfrmtahakkukmakbuzu::Tfrmtahakkukmakbuzu(yt::db::Transaction& transaction, int makbuzKartId,
                                         const QString& kullaniciKodu, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::TahakkukMakbuzuForm>()),
      m_transaction(transaction), m_member(makbuzKartId), m_kullaniciKodu(kullaniciKodu),
      m_lines(new yt::db::Dataset(transaction, this)), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmtahakkukmakbuzu"), this)),
      m_name(QStringLiteral("frmtahakkukmakbuzu"), this)
{
    frmtahakkukmakbuzu = this;
    setWindowTitle(QStringLiteral("Tahakkuk Makbuzu"));
    m_ui->setupUi(body());
    // The name under which the template finds the lines; prepareForWindow is given this window to
    // search.
    m_lines->setObjectName(QStringLiteral("qmakbuz"));
    m_commands->addGuarded("RaporAl", "Rapor Al", kCategory, [this] { RaporAl(); });
    m_commands->addGuarded("Vazgec", "Vazgeç", kCategory, [this] { close(); });
    m_bars->addBar("Alt", "Alt", yt::ui::BarEdge::Bottom, {"RaporAl", "Vazgec"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(440, sizeHint().height());
}

Tfrmtahakkukmakbuzu::~Tfrmtahakkukmakbuzu()
{
    // Leaves the global alone when a later window has replaced this one in it.
    if (frmtahakkukmakbuzu == this)
        frmtahakkukmakbuzu = nullptr;
}

yt::report::PreparedReport Tfrmtahakkukmakbuzu::prepareReceipt()
{
    yt::ui::NullableTemporalEdit::take({m_ui->tarih1, m_ui->tarih2});
    const QDate from = m_ui->tarih1->date();
    const QDate to = m_ui->tarih2->date();
    // One date alone does not narrow the receipt: with only the first filled in, the lines of all
    // dates are taken.
    const bool dated = from.isValid() && to.isValid();
    // Closed first because the dataset may still be open from an earlier call and gets a new
    // select text.
    m_lines->close();
    m_lines->setSelect(yt::finance::AccrualReports::receiptSelect(dated));
    m_lines->setParameter(QStringLiteral("UYE"), m_member);
    // The same flag chose the select text, so the date parameters are set only for the variant
    // that was asked for with dates.
    if (dated) {
        m_lines->setParameter(QStringLiteral("TARIH1"), from);
        m_lines->setParameter(QStringLiteral("TARIH2"), to);
    }
    m_lines->open();
    if (m_lines->isEmpty())
        return {};
    yt::report::ReportTemplate receipt =
        yt::report::ReportTemplate::load(QStringLiteral("finance/tahakkuk_makbuzu.rapor"));
    const QString sentence = yt::finance::AccrualReports::receiptSentence(*m_lines);
    // Both copies on the page carry the same sentence, each in its own memo.
    receipt.setMemoValue(QStringLiteral("cumle1"), sentence);
    receipt.setMemoValue(QStringLiteral("cumle2"), sentence);
    // The receipt is signed by the login name, else by the manager of the settings record.
    QString manager;
    // Each link may be absent: no object named dm, no IBKOOP dataset, a closed one or one without
    // a current row. The manager's name then stays empty, and receiptSigner gets only the login
    // name to work with.
    if (auto* dm = yt::app::NameRegistry::find(QStringLiteral("dm")))
        if (auto* koop = dm->findChild<yt::db::Dataset*>(QStringLiteral("IBKOOP"));
            koop && koop->isOpen() && koop->currentRow() >= 0)
            manager = koop->value(QStringLiteral("ADI_SOYADI")).toString();
    yt::finance::setReceiptFields(receipt, {}, yt::finance::receiptSigner(m_kullaniciKodu, manager));
    return yt::report::prepareForWindow(receipt, this);
}

void Tfrmtahakkukmakbuzu::RaporAl()
{
    const yt::report::PreparedReport receipt = prepareReceipt();
    if (receipt.pageCount() > 0)
        yt::report::PrintService::printDirect(receipt);
    // Reached with or without a printed page. An exception from preparing or printing skips it and
    // leaves the window open.
    accept();
}
