/*
 * Turns the query page into a printed bank report. RaporAl() calls prepareReport(), which reads
 * the page through fields(), opens m_qsorgu with the select for m_raporTipi and prepares the
 * template of that kind over it. Kind 5 also needs one line per bank, so sumBalances() walks the
 * open query and fills m_balances, an in-memory source handed over with the template. The steps
 * depend on each other in that order: open query, sums, template.
 */
#include "finance/untbankarapor.h"

#include "finance/reportpickers.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/report/datasource.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/sys/decimal.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_untbankarapor.h"

Tfrmbankarapor* frmbankarapor = nullptr;

namespace
{

const QString kCategory = QStringLiteral("Rapor");

// The template of each kind.
QString templateOf(int raporTipi)
{
    switch (raporTipi) {
    case 1:
        return QStringLiteral("finance/banka_hareket_listesi.rapor");
    case 2:
        return QStringLiteral("finance/bankalarin_listesi.rapor");
    case 3:
        return QStringLiteral("finance/uye_bazinda_banka_hareketleri.rapor");
    case 4:
        return QStringLiteral("finance/banka_detay_hareket_listesi.rapor");
    case 5:
        return QStringLiteral("finance/banka_bakiye_listesi.rapor");
    // An empty path means the kind has no template; prepareReport() then returns an empty report.
    default:
        return {};
    }
}

} // namespace

Tfrmbankarapor::Tfrmbankarapor(yt::db::Transaction& transaction, int raporTipi, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::BankaRaporForm>()), m_transaction(transaction),
      m_raporTipi(raporTipi), m_qsorgu(new yt::db::Dataset(transaction, this)),
      m_balances(std::make_unique<yt::report::MemoryDataSource>()),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmbankarapor"), this)),
      m_name(QStringLiteral("frmbankarapor"), this)
{
    frmbankarapor = this;
    setWindowTitle(QStringLiteral("Banka Raporları"));
    m_ui->setupUi(body());
    m_qsorgu->setObjectName(QStringLiteral("qsorgu"));
    m_ui->siralama->addItems(yt::finance::bankReportOrders());
    m_ui->siralama->setCurrentIndex(0);
    // Comes after setupUi(), since findChildren() sees just the boxes that already exist. Free
    // text lets the user type a bound that is not in the list.
    for (yt::ui::DefinitionCombo* box : findChildren<yt::ui::DefinitionCombo*>())
        box->setFreeText(true);
    m_commands->add("RaporAl", "Rapor Al", kCategory, [this] { RaporAl(); });
    m_commands->add("Vazgec", "Vazgeç", kCategory, [this] { close(); });
    m_bars->addBar("Rapor", "Rapor", yt::ui::BarEdge::Bottom, {"RaporAl", "Vazgec"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(600, sizeHint().height());
}

Tfrmbankarapor::~Tfrmbankarapor()
{
    // If a later window has taken over the global pointer, destroying this one must not clear it.
    if (frmbankarapor == this)
        frmbankarapor = nullptr;
}

void Tfrmbankarapor::showEvent(QShowEvent* event)
{
    // A window gets a show event each time it is shown; the flag keeps the lists from being read
    // again.
    if (!m_shown) {
        m_shown = true;
        fillPickers();
    }
    yt::app::ModalWindow::showEvent(event);
}

void Tfrmbankarapor::fillPickers()
{
    // Both ends of a range share one select. DISTINCT and NOT NULL give each value once and no
    // blank entry.
    yt::finance::fillReportPickers(
        m_transaction,
        {{m_ui->bankaNo1, m_ui->bankaNo2,
          "SELECT DISTINCT BANKANO FROM BANKA WHERE BANKANO IS NOT NULL ORDER BY BANKANO"},
         {m_ui->bankaAdi1, m_ui->bankaAdi2,
          "SELECT DISTINCT BANKAAD FROM BANKA WHERE BANKAAD IS NOT NULL ORDER BY BANKAAD"},
         {m_ui->sube1, m_ui->sube2, "SELECT DISTINCT SUBE FROM BANKA WHERE SUBE IS NOT NULL ORDER BY SUBE"}});
}

yt::finance::BankReportFields Tfrmbankarapor::fields() const
{
    yt::finance::BankReportFields f;
    f.bankFrom = m_ui->bankaNo1->value();
    f.bankTo = m_ui->bankaNo2->value();
    f.nameFrom = m_ui->bankaAdi1->value();
    f.nameTo = m_ui->bankaAdi2->value();
    f.branchFrom = m_ui->sube1->value();
    f.branchTo = m_ui->sube2->value();
    f.dateFrom = m_ui->tarih1->date();
    f.dateTo = m_ui->tarih2->date();
    // The order travels as a position in the list from bankReportOrders(), so the box must keep
    // that list's sequence.
    f.order = m_ui->siralama->currentIndex();
    return f;
}

// Groups by comparing neighbouring rows: with 100 and 50 in BORCTUTAR and 30 in ALACAKTUTAR, a
// bank gets GIRIS 150, CIKIS 30 and KALAN 120. Rows of one bank must stand together, or it would
// get a second line.
void Tfrmbankarapor::sumBalances()
{
    // One line per bank, in the query's order (bank by bank), its sums exact.
    m_balances->clear();
    m_balances->setFields(
        {"BANKANO", "BANKAAD", "SUBE", "HESAPNO", "GIRIS", "CIKIS", "KALAN", "PARABIRIMLERI"});
    QVariantList line;
    yt::sys::Decimal in;
    yt::sys::Decimal out;
    QStringList currencies;
    auto flush = [&] {
        if (line.isEmpty())
            return;
        // The subtraction is still done in Decimal; doubles appear in the finished row alone.
        line << in.toDouble() << out.toDouble() << (in - out).toDouble()
             << currencies.join(QStringLiteral(", "));
        m_balances->addRow(line);
        line.clear();
    };
    QString bank;
    for (bool more = m_qsorgu->first(); more; more = m_qsorgu->next()) {
        const QString number = m_qsorgu->value(QStringLiteral("BANKANO")).toString();
        // The test for an empty line opens the first group even when its BANKANO is empty and so
        // equals the initial value of bank.
        if (line.isEmpty() || number != bank) {
            flush();
            bank = number;
            line = {number, m_qsorgu->value(QStringLiteral("BANKAAD")),
                    m_qsorgu->value(QStringLiteral("SUBE")), m_qsorgu->value(QStringLiteral("HESAPNO"))};
            in = out = yt::sys::Decimal();
            currencies.clear();
        }
        in += yt::sys::Decimal::fromVariant(m_qsorgu->value(QStringLiteral("BORCTUTAR")));
        out += yt::sys::Decimal::fromVariant(m_qsorgu->value(QStringLiteral("ALACAKTUTAR")));
        const QString currency = m_qsorgu->value(QStringLiteral("PARABIRIMI")).toString();
        // TL, $, TL gives "TL, $": a currency is listed once, in order of first appearance.
        if (!currency.isEmpty() && !currencies.contains(currency))
            currencies << currency;
    }
    // The last bank has no following row to close it. For an empty query line is still empty and
    // nothing is added.
    flush();
    m_balances->first();
}

yt::report::PreparedReport Tfrmbankarapor::prepareReport()
{
    const QString templatePath = templateOf(m_raporTipi);
    yt::finance::openSelect(*m_qsorgu, yt::finance::bankReportQuery(fields(), m_raporTipi));
    if (templatePath.isEmpty())
        return {};
    yt::report::ExtraSources extra;
    if (m_raporTipi == 5) {
        sumBalances();
        // The entry holds a plain pointer; m_balances stays the owner.
        extra.append({QStringLiteral("frmbankarapor.bakiye"), m_balances.get()});
    }
    return yt::report::prepareForWindow(templatePath, this, extra);
}

void Tfrmbankarapor::RaporAl()
{
    yt::report::showInPreview(prepareReport(), this);
    accept();
}
