/*
 * Lets passages be entered, searched and deleted by hand in a window over one dataset on ISLEM,
 * m_rows, which the form boxes, the grid and the commands share. An entry runs through Yeni, which
 * inserts a row, Ekle, which copies a card holder into it, IslemTipiExit, which sets its dates and
 * times, and Kaydet, which has the row decided, posts it and commits. Methods that change an
 * existing row first put it into edit state. A change of the current row calls showCardHolder for
 * the photo and the figures; methods that change or store a row in place call it themselves.
 */
#include "passage/untperhareket.h"

#include "cardholders/balance.h"
#include "cardholders/cardholderdata.h"
#include "cardholders/photorule.h"
#include "cardholders/recordcommands.h"
#include "passage/cardchooser.h"
#include "passage/manualentry.h"
#include "passage/passagetexts.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitiontable.h"
#include "platform/ui/displayformat.h"
#include "platform/ui/fieldcaption.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_untperhareket.h"

#include <QEvent>

Tfrmperhareket* frmperhareket = nullptr;

namespace
{

const QString kCategory = QStringLiteral("Personel Hareket Giriş");
const QString kTitle = QStringLiteral("Personel Hareket Giriş İşlemi");
const QString kMoneyFormat = QStringLiteral(",0.00;-,0.00");

// Keeps a null column apart from a real value: a null FIYAT becomes nullopt, while a stored 0
// stays 0.
template <typename T> std::optional<T> optionalOf(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<T>(value.value<T>());
}

// The way back from optionalOf: an empty optional becomes a null QVariant that still carries the
// column's type, so setting it clears the column.
template <typename T> QVariant variantOf(const std::optional<T>& value, QMetaType::Type type)
{
    return value ? QVariant::fromValue(*value) : QVariant(QMetaType(type));
}

// Drops the milliseconds, so 08:15:30.750 becomes 08:15:30. Both places that take the clock's time
// for a row go through here.
QTime wholeSeconds(const QTime& time)
{
    return QTime(time.hour(), time.minute(), time.second());
}

} // namespace

// The order of the members in the class matters here: m_table and m_binding are built from m_rows,
// and m_bars from m_commands, so the dataset and the registry must be declared before them.
Tfrmperhareket::Tfrmperhareket(yt::db::Transaction& transaction, const yt::sys::PathMapper& paths,
                               PerHareketHandOver handOver, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::PerHareketForm>()), m_transaction(transaction),
      m_paths(paths), m_handOver(std::move(handOver)), m_rows(std::make_unique<yt::db::Dataset>(transaction)),
      m_table(std::make_unique<yt::ui::DefinitionTable>(*m_rows, QStringLiteral("ISLEM"),
                                                        QStringLiteral("SIRAKOD"))),
      m_binding(new yt::ui::DatasetBinding(m_rows.get(), this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmperhareket"), this))
{
    frmperhareket = this;
    setWindowTitle(kTitle);
    m_ui->setupUi(body());
    for (const auto& [box, caption] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{m_ui->TARIH, "İşlem Tarihi"},
                                                                 {m_ui->GIDISTARIHI, "Giriş Tarihi"},
                                                                 {m_ui->DONUSTARIHI, "Çıkış Tarihi"},
                                                                 {m_ui->GELISSAAT, "Giriş Saati"},
                                                                 {m_ui->CIKISSAAT, "Çıkış Saati"}})
        yt::ui::setFieldCaption(box, QString::fromUtf8(caption));
    addCommands();
    addTopBar(m_bars->topDock());

    m_rows->setTable(QStringLiteral("ISLEM"));
    m_rows->setOrderBy(QStringLiteral("SIRAKOD desc"));
    m_rows->setFetchBlock(40);
    setUpForm();
    setUpGrid();
    fillCompanies();
    // Only presets the search box. The list opened below has no filter yet and shows all of ISLEM
    // until Arama runs.
    m_ui->AramaTarih->setDate(yt::sys::Clock::current().today());
    connect(m_ui->Arama, &QPushButton::clicked, this, &Tfrmperhareket::Arama);
    connect(m_ui->Ekle, &QPushButton::clicked, this, &Tfrmperhareket::Ekle);
    // Connected before the dataset is opened, so that row changes caused by open and first already
    // reach showCardHolder.
    connect(m_rows.get(), &yt::db::Dataset::currentRowChanged, this, &Tfrmperhareket::showCardHolder);
    // Routes the box's events through eventFilter, which is how leaving it comes to run
    // IslemTipiExit.
    m_ui->ISLEMTIPI->installEventFilter(this);

    m_rows->open();
    m_rows->first();
    yt::app::EnterIleIlerle::install(this);
    resize(1100, 700);
}

Tfrmperhareket::~Tfrmperhareket()
{
    m_rows->close(); // an unposted new row is dropped
    if (frmperhareket == this)
        frmperhareket = nullptr;
}

void Tfrmperhareket::addCommands()
{
    yt::cardholders::addMoveCommands(*m_commands, *m_table, {"İlk", "Önce", "Sonra", "Son"}, kCategory);
    m_commands->add("Yeni", "Yeni", kCategory, [this] { Yeni(); });
    m_commands->add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    m_commands->add("Sil", "Sil", kCategory, [this] { Sil(); });
    m_commands->add("Dagitim", "Dağıtım", kCategory);
    m_commands->add("Cikis", "Çıkış", kCategory, [this] { close(); });
    // In the bar manager, on no bar.
    m_commands->add("SmsGonder", "Sms Gönder", kCategory, [this] { SmsGonder(); });
    // SmsGonder calls the handed-over function without testing it, so the command may be enabled
    // only when there is one.
    m_commands->setEnabled("SmsGonder", bool(m_handOver.smsGonder));
    m_commands->add("GirisYapanlar", "Giriş Yapan Üyelerin Listesi", kCategory);
    m_commands->add("CikisYapanlar", "Çıkış Yapan Üyelerin Listesi", kCategory);
    m_commands->add("GirisCikisListesi", "Üye Giriş Çıkış Listesi", kCategory);
    m_commands->add("VeriAktar", "Diğer Cihazlardan Veri Aktar", kCategory);
    m_commands->add("Rapor", "Rapor", kCategory);
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
                   {"Ilk", "Once", "Sonra", "Son", "Yeni", "Kaydet", "Sil", "Dagitim", "Cikis"});
}

void Tfrmperhareket::setUpForm()
{
    m_ui->ISLEMTIPI->addItems(yt::passage::manualPassageTypes());
    using yt::ui::FieldLink;
    // Each box is bound to the column of the same name. Columns without a box, such as TEL, FIYAT
    // and ACIKLAMA, are written by Ekle, IslemTipiExit and Kaydet straight into the dataset.
    const std::pair<QWidget*, const char*> fields[] = {
        {m_ui->TARIH, "TARIH"},
        {m_ui->ILGILIKISIKOD, "ILGILIKISIKOD"},
        {m_ui->ILGILIKISIAD, "ILGILIKISIAD"},
        {m_ui->SIRKETI, "SIRKETI"},
        {m_ui->DEPARTMAN, "DEPARTMAN"},
        {m_ui->ISLEMAD, "ISLEMAD"},
        {m_ui->ISLEMTIPI, "ISLEMTIPI"},
        {m_ui->GIDISTARIHI, "GIDISTARIHI"},
        {m_ui->GELISSAAT, "GELISSAAT"},
        {m_ui->DONUSTARIHI, "DONUSTARIHI"},
        {m_ui->CIKISSAAT, "CIKISSAAT"},
        {m_ui->BANKAAD, "BANKAAD"},
        {m_ui->KONU, "KONU"},
    };
    for (const auto& [editor, field] : fields)
        FieldLink::bind(editor, m_binding, QLatin1String(field));
    m_ui->resim->setStretch(true);
}

void Tfrmperhareket::setUpGrid()
{
    new yt::ui::DatasetGridLink(m_ui->grid, m_rows.get());
    m_ui->grid->setReadOnly(true);
    m_ui->grid->setColumns({{.field = "SIRAKOD", .caption = "Sıra", .width = 60},
                            {.field = "TARIH", .caption = "İşlem Tarihi", .width = 85},
                            {.field = "ISLEMTIPI", .caption = "İşlem Tipi", .width = 75},
                            {.field = "ILGILIKISIAD", .caption = "Adı Soyadı", .width = 170},
                            {.field = "BANKAAD", .caption = "Öğün Adı", .width = 120},
                            {.field = "GIDISTARIHI", .caption = "Giriş Tarihi", .width = 85},
                            {.field = "GELISSAAT", .caption = "Giriş Saati", .width = 75},
                            {.field = "DONUSTARIHI", .caption = "Çıkış Tarihi", .width = 85},
                            {.field = "CIKISSAAT", .caption = "Çıkış Saati", .width = 75},
                            {.field = "FIYAT", .caption = "Fiyat", .format = kMoneyFormat, .width = 80}});
    m_ui->grid->setFillWidth(true);
}

void Tfrmperhareket::fillCompanies()
{
    // The list starts with an empty entry, which Arama reads as a search over all companies.
    QStringList companies{QString()};
    yt::db::Query q(m_transaction, QStringLiteral("select ADI from SIRKETTANIM order by SIRA"));
    q.execute();
    while (q.next())
        companies << q.value(0).toString();
    m_ui->AramaSirket->fill(companies);
}

bool Tfrmperhareket::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->ISLEMTIPI && event->type() == QEvent::FocusOut)
        IslemTipiExit();
    // The event is passed on even after IslemTipiExit has run, so the box still gets its own focus
    // handling.
    return yt::app::ModalWindow::eventFilter(watched, event);
}

void Tfrmperhareket::Yeni()
{
    // The list is ordered by SIRAKOD descending, so the cursor goes to its newest end before the
    // insert.
    m_rows->first();
    m_rows->insert();
    const yt::sys::Clock& clock = yt::sys::Clock::current();
    // The key is set at the start of the entry, not on saving; Kaydet reads it back from the row
    // for the decision.
    m_rows->setValue(QStringLiteral("SIRAKOD"),
                     yt::db::nextKey(m_transaction, QStringLiteral("ISLEM"), QStringLiteral("SIRAKOD")));
    m_rows->setValue(QStringLiteral("ISLEMAD"), m_handOver.islemAd);
    // A new row starts as an entry, so only the entry date and time are filled. If another type is
    // chosen, IslemTipiExit sets both pairs anew when the box is left.
    m_rows->setValue(QStringLiteral("ISLEMTIPI"), yt::passage::kEntry);
    m_rows->setValue(QStringLiteral("TARIH"), clock.today());
    m_rows->setValue(QStringLiteral("GIDISTARIHI"), clock.today());
    m_rows->setValue(QStringLiteral("GELISSAAT"), wholeSeconds(clock.time()));
}

void Tfrmperhareket::Ekle()
{
    // The handed-over search is preferred, with the window's own CardChooser as the substitute.
    // Either way 0 means that nobody was chosen, and the row is then left untouched.
    const double chosen =
        m_handOver.kartAra ? m_handOver.kartAra(0) : CardChooser::choose(m_transaction, this);
    if (chosen == 0 || m_rows->currentRow() < 0)
        return;
    yt::db::Query card(
        m_transaction,
        QStringLiteral("select first 1 SIRA, CEPTEL, GRUBU, KARTNO, SIRKETI, DEPARTMANI, BOLUMU, "
                       "OZELNOT6, ADI, SOYADI from KART where SIRA = :SIRA"));
    card.bindValue(QStringLiteral("SIRA"), chosen);
    card.execute();
    if (!card.next())
        return;
    yt::db::Query terminal(m_transaction,
                           QStringLiteral("select first 1 CIHAZADI from BAGLANTI order by SIRA"));
    terminal.execute();
    // With no row in BAGLANTI the name is null, and TUR1 is set to null below; the card holder is
    // still taken over.
    const QVariant terminalName = terminal.next() ? terminal.value(0) : QVariant();

    // A row that Yeni has just inserted is already open for changes; only a row that is merely
    // being browsed needs edit. IslemTipiExit and Kaydet make the same test.
    if (m_rows->state() == yt::db::Dataset::State::Browse)
        m_rows->edit();
    // The values are copied into the ISLEM row, not linked to KART. KARTNO goes as text into
    // PARMAKIZINO, where showCardHolder finds the number for the photo, and a null KARTNO stays
    // null instead of becoming an empty text. ISLEMAD is overwritten with kTerminalPassage, the
    // value Arama filters by, so an entry given a card holder here can be found by the search.
    auto set = [this](const char* field, const QVariant& value) {
        m_rows->setValue(QLatin1String(field), value);
    };
    set("ILGILIKISIKOD", yt::cardholders::keyText(card.value(0).toDouble()));
    set("TEL", card.value(1));
    set("GRUBU", card.value(2));
    set("PARMAKIZINO", card.isNull(3) ? QVariant() : QVariant(card.value(3).toString()));
    set("SIRKETI", card.value(4));
    set("DEPARTMAN", card.value(5));
    set("BOLUMADI", card.value(6));
    set("TUR1", terminalName);
    set("TUR2", card.value(7));
    set("ILGILIKISIAD", yt::cardholders::fullName(card.value(8).toString(), card.value(9).toString()));
    set("ISLEMAD", yt::passage::kTerminalPassage);
    // Filling columns does not move to another row, so the display is refreshed by a direct call.
    showCardHolder();
    // With the focus in this box the user has to leave it to go on, and that sets the row's dates
    // and times.
    m_ui->ISLEMTIPI->setFocus();
}

void Tfrmperhareket::IslemTipiExit()
{
    if (m_rows->currentRow() < 0)
        return;
    if (m_rows->state() == yt::db::Dataset::State::Browse)
        m_rows->edit();
    // Works out the decision and both date and time pairs from the type, the row's own TARIH and
    // the present time. A null TARIH is passed on as nullopt.
    const yt::passage::TypeLeft t =
        yt::passage::typeLeft(m_rows->value(QStringLiteral("ISLEMTIPI")).toString(),
                              optionalOf<QDate>(m_rows->value(QStringLiteral("TARIH"))),
                              wholeSeconds(yt::sys::Clock::current().time()));
    // All five columns are written, including those for which typeLeft gave nothing. Those become
    // null, so no date or time of a type chosen earlier stays behind, but times typed by hand are
    // also replaced whenever the box loses the focus.
    m_rows->setValue(QStringLiteral("ACIKLAMA"), t.decision);
    m_rows->setValue(QStringLiteral("GIDISTARIHI"), variantOf(t.leaveDate, QMetaType::QDate));
    m_rows->setValue(QStringLiteral("GELISSAAT"), variantOf(t.entryTime, QMetaType::QTime));
    m_rows->setValue(QStringLiteral("DONUSTARIHI"), variantOf(t.returnDate, QMetaType::QDate));
    m_rows->setValue(QStringLiteral("CIKISSAAT"), variantOf(t.exitTime, QMetaType::QTime));
}

bool Tfrmperhareket::takeTypedDatesAndTimes()
{
    // NullableTemporalEdit::take reports a text it cannot accept by throwing RefusedValue. Turning
    // that into a message and false lets Kaydet stop before the row is put into edit state or
    // decided.
    try {
        yt::ui::NullableTemporalEdit::take(
            {m_ui->TARIH, m_ui->GIDISTARIHI, m_ui->DONUSTARIHI, m_ui->GELISSAAT, m_ui->CIKISSAAT});
    } catch (const yt::ui::RefusedValue& refused) {
        yt::app::Messages::warning(QString::fromUtf8(refused.what()));
        return false;
    }
    return true;
}

void Tfrmperhareket::Kaydet()
{
    // The row test comes first, so with an empty list no box is examined and no message appears.
    // The typed values must be taken before the columns are read below, or a date still being
    // typed would be missing from the decision.
    if (m_rows->currentRow() < 0 || !takeTypedDatesAndTimes())
        return;
    if (m_rows->state() == yt::db::Dataset::State::Browse)
        m_rows->edit();

    // The row is decided whole before anything of it changes; an error leaves it as it was, unstored.
    yt::passage::ManualRow row;
    row.key = m_rows->value(QStringLiteral("SIRAKOD")).toInt();
    row.personKey = m_rows->value(QStringLiteral("ILGILIKISIKOD")).toString();
    row.direction = m_rows->value(QStringLiteral("ISLEMTIPI")).toString();
    // The dates, times and price stay optional, so the decision can tell a missing value from a
    // real one such as midnight or a price of 0.
    row.leaveDate = optionalOf<QDate>(m_rows->value(QStringLiteral("GIDISTARIHI")));
    row.entryTime = optionalOf<QTime>(m_rows->value(QStringLiteral("GELISSAAT")));
    row.meal = m_rows->value(QStringLiteral("OGUNADI")).toString();
    row.mealName = m_rows->value(QStringLiteral("BANKAAD")).toString();
    row.price = optionalOf<double>(m_rows->value(QStringLiteral("FIYAT")));
    row.decision = m_rows->value(QStringLiteral("ACIKLAMA")).toString();
    row.reason = m_rows->value(QStringLiteral("KONU")).toString();
    // The balance test is on unless the settings switch it off: without a settings function it is
    // true, with FAX on it is false, and with FAX not on it is true.
    const bool balanceTest =
        !m_handOver.setting || !yt::passage::isOn(m_handOver.setting(QStringLiteral("FAX")));
    yt::passage::ManualEntryQueries facts(m_transaction);
    // Fills in and changes the local row, looking up what it needs through facts on the same
    // transaction. Today's date is passed in from the clock the rest of the window uses.
    yt::passage::decideManualRow(row, balanceTest, yt::sys::Clock::current().today(), facts);

    // Empty texts are stored as null. Only the five columns set below are written back; the key,
    // the person, the direction, the date and the time serve as input to the decision and keep
    // their values in the dataset.
    auto text = [](const QString& value) { return value.isEmpty() ? QVariant() : QVariant(value); };
    m_rows->setValue(QStringLiteral("OGUNADI"), text(row.meal));
    m_rows->setValue(QStringLiteral("BANKAAD"), text(row.mealName));
    m_rows->setValue(QStringLiteral("FIYAT"), variantOf(row.price, QMetaType::Double));
    m_rows->setValue(QStringLiteral("ACIKLAMA"), text(row.decision));
    m_rows->setValue(QStringLiteral("KONU"), text(row.reason));
    m_rows->post();
    // The commit follows the post, so it covers the row just written, and the message comes only
    // after both have gone through. Retaining keeps the transaction context, so the window goes on
    // working with its open dataset.
    m_transaction.commitRetaining();
    yt::app::Messages::information(QStringLiteral("Bilgileri Kayıt Edildi"));
    m_rows->first();
    showCardHolder(); // the stored row's figures, also when it already was the first
}

void Tfrmperhareket::Sil()
{
    // The table object was built on m_rows with SIRAKOD as the key, so the removal works on the
    // same current row that the form and the grid show.
    m_table->askAndRemove();
}

void Tfrmperhareket::Arama()
{
    // Takes over a date still being typed, so that the null test and the parameter below see it.
    m_ui->AramaTarih->commit();
    const QString company = m_ui->AramaSirket->value();
    m_rows->close();
    if (!m_ui->AramaTarih->isNull()) {
        // The company narrows the search only together with a date. Without a company the
        // condition is the date and ISLEMAD; with one, SIRKETI is added. Rows whose ISLEMAD
        // differs from kTerminalPassage, such as a new row still carrying another handed-over
        // islemAd, are not found.
        m_rows->setFilter(QStringLiteral("TARIH = :TARIH and ISLEMAD = :ISLEMAD") +
                          (company.isEmpty() ? QString() : QStringLiteral(" and SIRKETI = :SIRKETI")));
        m_rows->setParameter(QStringLiteral("TARIH"), m_ui->AramaTarih->date());
        m_rows->setParameter(QStringLiteral("ISLEMAD"), yt::passage::kTerminalPassage);
        m_rows->setParameter(QStringLiteral("SIRKETI"), company);
    }
    m_rows->open();
    m_rows->first();
}

void Tfrmperhareket::showCardHolder()
{
    if (m_rows->currentRow() < 0)
        return;
    const QString personKey = m_rows->value(QStringLiteral("ILGILIKISIKOD")).toString();
    if (personKey.isEmpty())
        return;
    setWindowTitle(m_rows->value(QStringLiteral("ILGILIKISIAD")).toString());
    showPhoto(m_rows->value(QStringLiteral("PARMAKIZINO")).toString());
    // With fast passage set in DOGYER the work ends after the name and the photo, which spares the
    // balance and credit queries on each row change. Without a settings function the figures are
    // always worked out.
    if (m_handOver.setting && yt::passage::fastPassage(m_handOver.setting(QStringLiteral("DOGYER"))))
        return;

    // Money over the card holder's whole life, and the credits with every row counted as used.
    const std::optional<double> key = yt::passage::cardHolderKey(personKey);
    // A person key that cardHolderKey cannot turn into a number leads to no query; the three money
    // boxes then show a default LifetimeBalance.
    const yt::cardholders::LifetimeBalance money =
        key ? yt::cardholders::lifetimeBalance(m_transaction, *key) : yt::cardholders::LifetimeBalance{};
    m_ui->THAR->setText(yt::ui::DisplayFormat::formatNumber(money.spent, kMoneyFormat));
    m_ui->TYUK->setText(yt::ui::DisplayFormat::formatNumber(money.loaded, kMoneyFormat));
    m_ui->TKALAN->setText(yt::ui::DisplayFormat::formatNumber(money.remaining(), kMoneyFormat));
    const std::optional<yt::passage::CardHolder> holder =
        yt::passage::cardHolderByKey(m_transaction, personKey);
    // Credits are shown only for a card holder who is found and has them switched on. For others
    // the boxes are emptied, so that the figures of the row shown before do not seem to belong to
    // this person.
    if (holder && yt::passage::isOn(holder->credits)) {
        const yt::passage::CreditFigures credits =
            yt::passage::creditFigures(m_transaction, holder->key, yt::passage::UsedCredits::AllRows);
        m_ui->toplam->setText(yt::passage::generalNumber(credits.total));
        m_ui->harcanan->setText(QString::number(credits.used));
        m_ui->kalan->setText(yt::passage::generalNumber(credits.left()));
    } else {
        m_ui->toplam->clear();
        m_ui->harcanan->clear();
        m_ui->kalan->clear();
    }
}

void Tfrmperhareket::showPhoto(const QString& number)
{
    using yt::cardholders::PhotoChoice;
    const PhotoChoice choice =
        yt::cardholders::choosePhoto(m_paths, number, yt::cardholders::PhotoViewer::ManualEntry);
    // choosePhoto only decides; the picture box is changed here. Keep and ShowStored both leave
    // the present picture standing.
    switch (choice.action) {
    case PhotoChoice::Action::Keep:
    case PhotoChoice::Action::ShowStored:
        break;
    case PhotoChoice::Action::Clear:
        m_ui->resim->clearPicture();
        break;
    case PhotoChoice::Action::ShowFile:
        // A file that does not load as a picture clears the box before the message, so the photo
        // of the previous card holder does not stay beside the new name.
        if (!m_ui->resim->loadFile(choice.file)) {
            m_ui->resim->clearPicture();
            yt::app::Messages::error(
                QStringLiteral("Fotoğraf dosyası bir resim olarak okunamadı:\r%1").arg(choice.file));
        }
        break;
    }
}

// Needs m_handOver.smsGonder to be set, because calling an empty std::function throws. With no
// current row both texts are passed on empty and the SMS window is still asked for.
void Tfrmperhareket::SmsGonder()
{
    const bool row = m_rows->currentRow() >= 0;
    const QString tel = row ? m_rows->value(QStringLiteral("TEL")).toString() : QString();
    const QString ad = row ? m_rows->value(QStringLiteral("ILGILIKISIAD")).toString() : QString();
    m_handOver.smsGonder(tel, ad);
}
