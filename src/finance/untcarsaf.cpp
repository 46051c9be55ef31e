/*
 * Turns the values on a search form into one of six printed sheets of members' sums. A menu
 * command calls its slot, which passes a WideSheetKind through showSheet to prepare; there the
 * form is read by filter, the lines are fetched in the caller's transaction and copied to an
 * in-memory source, and a template is filled for the preview. The kind alone decides the query,
 * the template, the title and the item column, so the slots hold no logic. The window stays open
 * after a preview, so several sheets can be made from the same filters.
 */
#include "finance/untcarsaf.h"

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
#include "ui_untcarsaf.h"

#include <QComboBox>
#include <QLineEdit>

// Holds the most recently constructed window, and null once that one is destroyed.
Tfrmcarsaf* frmcarsaf = nullptr;

namespace
{

using yt::finance::WideSheetKind;
using yt::finance::WideSheetLine;

const QString kCategory = QStringLiteral("alt");

} // namespace

// m_bars is built from *m_commands, so m_commands must stay declared before it in the class:
// members are initialised in declaration order, not in the order written here.
Tfrmcarsaf::Tfrmcarsaf(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::CarsafForm>()), m_transaction(transaction),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmcarsaf"), this)),
      m_name(QStringLiteral("frmcarsaf"), this)
{
    frmcarsaf = this;
    setWindowTitle(QStringLiteral("Çarşaf Liste Hazırla"));
    m_ui->setupUi(body());
    for (yt::ui::DefinitionCombo* box : {m_ui->uyeNo, m_ui->unvani, m_ui->adi, m_ui->soyadi})
        box->setFreeText(true);
    m_ui->islem->fill({QString(), QStringLiteral("NORMAL"), QStringLiteral("AYRILDI")});
    // filter() passes on only the index of the chosen entry, so the order of wideSheetOrders()
    // carries meaning: the second entry arrives as 1.
    m_ui->siralama->addItems(yt::finance::wideSheetOrders());
    yt::ui::CommandRegistry& c = *m_commands;
    c.addGuarded("DairelereGore", "Çarşaf Liste Hazırla (Dairelere Göre Listele)", kCategory,
                 [this] { DairelereGore(); });
    c.addGuarded("OdemeAdinaGore", "Çarşaf Liste Hazırla (Ödeme Adına Göre Listele)", kCategory,
                 [this] { OdemeAdinaGore(); });
    c.addGuarded("BlogunaGore", "Çarşaf Liste Hazırla (Bloğuna Göre Listele)", kCategory,
                 [this] { BlogunaGore(); });
    c.addGuarded("GrubunaGore", "Çarşaf Liste Hazırla (Grubuna Göre Listele)", kCategory,
                 [this] { GrubunaGore(); });
    c.addGuarded("AylaraGore", "Çarşaf Liste Hazırla (Aylara Göre Listele)", kCategory,
                 [this] { AylaraGore(); });
    c.addGuarded("GenelDokum", "Çarşaf Liste Hazırla (Genel Döküm)", kCategory, [this] { GenelDokum(); });
    // The names listed here and in addBar below are the keys registered with the commands; rename
    // a command in both places.
    c.addMenu("CarsafListeOlustur", "Çarşaf Liste Oluştur", kCategory,
              {"DairelereGore", "OdemeAdinaGore", "BlogunaGore", "GrubunaGore", "AylaraGore", "GenelDokum"});
    c.addGuarded("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("alt", "alt", yt::ui::BarEdge::Bottom, {"CarsafListeOlustur", "Cikis"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    // Comes last because the hint has to count the form and the bottom bar added above.
    resize(560, sizeHint().height());
}

// Defined here and not in the header, because unique_ptr can only delete Ui::CarsafForm where its
// full type is known. The check keeps the global intact when a newer window has already taken it
// over.
Tfrmcarsaf::~Tfrmcarsaf()
{
    if (frmcarsaf == this)
        frmcarsaf = nullptr;
}

void Tfrmcarsaf::showEvent(QShowEvent* event)
{
    // The lists are queried at the first show only, so constructing the window runs none of these
    // queries, and hiding and showing it again keeps the order the user picked.
    if (!m_shown) {
        m_shown = true;
        m_ui->siralama->setCurrentIndex(0);
        yt::finance::fillReportPickers(
            m_transaction,
            {{m_ui->uyeNo, nullptr,
              "SELECT DISTINCT CARIKODU FROM KART WHERE CARIKODU IS NOT NULL ORDER BY CARIKODU"},
             {m_ui->unvani, nullptr,
              "SELECT DISTINCT UNVANI FROM KART WHERE UNVANI IS NOT NULL ORDER BY UNVANI"},
             {m_ui->adi, nullptr, "SELECT DISTINCT ADI FROM KART WHERE ADI IS NOT NULL ORDER BY ADI"},
             {m_ui->soyadi, nullptr,
              "SELECT DISTINCT SOYADI FROM KART WHERE SOYADI IS NOT NULL ORDER BY SOYADI"},
             {m_ui->program, nullptr,
              "SELECT DISTINCT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"},
             {m_ui->odemeTuru, nullptr,
              "SELECT DISTINCT ACIKLAMA FROM TURTANIM WHERE ACIKLAMA IS NOT NULL ORDER BY ACIKLAMA"}});
    }
    yt::app::ModalWindow::showEvent(event);
}

// Being const does not stop this from touching the date edits, since they are reached through
// m_ui. take() runs before the dates are read; keep that order.
yt::finance::WideSheetFilter Tfrmcarsaf::filter() const
{
    yt::ui::NullableTemporalEdit::take({m_ui->tarih1, m_ui->tarih2});
    yt::finance::WideSheetFilter f;
    f.from = m_ui->tarih1->date();
    f.to = m_ui->tarih2->date();
    f.memberNo = m_ui->uyeNo->value();
    f.title = m_ui->unvani->value();
    f.name = m_ui->adi->value();
    f.surname = m_ui->soyadi->value();
    f.programme = m_ui->program->value();
    // Passed on exactly as typed, with no trimming.
    f.membershipType = m_ui->uyelikTipi->text();
    f.status = m_ui->islem->value();
    f.kindName = m_ui->odemeTuru->value();
    f.order = m_ui->siralama->currentIndex();
    return f;
}

yt::report::PreparedReport Tfrmcarsaf::prepare(WideSheetKind kind)
{
    const QList<WideSheetLine> lines = yt::finance::wideSheetLines(m_transaction, kind, filter());
    // addRow fills these fourteen columns by position, so a column added or moved here needs the
    // same change in the row below.
    yt::report::MemoryDataSource sheet(
        {QStringLiteral("GRUP"), QStringLiteral("KARTID"), QStringLiteral("CARIKODU"),
         QStringLiteral("UNVANI"), QStringLiteral("ADI"), QStringLiteral("SOYADI"), QStringLiteral("GRUBU"),
         QStringLiteral("OZEL_KODU3"), QStringLiteral("ODEMETURU"), QStringLiteral("KALEM"),
         QStringLiteral("BORC"), QStringLiteral("ODENEN"), QStringLiteral("FAIZ"), QStringLiteral("TUTAR")});
    // KALEM has two uses: the by-month sheet puts the month there, the other five the payment
    // kind's name. The heading memo hKalem is changed to "Ay" further down to match.
    const bool byMonth = kind == WideSheetKind::ByMonth;
    for (const WideSheetLine& line : lines)
        sheet.addRow({line.group, line.member, line.memberNo, line.title, line.name, line.surname,
                      line.programme, line.membershipType, line.kindCode,
                      byMonth ? line.month : line.kindName, line.debt.toDouble(), line.paid.toDouble(),
                      line.interest.toDouble(), line.amount().toDouble()});
    yt::report::ReportTemplate report = yt::report::ReportTemplate::load(
        yt::finance::wideSheetGrouped(kind) ? QStringLiteral("finance/carsaf_liste_gruplu.rapor")
                                            : QStringLiteral("finance/carsaf_liste.rapor"));
    const QString title = yt::finance::wideSheetTitle(kind);
    report.title = title;
    report.setMemoText(QStringLiteral("baslik1"), title);
    if (byMonth)
        report.setMemoText(QStringLiteral("hKalem"), QStringLiteral("Ay"));
    // The source is a local passed by address, so it must outlive this call and nothing may keep
    // pointing to it afterwards.
    return yt::report::prepareForWindow(report, nullptr, {{QStringLiteral("qcarsaf"), &sheet}});
}

void Tfrmcarsaf::showSheet(WideSheetKind kind)
{
    yt::report::showInPreview(prepare(kind), this);
}

void Tfrmcarsaf::DairelereGore()
{
    showSheet(WideSheetKind::ByMember);
}

void Tfrmcarsaf::OdemeAdinaGore()
{
    showSheet(WideSheetKind::ByKindName);
}

// The command speaks of the block, but the sheet is grouped by the programme; the membership type
// belongs to GrubunaGore.
void Tfrmcarsaf::BlogunaGore()
{
    showSheet(WideSheetKind::ByProgramme);
}

void Tfrmcarsaf::GrubunaGore()
{
    showSheet(WideSheetKind::ByMembershipType);
}

void Tfrmcarsaf::AylaraGore()
{
    showSheet(WideSheetKind::ByMonth);
}

void Tfrmcarsaf::GenelDokum()
{
    showSheet(WideSheetKind::General);
}
