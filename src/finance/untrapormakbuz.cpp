/*
 * Prints payment receipts for the ranges chosen on a modal query page. The constructor sets up the
 * widgets, commands and datasets, while the first show opens the operator row and loads the pick
 * lists. On the print command, fields() copies the page into plain data, prepareReport() opens the
 * matching query in m_qsorgu and fills the template of the report type, and the pages go straight
 * to the printer without a preview. Templates find their data through the registered window name
 * and the dataset object names, so those strings must stay in step with the templates.
 */
#include "finance/untrapormakbuz.h"

#include "finance/ledgerrows.h"
#include "finance/receipts.h"
#include "finance/reportpickers.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printservice.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_untrapormakbuz.h"

Tfrmrapormakbuz* frmrapormakbuz = nullptr;

namespace
{

const QString kCategory = QStringLiteral("Rapor");

QString templateOf(int raporTipi)
{
    // Any type outside 1 to 4 gives an empty path, which prepareReport() takes as "no layout".
    // Type 3 gives finance/rapormakbuz_3.rapor.
    if (raporTipi < 1 || raporTipi > 4)
        return {};
    return QStringLiteral("finance/rapormakbuz_%1.rapor").arg(raporTipi);
}

// The member chosen in an "Üye No" picker: its key; nothing for the empty entry.
QVariant chosenMember(const QComboBox* box)
{
    // The data is KART.SIRA, not the number shown in the box. Qt also returns an invalid QVariant
    // when no entry is current.
    return box->currentData();
}

} // namespace

Tfrmrapormakbuz::Tfrmrapormakbuz(yt::db::Transaction& transaction, int raporTipi, int makbuzKartId,
                                 const QString& aktifKoopKodu, const QString& kullaniciKodu, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::RaporMakbuzForm>()), m_transaction(transaction),
      m_raporTipi(raporTipi), m_makbuzKartId(makbuzKartId), m_kullaniciKodu(kullaniciKodu),
      m_qsorgu(new yt::db::Dataset(transaction, this)), m_koop(new yt::db::Dataset(transaction, this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmrapormakbuz"), this)),
      m_name(QStringLiteral("frmrapormakbuz"), this)
{
    // Points at the window built last, so a second window takes the pointer over from the first.
    frmrapormakbuz = this;
    setWindowTitle(QStringLiteral("Makbuz Basımı"));
    m_ui->setupUi(body());
    m_qsorgu->setObjectName(QStringLiteral("qsorgu"));
    yt::finance::setUpOperatorRow(*m_koop, aktifKoopKodu);
    // Has to follow setupUi(), as findChildren() sees only the boxes that exist by then.
    for (yt::ui::DefinitionCombo* box : findChildren<yt::ui::DefinitionCombo*>())
        box->setFreeText(true);
    m_commands->add("RaporAl", "Rapor Al", kCategory, [this] { RaporAl(); });
    m_commands->add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("Rapor", "Rapor", yt::ui::BarEdge::Bottom, {"RaporAl", "Cikis"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(600, sizeHint().height());
}

Tfrmrapormakbuz::~Tfrmrapormakbuz()
{
    // If a newer window has taken the pointer over, it must survive the end of this one.
    if (frmrapormakbuz == this)
        frmrapormakbuz = nullptr;
}

void Tfrmrapormakbuz::showEvent(QShowEvent* event)
{
    // Showing the window again skips this block, so the choices on the page are not reset. The
    // flag is set before the queries run, so a query that throws is not tried again on the next
    // show.
    if (!m_shown) {
        m_shown = true;
        m_koop->open();
        fillPickers();
    }
    yt::app::ModalWindow::showEvent(event);
}

void Tfrmrapormakbuz::fillPickers()
{
    // The member pickers list member numbers and stand for the member's key, so the handed-over member
    // is chosen in both.
    for (QComboBox* box : {m_ui->no1, m_ui->no2}) {
        box->clear();
        box->addItem(QString());
    }
    // There is no DISTINCT here, unlike in the other pickers: members that share a CARIKODU get
    // one entry each, ordered by SIRA. A card without a CARIKODU is not listed and so cannot be
    // preselected.
    yt::db::Query members(m_transaction,
                          QStringLiteral("SELECT SIRA, CARIKODU FROM KART WHERE CARIKODU IS NOT NULL "
                                         "ORDER BY CARIKODU, SIRA"));
    members.execute();
    while (members.next())
        for (QComboBox* box : {m_ui->no1, m_ui->no2})
            box->addItem(members.value(1).toString(), members.value(0));
    for (QComboBox* box : {m_ui->no1, m_ui->no2}) {
        // Index 0 is the blank entry. A member found at index 7 selects 7; one that is not listed
        // gives -1 and falls back to the blank entry.
        const int preset = box->findData(double(m_makbuzKartId));
        box->setCurrentIndex(preset > 0 ? preset : 0);
    }
    // Each row names the "from" box, the "to" box and the select that feeds them. The programme
    // has a single box, hence the nullptr.
    yt::finance::fillReportPickers(
        m_transaction,
        {{m_ui->adi1, m_ui->adi2, "SELECT DISTINCT ADI FROM KART WHERE ADI IS NOT NULL ORDER BY ADI"},
         {m_ui->soyadi1, m_ui->soyadi2,
          "SELECT DISTINCT SOYADI FROM KART WHERE SOYADI IS NOT NULL ORDER BY SOYADI"},
         {m_ui->tur1, m_ui->tur2,
          "SELECT DISTINCT TURAD FROM TURTANIM WHERE TURAD IS NOT NULL ORDER BY TURAD"},
         {m_ui->program, nullptr,
          "SELECT DISTINCT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"},
         {m_ui->banka1, m_ui->banka2,
          "SELECT DISTINCT BANKANO FROM BANKA WHERE BANKANO IS NOT NULL ORDER BY BANKANO"}});
}

yt::finance::ReceiptFields Tfrmrapormakbuz::fields() const
{
    yt::finance::ReceiptFields f;
    // The member range carries card keys, while the ranges below carry the text of their boxes.
    f.memberFrom = chosenMember(m_ui->no1);
    f.memberTo = chosenMember(m_ui->no2);
    f.nameFrom = m_ui->adi1->value();
    f.nameTo = m_ui->adi2->value();
    f.surnameFrom = m_ui->soyadi1->value();
    f.surnameTo = m_ui->soyadi2->value();
    // The valor boxes give the due range and the hesap boxes the date range.
    f.dueFrom = m_ui->valor1->date();
    f.dueTo = m_ui->valor2->date();
    f.dateFrom = m_ui->hesap1->date();
    f.dateTo = m_ui->hesap2->date();
    f.kindFrom = m_ui->tur1->value();
    f.kindTo = m_ui->tur2->value();
    f.programme = m_ui->program->value();
    f.bankFrom = m_ui->banka1->value();
    f.bankTo = m_ui->banka2->value();
    return f;
}

yt::report::PreparedReport Tfrmrapormakbuz::prepareReport()
{
    // Opened before the layout is looked up, so m_qsorgu holds the current selection even when the
    // report type has no template.
    yt::finance::openSelect(*m_qsorgu, yt::finance::receiptQuery(fields()));
    const QString templatePath = templateOf(m_raporTipi);
    if (templatePath.isEmpty())
        return {};
    yt::report::ReportTemplate report = yt::report::ReportTemplate::load(templatePath);
    // Without an operator row the current row is below 0, and the signer is built with an empty
    // operator name.
    const QString operatorName =
        m_koop->currentRow() >= 0 ? m_koop->value(QStringLiteral("ADI_SOYADI")).toString() : QString();
    yt::finance::setReceiptFields(report, {}, yt::finance::receiptSigner(m_kullaniciKodu, operatorName));
    // Comes last, because the receipt fields must be set on the template before its pages are
    // made.
    return yt::report::prepareForWindow(report, this);
}

void Tfrmrapormakbuz::RaporAl()
{
    const yt::report::PreparedReport report = prepareReport();
    if (report.pageCount() > 0)
        yt::report::PrintService::printDirect(report);
    // Reached whether or not anything was printed, so the window's result does not tell the caller
    // which it was. An exception from preparing or printing skips it.
    accept();
}
