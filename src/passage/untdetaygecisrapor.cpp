/*
 * Lets the user choose dates, a card and definitions, counts meals for one report kind and shows
 * the result in a preview. The kind is fixed at construction and decides which date boxes are
 * visible, which template is loaded and which memos receive the meal names. RaporAl() drives the
 * work: it takes the page through filter(), lets MealCountReport count, opens the listing in
 * m_tdurum, fills the template's headings and shows it. The window closes with accept() on each of
 * its normal ways out.
 */
#include "passage/untdetaygecisrapor.h"

#include "cardholders/untkartarama.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "ui_untdetaygecisrapor.h"

#include <QIntValidator>
#include <QMap>

// The window constructed last, or null once that one has been destroyed.
Tfrmdetaygecisrapor* frmdetaygecisrapor = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Toplam Personel Geçiş Raporu");
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
} // namespace

Tfrmdetaygecisrapor::Tfrmdetaygecisrapor(yt::db::Transaction& transaction, int raporTipi, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::DetayGecisRaporForm>()),
      m_transaction(transaction), m_raporTipi(raporTipi), m_tdurum(new yt::db::Dataset(transaction, this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmdetaygecisrapor"), this))
{
    frmdetaygecisrapor = this;
    m_tdurum->setObjectName(QStringLiteral("IBTDURUM"));
    setWindowTitle(QStringLiteral("Toplam Personel Geçiş Raporu"));
    m_ui->setupUi(body());
    m_commands->add("RaporAl", "Rapor Al", kCategory, [this] { RaporAl(); });
    m_commands->add("Vazgec", "Vazgeç", kCategory, [this] { reject(); });
    // The bar refers to the commands by their ids, which are registered just above.
    m_bars->addBar("Alt", "Alt", yt::ui::BarEdge::Bottom, {"RaporAl", "Vazgec"});
    addBottomBar(m_bars->bottomDock());
    connect(m_ui->Ekle, &QPushButton::clicked, this, &Tfrmdetaygecisrapor::Ekle);
    // Limits typing to whole numbers from 0 to the largest 32-bit signed value.
    m_ui->NO1->setValidator(new QIntValidator(0, 2147483647, m_ui->NO1));
    yt::app::EnterIleIlerle::install(this);
    // Needs the widgets that setupUi() created, so it comes after it.
    prepareQueryPage();
    resize(600, 430);
}

Tfrmdetaygecisrapor::~Tfrmdetaygecisrapor()
{
    // Destroying an older window must not clear the pointer to a newer one.
    if (frmdetaygecisrapor == this)
        frmdetaygecisrapor = nullptr;
}

// Gives every box its starting value. It reads the definition tables once, so definitions added
// while the window is open do not show up in its lists.
void Tfrmdetaygecisrapor::prepareQueryPage()
{
    using yt::passage::definitionNames;
    m_ui->Sirketi->fill(definitionNames(m_transaction, QStringLiteral("SIRKETTANIM"), QStringLiteral("ADI")));
    m_ui->Departmani->fill(
        definitionNames(m_transaction, QStringLiteral("DEPARTMANTANIM"), QStringLiteral("ADI")));
    m_ui->Bolumu->fill(definitionNames(m_transaction, QStringLiteral("BOLUMTANIM"), QStringLiteral("ADI")));
    m_ui->Grubu->fill(definitionNames(m_transaction, QStringLiteral("GRUPTANIM"), QStringLiteral("GRUPAD")));
    m_ui->Tipi->fill(definitionNames(m_transaction, QStringLiteral("TIPITANIM"), QStringLiteral("ADI")));
    // Filling comes first, then the empty value, so the page opens with no definition chosen.
    for (yt::ui::DefinitionCombo* combo :
         {m_ui->Sirketi, m_ui->Departmani, m_ui->Bolumu, m_ui->Grubu, m_ui->Tipi})
        combo->setValue(QString());
    m_ui->sirala->fill({QStringLiteral("Par./Kart Numarasına Göre Sırala")});
    m_ui->sirala->setCurrentIndex(0);
    m_ui->YemekYemeyen->setChecked(true);

    // AyBasi and AySonu of the current month; the daily kinds take today.
    const QDate today = yt::sys::Clock::current().today();
    m_ui->TAR1->setDate(today);
    // On 14.02.2024 the range becomes 01.02.2024 to 29.02.2024; daysInMonth() takes care of leap
    // years.
    m_ui->tar2->setDate(QDate(today.year(), today.month(), 1));
    m_ui->tar3->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    // Hiding a date box does not empty it: all three keep the dates set above, and filter() reads
    // them whatever the kind.
    const bool daily = yt::passage::MealCountReport::isDaily(m_raporTipi);
    m_ui->TAR1->setVisible(daily);
    m_ui->lblTarih->setVisible(daily);
    for (QWidget* range : {static_cast<QWidget*>(m_ui->tar2), static_cast<QWidget*>(m_ui->tar3),
                           static_cast<QWidget*>(m_ui->lblAralik), static_cast<QWidget*>(m_ui->lblTarih3)})
        range->setVisible(!daily);
    m_ui->Progress->setRange(0, 100);
    m_ui->Progress->setValue(0);

    yt::passage::MealCountReport::clear(m_transaction);
}

yt::passage::MealCountFilter Tfrmdetaygecisrapor::filter() const
{
    // A date still being typed counts as what the box will take; a text that is no date stops the report.
    yt::ui::NullableTemporalEdit::take({m_ui->TAR1, m_ui->tar2, m_ui->tar3});
    // The result is a plain copy of the page, so later changes to the boxes do not reach a report
    // already under way.
    yt::passage::MealCountFilter filter;
    filter.day = m_ui->TAR1->date();
    filter.from = m_ui->tar2->date();
    filter.to = m_ui->tar3->date();
    // A number box holding nothing but blanks gives an empty text.
    filter.cardNumber = m_ui->NO1->text().trimmed();
    filter.company = m_ui->Sirketi->value();
    filter.department = m_ui->Departmani->value();
    filter.section = m_ui->Bolumu->value();
    filter.group = m_ui->Grubu->value();
    filter.type = m_ui->Tipi->value();
    filter.hideNoMeal = m_ui->YemekYemeyen->isChecked();
    return filter;
}

// A kind missing from the table, such as 9 or 12, gives an empty name, which RaporAl() takes as a
// report that is counted but not previewed.
QString Tfrmdetaygecisrapor::templateOf(int raporTipi)
{
    static const QMap<int, QString> templates = {
        {1, QStringLiteral("passage/detaygecis_gunluk.rapor")},
        {2, QStringLiteral("passage/detaygecis_departman_gunluk.rapor")},
        {3, QStringLiteral("passage/detaygecis_aylik.rapor")},
        {4, QStringLiteral("passage/detaygecis_departman_aylik.rapor")},
        {5, QStringLiteral("passage/detaygecis_tarih_departman.rapor")},
        {6, QStringLiteral("passage/detaygecis_tarih.rapor")},
        {7, QStringLiteral("passage/detaygecis_sirket_gunluk.rapor")},
        {8, QStringLiteral("passage/detaygecis_sirket_aylik.rapor")},
        {10, QStringLiteral("passage/detaygecis_tarih_grup.rapor")},
        {11, QStringLiteral("passage/detaygecis_tarih_sirket_grup.rapor")},
        {15, QStringLiteral("passage/detaygecis_ogungrup.rapor")},
    };
    return templates.value(raporTipi);
}

// The position in the list is the index of the meal column, so the order matters. For kind 6 the
// fourth meal goes to memo2, while in the default list memo2 takes the first. A new template needs
// its memo names listed here in column order.
QStringList Tfrmdetaygecisrapor::headerMemosOf(int raporTipi)
{
    switch (raporTipi) {
    case 5:
        return {QStringLiteral("memo4"), QStringLiteral("memo6"), QStringLiteral("memo8")};
    case 6:
        return {QStringLiteral("memo4"), QStringLiteral("memo6"), QStringLiteral("memo8"),
                QStringLiteral("memo2")};
    case 10:
        return {QStringLiteral("memo4"), QStringLiteral("memo6"), QStringLiteral("memo8"),
                QStringLiteral("memo17")};
    case 11:
    case 15:
        return {QStringLiteral("memo6"), QStringLiteral("memo8"), QStringLiteral("memo10"),
                QStringLiteral("memo20")};
    default:
        return {QStringLiteral("memo2"), QStringLiteral("memo6"), QStringLiteral("memo8")};
    }
}

void Tfrmdetaygecisrapor::Ekle()
{
    const int key = KartAra(m_transaction, 0);
    // Key 0 means no card was picked; the fields keep what they had, as they do when the row is
    // not found below.
    if (key == 0)
        return;
    yt::db::Query kart(m_transaction,
                       QStringLiteral("SELECT KARTNO, ADI, SOYADI FROM KART WHERE SIRA=:SIRA"));
    kart.bindValue(QStringLiteral("SIRA"), key);
    kart.execute();
    if (!kart.next())
        return;
    // Of the three texts, the card number is the one filter() reads; the names are there for the
    // user to see.
    m_ui->NO1->setText(kart.value(0).toString());
    m_ui->ADI->setText(kart.value(1).toString());
    m_ui->SOYADI->setText(kart.value(2).toString());
    m_ui->Sirketi->setFocus();
}

void Tfrmdetaygecisrapor::RaporAl()
{
    using yt::passage::MealCountReport;
    const int kind = m_raporTipi;
    // Taken once, so the counting, the listing and the printed dates all rest on the same choices.
    const yt::passage::MealCountFilter page = filter();
    // Checked before any counting starts; after the message the window closes without a report.
    if (MealCountReport::needsDepartment(kind) && page.department.isEmpty()) {
        yt::app::Messages::plain(yt::passage::kChooseDepartment);
        accept();
        return;
    }
    MealCountReport counts(m_transaction);
    counts.fill(kind, page, [this](int percent) {
        m_ui->Progress->setValue(percent);
        // repaint() draws the bar at once. An update() would wait for the event loop, which does
        // not get control back while this method is counting.
        m_ui->Progress->repaint();
    });
    const QString file = templateOf(kind);
    // The counting has already run at this point; a kind without a template merely skips the
    // listing and the preview.
    if (file.isEmpty()) {
        accept();
        return;
    }

    MealCountReport::listingSql(kind, page).openIn(*m_tdurum);

    yt::report::ReportTemplate report = yt::report::ReportTemplate::load(file);
    // Must hold at least as many columns as headerMemosOf() names for the kind, since at() below
    // does not allow an index past the end. Keep the two in step when a kind gains a column.
    const QList<yt::passage::MealColumn> meals = counts.mealColumns(kind);
    const QStringList headers = headerMemosOf(kind);
    // A column that is not counted leaves its memo with the text the template brought along.
    for (int column = 0; column < headers.size(); ++column)
        if (meals.at(column).counted())
            report.setMemoValue(headers.at(column), meals.at(column).name);
    // Kinds 11 and 15 leave memo32 alone. A daily kind prints one date, such as 14.02.2024; the
    // others print the range, such as 01.02.2024 - 29.02.2024.
    if (kind != 11 && kind != 15)
        report.setMemoValue(QStringLiteral("memo32"), MealCountReport::isDaily(kind)
                                                          ? page.day.toString(kDateFormat)
                                                          : page.from.toString(kDateFormat) +
                                                                QStringLiteral(" - ") +
                                                                page.to.toString(kDateFormat));
    // The listing and the memo texts must be in place by now, as the preview is built from this
    // report.
    yt::report::showInPreview(report, this, this);
    accept();
}
