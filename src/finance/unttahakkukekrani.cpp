/*
 * Shows statement lines in a grid beside a table of sums per currency, and turns them into printed
 * lists. Filtrele reads the search boxes once into an AccrualScreenFields value and uses it for
 * both the line query and the totals query, so the two views agree; Hepsi does the same with empty
 * fields. The last filter, the filtered flag and the totals are kept as shared state, and
 * prepareList works from these, not from what the boxes hold at print time. The totals stay empty
 * until a first showEvent, Filtrele or Hepsi has run.
 */
#include "finance/unttahakkukekrani.h"

#include "finance/reportpickers.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/displayformat.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_unttahakkukekrani.h"

#include <QHeaderView>

// Set by the constructor and reset by the destructor, so it is null before the first window
// exists.
Tfrmtahakkukekrani* frmtahakkukekrani = nullptr;

namespace
{

const QString kCategory = QStringLiteral("Ana Menü");
const QString kAmount = QStringLiteral(",0.00");

QString monthNames(int month)
{
    return yt::ui::DisplayFormat::monthName(month);
}

// The memo prefix of a currency's block in the lists.
QString blockOf(const QString& currency)
{
    if (currency == QLatin1String("TL"))
        return QStringLiteral("tl");
    if (currency == QLatin1String("$"))
        return QStringLiteral("usd");
    if (currency == QStringLiteral("€"))
        return QStringLiteral("eur");
    // Every text other than the three above ends here, so a currency added to the box needs its
    // own branch or its sums would land in the gbp memos.
    return QStringLiteral("gbp");
}

} // namespace

// Builds the widgets and commands but opens no select; that waits for showEvent. Members are
// initialised in the order the class declares them, so m_commands must stay declared before
// m_bars, which is built on it.
Tfrmtahakkukekrani::Tfrmtahakkukekrani(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::TahakkukEkraniForm>()),
      m_transaction(transaction), m_rows(new yt::db::Dataset(transaction, this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmtahakkukekrani"), this)),
      m_name(QStringLiteral("frmtahakkukekrani"), this)
{
    frmtahakkukekrani = this;
    setWindowTitle(QStringLiteral("Borç Ödenen Tahakkuk Ekranı"));
    m_ui->setupUi(body());
    // Report templates find the lines by this object name, so it must change together with them.
    m_rows->setObjectName(QStringLiteral("qsorgu"));
    // The blank first entry stands for no month and puts each name at its own number: index 1 is
    // month 1 and index 12 is month 12, 13 entries in all.
    QStringList months{QString()};
    for (int m = 1; m <= 12; ++m)
        months << monthNames(m);
    m_ui->islem->fill({QString(), QStringLiteral("NORMAL"), QStringLiteral("AYRILDI")});
    m_ui->islemTuru->fill(
        {QString(), QStringLiteral("Borç"), QStringLiteral("Ödenen"), QStringLiteral("Gecikme Faizi")});
    m_ui->ay->fill(months);
    m_ui->odemeTipi->fill({QString(), QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Senet"),
                           QStringLiteral("Banka"), QStringLiteral("Teminat")});
    m_ui->birimi->fill(
        {QString(), QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")});
    // The position in this box is passed on as the order number of the queries, so the entries
    // must keep the sequence that accrualScreenSelect and accrualScreenAll expect.
    m_ui->sirala->addItems(yt::finance::accrualScreenOrders());

    yt::ui::CommandRegistry& c = *m_commands;
    c.addGuarded("Filtrele", "Filtrele", kCategory, [this] { Filtrele(); });
    c.addGuarded("Hepsi", "Hepsi", kCategory, [this] { Hepsi(); });
    c.addGuarded("TahakkukListesi", "Tahakkuk Listesi", kCategory, [this] { Rapor(List::Turkish); });
    c.addGuarded("TahakkukListesiIngilizce", "Tahakkuk Listesi İngilizce", kCategory,
                 [this] { Rapor(List::English); });
    c.addGuarded("KullaniciListesi", "Kullanıcı Adına Göre Liste", kCategory,
                 [this] { Rapor(List::ByUser); });
    c.addMenu("Raporlar", "Raporlar", kCategory,
              {"TahakkukListesi", "TahakkukListesiIngilizce", "KullaniciListesi"});
    c.addGuarded("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top, {"Filtrele", "Hepsi", "Raporlar", "Cikis"});
    addTopBar(m_bars->topDock());

    new yt::ui::DatasetGridLink(m_ui->grid, m_rows);
    m_ui->grid->setColumns(
        {{.field = "AY", .caption = "Ay", .width = 60},
         {.field = "UYEDURUMU", .caption = "İşlem", .width = 65},
         {.field = "CARIKODU", .caption = "Üye No", .width = 55},
         {.field = "UNVANI", .caption = "Ünvanı", .width = 70},
         {.field = "ADI", .caption = "Adı", .width = 80},
         {.field = "SOYADI", .caption = "Soyadı", .width = 80},
         {.field = "GRUBU", .caption = "Program Adı", .width = 80},
         {.field = "OZEL_KODU3", .caption = "Üyelik Tipi", .width = 70},
         {.field = "ISLEMTUR", .caption = "İşlem Türü", .width = 85},
         {.field = "ISLEMTARIHI", .caption = "İşlem Tarihi", .format = "dd.mm.yyyy", .width = 80},
         {.field = "ODEMEAD", .caption = "Ödeme Adı", .width = 120},
         {.field = "ISLEMADI", .caption = "Ödeme Tipi", .width = 70},
         {.field = "BORC",
          .caption = "Borç",
          .format = kAmount,
          .width = 80,
          .footer = yt::ui::FooterKind::Sum},
         {.field = "ODENEN",
          .caption = "Ödenen",
          .format = kAmount,
          .width = 80,
          .footer = yt::ui::FooterKind::Sum},
         {.field = "FAIZ",
          .caption = "Faiz",
          .format = kAmount,
          .width = 70,
          .footer = yt::ui::FooterKind::Sum},
         {.field = "PARABIRIMI", .caption = "Birimi", .width = 45},
         {.field = "TUTAR",
          .caption = "Tutar",
          .format = kAmount,
          .width = 80,
          .footer = yt::ui::FooterKind::Sum}});
    m_ui->grid->setReadOnly(true);
    m_ui->grid->view()->horizontalHeader()->setStretchLastSection(true);
    // The column count and the heading order must match the cells list built in showTotals.
    m_ui->kasaDurumu->setColumnCount(5);
    m_ui->kasaDurumu->setHorizontalHeaderLabels(
        {QStringLiteral("Birimi"), QStringLiteral("Toplam Borç"), QStringLiteral("Toplam Ödenen"),
         QStringLiteral("Toplam Gecikme Faizi"), QStringLiteral("Kalan")});
    m_ui->kasaDurumu->verticalHeader()->hide();
    m_ui->kasaDurumu->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    yt::app::EnterIleIlerle::install(this);
    resize(1280, 760);
}

// Defined here, where the form class is complete, because the unique_ptr has to delete it. The
// global is cleared only if it still points to this window; a window built later may have taken it
// over.
Tfrmtahakkukekrani::~Tfrmtahakkukekrani()
{
    if (frmtahakkukekrani == this)
        frmtahakkukekrani = nullptr;
}

void Tfrmtahakkukekrani::showEvent(QShowEvent* event)
{
    // The pickers and the first query run on the first show only. A later show, for instance after
    // the window was hidden, keeps the user's filter and lines.
    if (!m_shown) {
        m_shown = true;
        yt::finance::fillReportPickers(
            m_transaction,
            {{m_ui->program, nullptr,
              "SELECT DISTINCT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"},
             {m_ui->uyelikTipi, nullptr,
              "SELECT DISTINCT KURAAD FROM KURAGRUPTANIM WHERE KURAAD IS NOT NULL ORDER BY KURAAD"},
             {m_ui->odemeTuru, nullptr,
              "SELECT DISTINCT ACIKLAMA FROM TURTANIM WHERE ACIKLAMA IS NOT NULL ORDER BY ACIKLAMA"}});
        // Index 0 is selected to agree with the accrualScreenAll(0) that follows, so the box names
        // the order the grid really has.
        m_ui->sirala->setCurrentIndex(0);
        yt::finance::openSelect(*m_rows, yt::finance::accrualScreenAll(0));
        showTotals({});
    }
    yt::app::ModalWindow::showEvent(event);
}

// Collects the search page into one value. Text boxes are trimmed, so a box holding only spaces
// counts as empty.
yt::finance::AccrualScreenFields Tfrmtahakkukekrani::fields() const
{
    // Runs before the two date() calls below, so that they read the editors after this step.
    yt::ui::NullableTemporalEdit::take({m_ui->tarih1, m_ui->tarih2});
    yt::finance::AccrualScreenFields f;
    f.from = m_ui->tarih1->date();
    f.to = m_ui->tarih2->date();
    f.memberNo = m_ui->uyeNo->text().trimmed();
    f.title = m_ui->unvani->text().trimmed();
    f.name = m_ui->adi->text().trimmed();
    f.surname = m_ui->soyadi->text().trimmed();
    f.group = m_ui->program->value();
    f.membership = m_ui->uyelikTipi->value();
    f.status = m_ui->islem->value();
    f.kindName = m_ui->odemeTuru->value();
    f.lineKind = m_ui->islemTuru->value();
    f.month = m_ui->ay->value();
    f.user = m_ui->kullanici->text().trimmed();
    f.paymentForm = m_ui->odemeTipi->value();
    f.currency = m_ui->birimi->value();
    f.order = m_ui->sirala->currentIndex();
    return f;
}

// Queries the sums for the given fields, stores them in m_totals for prepareList and rebuilds the
// table, one row per currency. Callers pass the fields that match the lines in the grid, or
// default fields for all lines.
void Tfrmtahakkukekrani::showTotals(const yt::finance::AccrualScreenFields& fields)
{
    m_totals = yt::finance::currencyTotals(m_transaction, fields);
    m_ui->kasaDurumu->setRowCount(int(m_totals.size()));
    for (int row = 0; row < m_totals.size(); ++row) {
        const yt::finance::CurrencyTotals& t = m_totals.at(row);
        const auto text = [&t](const yt::sys::Decimal& value) {
            // A currency not marked as shown gets blank cells, which keeps it apart from one whose
            // sums are really 0.
            return t.shown
                       ? yt::ui::DisplayFormat::formatNumber(value.toDouble(), QStringLiteral(",0.00;-,0.00"))
                       : QString();
        };
        const QStringList cells{t.currency, text(t.debts), text(t.paid), text(t.interest),
                                text(t.remaining())};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            // Column 0 holds the currency name and keeps the default alignment; the amounts are
            // set to the right.
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes any earlier one in that cell.
            m_ui->kasaDurumu->setItem(row, column, item);
        }
    }
}

void Tfrmtahakkukekrani::Filtrele()
{
    const yt::finance::AccrualScreenFields f = fields();
    yt::finance::openSelect(*m_rows, yt::finance::accrualScreenSelect(f));
    // Stored only after the select has opened, so an exception from it leaves the remembered
    // filter and flag as they were.
    m_fields = f;
    m_filtered = true;
    showTotals(f);
}

// Ignores every search box except the sort order. The boxes keep their contents, and m_fields
// keeps the older filter, which does not count while m_filtered is false.
void Tfrmtahakkukekrani::Hepsi()
{
    yt::finance::openSelect(*m_rows, yt::finance::accrualScreenAll(m_ui->sirala->currentIndex()));
    m_filtered = false;
    showTotals({});
}

// Loads the template of the chosen list, fills the currency memos from m_totals and prepares it
// over this window's datasets. Only the ByUser list runs a query of its own; the other two use the
// lines already in m_rows.
yt::report::PreparedReport Tfrmtahakkukekrani::prepareList(List list)
{
    QString path;
    switch (list) {
    case List::Turkish:
        path = QStringLiteral("finance/borc_odenen_tahakkuk_listesi.rapor");
        break;
    case List::English:
        path = QStringLiteral("finance/list_of_owed_paid_monies.rapor");
        break;
    case List::ByUser:
        path = QStringLiteral("finance/kullanici_tahakkuk_listesi.rapor");
        break;
    }
    if (list == List::ByUser) {
        // The lines shown, user by user.
        auto* byUser = findChild<yt::db::Dataset*>(QStringLiteral("qkullanici"));
        // Created on first use and found again by name afterwards, so repeated printing reopens
        // one dataset and does not pile up children with the same name.
        if (!byUser) {
            byUser = new yt::db::Dataset(m_transaction, this);
            byUser->setObjectName(QStringLiteral("qkullanici"));
        }
        // Uses the filter behind the lines on screen. Text typed since the last Filtrele has no
        // effect, and after Hepsi empty fields select everything.
        yt::finance::AccrualScreenFields f = m_filtered ? m_fields : yt::finance::AccrualScreenFields();
        // Changes the copy only, so the order remembered in m_fields survives. The index counts
        // from 0 as in the sort box, so 2 is its third entry.
        f.order = 2;
        yt::finance::openSelect(*byUser, yt::finance::accrualScreenSelect(f));
    }
    yt::report::ReportTemplate report = yt::report::ReportTemplate::load(path);
    for (const yt::finance::CurrencyTotals& t : m_totals) {
        const QString block = blockOf(t.currency);
        const auto value = [&t](const yt::sys::Decimal& amount) {
            // A currency not shown yields a null value of type double, not 0, matching the blank
            // cells of the table.
            return t.shown ? QVariant(amount.toDouble()) : QVariant(QMetaType(QMetaType::Double));
        };
        // Memo names are the currency prefix plus a fixed ending: for "$" the four are usdBorc,
        // usdOdenen, usdFaiz and usdKalan. Templates must use exactly these names.
        report.setMemoValue(block + QStringLiteral("Borc"), value(t.debts));
        report.setMemoValue(block + QStringLiteral("Odenen"), value(t.paid));
        report.setMemoValue(block + QStringLiteral("Faiz"), value(t.interest));
        report.setMemoValue(block + QStringLiteral("Kalan"), value(t.remaining()));
    }
    return yt::report::prepareForWindow(report, this);
}

void Tfrmtahakkukekrani::Rapor(List list)
{
    yt::report::showInPreview(prepareList(list), this);
}
