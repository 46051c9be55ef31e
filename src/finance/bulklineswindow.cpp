/*
 * Lets the operator type pending lines into a grid over a work table, choose the members by
 * filter, and pass both to a BulkBooking. The constructor sets up the datasets and the commands;
 * the first show fills the pickers, opens the datasets and only then builds the grid, whose typing
 * limits come from the dataset's fields. Typed text travels from the cell to its line and from
 * there to the work table, so the commands that work on lines finish the open cell first. Editing,
 * distribution and booking share one transaction, and done() clears away what is left.
 */
#include "finance/bulklineswindow.h"

#include "cardholders/recordcommands.h"
#include "finance/debtrules.h"
#include "finance/ledgergrid.h"
#include "finance/reportpickers.h"
#include "finance/unttaksitplani.h"
#include "platform/app/errorbox.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/definitiontable.h"
#include "ui_bulklinesform.h"

#include <QHeaderView>
#include <QTimer>

namespace
{

using State = yt::db::Dataset::State;
const QString kCategory = QStringLiteral("Ana Menü");
// The choices of the currency column. "TL" must stay spelled as in YeniKayit(), which writes it
// into a new line, and in Dagitim(), which compares with it to decide whether a line has a rate.
const QStringList kCurrencies = {QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"),
                                 QStringLiteral("GBP")};

// The constructor gives this name to both m_work and m_table, so that marking, key numbering and
// saving concern the same table.
QString workTable(BulkLinesWindow::Kind kind)
{
    return kind == BulkLinesWindow::Kind::Charges ? QStringLiteral("TEMPBORC") : QStringLiteral("TEMPALACAK");
}

} // namespace

// The initialisers depend on the order in which the members are declared: m_table takes a
// reference to the dataset in m_lines, so m_lines has to stay declared before it. The grid's
// columns are left to showEvent(), because the datasets are not open yet.
BulkLinesWindow::BulkLinesWindow(yt::db::Transaction& transaction, Kind kind, const QString& className,
                                 QString operatorCode, const yt::finance::BulkSelection& selection,
                                 SelectionStore store, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::BulkLinesForm>()), m_transaction(transaction),
      m_kind(kind), m_operator(std::move(operatorCode)), m_store(std::move(store)),
      m_work(transaction, workTable(kind)), m_lines(new yt::db::Dataset(transaction, this)),
      m_kinds(new yt::db::Dataset(transaction, this)),
      m_table(std::make_unique<yt::ui::DefinitionTable>(*m_lines, workTable(kind), QStringLiteral("SIRA"))),
      m_commands(new yt::ui::CommandRegistry(this))
{
    m_ui->setupUi(body());
    m_lines->setObjectName(QStringLiteral("IBTEMP"));
    // Tied to the window's own lines before the dataset is opened for the first time, which
    // happens in showEvent() or YeniKayit().
    m_work.bind(*m_lines);
    m_kinds->setObjectName(QStringLiteral("IBTUR"));
    m_kinds->setTable(QStringLiteral("TURTANIM"));
    // The bulk charge offers the kinds of type "Gider", the bulk payment every kind.
    if (m_kind == Kind::Charges)
        m_kinds->setFilter(QStringLiteral("TIPI = 'Gider'"));
    m_kinds->setOrderBy(QStringLiteral("TURAD"));

    // The selection is set below while the lists are still empty, and a value handed in by the
    // caller need not occur in them later either; free text lets the boxes hold it all the same.
    for (yt::ui::DefinitionCombo* box : m_ui->secim->findChildren<yt::ui::DefinitionCombo*>())
        box->setFreeText(true);
    // The bulk payment selects by the membership type only.
    const bool charges = m_kind == Kind::Charges;
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_ui->lblProgramAdi, m_ui->programAdi, m_ui->lblYapiAlani,
                                         m_ui->yapiAlani, m_ui->lblNot2, m_ui->not2})
        w->setVisible(charges);
    // Set before the connections below exist, so the starting values cannot be reported to m_store
    // as a change by the operator.
    setSelection(selection);
    // An edit in one box passes on the whole selection, not just the field that changed. The store
    // is optional, hence the test before the call.
    for (yt::ui::DefinitionCombo* box : {m_ui->uyelikTipi, m_ui->programAdi, m_ui->yapiAlani, m_ui->not2})
        connect(box, &yt::ui::DefinitionCombo::valueEdited, this, [this] {
            if (m_store)
                m_store(this->selection());
        });

    // The lines are typed in the grid.
    (new yt::ui::DatasetGridLink(m_ui->grid, m_lines))->model()->setEditable(true);
    addCommands(className);
    resize(1080, 560);
}

BulkLinesWindow::~BulkLinesWindow()
{
    // The dataset is a QObject child and is deleted by the base destructor, after m_table, which
    // refers to it, has gone with the other members.
    m_lines->close(); // an unposted new line is dropped
}

// The commands are registered before the bar is built, since the bar names them by their keys. The
// keys of the four moves are not added here but come from addMoveCommands(); a key changed in one
// place must be changed in the bar's list too.
void BulkLinesWindow::addCommands(const QString& className)
{
    yt::ui::CommandRegistry& c = *m_commands;
    yt::cardholders::addMoveCommands(c, *m_table, {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt"},
                                     kCategory);
    c.add("YeniKayit", "Yeni Kayıt", kCategory, [this] { YeniKayit(); });
    c.add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    c.add("Sil", "Sil", kCategory, [this] { Sil(); });
    c.add("Gonder", "Gönder", kCategory, [this] { Gonder(); });
    c.add("Dagitim", "Dağıtım", kCategory, [this] { Dagitim(); });
    c.add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars = new yt::ui::BarManager(c, className, this);
    m_bars->addBar(
        "AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
        {"Ilk", "Once", "Sonra", "Son", "YeniKayit", "Kaydet", "Sil", "Gonder", "Dagitim", "Cikis"});
    addTopBar(m_bars->topDock());
}

// Runs once, from the first showEvent(), with both datasets open. The two kinds share the date,
// kind, amount, currency and rate columns; the rest depends on m_kind. OZELKOD is a visible column
// of the payments but a hidden one of the charges.
void BulkLinesWindow::setUpGrid()
{
    yt::ui::DataGrid* grid = m_ui->grid;
    const bool charges = m_kind == Kind::Charges;
    auto kinds = yt::finance::kindLookup(m_kinds, this,
                                         charges ? QStringLiteral("Ödeme Tür") : QStringLiteral("Ödeme Türü"),
                                         charges ? QStringLiteral("Açıklama") : QStringLiteral("Ödeme Adı"));
    // Limits typing to the width of the field in the database, so that the grid follows the table
    // when a column is widened. A field the dataset does not have gives 0.
    const auto width = [this](const char* field) {
        const int i = m_lines->fieldIndex(QString::fromLatin1(field));
        return i < 0 ? 0 : m_lines->fields().at(i).width;
    };
    QList<yt::ui::GridColumn> columns{
        {.field = "VADETAR", .caption = "Vade Tarihi", .width = 90, .editor = yt::ui::EditorKind::Date},
        {.field = "ISLEMTAR", .caption = "İşlem Tarihi", .width = 90, .editor = yt::ui::EditorKind::Date},
        {.field = "ODEMETURU",
         .caption = "Ödeme Türü",
         .width = 80,
         .maxLength = width("ODEMETURU"),
         .editor = yt::ui::EditorKind::Lookup,
         .freeText = true,
         .lookup = kinds}};
    if (!charges)
        columns.append(
            {.field = "OZELKOD", .caption = "Ödeme Adı", .width = 150, .maxLength = width("OZELKOD")});
    columns.append({.field = "TUTAR", .caption = "Tutar", .format = ",0.00 ;-,0.00 ", .width = 100});
    columns.append({.field = "PARABIRIMI",
                    .caption = "Para Birimi",
                    .width = 70,
                    .editor = yt::ui::EditorKind::Combo,
                    .items = kCurrencies});
    columns.append({.field = "KUR", .caption = "Kur", .format = ",0.00;-,0.00", .width = 70});
    if (charges) {
        columns.append({.field = "BLOK", .caption = "Program Adı", .width = 120, .maxLength = width("BLOK")});
        columns.append(
            {.field = "ACIKLAMA", .caption = "Açıklama", .width = 220, .maxLength = width("ACIKLAMA")});
        // For lines made by Dagitim() the captions do not tell the content: it writes the
        // membership type into OZELKOD, the building area into APAYI, the note into MPAYI and the
        // programme into BLOK.
        columns.append({.field = "OZELKOD", .caption = "Ev Sahibi / Kiraci", .visible = false});
        columns.append({.field = "APAYI", .caption = "Arsa Payı", .visible = false});
        columns.append({.field = "MPAYI", .caption = "MetreKare Payı", .visible = false});
    } else {
        columns.append({.field = "BANKNO", .caption = "Banka No", .width = 80, .maxLength = width("BANKNO")});
        columns.append(
            {.field = "ACIKLAMA", .caption = "Açıklama", .width = 220, .maxLength = width("ACIKLAMA")});
        columns.append({.field = "DEKONTNO", .caption = "Dekont No", .visible = false});
    }
    grid->setColumns(columns);
    grid->setReadOnly(false);
    grid->setEnterMovesToNextCell(true);
    grid->view()->horizontalHeader()->setStretchLastSection(true);
    // A kind chosen from the list: its code is in the line; the focus goes on to the amount.
    connect(grid, &yt::ui::DataGrid::lookupChosen, this, [this, grid](int, const QString& field, int) {
        // In the payment grid the payment name stands between the kind and the amount, so the
        // focus stops there first. In the charge grid that column is hidden and the amount comes
        // next.
        if (field.compare(QLatin1String("ODEMETURU"), Qt::CaseInsensitive) == 0)
            grid->editField(m_kind == Kind::Charges ? QStringLiteral("TUTAR") : QStringLiteral("OZELKOD"));
    });
}

// Membership types and programmes come from their definition tables and may include some that no
// card has; areas and notes are collected from the cards themselves, so only values in use are
// offered.
void BulkLinesWindow::fillPickers()
{
    yt::finance::fillReportPickers(
        m_transaction,
        {{m_ui->uyelikTipi, nullptr,
          "SELECT DISTINCT KURAAD FROM KURAGRUPTANIM WHERE KURAAD IS NOT NULL ORDER BY KURAAD"},
         {m_ui->programAdi, nullptr,
          "SELECT DISTINCT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"},
         {m_ui->yapiAlani, nullptr,
          "SELECT DISTINCT YAPIALANI FROM KART WHERE YAPIALANI IS NOT NULL ORDER BY YAPIALANI"},
         {m_ui->not2, nullptr, "SELECT DISTINCT NOT2 FROM KART WHERE NOT2 IS NOT NULL ORDER BY NOT2"}});
}

// The set-up waits for the first show and is done once; when the window is hidden and shown again,
// the lists, the open datasets and the columns stay as they are.
void BulkLinesWindow::showEvent(QShowEvent* event)
{
    if (!m_shown) {
        m_shown = true;
        // Kept across fillPickers(), because filling a list can change what its box shows, and the
        // selection handed to the constructor must survive that.
        const yt::finance::BulkSelection chosen = selection();
        fillPickers();
        setSelection(chosen);
        m_kinds->open();
        m_lines->open();
        // Comes after both open() calls, since the columns take their lengths from the fields of
        // m_lines and the lookup reads m_kinds.
        setUpGrid();
        m_ui->grid->setFocus();
    }
    yt::app::ModalWindow::showEvent(event);
}

// For payments just the membership type is read; the other fields stay empty whatever the hidden
// boxes hold. With membership "A" and programme "B" set, a payment window returns "A" and an empty
// programme, a charge window both.
yt::finance::BulkSelection BulkLinesWindow::selection() const
{
    yt::finance::BulkSelection s;
    s.membership = m_ui->uyelikTipi->value();
    if (m_kind == Kind::Charges) {
        s.programme = m_ui->programAdi->value();
        s.area = m_ui->yapiAlani->value();
        s.note = m_ui->not2->value();
    }
    return s;
}

// Fills the four boxes for both kinds, hidden ones included; selection() decides which of them
// count.
void BulkLinesWindow::setSelection(const yt::finance::BulkSelection& selection)
{
    m_ui->uyelikTipi->setValue(selection.membership);
    m_ui->programAdi->setValue(selection.programme);
    m_ui->yapiAlani->setValue(selection.area);
    m_ui->not2->setValue(selection.note);
}

// Brings the work table up to date with the screen before something reads it or moves off the
// line. The state is tested after finishEditing(), because the text of the cell can itself turn a
// browsed line into an edited one. A closed or unchanged dataset is left alone.
void BulkLinesWindow::postPending()
{
    // A bar button takes no focus from the cell being typed into: what it holds goes into its line first.
    m_ui->grid->finishEditing();
    if (m_lines->isOpen() && m_lines->state() != State::Browse)
        m_lines->post();
}

// Appends a line with its defaults but does not post it; that is left to the next postPending(),
// Kaydet() or move. If the operator types nothing, Dagitim() or closing the window drops it again.
void BulkLinesWindow::YeniKayit()
{
    if (!m_lines->isOpen())
        m_lines->open();
    postPending();
    m_lines->last();
    m_lines->append();
    // The mark is what makes the line one of this window's own in the shared table. Without it the
    // booking and the final clean-up would pass the line by.
    m_work.mark(*m_lines);
    m_lines->setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    if (m_kind == Kind::Payments) {
        // Read once, so that both dates agree even if midnight passes in between. A charge line
        // gets no default dates; they have to be typed.
        const QDate today = yt::sys::Clock::current().today();
        m_lines->setValue(QStringLiteral("VADETAR"), today);
        m_lines->setValue(QStringLiteral("ISLEMTAR"), today);
    }
    // Once the grid has laid out the new line: its first column is typed first.
    QTimer::singleShot(0, this, [this] {
        m_ui->grid->view()->scrollToBottom();
        m_ui->grid->editField(QStringLiteral("VADETAR"));
    });
}

// The open cell is finished first, otherwise the line would be saved without the text still being
// typed.
void BulkLinesWindow::Kaydet()
{
    m_ui->grid->finishEditing();
    m_table->save(yt::ui::SaveVariant::KaydetSessiz);
}

// Finishing the cell closes its editor before the line under it can disappear.
void BulkLinesWindow::Sil()
{
    m_ui->grid->finishEditing();
    m_table->askAndRemove();
}

// The booking reads the lines from the work table and not from the grid, so pending input is
// posted first. prepare() throws before the question is asked, and an exception there or in book()
// skips the closing below: the window stays open with its lines, as it does when the operator
// answers no.
void BulkLinesWindow::Gonder()
{
    postPending();
    yt::finance::BulkBooking booking(m_work, m_kind, m_operator, selection());
    const yt::finance::BulkSummary summary = booking.prepare();
    if (!yt::app::Messages::yesNo(yt::finance::BulkBooking::question(m_kind, summary)))
        return;
    booking.book();
    // book() has removed the rows from the table, so the dataset would show lines that no longer
    // exist. accept() then leads to done().
    m_lines->close();
    accept();
}

// Turns an instalment plan into pending lines, inserted directly into the work table instead of
// through the grid. Nothing is booked here; Gonder() does that later with whatever lines stand in
// the window.
void BulkLinesWindow::Dagitim()
{
    m_ui->grid->finishEditing();
    yt::finance::InstalmentPlan plan;
    const bool accepted = m_planSource ? m_planSource(plan) : Tfrmtaksitplani::ask(m_transaction, this, plan);
    if (!accepted)
        return;
    // The whole plan is checked before a line is made.
    const QList<yt::finance::Instalment> instalments = yt::finance::instalmentsOf(plan);
    // A new line nothing was typed into is dropped; other pending changes are stored first.
    if (m_lines->state() == State::Insert && m_lines->value(QStringLiteral("TUTAR")).isNull())
        m_lines->cancel();
    // Stored ahead of the savepoint, so that a failed distribution takes back its own lines but
    // not what the operator had typed.
    postPending();
    const yt::finance::BulkSelection chosen = selection();
    const bool charges = m_kind == Kind::Charges;
    const bool lira = plan.currency == QLatin1String("TL");
    {
        // If an insert throws, release() is not reached and the scope undoes the instalments
        // already inserted.
        yt::db::SavepointScope adding(m_transaction, QStringLiteral("TOPLU_DAGITIM"));
        // One statement serves the whole plan. :TARIH stands in it twice, so a single bind gives a
        // line the same transaction and due date. The column list in %2 and the value list in %3
        // must keep the same order.
        yt::db::Query insert(
            m_transaction,
            QStringLiteral("INSERT INTO %1 (SIRA, ISLEMTUR, ISLEMTAR, VADETAR, ACIKLAMA, ODEMETURU, TUTAR, "
                           "PARABIRIMI, KUR, OZELKOD%2) VALUES (:SIRA, :SAHIP, :TARIH, :TARIH, :ACIKLAMA, "
                           ":ODEMETURU, :TUTAR, :PARABIRIMI, :KUR, :OZELKOD%3)")
                .arg(m_work.table(),
                     charges ? QStringLiteral(", BLOK, APAYI, MPAYI") : QStringLiteral(", BANKNO"),
                     charges ? QStringLiteral(", :BLOK, :APAYI, :MPAYI") : QStringLiteral(", :BANKNO")));
        // Asked for once and then counted on: with 8 as the next key, three instalments get 8, 9
        // and 10.
        int key = m_work.nextKey();
        for (const yt::finance::Instalment& instalment : instalments) {
            insert.bindValue(QStringLiteral("SIRA"), key++);
            insert.bindValue(QStringLiteral("SAHIP"), m_work.mark());
            insert.bindValue(QStringLiteral("TARIH"), instalment.date);
            insert.bindValue(QStringLiteral("ACIKLAMA"), plan.description);
            insert.bindValue(QStringLiteral("ODEMETURU"), plan.kind);
            insert.bindValue(QStringLiteral("TUTAR"), instalment.price.toDouble());
            insert.bindValue(QStringLiteral("PARABIRIMI"), plan.currency);
            // A lira line stores NULL as its rate; a line in another currency carries the rate of
            // the plan.
            insert.bindValue(QStringLiteral("KUR"),
                             lira ? QVariant(QMetaType(QMetaType::Double)) : QVariant(plan.rate.toDouble()));
            insert.bindValue(QStringLiteral("OZELKOD"), chosen.membership);
            if (charges) {
                insert.bindValue(QStringLiteral("BLOK"), chosen.programme);
                insert.bindValue(QStringLiteral("APAYI"), chosen.area);
                insert.bindValue(QStringLiteral("MPAYI"), chosen.note);
            } else {
                // Without a bank the field becomes NULL and not an empty text.
                // setDistributionBank() trims, so a bank of blanks counts as none.
                insert.bindValue(QStringLiteral("BANKNO"), m_distributionBank.isEmpty()
                                                               ? QVariant(QMetaType(QMetaType::QString))
                                                               : QVariant(m_distributionBank));
            }
            insert.execute();
        }
        adding.release();
    }
    // Commits all pending work of the shared transaction, including the line posted above. The
    // refresh is needed because the inserts went past the dataset, which does not know of the new
    // rows.
    m_transaction.commitRetaining();
    m_lines->refresh();
}

// Also runs after a booking, through accept(). The dataset is closed before the rows are deleted,
// so that an unposted line cannot be written afterwards. The clean-up stands inside guard() so
// that an error in it does not keep the window from closing.
void BulkLinesWindow::done(int result)
{
    // What is left of the window's lines goes with it; other windows' lines stay.
    yt::app::ErrorBox::guard([this] {
        m_lines->close();
        m_work.removeAll();
    });
    yt::app::ModalWindow::done(result);
}
