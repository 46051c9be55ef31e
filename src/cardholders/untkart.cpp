#include "cardholders/untkart.h"

#include "cardholders/balance.h"
#include "cardholders/balanceslip.h"
#include "cardholders/cardholderdata.h"
#include "cardholders/cardtoterminals.h"
#include "cardholders/classifications.h"
#include "cardholders/homeownercard.h"
#include "cardholders/mealrights.h"
#include "cardholders/meals.h"
#include "cardholders/memberwindows.h"
#include "cardholders/photorule.h"
#include "cardholders/recordcommands.h"
#include "cardholders/untbolumtanim.h"
#include "cardholders/untdepartman.h"
#include "cardholders/untgruptanim.h"
#include "cardholders/untkartarama.h"
#include "cardholders/untsirkettanim.h"
#include "cardholders/unttipitanim.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/reporterror.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/definitiontable.h"
#include "platform/ui/displayformat.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/numberedit.h"
#include "platform/ui/truefalsecheckbox.h"
#include "ui_untkart.h"

#include <QHeaderView>
#include <QToolButton>

// Set by the constructor to the window built last; the destructor clears it only while it still
// points to the window being destroyed.
Tfrmkart* frmkart = nullptr;

namespace
{
using yt::db::Dataset;
using yt::ui::GridColumn;

const QString kCategory = QStringLiteral("Personel Kayıt Ekranı");
const QString kMembersCategory = QStringLiteral("Üye İşlemleri");
const QString kEmptyNumberText = QStringLiteral("Lütfen Personel No, Adı ve Soyadı Alanını Boş Geçmeyiniz!");
const QString kNameSearch =
    QStringLiteral("(UPPER(ADI) LIKE UPPER(:ARANAN) OR UPPER(SOYADI) LIKE UPPER(:ARANAN))");

// Puts `replacement` where `placeholder` stands in its layout and deletes the placeholder.
template <class T> T* replaceWidget(QWidget* placeholder, T* replacement)
{
    // The replacement takes over the object name, so lookups and style rules that go by name still
    // find the widget.
    replacement->setObjectName(placeholder->objectName());
    // QLayout::replaceWidget() returns the layout item of the old widget, which the caller then
    // owns, hence the delete. The recursive option also finds a placeholder in a nested layout.
    delete placeholder->parentWidget()->layout()->replaceWidget(placeholder, replacement,
                                                                Qt::FindChildrenRecursively);
    // Deleting the layout item does not delete its widget, so the placeholder goes separately.
    // Pointers to it are invalid from here on; callers store the returned widget in its place.
    delete placeholder;
    return replacement;
}

// Reads one column of a classification table into a list for a pick list. ADI and BOLUMTANIM with
// byName give "SELECT ADI FROM BOLUMTANIM ORDER BY ADI"; without byName the order is left to the
// database. Identifiers cannot be bound as parameters, so they are put into the text.
QStringList namesOf(yt::db::Transaction& transaction, const QString& table, const QString& column,
                    bool byName)
{
    // Table and column come from the fixed list of classification tables.
    yt::db::Query q(transaction,
                    QStringLiteral("SELECT %1 FROM %2%3")
                        .arg(column, table, byName ? QStringLiteral(" ORDER BY ") + column : QString()));
    q.execute();
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// The letters the name folding replaces, in its order (case-sensitive).
QString foldName(QString name)
{
    // Each replacement is a capital ASCII letter and each searched letter a small one, so no pair
    // touches the result of an earlier pair. For example "şule" becomes "SUle": letters outside
    // the list stay as they are.
    static const QList<QPair<QString, QString>> pairs = {{"ş", "S"}, {"ü", "U"}, {"ö", "O"}, {"ç", "C"},
                                                         {"ğ", "G"}, {"ı", "I"}, {"u", "U"}};
    for (const auto& [from, to] : pairs)
        name.replace(from, to, Qt::CaseSensitive);
    return name;
}
} // namespace

// The DefinitionTable objects hold on to the datasets passed to them here. Members are initialised
// in the order of their declaration, so the datasets have to be declared before the tables, the
// binding and the bars that use them.
Tfrmkart::Tfrmkart(yt::db::Transaction& transaction, KartContext context, QWidget* parent)
    : yt::app::ModalWindow(parent), m_transaction(transaction), m_context(std::move(context)),
      m_ui(std::make_unique<Ui::KartForm>()), m_cards(std::make_unique<Dataset>(transaction)),
      m_entitlements(std::make_unique<Dataset>(transaction)),
      m_weekly(std::make_unique<Dataset>(transaction)), m_credits(std::make_unique<Dataset>(transaction)),
      m_loads(std::make_unique<Dataset>(transaction)), m_passages(std::make_unique<Dataset>(transaction)),
      m_meals(std::make_unique<Dataset>(transaction)),
      m_cardTable(std::make_unique<yt::ui::DefinitionTable>(*m_cards, "KART", "SIRA")),
      m_entitlementTable(std::make_unique<yt::ui::DefinitionTable>(*m_entitlements, "HAKEDIS", "KARTID")),
      m_weeklyTable(std::make_unique<yt::ui::DefinitionTable>(*m_weekly, "HHAKEDIS", "SIRA")),
      m_creditTable(std::make_unique<yt::ui::DefinitionTable>(*m_credits, "KONTORHAKKI", "KARTID")),
      m_loadTable(std::make_unique<yt::ui::DefinitionTable>(*m_loads, "PARAYUKLEME", "KARTID")),
      m_binding(new yt::ui::DatasetBinding(m_cards.get(), this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmkart"), this)),
      m_name(QStringLiteral("frmkart"), this)
{
    frmkart = this;
    setWindowTitle(QStringLiteral("Personel Kayıt Ekranı"));
    // Creates the widgets behind m_ui; addCommands() already needs the page bars and
    // setUpEditors() the placeholders.
    m_ui->setupUi(body());
    addCommands();
    addTopBar(m_bars->topDock());
    // Must come before bindFields(), which would otherwise link editors that are about to be
    // deleted.
    setUpEditors();

    m_cards->setTable(QStringLiteral("KART"));
    m_cards->setOrderBy(QStringLiteral("KARTNO"));
    m_entitlements->setTable(QStringLiteral("HAKEDIS"));
    m_weekly->setTable(QStringLiteral("HHAKEDIS"));
    m_weekly->setOrderBy(QStringLiteral("KARTID, SIRA"));
    m_credits->setTable(QStringLiteral("KONTORHAKKI"));
    m_credits->setOrderBy(QStringLiteral("KARTID, TARIH"));
    m_loads->setTable(QStringLiteral("PARAYUKLEME"));
    m_loads->setOrderBy(QStringLiteral("TARIH"));
    // These four share the filter parameter KEY, which filterDetails() sets again for each card
    // holder. A further detail table needs an entry here, in filterDetails() and in the
    // destructor.
    for (Dataset* detail : {m_entitlements.get(), m_weekly.get(), m_credits.get(), m_loads.get()})
        detail->setFilter(QStringLiteral("KARTID = :KEY"));
    // The passages are a fixed SELECT with the newest date and time first. They link through
    // ILGILIKISIKOD, for which filterDetails() passes the key as text.
    m_passages->setSelect(QStringLiteral("SELECT * FROM ISLEM WHERE ILGILIKISIKOD = :KEY "
                                         "ORDER BY TARIH DESC,GELISSAAT DESC"));
    m_meals->setTable(QStringLiteral("OGUNTANIM"));

    bindFields();
    setUpGrids();
    // Connected before openAll(), so row changes during the first opening are handled too.
    // Repeated calls cost little, as the details reload only for a new key.
    connect(m_cards.get(), &Dataset::currentRowChanged, this, [this] { cardHolderChanged(); });
    // These four fields feed what is shown outside the editors: SIRA selects the details, KARTNO
    // the photo, ADI and SOYADI the name label. Changes to other fields need no refresh.
    connect(m_cards.get(), &Dataset::fieldChanged, this, [this](const QString& field) {
        static const QStringList shown = {"SIRA", "KARTNO", "ADI", "SOYADI"};
        if (shown.contains(field, Qt::CaseInsensitive))
            cardHolderChanged();
    });
    connect(m_ui->arama, &QLineEdit::textChanged, this, &Tfrmkart::searchTyped);

    // Last of the data steps: filters, orders, links and signals have to be in place before the
    // first rows arrive.
    openAll();
    yt::app::EnterIleIlerle::install(this);
    resize(1320, 800);
}

Tfrmkart::~Tfrmkart()
{
    // The window is hidden only after its rows are gone: leaving "Par./Kart No" then checks nothing.
    disconnect(m_ui->kartNo, nullptr, this, nullptr);
    // Unposted rows are dropped.
    for (Dataset* d : {m_cards.get(), m_entitlements.get(), m_weekly.get(), m_credits.get(), m_loads.get(),
                       m_passages.get(), m_meals.get()})
        d->close();
    if (frmkart == this)
        frmkart = nullptr;
}

QLineEdit* Tfrmkart::searchBox() const
{
    return m_ui->arama;
}

QLineEdit* Tfrmkart::kartNoBox() const
{
    return m_ui->kartNo;
}

// The card number lives in OZELNOT5. Tanimla() writes the text of this box to the terminals; it is
// not the same as KARTNO in kartNoBox().
QLineEdit* Tfrmkart::cardNumberBox() const
{
    return m_ui->ozelNot5;
}

// Returns the text as displayed, not a number. A name other than "Yuklenen" or "Harcanan" gives
// the remaining balance.
QString Tfrmkart::balanceText(const QString& which) const
{
    if (which == QLatin1String("Yuklenen"))
        return m_ui->yuklenen->text();
    if (which == QLatin1String("Harcanan"))
        return m_ui->harcanan->text();
    return m_ui->kalan->text();
}

QString Tfrmkart::nameLabel() const
{
    return m_ui->adSoyadEtiket->text();
}

void Tfrmkart::setUpEditors()
{
    m_ui->kartNo = replaceWidget(m_ui->kartNo, new yt::ui::NumberEdit(QMetaType::Int));
    m_ui->haftalik = replaceWidget(m_ui->haftalik, new yt::ui::TrueFalseCheckBox(m_ui->haftalik->text()));
    m_ui->kontor = replaceWidget(m_ui->kontor, new yt::ui::TrueFalseCheckBox(m_ui->kontor->text()));
    connect(m_ui->kartNo, &QLineEdit::editingFinished, this, &Tfrmkart::kartNoLeft);
    connect(m_ui->kayitAra, &QToolButton::clicked, this, &Tfrmkart::KayitArama);
    connect(m_ui->tanimla, &QPushButton::clicked, this, &Tfrmkart::Tanimla);
    connect(m_ui->iptal, &QPushButton::clicked, this, &Tfrmkart::Iptal);
    connect(m_ui->fisYazdir, &QPushButton::clicked, this, &Tfrmkart::FisYazdir);
    const QList<QPair<QToolButton*, QString>> definitions = {{m_ui->sirketTanim, "SIRKETTANIM"},
                                                             {m_ui->departmanTanim, "DEPARTMANTANIM"},
                                                             {m_ui->bolumTanim, "BOLUMTANIM"},
                                                             {m_ui->grupTanim, "GRUPTANIM"},
                                                             {m_ui->tipiTanim, "TIPITANIM"}};
    for (const auto& [button, table] : definitions)
        connect(button, &QToolButton::clicked, this, [this, table] { openDefinitionWindow(table); });
    m_ui->resim->setStretch(true);
    // Offered values; a stored value outside them is shown and kept.
    m_ui->medeniHal->fill(yt::cardholders::maritalStatuses());
    m_ui->verNedeni->fill(yt::cardholders::issueReasons());
    for (yt::ui::DefinitionCombo* offered : {m_ui->medeniHal, m_ui->verNedeni}) {
        offered->setFreeText(true);
        offered->lineEdit()->setMaxLength(30); // the width of both columns
    }
}

void Tfrmkart::bindFields()
{
    using yt::ui::FieldLink;
    const QList<QPair<QWidget*, QString>> fields = {
        {m_ui->adi, "ADI"},
        {m_ui->soyadi, "SOYADI"},
        {m_ui->kartNo, "KARTNO"},
        {m_ui->sira, "SIRA"},
        {m_ui->ozelNot5, "OZELNOT5"},
        {m_ui->sirketi, "SIRKETI"},
        {m_ui->departmani, "DEPARTMANI"},
        {m_ui->bolumu, "BOLUMU"},
        {m_ui->grubu, "GRUBU"},
        {m_ui->tipi, "OZELNOT6"},
        {m_ui->adres, "ADRES"},
        {m_ui->il, "IL"},
        {m_ui->ilce, "ILCE"},
        {m_ui->tel, "TEL"},
        {m_ui->cepTel, "CEPTEL"},
        {m_ui->email, "EMAIL"},
        {m_ui->yakiniAd, "YAKINIAD"},
        {m_ui->yakiniTel, "YAKINITEL"},
        {m_ui->basTar, "BASTAR"},
        {m_ui->bitTar, "BITTAR"},
        {m_ui->tcKimlik, "TCKIMLIK"},
        {m_ui->seri, "SERI"},
        {m_ui->babaAd, "BABAAD"},
        {m_ui->anaAd, "ANAAD"},
        {m_ui->dogumYer, "DOGUMYER"},
        {m_ui->dogumTar, "DOGUMTAR"},
        {m_ui->medeniHal, "MEDENIHAL"},
        {m_ui->kanGrubu, "KANGRUBU"},
        {m_ui->nil, "NIL"},
        {m_ui->nilce, "NILCE"},
        {m_ui->mahalle, "MAHALLE"},
        {m_ui->koy, "KOY"},
        {m_ui->cilt, "CILT"},
        {m_ui->aileSiraNo, "AILESIRANO"},
        {m_ui->nSiraNo, "NSIRANO"},
        {m_ui->verildigiYer, "VERILDIGIYER"},
        {m_ui->verNedeni, "VERNEDENI"},
        {m_ui->varilisTar, "VARILISTAR"},
        {m_ui->aciklama, "ACIKLAMA"},
        {m_ui->haftalik, "HAFTALIK"},
        {m_ui->kontor, "KONTOR"},
    };
    for (const auto& [editor, field] : fields)
        FieldLink::bind(editor, m_binding, field);
}

void Tfrmkart::setUpGrids()
{
    using yt::cardholders::kPriceFormat;
    using yt::ui::EditorKind;
    using yt::ui::FooterKind;
    new yt::ui::DatasetGridLink(m_ui->liste, m_cards.get());
    m_ui->liste->setReadOnly(true);
    m_ui->liste->setColumns({{.field = "KARTNO", .caption = "No", .width = 60},
                             {.field = "ADI", .caption = "Adı", .width = 95},
                             {.field = "SOYADI", .caption = "Soyadı", .width = 95}});

    // The detail grids take what the operator types in place; each cell is handed to its row at once.
    for (const auto& [grid, rows] :
         {std::pair{m_ui->paraGrid, m_loads.get()}, std::pair{m_ui->hakedisGrid, m_entitlements.get()},
          std::pair{m_ui->haftalikGrid, m_weekly.get()}, std::pair{m_ui->kontorGrid, m_credits.get()}}) {
        (new yt::ui::DatasetGridLink(grid, rows))->model()->setEditable(true);
        grid->setReadOnly(false);
    }

    m_ui->paraGrid->setColumns(
        {{.field = "TARIH",
          .caption = "Bslangıç Tarihi",
          .width = 120,
          .editor = EditorKind::Date,
          .footer = FooterKind::Count},
         {.field = "TARIH2", .caption = "Bitiş Tarihi", .width = 120, .editor = EditorKind::Date},
         {.field = "FIYATI",
          .caption = "Yükleme Tutarı",
          .format = kPriceFormat,
          .width = 140,
          .footer = FooterKind::Sum}});

    const QList<GridColumn> priceColumns = {
        {.field = "MIKTAR", .caption = "Miktar", .width = 60},
        {.field = "TUTAR", .caption = "Fiyat 1", .format = kPriceFormat, .width = 70},
        {.field = "TUTAR1", .caption = "Fiyat 2", .format = kPriceFormat, .width = 70},
        {.field = "TUTAR2", .caption = "Fiyat 3", .format = kPriceFormat, .width = 70}};
    m_ui->hakedisGrid->setColumns(
        QList<GridColumn>{
            {.field = "BASTAR", .caption = "Tarihinden", .width = 90, .editor = EditorKind::Date},
            {.field = "BITTAR", .caption = "Tarihine", .width = 90, .editor = EditorKind::Date},
            {.field = "OGUNADI", .caption = "Öğün Adı", .width = 100, .maxLength = 30},
            {.field = "BASSAAT", .caption = "Başlangıç Saat", .width = 90, .editor = EditorKind::Time},
            {.field = "BITSAAT", .caption = "Bitiş Saati", .width = 80, .editor = EditorKind::Time},
            {.field = "CIKIS", .caption = "Çıkış Saati", .width = 80, .editor = EditorKind::Time}} +
        priceColumns);
    m_ui->haftalikGrid->setColumns(
        QList<GridColumn>{
            {.field = "GUN",
             .caption = "Gün",
             .width = 90,
             .editor = EditorKind::Combo,
             .items = yt::cardholders::weekdayNames()},
            {.field = "OGUNADI", .caption = "Öğün Adı", .width = 100, .maxLength = 30},
            {.field = "BASSAAT", .caption = "Başlangıç Saat", .width = 90, .editor = EditorKind::Time},
            {.field = "BITSAAT", .caption = "Bitiş Saati", .width = 80, .editor = EditorKind::Time}} +
        priceColumns);

    auto* mealLink = new yt::ui::DatasetGridLink(m_ui->ogunGrid, m_meals.get());
    const QList<GridColumn> mealColumns = {{.field = "OGUNADI", .caption = "Öğün Adı", .width = 90},
                                           {.field = "BASLAMA", .caption = "Başlama", .width = 60},
                                           {.field = "BITIS", .caption = "Bitiş", .width = 60},
                                           {.field = "CIKIS", .caption = "Çıkış", .width = 60}};
    m_ui->ogunGrid->setReadOnly(true);
    m_ui->ogunGrid->setColumns(mealColumns);
    m_ui->haftalikOgunGrid->setModel(mealLink->model());
    m_ui->haftalikOgunGrid->setReadOnly(true);
    m_ui->haftalikOgunGrid->setColumns(mealColumns.mid(0, 3));
    for (yt::ui::DataGrid* meals : {m_ui->ogunGrid, m_ui->haftalikOgunGrid})
        meals->setMaximumWidth(300);
    connect(m_ui->ogunGrid, &yt::ui::DataGrid::rowDoubleClicked, this, &Tfrmkart::ogunSecildi);
    connect(m_ui->haftalikOgunGrid, &yt::ui::DataGrid::rowDoubleClicked, this,
            &Tfrmkart::haftalikOgunSecildi);

    m_ui->kontorGrid->setColumns(
        {{.field = "TARIH", .caption = "Başlangıç Tarihi", .width = 120, .editor = EditorKind::Date},
         {.field = "TARIHB", .caption = "Bitiş Tarihi", .width = 120, .editor = EditorKind::Date},
         {.field = "KONTOR", .caption = "Kontör Hakkı", .width = 100}});

    new yt::ui::DatasetGridLink(m_ui->gecisGrid, m_passages.get());
    m_ui->gecisGrid->setReadOnly(true);
    m_ui->gecisGrid->setColumns({{.field = "SIRAKOD", .caption = "Sıra", .width = 60},
                                 {.field = "TARIH", .caption = "İşlem Tarihi", .width = 90},
                                 {.field = "ISLEMTIPI", .caption = "İşlem Tipi", .width = 70},
                                 {.field = "TUR1", .caption = "Cihaz Adı", .width = 130},
                                 {.field = "GIDISTARIHI", .caption = "Giriş Tarihi", .width = 90},
                                 {.field = "GELISSAAT", .caption = "Giriş Saati", .width = 75},
                                 {.field = "DONUSTARIHI", .caption = "Çıkış Tarihi", .width = 90},
                                 {.field = "CIKISSAAT", .caption = "Çıkış Saati", .width = 75},
                                 {.field = "ACIKLAMA", .caption = "Açıklama", .width = 160}});
    for (yt::ui::DataGrid* grid : {m_ui->paraGrid, m_ui->hakedisGrid, m_ui->haftalikGrid, m_ui->kontorGrid,
                                   m_ui->gecisGrid, m_ui->liste})
        grid->view()->horizontalHeader()->setStretchLastSection(true);
}

// Fills the bar of one page with text buttons for commands already registered. The ids must have
// been added to m_commands before the call.
void Tfrmkart::placePageBar(QLayout* bar, const QStringList& ids)
{
    for (const QString& id : ids) {
        auto* button = new QToolButton(body());
        // The button takes caption, enabled state and click from the command's action, so enabling
        // or disabling the command also changes the button.
        button->setDefaultAction(m_commands->action(id));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(button);
    }
    // The stretching spacer takes the remaining width and keeps the buttons together at the start
    // of the bar.
    bar->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void Tfrmkart::addCommands()
{
    using yt::cardholders::addMoveCommands;
    addMoveCommands(*m_commands, *m_cardTable, {"İlk Kayıt", "Önceki kayıt", "Sonraki Kayıt", "Son Kayıt"},
                    kCategory);
    m_commands->add("Yeni", "Yeni", kCategory, [this] { Yeni(); });
    m_commands->add("BilgileriKaydet", "Bilgileri Kaydet", kCategory, [this] { BilgileriKaydet(); });
    m_commands->add("KayitSil", "Kayıt Sil", kCategory, [this] { KayitSil(); });
    m_commands->add("Kapat", "Kapat", kCategory, [this] { close(); });
    // The list reports and the member commands open windows of other units for the current card holder;
    // each is enabled when the program has its window.
    using yt::cardholders::MemberCommand;
    using yt::cardholders::MemberWindows;
    const auto addWindowCommand = [this](const MemberCommand& command, const QString& category) {
        m_commands->add(command.id, command.caption, category,
                        [this, command] { MemberWindows::open(command, currentMember()); });
        m_commands->setEnabled(command.id, MemberWindows::has(command.window));
    };
    QStringList reportIds;
    for (const MemberCommand& command : yt::cardholders::reportCommands()) {
        addWindowCommand(command, kCategory);
        reportIds << command.id;
    }
    m_commands->addMenu("Raporlar", " Raporlar {Dökümler} ", kCategory, reportIds);
    m_bars->addBar(
        "IslemCubugu", "İşlem Çubuğu", yt::ui::BarEdge::Top,
        {"Ilk", "Once", "Sonra", "Son", "Yeni", "BilgileriKaydet", "KayitSil", "Raporlar", "Kapat"});

    m_commands->add("HakedisYeni", "Yeni Kayıt", kCategory, [this] { HakedisYeni(); });
    m_commands->add("HakedisKaydet", "Kaydet", kCategory, [this] { HakedisKaydet(); });
    m_commands->add("HakedisSil", "Kayıt Sil", kCategory, [this] { HakedisSil(); });
    m_commands->add("Dagit", "Dağıt", kCategory, [this] { Dagit(); });
    m_commands->add("HaftalikYeni", "Yeni Kayıt", kCategory, [this] { HaftalikYeni(); });
    m_commands->add("HaftalikKaydet", "Kaydet", kCategory, [this] { HaftalikKaydet(); });
    m_commands->add("HaftalikSil", "Sil", kCategory, [this] { HaftalikSil(); });
    m_commands->add("KontorYeni", "Yeni Kayıt", kCategory, [this] { KontorYeni(); });
    m_commands->add("KontorKaydet", "Kaydet", kCategory, [this] { KontorKaydet(); });
    m_commands->add("KontorSil", "Kayıt Sil", kCategory, [this] { KontorSil(); });
    m_commands->add("ParaYeni", "Yeni Kayıt", kCategory, [this] { ParaYeni(); });
    m_commands->add("ParaKaydet", "Kaydet", kCategory, [this] { ParaKaydet(); });
    m_commands->add("ParaSil", "Kayıt Sil", kCategory, [this] { ParaSil(); });
    placePageBar(m_ui->paraBar, {"ParaYeni", "ParaKaydet", "ParaSil"});
    placePageBar(m_ui->hakedisBar, {"HakedisYeni", "HakedisKaydet", "HakedisSil", "Dagit"});
    placePageBar(m_ui->haftalikBar, {"HaftalikYeni", "HaftalikKaydet", "HaftalikSil"});
    placePageBar(m_ui->kontorBar, {"KontorYeni", "KontorKaydet", "KontorSil"});

    // In the bar manager, on no bar.
    m_commands->add("Guncelle", "Güncelle", kCategory, [this] { Guncelle(); });
    m_commands->add("KayitArama", "Kayıt Arama", kCategory, [this] { KayitArama(); });
    for (const MemberCommand& command : yt::cardholders::memberCommands())
        addWindowCommand(command, kMembersCategory);
    m_commands->add("DaireBilgiKarti", "Daire Bilgi Kartı İngilizce", kMembersCategory,
                    [this] { DaireBilgiKarti(); });
}

void Tfrmkart::DaireBilgiKarti()
{
    const yt::cardholders::MemberHandOver holder = currentMember();
    yt::cardholders::MemberWindows::handOver(
        {QStringLiteral("DaireBilgiKarti"), {}, {}, yt::cardholders::MemberHandOverFields::AktifKartSira},
        holder);
    try {
        yt::cardholders::showHomeOwnerCard(m_transaction, holder.key, this);
    } catch (const yt::report::ReportError& error) {
        yt::app::Messages::error(error.message());
    }
}

yt::cardholders::MemberHandOver Tfrmkart::currentMember() const
{
    if (!hasCardHolder())
        return {};
    return {currentKey(), m_cards->value(QStringLiteral("CEPTEL")).toString(),
            m_cards->value(QStringLiteral("ADI")).toString(),
            m_cards->value(QStringLiteral("SOYADI")).toString()};
}

// Opens the data for the first time and chooses the starting state: the first card holder, or a
// new record when KART is empty.
void Tfrmkart::openAll()
{
    // Key 0 is what currentKey() returns when there is no card holder. The credits are thus open
    // before a card holder is known.
    m_credits->setParameter(QStringLiteral("KEY"), 0);
    m_credits->open();
    // The lists are filled before KART opens, so their names are there when the first card
    // holder's values reach the editors.
    const QList<QPair<yt::ui::DefinitionCombo*, QString>> pickLists = {{m_ui->grubu, "GRUPTANIM"},
                                                                       {m_ui->sirketi, "SIRKETTANIM"},
                                                                       {m_ui->departmani, "DEPARTMANTANIM"},
                                                                       {m_ui->bolumu, "BOLUMTANIM"},
                                                                       {m_ui->tipi, "TIPITANIM"}};
    for (const auto& [combo, table] : pickLists)
        reloadPickList(combo, table);
    m_cards->open();
    m_cards->first();
    m_meals->open();
    if (hasCardHolder()) {
        // Called directly as well as through the signal, so that label, photo and details are
        // filled even if opening reported no row change.
        cardHolderChanged();
        m_ui->sayfalar->setCurrentIndex(0);
    } else {
        Yeni();
    }
}

// Refills one pick list from its classification table; runs at the start and again after the
// definition window has been used. A table not among the classifications leaves the list
// untouched.
void Tfrmkart::reloadPickList(yt::ui::DefinitionCombo* combo, const QString& table)
{
    const yt::cardholders::ClassificationTable* entry = yt::cardholders::classificationTable(table);
    if (!entry)
        return;
    // Group names keep the order in which the database returns them; the other lists are sorted by
    // name.
    const bool byName = table != QLatin1String("GRUPTANIM");
    combo->fill(namesOf(m_transaction, entry->table, entry->nameColumn, byName));
}

// Chooses the pick list and the window that belong to a table name, then opens the window. A new
// classification needs a branch here besides its button in setUpEditors(), its editor and its list
// in openAll().
void Tfrmkart::openDefinitionWindow(const QString& table)
{
    yt::ui::DefinitionCombo* combo = nullptr;
    std::function<QDialog*()> create;
    yt::db::Transaction& tr = m_transaction;
    if (table == QLatin1String("SIRKETTANIM")) {
        combo = m_ui->sirketi;
        create = [&tr] { return new Tfrmsirkettanim(tr); };
    } else if (table == QLatin1String("DEPARTMANTANIM")) {
        combo = m_ui->departmani;
        create = [&tr] { return new Tfrmdepartmantanim(tr); };
    } else if (table == QLatin1String("BOLUMTANIM")) {
        combo = m_ui->bolumu;
        create = [&tr] { return new Tfrmbolumtanim(tr); };
    } else if (table == QLatin1String("GRUPTANIM")) {
        combo = m_ui->grubu;
        create = [&tr] { return new Tfrmgruptanim(tr); };
    } else {
        // Reached for TIPITANIM, the one name from setUpEditors() not tested above.
        combo = m_ui->tipi;
        create = [&tr] { return new Tfrmtipitanim(tr); };
    }
    // The refill is handed over as a follow-up step, so that names added or changed in the window
    // appear in the pick list.
    yt::app::Launch().afterwards([this, combo, table] { reloadPickList(combo, table); }).run(create);
}

// The cast holds because setUpEditors() has put a NumberEdit in this place; before that step the
// method must not be called. An empty box is treated as null by the callers.
QVariant Tfrmkart::typedKartNo() const
{
    // What the box holds: a number is handed to the row only when the row is posted.
    return static_cast<const yt::ui::NumberEdit*>(m_ui->kartNo)->value();
}

// Gives SIRA of the current row, or 0 when there is none. SIRA is handled as a double throughout,
// while terminals and searches get it or KARTNO as int.
double Tfrmkart::currentKey() const
{
    return m_cards->currentRow() >= 0 ? m_cards->value(QStringLiteral("SIRA")).toDouble() : 0;
}

// The guard for commands that need a current row. A new row that is not yet posted counts as well.
bool Tfrmkart::hasCardHolder() const
{
    return m_cards->isOpen() && m_cards->currentRow() >= 0;
}

// Brings everything that depends on the current row up to date. Without a row it returns at once
// and changes nothing on the screen.
void Tfrmkart::cardHolderChanged()
{
    if (!hasCardHolder())
        return;
    // The details always follow the key, also for a card holder without a number: otherwise the grids
    // would go on showing (and their commands acting on) the previous card holder's rows.
    const double key = currentKey();
    // Compares with the key shown last, so typing a name does not reload the details. If 12 is
    // shown and the row changes to 15, 15 is stored first and the details are then fetched for it.
    if (key != m_shownKey) {
        m_shownKey = key;
        filterDetails(key);
    }
    m_ui->adSoyadEtiket->setText(
        yt::cardholders::fullName(m_cards->value(QStringLiteral("ADI")).toString(),
                                  m_cards->value(QStringLiteral("SOYADI")).toString()));
    showPhoto();
}

// Reopens the detail datasets for one key. Each is closed first, gets its parameter and is opened
// again, because the query has to run anew with the new value.
void Tfrmkart::filterDetails(double key)
{
    for (Dataset* detail : {m_entitlements.get(), m_weekly.get(), m_credits.get(), m_loads.get()}) {
        detail->close();
        detail->setParameter(QStringLiteral("KEY"), key);
        detail->open();
    }
    m_passages->close();
    // Text form of the key, since ILGILIKISIKOD is compared with text, whereas KARTID above takes
    // the number.
    m_passages->setParameter(QStringLiteral("KEY"), yt::cardholders::keyText(key));
    m_passages->open();
    m_ui->paraGrid->refreshFooter();
    showBalance(key);
}

// Computes the balance from the database through the transaction, not from the grid, so rows have
// to be posted before they count here.
void Tfrmkart::showBalance(double key)
{
    const yt::cardholders::LifetimeBalance balance = yt::cardholders::lifetimeBalance(m_transaction, key);
    const auto shown = [](double value) {
        return yt::ui::DisplayFormat::formatNumber(value, QStringLiteral(",0.00"));
    };
    // The three boxes start at "0", which clears the previous card holder's figures when the
    // conditions below do not hold.
    m_ui->yuklenen->setText(QStringLiteral("0"));
    m_ui->harcanan->setText(QStringLiteral("0"));
    m_ui->kalan->setText(QStringLiteral("0"));
    if (balance.spent > 0)
        m_ui->harcanan->setText(shown(balance.spent));
    // The remainder is shown only when something has been loaded. Loaded 100 and spent 30 show
    // 100, 30 and 70; loaded 0 and spent 30 show 0, 30 and 0.
    if (balance.loaded > 0) {
        m_ui->yuklenen->setText(shown(balance.loaded));
        m_ui->kalan->setText(shown(balance.remaining()));
    }
}

// Lets choosePhoto() decide by KARTNO, with an empty text for a null number. Without paths in the
// context the picture is not touched.
void Tfrmkart::showPhoto()
{
    if (!m_context.paths)
        return;
    const QVariant number = m_cards->value(QStringLiteral("KARTNO"));
    const auto choice =
        yt::cardholders::choosePhoto(*m_context.paths, number.isNull() ? QString() : number.toString(),
                                     yt::cardholders::PhotoViewer::RecordWindow);
    using Action = yt::cardholders::PhotoChoice::Action;
    // Two actions are carried out; with a different one the picture stays as it is.
    if (choice.action == Action::Clear)
        m_ui->resim->clearPicture();
    else if (choice.action == Action::ShowFile)
        m_ui->resim->loadFile(choice.file);
}

// Runs on each change of the search box and reopens KART with a matching filter. Typing "ali"
// searches for %ali%, so the text may stand anywhere in the first name or surname.
void Tfrmkart::searchTyped(const QString& text)
{
    m_cards->close();
    if (text.isEmpty()) {
        // An empty box brings back the full list in the order of KARTNO; search results carry no
        // order of their own.
        m_cards->setFilter({});
        m_cards->setOrderBy(QStringLiteral("KARTNO"));
    } else {
        m_cards->setFilter(kNameSearch);
        m_cards->setOrderBy({});
        // Set after the filter that contains ARANAN. The typed text goes in as a parameter and
        // never becomes part of the SQL, though % and _ keep their LIKE meaning.
        m_cards->setParameter(QStringLiteral("ARANAN"), QStringLiteral("%") + text + QStringLiteral("%"));
    }
    m_cards->open();
    cardHolderChanged();
}

// Warns about a number already in use when the box is left. It only informs: the entry stays and
// may still be saved.
void Tfrmkart::kartNoLeft()
{
    // Checked for new rows only. The new row is not posted, so one hit already means another card
    // holder; for a stored row the count would include the row itself.
    if (m_cards->state() != Dataset::State::Insert || m_ui->kartNo->text().trimmed().isEmpty())
        return;
    yt::db::Query q(m_transaction, "SELECT COUNT(*) FROM KART WHERE KARTNO = :KARTNO");
    // Uses the value in the box, because the row receives the number only when it is posted.
    q.bindValue("KARTNO", typedKartNo());
    q.execute();
    if (q.next() && q.value(0).toInt() >= 1)
        yt::app::Messages::plain(
            m_ui->kartNo->text().trimmed() +
            QStringLiteral(" Numaralı Parmak İzi Numarasına Tanımlı Başka Bir Kullanıcı Var"));
}

void Tfrmkart::commitRetaining()
{
    m_transaction.commitRetaining();
}

// Starts a new card holder with a fresh key, the normal status and the cooperative code of the
// context. The row stays in insert state until a save posts it.
void Tfrmkart::Yeni()
{
    commitRetaining();
    const qint64 key = yt::cardholders::newCardHolderKey(m_transaction);
    m_cards->append();
    m_cards->setValue(QStringLiteral("ISLEM"), yt::cardholders::kStatusNormal);
    m_cards->setValue(QStringLiteral("KOOPID"), m_context.aktifKoopKodu);
    // Setting SIRA triggers cardHolderChanged() through fieldChanged, which switches the details
    // to the new key. UYENO gets the same key as text: key 57 gives "57".
    m_cards->setValue(QStringLiteral("SIRA"), double(key));
    m_cards->setValue(QStringLiteral("UYENO"), QString::number(key));
    m_ui->sayfalar->setCurrentIndex(0);
    m_ui->kartNo->setFocus();
    commitRetaining();
}

// Posts only what is being edited or inserted. A dataset in another state is left alone, which
// makes the call harmless when nothing has changed.
void Tfrmkart::postPending(Dataset& dataset)
{
    if (dataset.state() == Dataset::State::Edit || dataset.state() == Dataset::State::Insert)
        dataset.post();
}

// Posts the KART row even if it was only being browsed; it is then put into edit state first,
// since a post needs a row in edit or insert state.
void Tfrmkart::postCardHolder()
{
    if (!hasCardHolder())
        return;
    if (m_cards->state() == Dataset::State::Browse)
        m_cards->edit();
    m_cards->post();
}

void Tfrmkart::BilgileriKaydet()
{
    commitRetaining();
    if (!hasCardHolder() || typedKartNo().isNull()) {
        yt::app::Messages::plain(kEmptyNumberText);
        commitRetaining();
        return;
    }
    postPending(*m_credits);
    postCardHolder();
    yt::app::Messages::show({.text = QStringLiteral("Personel Bilgileri Kayıt Edildi"),
                             .icon = yt::app::Icon::Information,
                             .buttons = {yt::app::Button::Yes}});
    commitRetaining();
}

// The deletion asks first and is committed only when askAndRemove() returns true. The refresh
// follows in both cases, as another row may have become current.
void Tfrmkart::KayitSil()
{
    commitRetaining();
    if (m_cardTable->askAndRemove())
        commitRetaining();
    cardHolderChanged();
}

// Lets the user choose a card holder in the search window and moves to that record. The current
// key is passed along as int; a result of 0 or less ends the command without a change.
void Tfrmkart::KayitArama()
{
    const int key = KartAra(m_transaction, int(currentKey()));
    if (key <= 0)
        return;
    // Clearing the box runs searchTyped() with an empty text, which lifts the name filter. With
    // the filter still on, the chosen card holder might not be among the rows and locate() could
    // not find it.
    m_ui->arama->clear();
    // With an empty search box no signal comes, so the list is reloaded here to include records
    // added since the last opening.
    m_cards->close();
    m_cards->open();
    m_cards->locate(QStringLiteral("SIRA"), double(key));
    cardHolderChanged();
    m_ui->sayfalar->setCurrentIndex(0);
    m_ui->kartNo->setFocus();
}

// Writes number, name and card number to the terminals. All three are taken from the editors, so
// changes not yet saved are used too.
void Tfrmkart::Tanimla()
{
    if (!hasCardHolder())
        return;
    const QString cardText = m_ui->ozelNot5->text();
    // Both the number and the card number are needed; a card number of blanks counts as empty.
    if (typedKartNo().isNull() || cardText.trimmed().isEmpty()) {
        yt::app::Messages::plain(yt::cardholders::CardToTerminals::emptyNumberText());
        return;
    }
    const QString name = yt::cardholders::fullName(m_ui->adi->text(), m_ui->soyadi->text());
    yt::cardholders::CardToTerminals terminals(m_transaction, CZKEM1, SBXPC10);
    const auto result =
        terminals.write(typedKartNo().toInt(), name, yt::cardholders::KartNoTemizle(cardText));
    const QString text = yt::cardholders::CardToTerminals::resultText(result, true);
    // The outcome decides the kind of message, and resultText() supplies the wording; its second
    // argument is true for writing and false for removal.
    if (result.outcome == yt::cardholders::CardWriteResult::Outcome::Done)
        yt::app::Messages::plain(text);
    else
        yt::app::Messages::error(text);
}

// Removes the card holder from the terminals by number alone, so unlike Tanimla() it does not ask
// for a card number.
void Tfrmkart::Iptal()
{
    using yt::cardholders::CardToTerminals;
    // Closing the question with a different answer than Yes ends the command before a terminal is
    // addressed.
    if (yt::app::Messages::show({.title = CardToTerminals::removeTitle(),
                                 .text = CardToTerminals::removeQuestion(),
                                 .icon = yt::app::Icon::Question,
                                 .buttons = {yt::app::Button::Yes, yt::app::Button::No}}) !=
        yt::app::Button::Yes)
        return;
    if (!hasCardHolder() || typedKartNo().isNull()) {
        yt::app::Messages::plain(CardToTerminals::emptyNumberText());
        return;
    }
    CardToTerminals terminals(m_transaction, CZKEM1, SBXPC10);
    const auto result = terminals.remove(typedKartNo().toInt());
    const QString text = CardToTerminals::resultText(result, false);
    if (result.outcome == yt::cardholders::CardWriteResult::Outcome::Done)
        yt::app::Messages::plain(text);
    else
        yt::app::Messages::error(text);
}

// Common start for new rows on the detail pages. It appends a row for the current card holder and
// fills in the given defaults; the row is posted later by the page's save command.
void Tfrmkart::newDetailRow(Dataset& dataset, const QVariantMap& values, bool atEnd)
{
    if (!hasCardHolder())
        return;
    commitRetaining();
    // Moves to the last row first, so that the new one is added after it; used for the loads.
    if (atEnd)
        dataset.last();
    dataset.append();
    // KARTID ties the row to the card holder. Without it the row would drop out of the filter
    // KARTID = :KEY at the next opening.
    dataset.setValue(QStringLiteral("KARTID"), currentKey());
    for (auto it = values.begin(); it != values.end(); ++it)
        dataset.setValue(it.key(), it.value());
    commitRetaining();
}

// Common save for entitlements, weekly rows and loads. It does nothing but commit when the dataset
// has no current row.
void Tfrmkart::saveDetail(Dataset& dataset)
{
    commitRetaining();
    if (dataset.currentRow() >= 0) {
        // A row that is only being browsed is put into edit state first, because only such a row
        // or a new one can be posted.
        if (dataset.state() == Dataset::State::Browse)
            dataset.edit();
        dataset.post();
    }
    commitRetaining();
}

// Common deletion for the detail pages; a refused question leaves the row and skips the second
// commit.
void Tfrmkart::removeDetail(yt::ui::DefinitionTable& table)
{
    commitRetaining();
    if (table.askAndRemove())
        commitRetaining();
}

void Tfrmkart::HakedisYeni()
{
    const QDate today = yt::sys::Clock::current().today();
    // Starts with a range of a single day, from today to today, which the user widens in the grid.
    newDetailRow(*m_entitlements, {{"BASTAR", today}, {"BITTAR", today}}, false);
}

void Tfrmkart::HakedisKaydet()
{
    saveDetail(*m_entitlements);
}

void Tfrmkart::HakedisSil()
{
    removeDetail(*m_entitlementTable);
}

// Copies a defined meal into the current entitlement row. The meal's BASLAMA and BITIS become
// BASSAAT and BITSAAT; the other fields have the same names on both sides. The row stays unposted
// until it is saved.
void Tfrmkart::copyMeal(Dataset& target, int mealRow, bool withExit)
{
    // Needs a target row and a valid meal row. moveTo() also makes the meal current, which the
    // value() calls below rely on.
    if (target.currentRow() < 0 || !m_meals->moveTo(mealRow))
        return;
    if (target.state() == Dataset::State::Browse)
        target.edit();
    target.setValue(QStringLiteral("OGUNADI"), m_meals->value(QStringLiteral("OGUNADI")));
    target.setValue(QStringLiteral("BASSAAT"), m_meals->value(QStringLiteral("BASLAMA")));
    target.setValue(QStringLiteral("BITSAAT"), m_meals->value(QStringLiteral("BITIS")));
    // True for HAKEDIS, false for the weekly rows, whose grid has no exit time.
    if (withExit)
        target.setValue(QStringLiteral("CIKIS"), m_meals->value(QStringLiteral("CIKIS")));
    // Four prices are copied, although the grids show only the first three.
    for (const char* price : {"TUTAR", "TUTAR1", "TUTAR2", "TUTAR3"})
        target.setValue(QString::fromLatin1(price), m_meals->value(QString::fromLatin1(price)));
    // One portion is the default; the callers then open this field in the grid so that it can be
    // changed at once.
    target.setValue(QStringLiteral("MIKTAR"), 1);
}

void Tfrmkart::ogunSecildi(int mealRow)
{
    copyMeal(*m_entitlements, mealRow, true);
    m_ui->hakedisGrid->editField(QStringLiteral("MIKTAR"));
}

// Weekly counterpart of ogunSecildi(): same copying, but into m_weekly and without the exit time.
void Tfrmkart::haftalikOgunSecildi(int mealRow)
{
    copyMeal(*m_weekly, mealRow, false);
    m_ui->haftalikGrid->editField(QStringLiteral("MIKTAR"));
}

void Tfrmkart::Dagit()
{
    if (!hasCardHolder())
        return;
    // The full commit below drops every row still being typed: a new or edited card holder is saved
    // first (as "Bilgileri Kaydet" would, a new one only with its number), and so are the other rows.
    if (m_cards->state() != Dataset::State::Browse) {
        if (typedKartNo().isNull()) {
            yt::app::Messages::plain(kEmptyNumberText);
            return;
        }
        postCardHolder();
    }
    for (Dataset* detail : {m_weekly.get(), m_credits.get(), m_loads.get()})
        postPending(*detail);
    const double key = currentKey();
    {
        yt::db::Query q(m_transaction, "DELETE FROM HAKEDIS WHERE KARTID = :KEY");
        q.bindValue("KEY", key);
        q.execute();
    }
    m_transaction.hardCommit();
    if (!m_transaction.isActive())
        m_transaction.start();
    m_meals->close();
    m_meals->open();
    const QDate today = yt::sys::Clock::current().today();
    for (bool more = m_meals->first(); more; more = m_meals->next()) {
        yt::cardholders::Entitlement row;
        row.cardHolder = int(key);
        row.from = today;
        row.to = today.addDays(365);
        row.meal = m_meals->value(QStringLiteral("OGUNADI")).toString();
        const QVariant start = m_meals->value(QStringLiteral("BASLAMA"));
        const QVariant end = m_meals->value(QStringLiteral("BITIS"));
        if (!start.isNull())
            row.start = start.toTime();
        if (!end.isNull())
            row.end = end.toTime();
        row.perDay = 250;
        yt::cardholders::insertEntitlement(m_transaction, row);
    }
    m_entitlements->refresh();
}

// Folds the letters of first name and surname in the rows of m_cards. With a search active these
// are just the matching card holders, not the whole table.
void Tfrmkart::Guncelle()
{
    for (bool more = m_cards->first(); more; more = m_cards->next()) {
        m_cards->edit();
        for (const char* field : {"ADI", "SOYADI"}) {
            const QVariant name = m_cards->value(QString::fromLatin1(field));
            // Null names stay null instead of turning into empty texts.
            if (!name.isNull())
                m_cards->setValue(QString::fromLatin1(field), foldName(name.toString()));
        }
        m_cards->post();
    }
}

void Tfrmkart::HaftalikYeni()
{
    // Monday is the default day; the grid offers the other weekdays in its GUN column.
    newDetailRow(*m_weekly, {{"GUN", QStringLiteral("Pazartesi")}}, false);
}

void Tfrmkart::HaftalikKaydet()
{
    saveDetail(*m_weekly);
}

void Tfrmkart::HaftalikSil()
{
    removeDetail(*m_weeklyTable);
}

void Tfrmkart::KontorYeni()
{
    const QDate today = yt::sys::Clock::current().today();
    // A new credit runs for 30 days: one starting on 1 March ends on 31 March.
    newDetailRow(*m_credits, {{"TARIH", today}, {"TARIHB", today.addDays(30)}}, false);
}

// Posts the card holder too, because the kontor check box on KART is saved along with the credit
// rows. Unlike saveDetail(), it leaves a credit row that is only being browsed untouched.
void Tfrmkart::KontorKaydet()
{
    commitRetaining();
    postPending(*m_credits);
    postCardHolder();
    commitRetaining();
}

void Tfrmkart::KontorSil()
{
    removeDetail(*m_creditTable);
}

// Starts a load that is valid for 30 days from today. The name is copied into ADSOYAD, so a later
// change of name in KART does not alter the load.
void Tfrmkart::ParaYeni()
{
    const QDate today = yt::sys::Clock::current().today();
    const QString name = yt::cardholders::fullName(m_cards->value(QStringLiteral("ADI")).toString(),
                                                   m_cards->value(QStringLiteral("SOYADI")).toString());
    newDetailRow(*m_loads, {{"TARIH", today}, {"TARIH2", today.addDays(30)}, {"ADSOYAD", name}}, true);
}

void Tfrmkart::ParaKaydet()
{
    saveDetail(*m_loads);
    // Follows the save, since the balance is read from the database and would otherwise miss the
    // new amount.
    showBalance(currentKey());
    m_ui->paraGrid->refreshFooter();
}

// The balance and the footer are worked out again even when the question was refused; the figures
// then stay the same.
void Tfrmkart::ParaSil()
{
    removeDetail(*m_loadTable);
    showBalance(currentKey());
    m_ui->paraGrid->refreshFooter();
}

void Tfrmkart::FisYazdir()
{
    if (!hasCardHolder())
        return;
    try {
        yt::cardholders::printBalanceSlip(
            m_transaction, currentKey(),
            {m_ui->yuklenen->text(), m_ui->harcanan->text(), m_ui->kalan->text()});
    } catch (const yt::report::ReportError& error) {
        yt::app::Messages::error(error.message());
    }
}
