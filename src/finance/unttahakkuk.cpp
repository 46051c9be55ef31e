/*
 * Keeps one member's accrual statement on screen, has AccrualStore rebuild it, and turns it into
 * previews, e-mails or an amount for the SMS window. create() resolves the card, and the first
 * show opens the data and runs the accrual up to today. Work done by the store is followed by
 * reopen(), which reloads m_lines and m_toplam; the grid footer, the SMS amount and the plan's
 * interest depend on these two. Each report opens a named child dataset or two, returns an empty
 * report when they hold no rows, and otherwise goes through prepare(). The result ends in the
 * preview or in mail().
 */
#include "finance/unttahakkuk.h"

#include "finance/accrualstore.h"
#include "finance/debtrules.h"
#include "finance/financeerror.h"
#include "finance/operatorrow.h"
#include "messaging/mailcompose.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/errorbox.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/mail/sendmapimail.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_unttahakkuk.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTemporaryDir>

#include <vector>

Tfrmtahakkuk* frmtahakkuk = nullptr;

namespace
{

using yt::finance::AccrualReports::MailedReport;
using yt::sys::Decimal;

const QString kCategory = QStringLiteral("Custom 1");
const QString kAmountFormat = QStringLiteral(",0.00 ;-,0.00 ");

// The folders the e-mailed pictures are written to: one of its own for each message, readable by this
// user only, kept while the program runs (the mail client reads the attachments after the hand-over).
std::vector<std::unique_ptr<QTemporaryDir>>& mailFolders()
{
    // QTemporaryDir deletes its folder when it is destroyed, so the owning pointers sit in this
    // static list. The folders go when the list is destroyed at program exit.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    return folders;
}

// While a long run works: the wait cursor.
class WaitCursor
{
public:
    // Qt stacks override cursors, so each one set needs its own restore. Leaving that to the
    // destructor covers the exit by exception too.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The context is moved into m_context, so the store takes the operator code from the member and
// not from the emptied parameter. This relies on m_context being declared before m_store. No
// dataset is opened here; the first showEvent() does that.
Tfrmtahakkuk::Tfrmtahakkuk(yt::db::Transaction& transaction, int member, TahakkukContext context,
                           QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::TahakkukForm>()), m_transaction(transaction),
      m_member(member), m_context(std::move(context)),
      m_store(std::make_unique<yt::finance::AccrualStore>(transaction, m_context.aktifKoopKodu)),
      m_card(new yt::db::Dataset(transaction, this)), m_lines(new yt::db::Dataset(transaction, this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmtahakkuk"), this)),
      m_name(QStringLiteral("frmtahakkuk"), this)
{
    frmtahakkuk = this;
    setWindowTitle(QStringLiteral("Borç Ödenen Faiz Tahakkuk İşlemi"));
    m_ui->setupUi(body());
    m_ui->resim->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    m_card->setObjectName(QStringLiteral("IBKART"));
    m_card->setTable(QStringLiteral("KART"));
    // The filter holds the card to this member, so the bound page and the mail address read the
    // same row.
    m_card->setFilter(QStringLiteral("SIRA = :SIRA"));
    m_card->setParameter(QStringLiteral("SIRA"), double(member));
    m_lines->setObjectName(QStringLiteral("IBTAHAKKUK"));
    // The sort order comes from the store instead of being written out again, so a change to it
    // there reaches the grid as well.
    m_lines->setSelect(QStringLiteral("SELECT * FROM TAHAKKUK WHERE KARTID = :UYE ORDER BY ") +
                       yt::finance::AccrualStore::statementOrderBy());
    m_lines->setParameter(QStringLiteral("UYE"), member);
    m_ui->KAYIT_TARIHI->setReadOnly(true);
    m_ui->IPTALTARIHI->setReadOnly(true);
    // Binds the widgets under the member page to the card, so it needs setupUi() to have run.
    yt::ui::FieldLink::bindAll(m_ui->uyeSayfasi, new yt::ui::DatasetBinding(m_card, this));
    addCommands();
    setUpGrid();
    yt::app::EnterIleIlerle::install(this);
    resize(1120, 660);
}

Tfrmtahakkuk::~Tfrmtahakkuk()
{
    // Leaves the pointer alone if another window of this kind has been built since.
    if (frmtahakkuk == this)
        frmtahakkuk = nullptr;
}

// Returns null, after a warning, when the given card does not resolve to a member, so the caller
// has to check the result. The constructor itself expects a key that is already resolved.
Tfrmtahakkuk* Tfrmtahakkuk::create(yt::db::Transaction& transaction, const QString& aktifKartSira,
                                   TahakkukContext context)
{
    const std::optional<int> member = yt::finance::cardHolderKey(transaction, aktifKartSira);
    if (!member) {
        yt::app::Messages::warning(QStringLiteral("Tahakkuk işlemi için önce bir üye seçiniz."));
        return nullptr;
    }
    return new Tfrmtahakkuk(transaction, *member, std::move(context));
}

void Tfrmtahakkuk::addCommands()
{
    // Menus and the bar refer to commands by id, so an id has to match everywhere it appears. The
    // single and bulk runs and the three mail commands reach the bar only through their menus.
    yt::ui::CommandRegistry& c = *m_commands;
    c.addGuarded("Cikis", "Çıkış", kCategory, [this] { close(); });
    c.addGuarded("TekTahakkuk", "Tek Tahakkuk Yap", kCategory, [this] { TekTahakkukYap(); });
    c.addGuarded("TopluTahakkuk", "Toplu Tahakkuk Yap", kCategory, [this] { TopluTahakkukYap(); });
    c.addMenu("TahakkukYap", "Tahakkuk Yap", kCategory, {"TekTahakkuk", "TopluTahakkuk"});
    c.addGuarded("Temizle", "Temizle", kCategory, [this] { Temizle(); });
    c.addGuarded("CariHesapEkstresi", "Cari Hesap Ekstresi", kCategory, [this] { CariHesapEkstresi(); });
    c.addGuarded("OdemePlaniEkstresi", "Ödeme Planı Ekstresi", kCategory, [this] { OdemePlaniEkstresi(); });
    c.addGuarded("IhtarIkazYazisi", "İhtar İkaz Yazısı", kCategory, [this] { IhtarIkazYazisi(); });
    c.addGuarded("SmsGonder", "Sms Gönder", kCategory, [this] { SmsGonder(); });
    c.addGuarded("CariHesapMail", "Cari Hesap Ekstresi E Mail Gönder", kCategory,
                 [this] { CariHesapMail(); });
    c.addGuarded("IhtarIkazMail", "İhtar İkaz Yazısı E-Mail Gönder", kCategory, [this] { IhtarIkazMail(); });
    c.addGuarded("OdemePlaniMail", "Ödeme Planı E-Mail Gönder", kCategory, [this] { OdemePlaniMail(); });
    c.addMenu("EMailGonder", "E-Mail Gönder", kCategory,
              {"CariHesapMail", "IhtarIkazMail", "OdemePlaniMail"});
    m_bars->addBar("Custom1", "Custom 1", yt::ui::BarEdge::Top,
                   {"Cikis", "TahakkukYap", "Temizle", "CariHesapEkstresi", "OdemePlaniEkstresi",
                    "IhtarIkazYazisi", "SmsGonder", "EMailGonder"});
    addTopBar(m_bars->topDock());
}

void Tfrmtahakkuk::setUpGrid()
{
    yt::ui::DataGrid* grid = m_ui->grid;
    new yt::ui::DatasetGridLink(grid, m_lines);
    // The field names must match columns of TAHAKKUK, since m_lines selects all of them. Columns
    // with a footer kind get their footer values from the callback set below.
    grid->setColumns(
        {{.field = "ISLEMTARIHI", .caption = "İşlem Tarihi", .format = "dd.mm.yyyy", .width = 90},
         {.field = "ISLEMTUR", .caption = "İşlem Türü", .width = 100},
         {.field = "ODEMETURU", .caption = "Ödeme Türü", .width = 80},
         {.field = "ODEMEAD", .caption = "Ödeme Adı", .width = 180},
         {.field = "ODEMETIPI",
          .caption = "Ödeme Tipi",
          .width = 90,
          .footer = yt::ui::FooterKind::Caption,
          .footerCaption = "Toplam"},
         {.field = "BORC",
          .caption = "Borç",
          .format = kAmountFormat,
          .width = 100,
          .footer = yt::ui::FooterKind::Sum},
         {.field = "ODENEN",
          .caption = "Ödenen",
          .format = kAmountFormat,
          .width = 100,
          .footer = yt::ui::FooterKind::Sum},
         {.field = "FAIZ",
          .caption = "Faiz",
          .format = kAmountFormat,
          .width = 90,
          .footer = yt::ui::FooterKind::Sum},
         // The amount of the line; the footer shows the member's total.
         {.field = "TUTAR",
          .caption = "Kalan",
          .format = kAmountFormat,
          .width = 100,
          .footer = yt::ui::FooterKind::Sum,
          .footerFormat = ",0.00;-,0.00"},
         {.field = "PARABIRIMI", .caption = "Birimi", .width = 60},
         {.field = "SIRAKOD", .caption = "Sıra", .visible = false},
         {.field = "KARTID", .caption = "Kart No", .visible = false}});
    grid->setReadOnly(true);
    grid->view()->horizontalHeader()->setStretchLastSection(true);
    // BORC, ODENEN and FAIZ are summed over the loaded lines. TUTAR instead returns m_toplam,
    // which reopen() reads from DURUM, so that footer need not equal the sum of the column above
    // it. The value is read when the callback runs, not when it is set.
    grid->setFooterAggregate([this](const QString& field, yt::ui::FooterKind) -> QVariant {
        if (field.compare(QLatin1String("TUTAR"), Qt::CaseInsensitive) == 0)
            return m_toplam;
        return yt::finance::AccrualReports::sumOf(*m_lines, field).toDouble();
    });
}

void Tfrmtahakkuk::showEvent(QShowEvent* event)
{
    // The opening run belongs to the first show only; showing the window again neither rebuilds
    // the statement nor resets the date.
    if (!m_shown) {
        m_shown = true;
        const QDate today = yt::sys::Clock::current().today();
        setAccrualDate(today);
        m_card->open();
        // Loads the stored lines and the total before the run below, which loads them again. That
        // run goes through the guard because runOne() passes exceptions on after reloading.
        reopen();
        // The statement is rebuilt up to today whenever the window opens.
        yt::app::ErrorBox::guard([&] { runOne(today); });
    }
    yt::app::ModalWindow::showEvent(event);
}

QDate Tfrmtahakkuk::accrualDate() const
{
    // The box goes through take() first, and its date is read only after that.
    yt::ui::NullableTemporalEdit::take({m_ui->tah});
    return m_ui->tah->date();
}

void Tfrmtahakkuk::setAccrualDate(const QDate& date)
{
    m_ui->tah->setDate(date);
}

void Tfrmtahakkuk::reopen()
{
    // Closing first makes open() run the select again, which brings in lines the store has written
    // or removed.
    m_lines->close();
    m_lines->open();
    // DURUM is narrowed to the member and then to the totals row by the store's own condition;
    // FIRST 1 caps the result at one row.
    yt::db::Query totals(m_transaction,
                         QStringLiteral("SELECT FIRST 1 TOPLAM FROM DURUM WHERE KARTID = :UYE AND ") +
                             yt::finance::AccrualStore::totalsRowCondition());
    totals.bindValue(QStringLiteral("UYE"), m_member);
    totals.execute();
    // A member without a totals row has a total of 0.0.
    m_toplam = totals.next() ? Decimal::fromVariant(totals.value(0)).toDouble() : 0.0;
    // The footer callback reads m_toplam, so the refresh has to come after the assignment.
    m_ui->grid->refreshFooter();
}

void Tfrmtahakkuk::runOne(const QDate& accrualDate)
{
    yt::finance::MemberAccrual accrual;
    // On failure the grid is reloaded before the exception goes on, so the window shows what the
    // database now holds and not the lines from before the run.
    try {
        accrual = m_store->runOne(m_member, accrualDate);
    } catch (...) {
        reopen();
        throw;
    }
    reopen();
    // Having no debts up to the date is not an error, only a notice. It comes after reopen(), so
    // the grid behind the message is already current. The run at opening can show it too.
    if (!accrual.hasDebts)
        yt::app::Messages::information(QStringLiteral("Üyenin %1 tarihine kadar borç kaydı bulunmamaktadır.")
                                           .arg(accrualDate.toString(QStringLiteral("dd.MM.yyyy"))));
}

void Tfrmtahakkuk::TekTahakkukYap()
{
    // Uses the date in the window, whereas the run at opening uses today.
    runOne(accrualDate());
}

void Tfrmtahakkuk::TopluTahakkukYap()
{
    // The date is read once, before the wait cursor appears, and applies to the whole run.
    const QDate date = accrualDate();
    {
        // The inner block ends the wait cursor before the last reopen(). On failure the catch
        // block reloads first, and the cursor goes back as the exception leaves the block.
        WaitCursor wait;
        try {
            // Takes no member, unlike runOne(); the window still reloads only the lines of its own
            // member.
            m_store->runAll(date);
        } catch (...) {
            reopen();
            throw;
        }
    }
    reopen();
}

void Tfrmtahakkuk::Temizle()
{
    if (!yt::app::Messages::yesNo(QStringLiteral("Üyenin tahakkuk kayıtları silinecek. Emin misiniz?")))
        return;
    // Only this member is passed to the store. A new window for the member runs the accrual again
    // on its first show, so the cleared state lasts until then at most.
    m_store->clear(m_member);
    reopen();
}

QString Tfrmtahakkuk::operatorColumn(const QString& column) const
{
    // Runs a query of its own on each call and picks the column by name. Without a matching
    // operator row the result is an empty string.
    yt::db::Query q(m_transaction, QStringLiteral("SELECT FIRST 1 * FROM KOOPERATIF WHERE BLGLKODU = :KOD"));
    q.bindValue(QStringLiteral("KOD"), yt::finance::operatorKey(m_context.aktifKoopKodu));
    q.execute();
    return q.next() ? q.value(column).toString() : QString();
}

yt::report::PreparedReport Tfrmtahakkuk::prepare(const QString& templatePath,
                                                 const QList<std::pair<QString, Decimal>>& foot)
{
    // The chosen operator's row for the headers and signatures.
    auto* koop = findChild<yt::db::Dataset*>(QStringLiteral("qkoop"));
    // The operator dataset is created for the first report and found again by its object name for
    // later ones.
    if (!koop) {
        koop = new yt::db::Dataset(m_transaction, this);
        koop->setObjectName(QStringLiteral("qkoop"));
        koop->setSelect(QStringLiteral("SELECT FIRST 1 * FROM KOOPERATIF WHERE BLGLKODU = :KOD"));
    }
    // Closed before the key is set, so that open() runs the select with the current operator.
    koop->close();
    koop->setParameter(QStringLiteral("KOD"), yt::finance::operatorKey(m_context.aktifKoopKodu));
    koop->open();
    // Reads the card again, so changes made since the window opened reach the report and the mail
    // address.
    m_card->refresh();
    yt::report::ReportTemplate report = yt::report::ReportTemplate::load(templatePath);
    // The foot values must be in the template before the pages are prepared. An empty list, as for
    // the letter, sets none.
    for (const auto& [memo, value] : foot)
        report.setMemoValue(memo, value.toDouble());
    return yt::report::prepareForWindow(report, this);
}

namespace
{

// The window's dataset of a report, opened afresh for the member.
yt::db::Dataset& reportRows(QObject* window, yt::db::Transaction& transaction, const QString& name,
                            const QString& select, int member)
{
    // The select is used only when the dataset is created. A later call with the same name and
    // another select would still run the first one, so each report query needs a name of its own.
    auto* rows = window->findChild<yt::db::Dataset*>(name);
    if (!rows) {
        rows = new yt::db::Dataset(transaction, window);
        rows->setObjectName(name);
        rows->setSelect(select);
    }
    rows->close();
    // A select passed in here has to use a parameter called UYE.
    rows->setParameter(QStringLiteral("UYE"), member);
    rows->open();
    return *rows;
}

} // namespace

yt::report::PreparedReport Tfrmtahakkuk::prepareStatement()
{
    // The balance pass comes before the rows are opened, so the report reads what the pass leaves
    // behind. reopen() brings the grid and the total along.
    m_store->runningBalancePass(m_member);
    reopen();
    yt::db::Dataset& rows = reportRows(this, m_transaction, QStringLiteral("qekstre"),
                                       yt::finance::AccrualReports::statementSelect(), m_member);
    // Without rows no template is loaded, and the empty report goes back to the preview or mail
    // call.
    if (rows.isEmpty())
        return {};
    // The foot is worked out from the same rows that the report lists, not from the grid's lines.
    const yt::finance::AccrualReports::StatementTotals totals =
        yt::finance::AccrualReports::statementTotals(rows);
    return prepare(QStringLiteral("finance/cari_hesap_ekstresi.rapor"),
                   {{QStringLiteral("fBorc"), totals.debts},
                    {QStringLiteral("fOdenen"), totals.paid},
                    {QStringLiteral("fFaiz"), totals.interest},
                    {QStringLiteral("fKalan"), totals.remaining()}});
}

yt::report::PreparedReport Tfrmtahakkuk::preparePlan()
{
    // The plan runs no balance pass and no reopen(), unlike the statement and the letter.
    yt::db::Dataset& debts = reportRows(this, m_transaction, QStringLiteral("qplanborc"),
                                        yt::finance::AccrualReports::planDebtsSelect(), m_member);
    yt::db::Dataset& payments = reportRows(this, m_transaction, QStringLiteral("qplanodeme"),
                                           yt::finance::AccrualReports::planPaymentsSelect(), m_member);
    // One side is enough: a member with debts but no payments, or the reverse, still gets a plan.
    if (debts.isEmpty() && payments.isEmpty())
        return {};
    // The foot sums what the plan lists, with the interest of the member's statement.
    const Decimal planned = yt::finance::AccrualReports::sumOf(debts, QStringLiteral("TUTAR"));
    const Decimal paid = yt::finance::AccrualReports::sumOf(payments, QStringLiteral("TUTAR"));
    // Taken from m_lines as last loaded, so it matches the grid's interest footer.
    const Decimal interest = yt::finance::AccrualReports::sumOf(*m_lines, QStringLiteral("FAIZ"));
    // The remaining amount is the plan less the payments plus the interest: 1000 planned, 400 paid
    // and 25 interest leave 625.
    return prepare(QStringLiteral("finance/odeme_plani.rapor"),
                   {{QStringLiteral("fBorc"), planned},
                    {QStringLiteral("fOdenen"), paid},
                    {QStringLiteral("fFaiz"), interest},
                    {QStringLiteral("fKalan"), planned - paid + interest}});
}

yt::report::PreparedReport Tfrmtahakkuk::prepareLetter()
{
    // Same order as for the statement: balances first, then the reload, then the letter's own
    // rows.
    m_store->runningBalancePass(m_member);
    reopen();
    yt::db::Dataset& rows = reportRows(this, m_transaction, QStringLiteral("qihtar"),
                                       yt::finance::AccrualReports::letterSelect(), m_member);
    if (rows.isEmpty())
        return {};
    // The letter gets no foot values, hence the empty list.
    return prepare(QStringLiteral("finance/ihtar_ikaz_yazisi.rapor"), {});
}

void Tfrmtahakkuk::CariHesapEkstresi()
{
    // The balance pass runs for a mere preview too, so opening the statement also reloads the
    // grid.
    yt::report::showInPreview(prepareStatement(), this);
}

void Tfrmtahakkuk::OdemePlaniEkstresi()
{
    yt::report::showInPreview(preparePlan(), this);
}

void Tfrmtahakkuk::IhtarIkazYazisi()
{
    yt::report::showInPreview(prepareLetter(), this);
}

// Does nothing when the context carries no openSms callback. The amount is the total of the last
// reopen(): 150.50 is passed as it is, while 0 and -20 both become 0.0.
void Tfrmtahakkuk::SmsGonder()
{
    // The single-SMS window reads 0 and below as modes of its own (-2 sends the text last handed over): a
    // credit or a balance of 0 starts it with an empty text.
    if (m_context.openSms)
        m_context.openSms(m_toplam > 0 ? m_toplam : 0.0);
}

void Tfrmtahakkuk::mail(MailedReport kind, const yt::report::PreparedReport& report)
{
    // A report without pages stops here, before a folder is created or the mail client is called.
    if (report.pageCount() == 0) {
        yt::app::Messages::warning(QStringLiteral("E-posta ile gönderilecek kayıt bulunamadı."));
        return;
    }
    const yt::finance::AccrualReports::AccrualMail message =
        yt::finance::AccrualReports::accrualMail(kind, operatorColumn(QStringLiteral("UNVANI")));
    // Owned locally while the pictures are written, so an exception from the export deletes the
    // folder again.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw yt::finance::FinanceError(QStringLiteral("E-posta eki için geçici klasör oluşturulamadı."));
    const QStringList files =
        yt::finance::AccrualReports::exportPictures(report, folder->path(), message.fileBase);
    // Handed over before the mail call, since a local owner would delete the attachments on
    // return. Moving the pointer leaves the folder in place, so the paths in files stay valid.
    mailFolders().push_back(std::move(folder));
    // Comes from the member's card, which prepare() refreshed while making the report.
    const QString address = m_card->value(QStringLiteral("E_MAIL")).toString();
    const int result =
        SendMapiMail(message.subject, message.body, true, files, address, address,
                     operatorColumn(QStringLiteral("UNVANI")), operatorColumn(QStringLiteral("EMAIL")));
    // An empty text means there is nothing to tell the user.
    if (const QString problem = yt::messaging::mailResultText(result); !problem.isEmpty())
        yt::app::Messages::warning(problem);
}

void Tfrmtahakkuk::CariHesapMail()
{
    // The report is made afresh for the mail by the same steps as for the preview, including the
    // balance pass.
    mail(MailedReport::Statement, prepareStatement());
}

void Tfrmtahakkuk::IhtarIkazMail()
{
    mail(MailedReport::Letter, prepareLetter());
}

void Tfrmtahakkuk::OdemePlaniMail()
{
    // As in the preview, the plan's interest comes from the lines last loaded, because
    // preparePlan() does not reload them.
    mail(MailedReport::Plan, preparePlan());
}
