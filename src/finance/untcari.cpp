/*
 * Keeps the firm cards, with the debts and payments of the firm that is current. Moving in m_firms
 * makes m_binding signal showFirm(), which settles a half-typed debt, reads debts and payments
 * again for the new key and refreshes the totals; m_shownFirm remembers the key so that a repeated
 * signal costs nothing. The datasets share one transaction, and the saving and deleting methods
 * commit it themselves with commitRetaining(), which keeps it usable afterwards. The reports read
 * through datasets of their own, so they show what has been posted.
 */
#include "finance/untcari.h"

#include "finance/financeerror.h"
#include "finance/picturemenu.h"
#include "finance/untcarigrup.h"
#include "finance/untcarirapor.h"
#include "finance/untcarisorgu.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/transaction.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/displayformat.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_untcari.h"

#include <QHeaderView>

Tfrmcari* frmcari = nullptr;

namespace
{

using State = yt::db::Dataset::State;
namespace Firms = yt::finance::FirmAccounts;

const QString kCategory = QStringLiteral("Ana Menü");
const QString kDebtCategory = QStringLiteral("Firma Borçları");
const QString kReportCategory = QStringLiteral("Cari Raporları");
const QString kTotalFormat = QStringLiteral(",0.00");

QString formatted(const yt::sys::Decimal& amount)
{
    return yt::ui::DisplayFormat::formatNumber(amount.toDouble(), kTotalFormat);
}

} // namespace

// Both bar managers work on the one registry in m_commands, so the ids of the firm commands and of
// the debt commands must differ; hence the "Borc" prefix on the latter.
Tfrmcari::Tfrmcari(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::CariForm>()), m_transaction(transaction),
      m_firms(new yt::db::Dataset(transaction, this)), m_debts(new yt::db::Dataset(transaction, this)),
      m_payments(new yt::db::Dataset(transaction, this)), m_kinds(new yt::db::Dataset(transaction, this)),
      m_binding(new yt::ui::DatasetBinding(m_firms, this)), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmcari"), this)),
      m_debtBars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmcari.borclar"), this)),
      m_name(QStringLiteral("frmcari"), this)
{
    frmcari = this;
    setWindowTitle(QStringLiteral("Firma Kart Tanımı"));
    m_ui->setupUi(body());
    m_firms->setObjectName(QStringLiteral("IBCARI"));
    m_firms->setTable(QStringLiteral("CARI"));
    m_firms->setOrderBy(QStringLiteral("CARIKODU"));
    // Rows are sorted by CARIKODU, which the user types, but identified by BLRSKODU, which
    // YeniKayit() assigns. Changing a firm's code therefore does not change its identity or the
    // debts tied to it.
    m_firms->setKeyFields({QStringLiteral("BLRSKODU")});
    m_debts->setObjectName(QStringLiteral("IBCARIKART"));
    m_debts->setSelect(Firms::debtsSelect());
    // The rows come from a select of their own, so the dataset is told which table its changes go
    // to. m_payments gets no such table, as its grid is read-only.
    m_debts->setUpdateTable(QStringLiteral("CARIKART"));
    m_payments->setObjectName(QStringLiteral("IBODEMELER"));
    m_payments->setSelect(Firms::paymentsSelect());
    m_kinds->setObjectName(QStringLiteral("IBTUR"));
    m_kinds->setSelect(QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM WHERE ACIKLAMA IS NOT NULL "
                                      "ORDER BY ACIKLAMA"));

    yt::ui::FieldLink::bindAll(m_ui->genelSayfa, m_binding);
    yt::ui::FieldLink::bind(m_ui->resim, m_binding, QStringLiteral("RESIM"));
    m_picture = new yt::finance::PictureMenu(m_ui->resim, m_binding, QStringLiteral("RESIM"));
    // Connected before m_firms is opened, so the first row change is already followed.
    connect(m_binding, &yt::ui::FieldBinding::currentRowChanged, this, &Tfrmcari::showFirm);
    addCommands();
    setUpGrids();
    yt::app::EnterIleIlerle::install(this);
    resize(1040, 620);
}

Tfrmcari::~Tfrmcari()
{
    // Unposted rows are dropped.
    m_debts->close();
    m_firms->close();
    if (frmcari == this)
        frmcari = nullptr;
}

void Tfrmcari::addCommands()
{
    yt::ui::CommandRegistry& c = *m_commands;
    c.addGuarded("IlkKayit", "İlk Kayıt", kCategory, [this] { IlkKayit(); });
    c.addGuarded("OncekiKayit", "Önceki Kayıt", kCategory, [this] { OncekiKayit(); });
    c.addGuarded("SonrakiKayit", "Sonraki Kayıt", kCategory, [this] { SonrakiKayit(); });
    c.addGuarded("SonKayit", "Son Kayıt", kCategory, [this] { SonKayit(); });
    c.addGuarded("YeniKayit", "Yeni Kayıt", kCategory, [this] { YeniKayit(); });
    c.addGuarded("FirmaArama", "Firma Arama", kCategory, [this] { FirmaArama(); });
    c.addGuarded("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    c.addGuarded("Sil", "Sil", kCategory, [this] { Sil(); });
    c.addGuarded("FirmaBorcOdenenListesi", "Firma Borç Ödenen Listesi", kCategory,
                 [this] { FirmaBorcOdenenListesi(); });
    c.addGuarded("FirmaCariHesapEkstresi", "Firma Cari Hesap Ekstresi", kCategory,
                 [this] { FirmaCariHesapEkstresi(); });
    // The menu is made of the two report commands just registered and is placed on the bar by its
    // own id, "Raporlar".
    c.addMenu("Raporlar", "Raporlar", kCategory, {"FirmaBorcOdenenListesi", "FirmaCariHesapEkstresi"});
    c.addGuarded("Cikis", "Çıkış", kCategory, [this] { close(); });

    c.addGuarded("BorcIlk", "İlk", kDebtCategory, [this] { m_debts->first(); });
    c.addGuarded("BorcOnce", "Önce", kDebtCategory, [this] { m_debts->prior(); });
    c.addGuarded("BorcSonra", "Sonra", kDebtCategory, [this] { m_debts->next(); });
    c.addGuarded("BorcSon", "Son", kDebtCategory, [this] { m_debts->last(); });
    c.addGuarded("BorcYeni", "Yeni", kDebtCategory, [this] { BorcYeni(); });
    c.addGuarded("BorcKaydet", "Kaydet", kDebtCategory, [this] { BorcKaydet(); });
    c.addGuarded("BorcSil", "Sil", kDebtCategory, [this] { BorcSil(); });
    c.addGuarded("BorcCikis", "Çıkış", kDebtCategory, [this] { close(); });

    // The firm list reports and the groups stand on no bar.
    const struct {
        const char* id;
        const char* caption;
        int raporTipi;
    } reports[] = {{"CariDetayKarti", "Cari Detay Kartı", 1},
                   {"CariListesi", "Cari Listesi", 2},
                   {"CariGrubunaGoreListe", "Cari Grubuna Göre Liste", 3},
                   {"IleGoreCariListesi", "Bulunduğu İle Göre Cari Listesi", 4}};
    for (const auto& report : reports) {
        // The number is copied for the lambda: report refers to an element of a local array, which
        // is gone by the time the command runs.
        const int kind = report.raporTipi;
        c.addGuarded(QString::fromLatin1(report.id), QString::fromUtf8(report.caption), kReportCategory,
                     [this, kind] { CariRaporu(kind); });
    }
    c.addGuarded("CariGrupTanim", "Cari Grup Tanım", kReportCategory, [this] { CariGrupTanim(); });

    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
                   {"IlkKayit", "OncekiKayit", "SonrakiKayit", "SonKayit", "YeniKayit", "FirmaArama",
                    "Kaydet", "Sil", "Raporlar", "Cikis"});
    addTopBar(m_bars->topDock());
    m_debtBars->addBar(
        "FirmaBorclari", "Firma Borçları", yt::ui::BarEdge::Top,
        {"BorcIlk", "BorcOnce", "BorcSonra", "BorcSon", "BorcYeni", "BorcKaydet", "BorcSil", "BorcCikis"});
    // The debt bar sits inside the debt page, not at the window's edge, so setupUi() must have
    // created borcCubugu and its layout.
    m_ui->borcCubugu->layout()->addWidget(m_debtBars->topDock());
}

void Tfrmcari::setUpGrids()
{
    using yt::ui::EditorKind;
    auto* debtLink = new yt::ui::DatasetGridLink(m_ui->borcGrid, m_debts);
    debtLink->model()->setEditable(true);
    // The value field of the lookup is ACIKLAMA, so OZELKOD receives the description of the kind
    // and not its TURAD code; the code is shown in the list just to help choosing.
    auto kinds = std::make_shared<yt::ui::GridLookup>(
        yt::ui::GridLookup{new yt::db::DatasetModel(m_kinds, this),
                           QStringLiteral("ACIKLAMA"),
                           {{.field = "ACIKLAMA", .caption = "Ödeme Adı", .width = 220},
                            {.field = "TURAD", .caption = "Ödeme Türü", .width = 80}}});
    m_ui->borcGrid->setColumns(
        {{.field = "UNVANI", .caption = "Firma Adı", .width = 200, .maxLength = 90},
         {.field = "ISLEMTAR", .caption = "İşlem Tarihi", .width = 90, .editor = EditorKind::Date},
         {.field = "OZELKOD",
          .caption = "Ödeme Adı",
          .width = 180,
          .maxLength = 90,
          .editor = EditorKind::Lookup,
          .lookup = kinds},
         {.field = "EVRAKNO", .caption = "Fatura No", .width = 100, .maxLength = 40},
         {.field = "ISLEMTURU", .caption = "İşlem Türü", .width = 100, .maxLength = 60},
         {.field = "TUTAR", .caption = "Tutar", .format = ",0.00", .width = 110}});
    m_ui->borcGrid->setReadOnly(false);
    m_ui->borcGrid->setEnterMovesToNextCell(true);
    m_ui->borcGrid->view()->horizontalHeader()->setStretchLastSection(true);
    // The last argument is the chosen row in the list of kinds, not a row of the debt grid.
    connect(m_ui->borcGrid, &yt::ui::DataGrid::lookupChosen, this,
            [this](int, const QString& field, int kindRow) {
                if (field.compare(QLatin1String("OZELKOD"), Qt::CaseInsensitive) == 0)
                    OdemeAdiSecildi(kindRow);
            });

    new yt::ui::DatasetGridLink(m_ui->odemeGrid, m_payments);
    m_ui->odemeGrid->setColumns(
        {{.field = "GRUP", .caption = "Firma Adı", .width = 200},
         {.field = "ISLEMTAR", .caption = "İşlem Tarihi", .format = "dd.mm.yyyy", .width = 90},
         {.field = "ODEMEAD", .caption = "Ödeme Adı", .width = 180},
         {.field = "EVRAKNO", .caption = "Fatura No", .width = 90},
         {.field = "ISLEMTUR", .caption = "İşlem Türü", .width = 90},
         {.field = "ODEMETIPI", .caption = "Ödeme Tipi", .width = 90},
         {.field = "TUTAR", .caption = "Tutar", .format = ",0.00", .width = 110}});
    m_ui->odemeGrid->setReadOnly(true);
    m_ui->odemeGrid->view()->horizontalHeader()->setStretchLastSection(true);
}

void Tfrmcari::showEvent(QShowEvent* event)
{
    if (!m_shown) {
        m_shown = true;
        m_kinds->open();
        m_firms->open();
        // With no firm at all the window starts on a new card, so that the fields have a row to
        // write to. The showFirm() below returns at once if that firm is already shown.
        if (m_firms->isEmpty())
            YeniKayit();
        showFirm();
        m_ui->sayfalar->setCurrentWidget(m_ui->genelSayfa);
    }
    yt::app::ModalWindow::showEvent(event);
}

// Returns 0 when no firm is current. A row being inserted counts even if it has no position yet,
// which is why the state is tested beside currentRow().
double Tfrmcari::currentKey() const
{
    if (!m_firms->isOpen() || (m_firms->currentRow() < 0 && m_firms->state() != State::Insert))
        return 0;
    return m_firms->value(QStringLiteral("BLRSKODU")).toDouble();
}

bool Tfrmcari::hasStoredFirm() const
{
    // The key alone is not enough: YeniKayit() gives a new firm its BLRSKODU before it is stored,
    // so the insert state has to be excluded too.
    return currentKey() > 0 && m_firms->state() != State::Insert;
}

// Brings debts, payments and totals in line with the current firm. Safe to call often, as an
// unchanged key ends it at once; a caller that needs a fresh read has to reset m_shownFirm first,
// as Sil() does.
void Tfrmcari::showFirm()
{
    const double key = currentKey();
    if (key == m_shownFirm)
        return;
    // Remembered before the work below, so a nested call for the same firm returns immediately.
    m_shownFirm = key;
    // A debt being typed for the firm that was shown is stored first, or dropped when nothing was typed.
    if (m_debts->isOpen() && m_debts->state() == State::Insert &&
        m_debts->value(QStringLiteral("TUTAR")).isNull())
        m_debts->cancel();
    else if (m_debts->isOpen() && m_debts->state() != State::Browse)
        m_debts->post();
    // The debt was settled above because closing drops an unposted row. BorcYeni() fills in name,
    // date and currency itself, so the empty TUTAR is what marks a debt as untouched: with 250 in
    // it the row is posted, without an amount it is cancelled.
    for (yt::db::Dataset* rows : {m_debts, m_payments}) {
        rows->close();
        rows->setParameter(QStringLiteral("CARINO"), Firms::keyText(key));
        rows->open();
    }
    showTotals();
}

void Tfrmcari::showTotals()
{
    // Without a firm the totals are a default Totals and no query is run.
    m_totals = currentKey() > 0 ? Firms::totalsOf(m_transaction, currentKey()) : Firms::Totals{};
    m_ui->edtToplamBorc->setText(formatted(m_totals.debts));
    m_ui->edtToplamOdenen->setText(formatted(m_totals.paid));
    m_ui->edtKalan->setText(formatted(m_totals.balance()));
}

QString Tfrmcari::shownTotal(const QString& box) const
{
    // The box is searched by its object name; an unknown name gives an empty string.
    const auto* edit = findChild<QLineEdit*>(box);
    return edit ? edit->text() : QString();
}

void Tfrmcari::IlkKayit()
{
    m_firms->first();
}

void Tfrmcari::OncekiKayit()
{
    m_firms->prior();
}

void Tfrmcari::SonrakiKayit()
{
    m_firms->next();
}

void Tfrmcari::SonKayit()
{
    m_firms->last();
}

void Tfrmcari::YeniKayit()
{
    m_transaction.commitRetaining();
    m_firms->append();
    // The key is set at once, not when saving, so that showFirm() below sees a new firm and
    // replaces the debts of the previous one.
    m_firms->setValue(QStringLiteral("BLRSKODU"), Firms::nextKey(m_transaction));
    m_transaction.commitRetaining();
    showFirm();
    m_ui->sayfalar->setCurrentWidget(m_ui->genelSayfa);
    m_ui->edtFirmaKodu->setFocus();
}

// Returns true just when the firm has been posted and committed. BorcYeni() relies on that before
// it attaches a debt; on false the row stays as typed.
bool Tfrmcari::storeFirm()
{
    // Done before the checks and the post, so that the registration date is part of the row that
    // gets stored.
    yt::ui::NullableTemporalEdit::take({m_ui->edtKayitTarihi});
    if (m_firms->currentRow() < 0 && m_firms->state() != State::Insert)
        return false;
    // Trimming makes a code or title of blanks count as empty.
    if (m_firms->value(QStringLiteral("CARIKODU")).toString().trimmed().isEmpty() ||
        m_firms->value(QStringLiteral("UNVANI")).toString().trimmed().isEmpty()) {
        yt::app::Messages::plain(QStringLiteral("Lütfen Cari Kodunu ve Ünvanı Alanını Boş Geçmeyiniz!"));
        return false;
    }
    m_firms->postCurrentRow();
    m_transaction.commitRetaining();
    return true;
}

void Tfrmcari::Kaydet()
{
    // This commit comes before the check, so pending changes are stored even when storeFirm()
    // refuses the firm. Its result is not needed here, since it shows the message itself.
    m_transaction.commitRetaining();
    storeFirm();
    m_transaction.commitRetaining();
}

void Tfrmcari::Sil()
{
    // A firm that was never stored has nothing to delete in the table; cancelling the insert is
    // enough, and the movement check is skipped.
    if (m_firms->state() == State::Insert) {
        if (yt::app::Messages::askDeleteRow())
            m_firms->cancel();
        return;
    }
    const double key = currentKey();
    if (key <= 0)
        return;
    // The firm chosen is the one deleted; a firm with movements stays, with the reason.
    Firms::checkDeletable(m_transaction, key);
    if (!yt::app::Messages::askDeleteRow())
        return;
    // The current row may have changed while the question was open. The firm is then found again
    // by its key, and if it is gone nothing is deleted.
    if (currentKey() != key && !m_firms->locate(QStringLiteral("BLRSKODU"), key))
        return;
    m_firms->remove();
    m_transaction.commitRetaining();
    // -1 equals neither the 0 for no firm nor a key above 0, so showFirm() reads everything again
    // whichever row follows the deleted one.
    m_shownFirm = -1;
    showFirm();
}

void Tfrmcari::FirmaArama()
{
    // m_search, when set, answers in place of the search window. Zero or less means that nothing
    // was chosen.
    const double chosen = m_search ? m_search(currentKey()) : CariSec(m_transaction, currentKey());
    if (chosen <= 0)
        return;
    // The firms are read again first, because the chosen one may not be among the rows loaded
    // earlier. Debts and totals follow through the row change.
    m_firms->refresh();
    m_firms->locate(QStringLiteral("BLRSKODU"), chosen);
}

void Tfrmcari::BorcYeni()
{
    // The debt belongs to a stored firm: a firm being typed is stored first.
    if (m_firms->state() != State::Browse && !storeFirm())
        return;
    // Reached with the firm in browse state; what is left to refuse is an empty list. The error is
    // thrown, not shown, so a direct caller has to handle it.
    if (!hasStoredFirm())
        throw yt::finance::FinanceError(QStringLiteral("Borç girişi için önce bir firma seçiniz."));
    m_transaction.commitRetaining();
    m_debts->last();
    m_debts->append();
    m_debts->setValue(QStringLiteral("BILKOD"), currentKey());
    // The same key goes in twice, as a number in BILKOD and as text in CARINO. showFirm() selects
    // by CARINO, so without it the debt would not reappear under its firm.
    m_debts->setValue(QStringLiteral("CARINO"), Firms::keyText(currentKey()));
    m_debts->setValue(QStringLiteral("UNVANI"), m_firms->value(QStringLiteral("UNVANI")));
    m_debts->setValue(QStringLiteral("AD"), m_firms->value(QStringLiteral("ADI")));
    m_debts->setValue(QStringLiteral("SOYAD"), m_firms->value(QStringLiteral("SOYADI")));
    m_debts->setValue(QStringLiteral("TUTARTUR"), QStringLiteral("TL"));
    m_debts->setValue(QStringLiteral("ISLEMTURU"), QStringLiteral("Nakit"));
    m_debts->setValue(QStringLiteral("ISLEMTAR"), yt::sys::Clock::current().today());
    m_transaction.commitRetaining();
    showTotals();
    m_ui->sayfalar->setCurrentWidget(m_ui->borcSayfa);
}

void Tfrmcari::OdemeAdiSecildi(int kindRow)
{
    // A row outside the list, or one that m_kinds cannot move to, leaves the debt as it is.
    if (kindRow < 0 || !m_kinds->moveTo(kindRow))
        return;
    if (m_debts->currentRow() < 0 && m_debts->state() != State::Insert)
        return;
    // edit() is called from browse state alone; a debt already being inserted or edited simply
    // takes the value.
    if (m_debts->state() == State::Browse)
        m_debts->edit();
    m_debts->setValue(QStringLiteral("OZELKOD"), m_kinds->value(QStringLiteral("ACIKLAMA")));
    m_ui->borcGrid->editField(QStringLiteral("EVRAKNO"));
}

void Tfrmcari::BorcKaydet()
{
    m_transaction.commitRetaining();
    if (m_debts->currentRow() < 0 && m_debts->state() != State::Insert)
        return;
    m_debts->postCurrentRow();
    // Committed before the message, so the debt is stored while the user still has the box open.
    // Without a current debt the method has already returned, and no message appears.
    m_transaction.commitRetaining();
    yt::app::Messages::show({{},
                             QStringLiteral("Firma Borç Bilgileri Kayıt Edildi"),
                             yt::app::Icon::Information,
                             {yt::app::Button::Yes}});
    m_debts->refresh();
    showTotals();
}

void Tfrmcari::BorcSil()
{
    m_transaction.commitRetaining();
    if (m_debts->currentRow() < 0 && m_debts->state() != State::Insert)
        return;
    // The debt chosen is the one deleted, by its own row (identical debts keep each other).
    const int chosen = m_debts->currentRow();
    const bool inserting = m_debts->state() == State::Insert;
    if (!yt::app::Messages::askDeleteRow())
        return;
    if (inserting) {
        m_debts->cancel();
    } else {
        // Goes back by position and not by value, because two debts may agree in all their shown
        // columns.
        if (m_debts->currentRow() != chosen)
            m_debts->moveTo(chosen);
        m_debts->remove();
    }
    m_transaction.commitRetaining();
    m_debts->refresh();
    showTotals();
}

yt::report::PreparedReport Tfrmcari::prepareStatusList()
{
    m_transaction.commitRetaining();
    // The list is a table, CARIDURUM, that is rebuilt for each printing and committed before the
    // dataset below reads it. Opening that dataset earlier would show the previous contents.
    Firms::rebuildStatusList(m_transaction);
    m_transaction.commitRetaining();
    auto* list = findChild<yt::db::Dataset*>(QStringLiteral("IBCARIDURUM"));
    if (!list) {
        list = new yt::db::Dataset(m_transaction, this);
        list->setObjectName(QStringLiteral("IBCARIDURUM"));
        list->setSelect(QStringLiteral("SELECT * FROM CARIDURUM ORDER BY CARIKODU, SIRA"));
    }
    list->close();
    list->open();
    return yt::report::prepareForWindow(QStringLiteral("finance/firma_borc_odenen_listesi.rapor"), this);
}

void Tfrmcari::FirmaBorcOdenenListesi()
{
    yt::report::showInPreview(prepareStatusList(), this);
}

yt::report::PreparedReport Tfrmcari::prepareStatement()
{
    // A firm still being typed has no statement; the empty report is returned before any dataset
    // is created.
    if (!hasStoredFirm())
        return {};
    const double key = currentKey();
    const struct {
        const char* name;
        QString select;
    } sources[] = {
        {"IBEKSTREFIRMA", QStringLiteral("SELECT * FROM CARI WHERE BLRSKODU = :BLRSKODU")},
        {"IBEKSTREBORC", Firms::debtsSelect()},
        {"IBEKSTREODEME", Firms::paymentsSelect()},
    };
    // The three datasets are created on the first statement and found by name later. Closing and
    // reopening them with the new key is what switches them to another firm.
    for (const auto& source : sources) {
        const QString name = QString::fromLatin1(source.name);
        auto* rows = findChild<yt::db::Dataset*>(name);
        if (!rows) {
            rows = new yt::db::Dataset(m_transaction, this);
            rows->setObjectName(name);
            rows->setSelect(source.select);
        }
        rows->close();
        rows->setParameter(QStringLiteral("BLRSKODU"), key);
        rows->setParameter(QStringLiteral("CARINO"), Firms::keyText(key));
        rows->open();
    }
    const Firms::Totals totals = Firms::totalsOf(m_transaction, key);
    yt::report::ReportTemplate report =
        yt::report::ReportTemplate::load(QStringLiteral("finance/firma_cari_hesap_ekstresi.rapor"));
    // The totals are calculated outside the template and have to be set between loading and
    // preparing it. The names must match the memos in the template file.
    report.setMemoValue(QStringLiteral("vToplamBorc"), totals.debts.toDouble());
    report.setMemoValue(QStringLiteral("vToplamOdenen"), totals.paid.toDouble());
    report.setMemoValue(QStringLiteral("vKalan"), totals.balance().toDouble());
    return yt::report::prepareForWindow(report, this);
}

void Tfrmcari::FirmaCariHesapEkstresi()
{
    // What is being typed belongs to the statement too.
    if (m_debts->state() == State::Edit)
        m_debts->post();
    yt::report::showInPreview(prepareStatement(), this);
}

void Tfrmcari::CariRaporu(int raporTipi)
{
    // The window is built inside the launcher's call, with raporTipi copied into the lambda and
    // this window as parent.
    yt::app::Launch().run([this, raporTipi] { return new Tfrmcarirapor(m_transaction, raporTipi, this); });
}

void Tfrmcari::CariGrupTanim()
{
    yt::app::Launch().run([this] { return new Tfrmcarigrup(m_transaction, this); });
}
