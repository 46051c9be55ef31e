/*
 * Collects the limits of a firm query in a modal window and turns them into a printed report.
 * Control runs from the "Sorgula" command through prepareReport(), which reads the boxes with
 * fields(), opens the resulting select in the window's dataset and prepares the template against
 * the window itself. The report kind is fixed at construction and decides both the template and
 * the select. The dataset belongs to the window, so the window has to exist while a report is
 * being prepared.
 */
#include "finance/untcarirapor.h"

#include "finance/reportpickers.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/numberedit.h"
#include "ui_untcarirapor.h"

Tfrmcarirapor* frmcarirapor = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Sorgu");
} // namespace

// The bar manager is built from *m_commands, so m_commands has to stay declared before m_bars in
// the class: members are initialised in declaration order, not in the order of this list.
Tfrmcarirapor::Tfrmcarirapor(yt::db::Transaction& transaction, int raporTipi, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::CariRaporForm>()), m_transaction(transaction),
      m_raporTipi(raporTipi), m_qsorgu(new yt::db::Dataset(transaction, this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmcarirapor"), this)),
      m_name(QStringLiteral("frmcarirapor"), this)
{
    frmcarirapor = this;
    setWindowTitle(QStringLiteral("Sorgu"));
    m_ui->setupUi(body());
    m_qsorgu->setObjectName(QStringLiteral("qsorgu"));
    // This has to follow setupUi(), which creates the combos that findChildren() looks for.
    for (yt::ui::DefinitionCombo* box : findChildren<yt::ui::DefinitionCombo*>())
        box->setFreeText(true);
    // The starting value is a null of type double, which a QVariant keeps distinct from the number
    // 0.
    for (yt::ui::NumberEdit* box : {m_ui->bilgKodu1, m_ui->bilgKodu2})
        box->setValue(QVariant(QMetaType(QMetaType::Double)));
    m_commands->addGuarded("Sorgula", "Sorgula", kCategory, [this] { Sorgula(); });
    m_commands->addGuarded("Vazgec", "Vazgeç", kCategory, [this] { close(); });
    m_bars->addBar("Sorgu", "Sorgu", yt::ui::BarEdge::Bottom, {"Sorgula", "Vazgec"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(560, sizeHint().height());
}

Tfrmcarirapor::~Tfrmcarirapor()
{
    if (frmcarirapor == this)
        frmcarirapor = nullptr;
}

void Tfrmcarirapor::showEvent(QShowEvent* event)
{
    // The pick lists are filled at the first showing, not in the constructor, so calling
    // prepareReport() on a window that was never shown runs none of these queries. Showing the
    // same window again keeps the lists it has. A nullptr second box marks a field with a single
    // value instead of a from/to pair.
    if (!m_shown) {
        m_shown = true;
        yt::finance::fillReportPickers(
            m_transaction,
            {{m_ui->cariNo1, m_ui->cariNo2,
              "SELECT DISTINCT CARIKODU FROM CARI WHERE CARIKODU IS NOT NULL ORDER BY CARIKODU"},
             {m_ui->unvani, nullptr,
              "SELECT DISTINCT UNVANI FROM CARI WHERE UNVANI IS NOT NULL ORDER BY UNVANI"},
             {m_ui->adi1, m_ui->adi2, "SELECT DISTINCT ADI FROM CARI WHERE ADI IS NOT NULL ORDER BY ADI"},
             {m_ui->soyadi1, m_ui->soyadi2,
              "SELECT DISTINCT SOYADI FROM CARI WHERE SOYADI IS NOT NULL ORDER BY SOYADI"},
             {m_ui->ili1, m_ui->ili2, "SELECT DISTINCT ILI FROM CARI WHERE ILI IS NOT NULL ORDER BY ILI"},
             {m_ui->ilcesi1, m_ui->ilcesi2,
              "SELECT DISTINCT ILCESI FROM CARI WHERE ILCESI IS NOT NULL ORDER BY ILCESI"},
             {m_ui->cariGrubu, nullptr,
              "SELECT GRUP_ADI FROM CARIGRUP WHERE GRUP_ADI IS NOT NULL ORDER BY GRUP_ADI"}});
    }
    yt::app::ModalWindow::showEvent(event);
}

yt::finance::FirmReportFields Tfrmcarirapor::fields() const
{
    yt::finance::FirmReportFields f;
    f.keyFrom = m_ui->bilgKodu1->value();
    f.keyTo = m_ui->bilgKodu2->value();
    f.codeFrom = m_ui->cariNo1->value();
    f.codeTo = m_ui->cariNo2->value();
    f.title = m_ui->unvani->value();
    f.nameFrom = m_ui->adi1->value();
    f.nameTo = m_ui->adi2->value();
    f.surnameFrom = m_ui->soyadi1->value();
    f.surnameTo = m_ui->soyadi2->value();
    f.provinceFrom = m_ui->ili1->value();
    f.provinceTo = m_ui->ili2->value();
    f.districtFrom = m_ui->ilcesi1->value();
    f.districtTo = m_ui->ilcesi2->value();
    f.group = m_ui->cariGrubu->value();
    return f;
}

yt::report::PreparedReport Tfrmcarirapor::prepareReport()
{
    // A kind without a template ends here with an empty report, before the dataset is touched.
    const QString templatePath = yt::finance::firmReportTemplate(m_raporTipi);
    if (templatePath.isEmpty())
        return {};
    // The select has to be open before the template is prepared, because the template reads its
    // rows from this window's dataset.
    yt::finance::openSelect(*m_qsorgu, yt::finance::firmReport(fields(), m_raporTipi));
    return yt::report::prepareForWindow(templatePath, this);
}

void Tfrmcarirapor::Sorgula()
{
    yt::report::showInPreview(prepareReport(), this);
    // The window closes even when prepareReport() came back empty.
    accept();
}
