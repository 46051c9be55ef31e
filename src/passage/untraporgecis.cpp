/*
 * Collects the query page's conditions, prepares the data of one passage report and shows it in
 * the preview. The kind given to the constructor decides everything that differs: which boxes are
 * visible, which of the three datasets is opened and which template is loaded. RaporAl reads the
 * page through filter, clears the entry and exit list, fills or rewrites the tables its kind
 * needs, and only then opens the dataset and the preview. It works on the caller's transaction,
 * commits with retaining before and after the report, and closes the window.
 */
#include "passage/untraporgecis.h"

#include "passage/entryexitlist.h"
#include "passage/passagemoneyrewrite.h"
#include "passage/passagetexts.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "ui_untraporgecis.h"

#include <QMap>

Tfrmraporgecis* frmraporgecis = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Personel Geçiş Raporları");

yt::db::Dataset* namedDataset(yt::db::Transaction& transaction, const QString& name, QObject* owner)
{
    auto* dataset = new yt::db::Dataset(transaction, owner);
    dataset->setObjectName(name);
    return dataset;
}
} // namespace

Tfrmraporgecis::Tfrmraporgecis(yt::db::Transaction& transaction, int raporTipi, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::RaporGecisForm>()), m_transaction(transaction),
      m_raporTipi(raporTipi), m_qsorgu(namedDataset(transaction, QStringLiteral("qsorgu"), this)),
      m_sorgu5(namedDataset(transaction, QStringLiteral("IBsorgu5"), this)),
      m_durum(namedDataset(transaction, QStringLiteral("IBdurum"), this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmraporgecis"), this))
{
    frmraporgecis = this;
    setWindowTitle(QStringLiteral("Personel Geçiş Raporları"));
    m_ui->setupUi(body());
    m_commands->add("RaporAl", "Rapor Al", kCategory, [this] { RaporAl(); });
    m_commands->add("Vazgec", "Vazgeç", kCategory, [this] { reject(); });
    m_bars->addBar("Alt", "Alt", yt::ui::BarEdge::Bottom, {"RaporAl", "Vazgec"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    // Comes after setupUi because it fills the boxes created there, and it already reads
    // m_raporTipi to choose among them.
    prepareQueryPage();
    resize(600, 470);
}

Tfrmraporgecis::~Tfrmraporgecis()
{
    if (frmraporgecis == this)
        frmraporgecis = nullptr;
}

void Tfrmraporgecis::prepareQueryPage()
{
    using yt::passage::definitionNames;
    m_ui->sirala->fill(yt::passage::passageListSortItems());
    m_ui->sirala->setCurrentIndex(0);
    m_ui->Sirketi->fill(definitionNames(m_transaction, QStringLiteral("SIRKETTANIM"), QStringLiteral("ADI")));
    m_ui->Departmani->fill(
        definitionNames(m_transaction, QStringLiteral("DEPARTMANTANIM"), QStringLiteral("ADI")));
    m_ui->Bolumu->fill(definitionNames(m_transaction, QStringLiteral("BOLUMTANIM"), QStringLiteral("ADI")));
    m_ui->Grubu->fill(definitionNames(m_transaction, QStringLiteral("GRUPTANIM"), QStringLiteral("GRUPAD")));
    m_ui->OGUN->fill(definitionNames(m_transaction, QStringLiteral("OGUNTANIM"), QStringLiteral("OGUNADI")));
    m_ui->Aciklama->fill({yt::passage::kEntryRefused, yt::passage::kEntryGranted});
    // The six boxes are set to empty after filling, so the page opens with no company, department,
    // section, group, meal or decision chosen.
    for (yt::ui::DefinitionCombo* combo :
         {m_ui->Sirketi, m_ui->Departmani, m_ui->Bolumu, m_ui->Grubu, m_ui->OGUN, m_ui->Aciklama})
        combo->setValue(QString());
    m_ui->Tanimsiz->setChecked(true);

    const QDate today = yt::sys::Clock::current().today();
    m_ui->TAR1->setDate(today);
    m_ui->TAR2->setDate(today);
    m_ui->SAAT1->setTime(QTime(6, 0));
    m_ui->SAAT2->setTime(QTime(23, 59));
    // The single day box belongs to two kinds only. It starts at today for the entry and exit
    // list, which is built for that one day, and empty for the money loads; for the other kinds it
    // is hidden and stays null.
    const bool dayKind = m_raporTipi == yt::passage::PassageListKind::MoneyLoads ||
                         m_raporTipi == yt::passage::PassageListKind::EntryExit;
    m_ui->TAR5->setDate(m_raporTipi == yt::passage::PassageListKind::EntryExit ? today : QDate());
    m_ui->TAR5->setVisible(dayKind);
    m_ui->lblTar5->setVisible(dayKind);
    m_ui->Progress->setRange(0, 100);
    m_ui->Progress->setValue(0);

    yt::passage::EntryExitList::clear(m_transaction);
}

yt::passage::PassageListFilter Tfrmraporgecis::filter() const
{
    // A value still being typed counts as what the box will take; a text that is no value stops the report.
    yt::ui::NullableTemporalEdit::take({m_ui->TAR1, m_ui->TAR2, m_ui->SAAT1, m_ui->SAAT2, m_ui->TAR5});
    yt::passage::PassageListFilter filter;
    filter.from = m_ui->TAR1->date();
    filter.to = m_ui->TAR2->date();
    filter.timeFrom = m_ui->SAAT1->time();
    filter.timeTo = m_ui->SAAT2->time();
    filter.name = m_ui->ADI1->text();
    filter.company = m_ui->Sirketi->value();
    filter.department = m_ui->Departmani->value();
    filter.section = m_ui->Bolumu->value();
    filter.group = m_ui->Grubu->value();
    filter.meal = m_ui->OGUN->value();
    filter.decision = m_ui->Aciklama->value();
    filter.skipUndefinedMeal = m_ui->Tanimsiz->isChecked();
    // Passed on as a position, not a text, so the order of the items from passageListSortItems
    // carries meaning: index 0, the preset, is the first of them.
    filter.sortItem = m_ui->sirala->currentIndex();
    filter.day = m_ui->TAR5->date();
    return filter;
}

QString Tfrmraporgecis::templateOf(int raporTipi)
{
    static const QMap<int, QString> templates = {
        {0, QStringLiteral("passage/raporgecis_gunluk.rapor")},
        {1, QStringLiteral("passage/raporgecis_personel.rapor")},
        {2, QStringLiteral("passage/raporgecis_sirket.rapor")},
        {3, QStringLiteral("passage/raporgecis_departman.rapor")},
        {4, QStringLiteral("passage/raporgecis_bolum.rapor")},
        {5, QStringLiteral("passage/raporgecis_grup.rapor")},
        {6, QStringLiteral("passage/raporgecis_yemekhakki.rapor")},
        {7, QStringLiteral("passage/raporgecis_bakiye.rapor")},
        {8, QStringLiteral("passage/raporgecis_parayukleme.rapor")},
        {10, QStringLiteral("passage/raporgecis_giriscikis.rapor")},
    };
    // A kind that is not in the map gives an empty string: 7 gives the bakiye template, while 9
    // gives nothing and RaporAl then shows no preview.
    return templates.value(raporTipi);
}

void Tfrmraporgecis::RaporAl()
{
    using namespace yt::passage;
    // Read before anything is changed: a box whose text is refused throws out of filter, and the
    // list and the money columns are still untouched.
    const PassageListFilter page = filter();
    EntryExitList::clear(m_transaction);
    m_transaction.commitRetaining();

    if (m_raporTipi == PassageListKind::MoneyLoads) {
        moneyLoadSql(page).openIn(*m_sorgu5);
    } else if (m_raporTipi == PassageListKind::EntryExit) {
        // The list is built for page.day alone; the date range, the times and the other conditions
        // of the page play no part in this kind. DURUM has to be filled before the query below
        // reads it, and the order by PARMAKNO and then GIRIS keeps the rows of one PARMAKNO
        // together.
        EntryExitList(m_transaction, yt::sys::Clock::current()).fill(page.day);
        BoundSql{QStringLiteral("SELECT * FROM DURUM ORDER BY PARMAKNO, GIRIS"), {}}.openIn(*m_durum);
    } else {
        // The rewrite has to finish before the list is opened, so that the report reads the new
        // money values. It covers the whole date range and is not narrowed by company, person or
        // the other conditions.
        PassageMoneyRewrite(m_transaction).run(page.from, page.to, [this](int percent) {
            m_ui->Progress->setValue(percent);
            // The rewrite runs inside this call without returning to the event loop, so the bar is
            // painted at once instead of waiting for a later paint event.
            m_ui->Progress->repaint();
        });
        passageListSql(m_raporTipi, page).openIn(*m_qsorgu);
    }

    const QString file = templateOf(m_raporTipi);
    // The dataset of the kind is already open at this point, as the preview takes its data from
    // this window.
    if (!file.isEmpty())
        yt::report::showInPreview(yt::report::ReportTemplate::load(file), this, this);
    // The rewritten money columns reach the disk now, while the polling is paused, rather than with
    // the commit of the next passage.
    m_transaction.commitRetaining();
    // Reached with or without a template, so a kind that prints nothing also closes the window as
    // accepted.
    accept();
}
