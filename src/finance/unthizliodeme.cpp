/*
 * Runs an entry grid over the work table TEMPALACAK and hands its lines over for booking in one
 * go. The first showing opens the lookup datasets and then the lines, and starts a new line when
 * there are none. The grid, the move commands, saving and deleting share the dataset m_lines, so
 * its current row and edit state decide what a command acts on. For that reason the entry, save,
 * delete, booking and receipt commands end the cell editor first, and booking and receipts also
 * settle the line being typed through storeTyped() before they read from the table.
 */
#include "finance/unthizliodeme.h"

#include "cardholders/recordcommands.h"
#include "finance/ledgergrid.h"
#include "finance/paymentkinds.h"
#include "finance/quickbooking.h"
#include "finance/worklines.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/keys.h"
#include "platform/db/transaction.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printservice.h"
#include "platform/report/reportpreview.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitiontable.h"
#include "ui_unthizliodeme.h"

#include <QHeaderView>
#include <QTimer>

Tfrmhizliodeme* frmhizliodeme = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Ana Menü");
using State = yt::db::Dataset::State;
} // namespace

// m_table is built on m_lines and m_bars on m_commands, so the order in which the header declares
// these members matters: the ones used must come first. The datasets are children of the window
// and are deleted by the QObject destructor, after m_table has been released.
Tfrmhizliodeme::Tfrmhizliodeme(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::HizliOdemeForm>()), m_transaction(transaction),
      m_lines(new yt::db::Dataset(transaction, this)), m_members(new yt::db::Dataset(transaction, this)),
      m_kinds(new yt::db::Dataset(transaction, this)), m_banks(new yt::db::Dataset(transaction, this)),
      m_receipt(new yt::db::Dataset(transaction, this)),
      m_table(std::make_unique<yt::ui::DefinitionTable>(*m_lines, QStringLiteral("TEMPALACAK"),
                                                        QStringLiteral("SIRA"))),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmhizliodeme"), this)),
      m_name(QStringLiteral("frmhizliodeme"), this)
{
    frmhizliodeme = this;
    setWindowTitle(QStringLiteral("Hızlı Aidat Ödeme İşlemi"));
    m_ui->setupUi(body());
    m_lines->setObjectName(QStringLiteral("IBTEMP"));
    m_lines->setTable(QStringLiteral("TEMPALACAK"));
    // The lines a bulk payment window keeps in the same table are that window's.
    m_lines->setFilter(yt::finance::WorkLines::unmarkedCondition());
    m_lines->setOrderBy(QStringLiteral("SIRA"));
    m_members->setObjectName(QStringLiteral("IBKART"));
    m_members->setSelect(QStringLiteral("SELECT SIRA, CARIKODU, GRUBU, ADI, SOYADI, UNVANI FROM KART "
                                        "ORDER BY CARIKODU, SIRA"));
    m_kinds->setObjectName(QStringLiteral("IBTUR"));
    m_kinds->setTable(QStringLiteral("TURTANIM"));
    m_kinds->setOrderBy(QStringLiteral("TURAD"));
    m_banks->setObjectName(QStringLiteral("IBBANKA"));
    m_banks->setTable(QStringLiteral("BANKA"));
    m_banks->setOrderBy(QStringLiteral("BANKANO"));
    m_receipt->setObjectName(QStringLiteral("IBMAKBUZ"));
    // Both joins are inner: a line appears here when its KARTID has a card and its ODEMETURU has a
    // kind. The kinds come in through oneRowPerCode() because a code with two rows in a plain join
    // would give the same payment twice on the receipt.
    m_receipt->setSelect(
        QStringLiteral("SELECT P.*, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, "
                       "T.ACIKLAMA AS ODEMEADI FROM TEMPALACAK P JOIN KART K ON K.SIRA = P.KARTID "
                       "JOIN ") +
        yt::finance::PaymentKinds::oneRowPerCode() +
        QStringLiteral(" T ON T.TURAD = P.ODEMETURU WHERE P.KARTID = :UYE ORDER BY P.ISLEMTAR, "
                       "P.SIRA"));
    addCommands();
    setUpGrid();
    yt::app::EnterIleIlerle::install(this);
    resize(1240, 560);
}

Tfrmhizliodeme::~Tfrmhizliodeme()
{
    // Closed in the destructor's body, while the grid and m_table that work on this dataset still
    // exist.
    m_lines->close(); // an unposted new line is dropped
    if (frmhizliodeme == this)
        frmhizliodeme = nullptr;
}

void Tfrmhizliodeme::addCommands()
{
    yt::ui::CommandRegistry& c = *m_commands;
    // The ids Ilk, Once, Sonra and Son in the bar below belong to these move commands; the rest
    // are added one by one here. A bar entry and its command are matched by id, so renaming one
    // means renaming both.
    yt::cardholders::addMoveCommands(c, *m_table, {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt"},
                                     kCategory);
    c.add("YeniKayit", "Yeni Kayıt", kCategory, [this] { YeniKayit(); });
    c.add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    c.add("Sil", "Sil", kCategory, [this] { Sil(); });
    c.add("UyelereAidatDagit", "Üyelere Aidat Dağıt", kCategory, [this] { UyelereAidatDagit(); });
    c.add("TahsilatMakbuzuBas", "Tahsilat Makbuzu Bas", kCategory, [this] { TahsilatMakbuzuBas(); });
    c.add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
                   {"Ilk", "Once", "Sonra", "Son", "YeniKayit", "Kaydet", "Sil", "UyelereAidatDagit",
                    "TahsilatMakbuzuBas", "Cikis"});
    addTopBar(m_bars->topDock());
}

// Binds the grid to m_lines through an editable model and gives the drop-downs models of their own
// over the members, banks and kinds. Those datasets are still closed at this point; showEvent()
// opens them.
void Tfrmhizliodeme::setUpGrid()
{
    yt::ui::DataGrid* grid = m_ui->grid;
    (new yt::ui::DatasetGridLink(grid, m_lines))->model()->setEditable(true);
    // The drop-down lists the rows of m_members itself, which is why the row number it reports can
    // be used by uyeSecildi() to move in that same dataset. Sorting or filtering the list apart
    // from the dataset would break this match.
    auto members = std::make_shared<yt::ui::GridLookup>(
        yt::ui::GridLookup{new yt::db::DatasetModel(m_members, this),
                           QStringLiteral("CARIKODU"),
                           {{.field = "CARIKODU", .caption = "Üye No", .width = 70},
                            {.field = "GRUBU", .caption = "Blok", .width = 90},
                            {.field = "ADI", .caption = "Adı", .width = 110},
                            {.field = "SOYADI", .caption = "Soyadı", .width = 110},
                            {.field = "UNVANI", .caption = "Danışmanı", .width = 110}}});
    auto banks = std::make_shared<yt::ui::GridLookup>(
        yt::ui::GridLookup{new yt::db::DatasetModel(m_banks, this),
                           QStringLiteral("BANKANO"),
                           {{.field = "BANKANO", .caption = "Banka No", .width = 80},
                            {.field = "BANKAAD", .caption = "Banka Adı", .width = 180}}});
    grid->setColumns(
        {{.field = "KARTID", .caption = "Kart ID", .width = 60},
         {.field = "ORTAKNO",
          .caption = "Üye No",
          .width = 70,
          .maxLength = 20,
          .editor = yt::ui::EditorKind::Lookup,
          .freeText = true,
          .lookup = members},
         {.field = "EVRAKNO", .caption = "Ad Soyad", .width = 160, .maxLength = 80},
         {.field = "DEKONTNO", .caption = "Dekont No", .visible = false},
         {.field = "ISLEMTAR", .caption = "İşlem Tarihi", .width = 90, .editor = yt::ui::EditorKind::Date},
         {.field = "ODEMETURU",
          .caption = "Ödeme Türü",
          .width = 80,
          .maxLength = 80,
          .editor = yt::ui::EditorKind::Lookup,
          .freeText = true,
          .lookup =
              yt::finance::kindLookup(m_kinds, this, QStringLiteral("Tür No"), QStringLiteral("Tür Adı"))},
         {.field = "OZELKOD",
          .caption = "Ödeme Tipi",
          .width = 80,
          .editor = yt::ui::EditorKind::Combo,
          .items = {"Nakit", "Banka", "Banka-1", "Banka-2", "Kasa", "Çek", "Senet", "Elden", "Havale", "Eft",
                    "Diğer"},
          .freeText = true},
         {.field = "MAKBUZNO", .caption = "Makbuz No", .width = 80, .maxLength = 40},
         {.field = "TUTAR", .caption = "Tutar", .format = ",0.00 ;-,0.00 ", .width = 100},
         {.field = "PARABIRIMI",
          .caption = "Para Birimi",
          .width = 70,
          .editor = yt::ui::EditorKind::Combo,
          .items = {"TL", "$", "€", "GBP"}},
         {.field = "ACIKLAMA", .caption = "Açıklama", .width = 200, .maxLength = 100},
         {.field = "BANKNO",
          .caption = "Banka No",
          .width = 80,
          .maxLength = 10,
          .editor = yt::ui::EditorKind::Lookup,
          .freeText = true,
          .lookup = banks}});
    grid->setReadOnly(false);
    grid->setEnterMovesToNextCell(true);
    grid->view()->horizontalHeader()->setStretchLastSection(true);
    // Among the lookup columns ORTAKNO alone needs more than the chosen text, since the member's
    // key and name go into other fields of the line. The field name is compared without regard to
    // case.
    connect(grid, &yt::ui::DataGrid::lookupChosen, this, [this](int, const QString& field, int lookupRow) {
        if (field.compare(QLatin1String("ORTAKNO"), Qt::CaseInsensitive) == 0)
            uyeSecildi(lookupRow);
    });
}

void Tfrmhizliodeme::showEvent(QShowEvent* event)
{
    // The flag keeps a later showing from opening the datasets again and from adding another line
    // to an empty list.
    if (!m_shown) {
        m_shown = true;
        m_members->open();
        m_kinds->open();
        m_banks->open();
        m_lines->open();
        if (m_lines->isEmpty())
            YeniKayit();
    }
    yt::app::ModalWindow::showEvent(event);
}

// Ends the cell editor and commits before appending, so the earlier lines are stored before the
// new one begins. The new line is left unposted with its defaults set; storeTyped() or a later
// save decides whether it is kept.
void Tfrmhizliodeme::YeniKayit()
{
    m_ui->grid->finishEditing();
    m_transaction.commitRetaining();
    if (!m_lines->isOpen())
        m_lines->open();
    m_lines->last();
    m_lines->append();
    const QDate today = yt::sys::Clock::current().today();
    m_lines->setValue(QStringLiteral("VADETAR"), today);
    m_lines->setValue(QStringLiteral("ISLEMTAR"), today);
    m_lines->setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    m_lines->setValue(QStringLiteral("OZELKOD"), QStringLiteral("Nakit"));
    // The key is taken from the whole work table, not from the lines listed here, because lines
    // hidden by the filter use the same numbers. With 41 as the largest SIRA in the table, the new
    // line gets 42.
    m_lines->setValue(
        QStringLiteral("SIRA"),
        int(yt::db::maxPlusOne(m_transaction, QStringLiteral("TEMPALACAK"), QStringLiteral("SIRA"))));
    m_transaction.commitRetaining();
    // Deferred to the next turn of the event loop, when the grid has taken in the appended row;
    // scrolling and opening the editor at once could still meet the old layout.
    QTimer::singleShot(0, this, [this] {
        m_ui->grid->view()->scrollToBottom();
        m_ui->grid->editField(QStringLiteral("ORTAKNO"));
    });
}

void Tfrmhizliodeme::Kaydet()
{
    m_ui->grid->finishEditing();
    // A save that reports false ends here, so the confirmation below appears just for lines that
    // were really stored.
    if (!m_table->save(yt::ui::SaveVariant::KaydetBildir))
        return;
    yt::app::Messages::show({{},
                             QStringLiteral("Ödeme Bilgileri Kayıt Edildi"),
                             yt::app::Icon::Information,
                             {yt::app::Button::Yes}});
}

void Tfrmhizliodeme::Sil()
{
    m_ui->grid->finishEditing();
    m_table->askAndRemove();
}

// Copies the chosen member into the current line and stores it at once, then moves the focus on to
// the payment kind. A negative row, a row that m_members cannot move to, or a list without a
// current line leaves everything as it is.
void Tfrmhizliodeme::uyeSecildi(int memberRow)
{
    if (memberRow < 0 || !m_members->moveTo(memberRow) || m_lines->currentRow() < 0)
        return;
    // A line in Insert or Edit state is already open for writing; calling edit() is needed just
    // for one that is being browsed.
    if (m_lines->state() == State::Browse)
        m_lines->edit();
    m_lines->setValue(QStringLiteral("KARTID"), m_members->value(QStringLiteral("SIRA")).toInt());
    m_lines->setValue(QStringLiteral("ORTAKNO"), m_members->value(QStringLiteral("CARIKODU")).toString());
    m_lines->setValue(QStringLiteral("EVRAKNO"), m_members->value(QStringLiteral("ADI")).toString() +
                                                     QLatin1Char(' ') +
                                                     m_members->value(QStringLiteral("SOYADI")).toString());
    m_lines->post();
    m_ui->grid->editField(QStringLiteral("ODEMETURU"));
}

// Settles the current line before others read the table. YeniKayit() fills the dates, TL, Nakit
// and SIRA by itself, so those fields say nothing about typing; KARTID, TUTAR and BANKNO are
// looked at instead. For example, a new line with all three null is cancelled, while one with
// TUTAR 250 is posted. A line in Browse state is left alone.
void Tfrmhizliodeme::storeTyped()
{
    // A new line nothing was typed into is dropped; one being typed is stored.
    if (m_lines->state() == State::Insert && m_lines->value(QStringLiteral("KARTID")).isNull() &&
        m_lines->value(QStringLiteral("TUTAR")).isNull() && m_lines->value(QStringLiteral("BANKNO")).isNull())
        m_lines->cancel();
    else if (m_lines->state() != State::Browse)
        m_lines->post();
}

void Tfrmhizliodeme::UyelereAidatDagit()
{
    m_ui->grid->finishEditing();
    storeTyped();
    // Commits the typed lines ahead of the booking, so that they stay stored whatever becomes of
    // it.
    m_transaction.commitRetaining();
    // The lines as this window lists them; lines another workstation added meanwhile are not among them.
    m_lines->last();
    QList<QByteArray> keys;
    // The move to the last line makes the dataset read to its end, so fetchedRows() covers the
    // whole list; without it, just the rows the grid had needed so far would be booked.
    for (int row = 0; row < m_lines->fetchedRows(); ++row)
        keys << m_lines->rowKey(row);
    try {
        yt::finance::bookQuickPayments(m_transaction, keys);
    } catch (...) {
        // The list is read again before the error goes on to the caller. Rethrowing also skips the
        // commit and accept() below, so the window stays open with its lines.
        m_lines->refresh();
        throw;
    }
    m_transaction.commitRetaining();
    accept();
}

// Stores the current line first, because the receipt query reads the table and not the grid.
// Without a current line it returns an empty report, which TahsilatMakbuzuBas() recognises by its
// page count.
yt::report::PreparedReport Tfrmhizliodeme::prepareReceipt()
{
    storeTyped();
    if (m_lines->currentRow() < 0)
        return {};
    // The query runs on open(), so the dataset has to be closed before it can follow a new member.
    // Its rows cover the pending lines of that member, not just the current one.
    m_receipt->close();
    m_receipt->setParameter(QStringLiteral("UYE"), m_lines->value(QStringLiteral("KARTID")).toInt());
    m_receipt->open();
    return yt::report::prepareForWindow(QStringLiteral("finance/hizliodeme_makbuz.rapor"), this);
}

void Tfrmhizliodeme::TahsilatMakbuzuBas()
{
    m_ui->grid->finishEditing();
    const yt::report::PreparedReport report = prepareReceipt();
    if (report.pageCount() > 0)
        yt::report::PrintService::printDirect(report);
}
