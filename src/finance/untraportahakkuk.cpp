/*
 * Shows one of four accrual lists in the report preview, narrowed by a modal query page. The
 * report type given to the constructor decides twice: templateOf() picks the layout by it, and
 * accrualSelection() builds the query with it. The pick lists are loaded on the first show.
 * RaporAl() prepares the report from the current page, hands it to the preview and then accepts
 * the window.
 */
#include "finance/untraportahakkuk.h"

#include "finance/reportpickers.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_untraportahakkuk.h"

Tfrmraportahakkuk* frmraportahakkuk = nullptr;

namespace
{

const QString kCategory = QStringLiteral("Custom 1");

QString templateOf(int raporTipi)
{
    // A new report type needs a case here and matching rows from accrualSelection(), which gets
    // the same number. An unlisted type gives an empty path, and prepareReport() then stops early.
    switch (raporTipi) {
    case 1:
        return QStringLiteral("finance/borc_alacak_tahakkuk_listesi.rapor");
    case 2:
        return QStringLiteral("finance/durum_listesi.rapor");
    case 3:
        return QStringLiteral("finance/borclu_uye_listesi.rapor");
    case 4:
        return QStringLiteral("finance/tahakkuk_detay_listesi.rapor");
    default:
        return {};
    }
}

} // namespace

Tfrmraportahakkuk::Tfrmraportahakkuk(yt::db::Transaction& transaction, int raporTipi, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::RaporTahakkukForm>()),
      m_transaction(transaction), m_raporTipi(raporTipi), m_qsorgu(new yt::db::Dataset(transaction, this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmraportahakkuk"), this)),
      m_name(QStringLiteral("frmraportahakkuk"), this)
{
    // Set for the window built last; an older window that closes later leaves the newer pointer
    // alone.
    frmraportahakkuk = this;
    setWindowTitle(QStringLiteral("Tahakkuk Raporu"));
    m_ui->setupUi(body());
    m_qsorgu->setObjectName(QStringLiteral("qsorgu"));
    // The boxes come from setupUi(), so this loop cannot move above it.
    for (yt::ui::DefinitionCombo* box : findChildren<yt::ui::DefinitionCombo*>())
        box->setFreeText(true);
    // The ids given here are the ones the bar below refers to, so an id has to be changed in both
    // places.
    m_commands->addGuarded("RaporAl", "Rapor Al", kCategory, [this] { RaporAl(); });
    m_commands->addGuarded("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("Custom1", "Custom 1", yt::ui::BarEdge::Bottom, {"RaporAl", "Cikis"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(600, sizeHint().height());
}

Tfrmraportahakkuk::~Tfrmraportahakkuk()
{
    if (frmraportahakkuk == this)
        frmraportahakkuk = nullptr;
}

void Tfrmraportahakkuk::showEvent(QShowEvent* event)
{
    // The first show alone loads the lists. Hiding and showing the window again keeps what was
    // entered.
    if (!m_shown) {
        m_shown = true;
        // A row pairs the "from" and "to" boxes with the select that fills them; the group has one
        // box and passes nullptr for the second.
        yt::finance::fillReportPickers(
            m_transaction,
            {{m_ui->uyeNo1, m_ui->uyeNo2,
              "SELECT DISTINCT CARIKODU FROM KART WHERE CARIKODU IS NOT NULL ORDER BY CARIKODU"},
             {m_ui->adi1, m_ui->adi2, "SELECT DISTINCT ADI FROM KART WHERE ADI IS NOT NULL ORDER BY ADI"},
             {m_ui->soyadi1, m_ui->soyadi2,
              "SELECT DISTINCT SOYADI FROM KART WHERE SOYADI IS NOT NULL ORDER BY SOYADI"},
             {m_ui->odemeTuru1, m_ui->odemeTuru2,
              "SELECT DISTINCT TURAD FROM TURTANIM WHERE TURAD IS NOT NULL ORDER BY TURAD"},
             {m_ui->grup, nullptr,
              "SELECT DISTINCT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"},
             {m_ui->bankNo1, m_ui->bankNo2,
              "SELECT DISTINCT BANKANO FROM BANKA WHERE BANKANO IS NOT NULL ORDER BY BANKANO"}});
    }
    yt::app::ModalWindow::showEvent(event);
}

yt::finance::AccrualSelectionFields Tfrmraportahakkuk::fields() const
{
    // The date boxes go through take() before the date() calls below read them. A date box added
    // to the page belongs in this list too.
    yt::ui::NullableTemporalEdit::take({m_ui->valor1, m_ui->valor2, m_ui->tahakkuk1, m_ui->tahakkuk2});
    yt::finance::AccrualSelectionFields f;
    f.memberFrom = m_ui->uyeNo1->value();
    f.memberTo = m_ui->uyeNo2->value();
    f.nameFrom = m_ui->adi1->value();
    f.nameTo = m_ui->adi2->value();
    f.surnameFrom = m_ui->soyadi1->value();
    f.surnameTo = m_ui->soyadi2->value();
    // The valor boxes fill the value range and the tahakkuk boxes the accrual range; the two are
    // separate limits.
    f.valueFrom = m_ui->valor1->date();
    f.valueTo = m_ui->valor2->date();
    f.accrualFrom = m_ui->tahakkuk1->date();
    f.accrualTo = m_ui->tahakkuk2->date();
    f.kindFrom = m_ui->odemeTuru1->value();
    f.kindTo = m_ui->odemeTuru2->value();
    f.group = m_ui->grup->value();
    return f;
}

yt::report::PreparedReport Tfrmraportahakkuk::prepareReport()
{
    // The layout is settled before the query. With an unknown type, such as 5, nothing is opened
    // and m_qsorgu stays as it was.
    const QString templatePath = templateOf(m_raporTipi);
    if (templatePath.isEmpty())
        return {};
    // The type goes into the selection too, so the rows fit the template chosen above.
    yt::finance::openSelect(*m_qsorgu, yt::finance::accrualSelection(fields(), m_raporTipi));
    return yt::report::prepareForWindow(templatePath, this);
}

void Tfrmraportahakkuk::RaporAl()
{
    // The report may be empty when no layout exists; it is passed on unchecked. The window is
    // accepted only after the preview call returns.
    yt::report::showInPreview(prepareReport(), this);
    accept();
}
